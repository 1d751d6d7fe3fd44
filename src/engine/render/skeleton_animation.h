// The skeletal-animation runtime, as far as the host needs it: the skeleton
// component "Engine.SkeletonAnimation" keeps the animation that scripts set
// (name, loop, time scale) and draws through the MeshRenderer (and
// MeshFilter) on its own object, which it adds when they are missing. The
// renderer's first material is the primary material of the skeleton's
// atlas; a skeleton without one gets a material of the skeleton shader.
// Sorting order and materials are the renderer's.
//
// The runtime's shaders are always in the shader registry by name:
// "Kelvo/Skeleton" (the plain skeleton shader, with the stencil property
// "_StencilRef") and "Kelvo/Outline/Skeleton" (the outline variant, adding
// "_OutlineColor", "_OutlineWidth" and "_ThresholdEnd").
//
// No bones are posed: the stand-in draws whatever mesh its filter holds.
#pragma once

#include <string>

#include "engine/graphics/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"

namespace engine {

class SkeletonAnimation final : public Behaviour {
  OMBRIX_COMPONENT(SkeletonAnimation, Behaviour)
  SkeletonAnimation() = default;

  static constexpr const char* g_skeletonShaderName = "Kelvo/Skeleton";
  static constexpr const char* g_outlineShaderName = "Kelvo/Outline/Skeleton";
  static constexpr const char* g_stencilRefName = "_StencilRef";

  // Puts the runtime's shaders back into the registry when they are not
  // found there by name (they are registered when the program starts).
  static void RegisterShaders();

  const std::string& AnimationName() const noexcept { return m_animationName; }
  void SetAnimationName(std::string name) { m_animationName = std::move(name); }
  bool Loop() const noexcept { return m_loop; }
  void SetLoop(bool loop) noexcept { m_loop = loop; }
  float TimeScale() const noexcept { return m_timeScale; }
  void SetTimeScale(float scale) noexcept { m_timeScale = scale; }

  // The primary material of the skeleton's atlas (as authored, shared).
  const Ref<Material>& SkeletonMaterial() const noexcept { return m_material; }
  void SetSkeletonMaterial(const Ref<Material>& material);

  // The renderer on the skeleton's object; empty before the skeleton was
  // created (Awake) unless one was added by other means.
  Ref<MeshRenderer> GetMeshRenderer() const;
  // The renderer's sorting order (0 without a renderer).
  int SortingOrder() const;
  void SetSortingOrder(int order);

 protected:
  // Adds the mesh filter and renderer when missing and gives the renderer
  // the skeleton's material when it has none.
  void Awake() override;

 private:
  std::string m_animationName;
  bool m_loop = false;
  float m_timeScale = 1.0f;
  Ref<Material> m_material;
};

}  // namespace engine
