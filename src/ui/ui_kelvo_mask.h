// UIKelvoMask: prepares the materials of the skeletal animations under its
// object for stencil masking inside the UI. Before its first frame update,
// every mesh renderer of the object and its descendants (inactive ones
// included) gets its own material instance, which writes m_stencilRef into
// "_StencilRef" (when the material has that property), is marked not to be
// saved (hide flags 52) and draws in render queue 3000.
//
// The skeleton shader is looked up through the shader registry
// (ShaderPool::GetShader) until a mask has found it; without it the mask logs
// an error and prepares nothing.
#pragma once

#include "engine/graphics/shader.h"
#include "engine/scene/behaviour.h"

namespace Framework::UI {

class UIKelvoMask : public engine::Behaviour {
  OMBRIX_COMPONENT(UIKelvoMask, engine::Behaviour)

  UIKelvoMask() = default;

  // The property id of "_StencilRef" (fixed for the run).
  static int StencilRefId();

  float stencilRef() const noexcept { return m_stencilRef; }
  void SetStencilRef(float value) noexcept { m_stencilRef = value; }

 protected:
  void Start() override;

 private:
  // The skeleton shader once a mask has found it (a destroyed one is looked
  // up again).
  static engine::Ref<engine::Shader> g_skeletonShader;
  float m_stencilRef = 1.0f;
};

}  // namespace Framework::UI
