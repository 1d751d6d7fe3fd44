#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/render/skeleton_animation.h"

namespace engine {

void BindSkeletonAnimation(lua::LuaState& state) {
  /// @lua class Engine.SkeletonAnimation : Engine.Behaviour
  /// A skeletal animation: the animation scripts set, drawn by the
  /// MeshRenderer on its object (the renderer's materials and sorting order).
  lua::ClassBinding<SkeletonAnimation>(state, "Engine.SkeletonAnimation")
      .Base<Behaviour>()
      /// @lua Engine.SkeletonAnimation.AnimationName: string (RW)
      .Property("AnimationName", &SkeletonAnimation::AnimationName, &SkeletonAnimation::SetAnimationName)
      /// @lua Engine.SkeletonAnimation.loop: boolean (RW)
      .Property("loop", &SkeletonAnimation::Loop, &SkeletonAnimation::SetLoop)
      /// @lua Engine.SkeletonAnimation.timeScale: number (RW)
      .Property("timeScale", &SkeletonAnimation::TimeScale, &SkeletonAnimation::SetTimeScale)
      /// @lua Engine.SkeletonAnimation.skeletonMaterial: Engine.Material|nil (RW)
      /// The primary material of the skeleton's atlas.
      .Property("skeletonMaterial", &SkeletonAnimation::SkeletonMaterial, &SkeletonAnimation::SetSkeletonMaterial)
      /// @lua Engine.SkeletonAnimation.meshRenderer: Engine.MeshRenderer|nil (R)
      .Property("meshRenderer", &SkeletonAnimation::GetMeshRenderer)
      /// @lua Engine.SkeletonAnimation.sortingOrder: integer (RW)
      /// The mesh renderer's.
      .Property("sortingOrder", &SkeletonAnimation::SortingOrder, &SkeletonAnimation::SetSortingOrder)
      /// @lua static Engine.SkeletonAnimation.skeletonShaderName: string (R)
      /// "Kelvo/Skeleton", always in the shader registry.
      .StaticProperty("skeletonShaderName", [] { return std::string(SkeletonAnimation::g_skeletonShaderName); })
      /// @lua static Engine.SkeletonAnimation.outlineShaderName: string (R)
      /// "Kelvo/Outline/Skeleton".
      .StaticProperty("outlineShaderName", [] { return std::string(SkeletonAnimation::g_outlineShaderName); })
      .Register();
}

}  // namespace engine
