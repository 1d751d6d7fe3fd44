/*
 * On start, gives the stencil value and drawing settings to the material of each mesh renderer
 * below its object. The shader found through the pool is shared by the masks and only decides
 * whether this preparation runs.
 */
#include "ui/ui_kelvo_mask.h"

#include "content/shader_pool.h"
#include "engine/base/hide_flags.h"
#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Framework::UI {

engine::Ref<engine::Shader> UIKelvoMask::g_skeletonShader;

OMBRIX_DEFINE_TYPE(UIKelvoMask, "Framework.UI.UIKelvoMask") { t.Field("m_stencilRef", &UIKelvoMask::m_stencilRef); }

int UIKelvoMask::StencilRefId() {
  static const int g_stencilRef = engine::Shader::PropertyToID(engine::SkeletonAnimation::g_stencilRefName);
  return g_stencilRef;
}

void UIKelvoMask::Start() {
  // The shader is tested for presence and is not assigned to the materials, so later masks skip
  // the lookup once one has succeeded.
  if (!g_skeletonShader) {
    g_skeletonShader =
        Framework::Pool::ShaderPool::instance().GetShader(engine::SkeletonAnimation::g_skeletonShaderName);
    if (!g_skeletonShader) {
      engine::Log::Error(DebugName() + ": no skeleton shader '" + engine::SkeletonAnimation::g_skeletonShaderName +
                         "'; the masked materials stay as they are");
      return;
    }
  }
  for (const engine::Ref<engine::MeshRenderer>& renderer :
       Owner()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    engine::Ref<engine::Material> material = renderer->GetMaterial();
    if (!material) continue;
    // A material without the property skips just this write and still gets its hide flags and
    // render queue.
    if (material->HasProperty(StencilRefId())) material->SetFloat(StencilRefId(), m_stencilRef);
    material->SetHideFlags(engine::HideFlags::DontSave);
    material->SetRenderQueue(3000);
  }
}

}  // namespace Framework::UI
