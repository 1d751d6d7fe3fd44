#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

void BindSkeletonAnimation(lua::LuaState& state) {
  /// @lua class Engine.SkeletonAnimation : Engine.Behaviour
  /// A figure of skeleton data played by its animation state and drawn by
  /// the MeshRenderer on its object (the renderer's materials and sorting
  /// order).
  lua::ClassBinding<SkeletonAnimation>(state, "Engine.SkeletonAnimation")
      .Base<Behaviour>()
      /// @lua Engine.SkeletonAnimation.AnimationName: string (RW)
      /// Writing plays the animation on track 0 with `loop` (an empty name
      /// clears the track).
      .Property("AnimationName", &SkeletonAnimation::AnimationName, &SkeletonAnimation::SetAnimationName)
      /// @lua Engine.SkeletonAnimation.loop: boolean (RW)
      .Property("loop", &SkeletonAnimation::Loop, &SkeletonAnimation::SetLoop)
      /// @lua Engine.SkeletonAnimation.timeScale: number (RW)
      .Property("timeScale", &SkeletonAnimation::TimeScale, &SkeletonAnimation::SetTimeScale)
      /// @lua Engine.SkeletonAnimation.AnimationState: Engine.AnimationState|nil (R)
      /// nil without skeleton data.
      .Property("AnimationState", &SkeletonAnimation::State)
      /// @lua Engine.SkeletonAnimation.state: Engine.AnimationState|nil (R)
      /// The same as AnimationState.
      .Property("state", &SkeletonAnimation::State)
      /// @lua Engine.SkeletonAnimation.skeletonDataAsset: Engine.SkeletonData|nil (RW)
      /// Writing makes a new state and plays AnimationName on track 0.
      .Property("skeletonDataAsset", &SkeletonAnimation::SkeletonDataAsset, &SkeletonAnimation::SetSkeletonDataAsset)
      /// @lua Engine.SkeletonAnimation.skeletonMaterial: Engine.Material|nil (RW)
      /// The primary material of the first atlas (without data, the one set).
      .Property("skeletonMaterial", &SkeletonAnimation::SkeletonMaterial, &SkeletonAnimation::SetSkeletonMaterial)
      /// @lua Engine.SkeletonAnimation.meshRenderer: Engine.MeshRenderer|nil (R)
      .Property("meshRenderer", &SkeletonAnimation::GetMeshRenderer)
      /// @lua Engine.SkeletonAnimation.sortingOrder: integer (RW)
      /// The mesh renderer's.
      .Property("sortingOrder", &SkeletonAnimation::SortingOrder, &SkeletonAnimation::SetSortingOrder)
      /// @lua Engine.SkeletonAnimation:SetMaterialOverride(original: Engine.Material, replacement: Engine.Material|nil)
      /// Draws `replacement` in place of `original` (nil removes the entry).
      .Method("SetMaterialOverride",
              [](SkeletonAnimation& s, const Ref<Material>& original, const Ref<Material>& replacement) {
                if (replacement)
                  s.SetOverride(original, replacement);
                else
                  s.RemoveOverride(original.Get());
              })
      /// @lua Engine.SkeletonAnimation:GetMaterialOverride(original: Engine.Material) -> Engine.Material|nil
      .Method("GetMaterialOverride",
              [](SkeletonAnimation& s, const Ref<Material>& original) { return s.OverrideOf(original.Get()); })
      /// @lua static Engine.SkeletonAnimation.skeletonShaderName: string (R)
      /// "Kelvo/Skeleton", always in the shader registry.
      .StaticProperty("skeletonShaderName", [] { return std::string(SkeletonAnimation::g_skeletonShaderName); })
      /// @lua static Engine.SkeletonAnimation.outlineShaderName: string (R)
      /// "Kelvo/Outline/Skeleton".
      .StaticProperty("outlineShaderName", [] { return std::string(SkeletonAnimation::g_outlineShaderName); })
      .Register();
}

}  // namespace engine
