// SkeletonData: a figure of the skeletal-animation runtime, read from a
// content entry ".skeleton" (JSON):
//
//   {"atlases": [{"texture": "assets/res/kelvo/hero.png",
//                 "material": "assets/res/kelvo/hero.mat"}],
//    "bones": [{"name": "root"},
//              {"name": "arm", "parent": "root", "x": 20, "y": 40,
//               "rotation": 0, "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "arm", "bone": "arm", "region": [0, 0, 32, 64],
//               "size": [32, 64], "offset": [0, 32], "color": [1, 1, 1, 1]}],
//    "animations": {"wave": {"duration": 1,
//        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 45}],
//                          "translate": [{"time": 0, "x": 0, "y": 0}]}},
//        "slots": {"arm": {"color": [{"time": 0, "color": [1, 1, 1, 1]}]}},
//        "events": [{"time": 0.5, "name": "hit"}]}}}
//
// Atlases: a texture and, optionally, its primary material (a .mat entry);
// without one the atlas gets a material of the skeleton shader
// "Kelvo/Skeleton" showing the texture. A figure draws from its first atlas:
// a slot names a region of it in texture pixels from the lower-left corner.
// Bones: a parent is named before its children; positions and offsets are
// local units, rotations degrees counter-clockwise. Slots draw in list order,
// each a textured quad of `size` (default: the region's size) centred on
// `offset` in its bone's space. Animations: a duration in seconds (> 0), key
// frames in ascending time within it, interpolated linearly (rotations and
// translations are added to the bone's setup pose, colours replace the
// slot's), and named events at their key times.
//
// Every member is checked: an unknown member, a missing or mistyped value, a
// name used twice, a bone, slot or asset that does not exist, a region
// outside its texture or keys out of order fail with std::runtime_error
// "<where>: <what>", naming the member.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_reader.h"
#include "engine/base/object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

struct SkeletonAtlas {
  Ref<Texture2D> texture;
  Ref<Material> primaryMaterial;
};

struct SkeletonBone {
  std::string name;
  int parent = -1;  // index of an earlier bone, -1 for a root
  Vector2 position;
  float rotation = 0;  // degrees
  Vector2 scale{1, 1};
};

struct SkeletonSlot {
  std::string name;
  int bone = 0;
  Rect region;  // texture pixels
  Vector2 size;
  Vector2 offset;
  Color color = Color::White();
};

struct RotateKey {
  float time = 0;
  float angle = 0;
};
struct TranslateKey {
  float time = 0;
  Vector2 offset;
};
struct ColorKey {
  float time = 0;
  Color color = Color::White();
};
struct EventKey {
  float time = 0;
  std::string name;
};

struct BoneTimeline {
  int bone = 0;
  std::vector<RotateKey> rotate;
  std::vector<TranslateKey> translate;
};
struct SlotTimeline {
  int slot = 0;
  std::vector<ColorKey> color;
};

struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  // ascending time
};

class SkeletonData final : public Object {
 public:
  static constexpr const char* g_kindName = "SkeletonData";
  // Bounds that keep one figure's mesh and keys small.
  static constexpr std::size_t kMaxBones = 256;
  static constexpr std::size_t kMaxSlots = 256;
  static constexpr std::size_t kMaxKeys = 4096;

  SkeletonData() = default;
  const char* KindName() const override { return g_kindName; }

  std::vector<SkeletonAtlas> atlases;
  std::vector<SkeletonBone> bones;
  std::vector<SkeletonSlot> slots;
  std::vector<SkeletonClip> animations;

  // The animation of that name; null when there is none.
  const SkeletonClip* FindAnimation(std::string_view name) const;
  // The primary material of the first atlas; null without atlases.
  Ref<Material> PrimaryMaterial() const;

  // Reads a .skeleton entry (see above); `resolve` finds the atlases' assets.
  static Ref<SkeletonData> Parse(std::string_view json, const std::string& where, const AssetResolver& resolve);
  // The asset entry names of the atlases, sorted and unique.
  static std::vector<std::string> References(std::string_view json, const std::string& where);
};

}  // namespace engine
