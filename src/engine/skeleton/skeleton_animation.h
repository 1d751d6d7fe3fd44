// The skeleton animation component "Engine.SkeletonAnimation": a figure of
// SkeletonData (skeleton_data.h) played by its AnimationState
// (animation_state.h) and drawn through the MeshRenderer and MeshFilter on
// its own object, which it adds when they are missing.
//
// Every frame update steps the state by the scaled game time x timeScale;
// after the frame updates (LateUpdate) the state's tracks pose the bones
// (setup pose, then each track's animation in track order), and the slots'
// quads become the filter's mesh in the object's local space. The
// renderer's material is the primary material of the first atlas, or the
// material entered for it in CustomMaterialOverride() (the outline effect
// enters one there); it is assigned only when that choice changes, so an
// instance the renderer made of it (stencil masks) stays.
//
// The authored animation (m_animationName, m_loop) starts on track 0 when
// the skeleton awakes; writing AnimationName sets it on track 0 again
// (an empty name clears the track). Without skeleton data nothing is posed
// and the renderer shows m_material (or a skeleton-shader material).
//
// The runtime's shaders are always in the shader registry by name:
// "Kelvo/Skeleton" (the plain skeleton shader, with the stencil property
// "_StencilRef") and "Kelvo/Outline/Skeleton" (the outline variant, adding
// "_OutlineColor", "_OutlineWidth" and "_ThresholdEnd", which the software
// renderer draws as a dilation of the figure, see outline_shading.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/behaviour.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletonAnimation final : public Behaviour {
  OMBRIX_COMPONENT(SkeletonAnimation, Behaviour)
  SkeletonAnimation() = default;
  ~SkeletonAnimation() override;

  static constexpr const char* g_skeletonShaderName = "Kelvo/Skeleton";
  static constexpr const char* g_outlineShaderName = "Kelvo/Outline/Skeleton";
  static constexpr const char* g_stencilRefName = "_StencilRef";

  // Puts the runtime's shaders back into the registry when they are not
  // found there by name (they are registered when the program starts).
  static void RegisterShaders();

  const Ref<SkeletonData>& SkeletonDataAsset() const noexcept { return m_skeletonData; }
  // A new figure: a new animation state (the old one is destroyed without
  // callbacks) and the authored animation on track 0.
  void SetSkeletonDataAsset(const Ref<SkeletonData>& data);
  // The state; null without skeleton data.
  const Ref<AnimationState>& State() const noexcept { return m_state; }

  const std::string& AnimationName() const noexcept { return m_animationName; }
  void SetAnimationName(std::string name);
  bool Loop() const noexcept { return m_loop; }
  void SetLoop(bool loop) noexcept { m_loop = loop; }
  float TimeScale() const noexcept { return m_timeScale; }
  void SetTimeScale(float scale) noexcept { m_timeScale = scale; }

  // The primary material of the first atlas of the skeleton data, or, without
  // data, the authored m_material.
  Ref<Material> SkeletonMaterial() const;
  void SetSkeletonMaterial(const Ref<Material>& material);

  // Materials drawn in place of others (key: the material replaced).
  using MaterialOverrides = std::vector<std::pair<Ref<Material>, Ref<Material>>>;
  const MaterialOverrides& CustomMaterialOverride() const noexcept { return m_overrides; }
  // The override entered for `original`; null when there is none.
  Ref<Material> OverrideOf(const Material* original) const;
  void SetOverride(const Ref<Material>& original, const Ref<Material>& replacement);
  void RemoveOverride(const Material* original);

  // The renderer on the skeleton's object; empty before the skeleton was
  // created (Awake) unless one was added by other means.
  Ref<MeshRenderer> GetMeshRenderer() const;
  // The renderer's sorting order (0 without a renderer).
  int SortingOrder() const;
  void SetSortingOrder(int order);

  // Poses the figure and rebuilds the mesh now (LateUpdate does it every
  // frame).
  void UpdateMesh();

 protected:
  // Adds the mesh filter and renderer when missing, gives the renderer the
  // skeleton's material when it has none, and starts the authored animation.
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct BonePose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    // World (skeleton space) affine transform: x' = a x + b y + tx, ...
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  };
  void MakeState();
  void Pose();
  void AssignMaterial();

  Ref<SkeletonData> m_skeletonData;
  std::string m_animationName;
  bool m_loop = false;
  float m_timeScale = 1.0f;
  Ref<Material> m_material;

  Ref<AnimationState> m_state;
  bool m_awake = false;
  MaterialOverrides m_overrides;
  Ref<Material> m_assigned;  // the material last given to the renderer
  Ref<Mesh> m_mesh;
  std::vector<BonePose> m_bones;
  std::vector<Color> m_slotColors;
  // The mesh's buffers between rebuilds (see Mesh::SwapVertexData).
  std::vector<Vector3> m_positions;
  std::vector<Vector2> m_uvs;
  std::vector<Color32> m_colors;
};

}  // namespace engine
