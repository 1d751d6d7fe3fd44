/*
 * Connects a skeleton's animation settings to the mesh components that draw it. Shader
 * registration runs during static initialisation, so the names can be resolved before a skeleton
 * wakes. Awake then completes the object with a filter, a renderer and a material, while the
 * sorting accessors look the renderer up on each call and hold no pointer to it.
 */
#include "engine/render/skeleton_animation.h"

#include "engine/graphics/shader.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(SkeletonAnimation, "Engine.SkeletonAnimation") {
  t.Field("m_animationName", &SkeletonAnimation::m_animationName);
  t.Field("m_loop", &SkeletonAnimation::m_loop);
  t.Field("m_timeScale", &SkeletonAnimation::m_timeScale);
  t.Field("m_material", &SkeletonAnimation::m_material);
}

namespace {
[[maybe_unused]] const bool g_shadersRegistered = (SkeletonAnimation::RegisterShaders(), true);
}

void SkeletonAnimation::RegisterShaders() {
  // The lookup makes repeated calls harmless: a shader already registered under the name is kept.
  if (!Shader::Find(g_skeletonShaderName))
    Shader::Register(
        MakeRef<Shader>(g_skeletonShaderName, 3000, std::vector<std::string>{"_MainTex", "_Color", g_stencilRefName}));
  if (!Shader::Find(g_outlineShaderName))
    Shader::Register(MakeRef<Shader>(g_outlineShaderName, 3000,
                                     std::vector<std::string>{"_MainTex", "_Color", g_stencilRefName, "_OutlineColor",
                                                              "_OutlineWidth", "_ThresholdEnd"}));
}

void SkeletonAnimation::SetSkeletonMaterial(const Ref<Material>& material) {
  // Stored even without a renderer, so that Awake can hand it over later.
  m_material = material;
  if (Ref<MeshRenderer> renderer = GetMeshRenderer()) renderer->SetSharedMaterial(material);
}

Ref<MeshRenderer> SkeletonAnimation::GetMeshRenderer() const {
  return Owner() ? Owner()->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
}

int SkeletonAnimation::SortingOrder() const {
  Ref<MeshRenderer> renderer = GetMeshRenderer();
  return renderer ? renderer->SortingOrder() : 0;
}

void SkeletonAnimation::SetSortingOrder(int order) {
  if (Ref<MeshRenderer> renderer = GetMeshRenderer()) renderer->SetSortingOrder(order);
}

void SkeletonAnimation::Awake() {
  SceneObject* owner = Owner();
  if (!owner->GetComponent<MeshFilter>()) owner->AddComponent<MeshFilter>();
  Ref<MeshRenderer> renderer = GetMeshRenderer();
  if (!renderer) renderer = owner->AddComponent<MeshRenderer>();
  // A material already on the renderer wins, and m_material is left as it was.
  if (renderer->SharedMaterial()) return;
  // Kept in the member too, so SkeletonMaterial() returns the same object the renderer uses.
  if (!m_material) m_material = MakeRef<Material>(g_skeletonShaderName, "Skeleton");
  renderer->SetSharedMaterial(m_material);
}

}  // namespace engine
