/*
 * Parses a skeleton's JSON text into SkeletonData and can list the assets the text names without
 * loading them. Loading goes from the registered asset kind through ReadSkeleton and Parse to
 * SkeletonReader, which fills one SkeletonData section by section. Atlases, bones, slots and
 * animations must be read in that order, because later sections check against earlier ones and
 * store names as indices into them. A failed check throws, so a caller never receives a half-read
 * figure. SkeletonAnimation indexes bones and slots without range tests and depends on the checks
 * made here.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/assets/asset_kind.h"
#include "engine/base/json_file.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads one document; every failure names `where` and the member's path.
class SkeletonReader {
 public:
  SkeletonReader(const std::string& where, const AssetResolver& resolve) : m_where(where), m_resolve(resolve) {}

  // The path is left out when empty, as for the document root. A typical message reads: hero:
  // bones[2]: "name" is missing.
  [[noreturn]] void Fail(const std::string& path, const std::string& why) const {
    throw std::runtime_error(m_where + ": " + (path.empty() ? "" : path + ": ") + why);
  }

  Ref<SkeletonData> Read(const Json& doc) {
    CheckMembers(doc, "", {"atlases", "bones", "slots", "animations"});
    m_data = MakeRef<SkeletonData>();
    ReadAtlases(Required(doc, "", "atlases"));
    ReadBones(Required(doc, "", "bones"));
    ReadSlots(Required(doc, "", "slots"));
    // Animations are the one optional section; a figure without them simply holds its setup pose.
    if (auto it = doc.find("animations"); it != doc.end()) ReadAnimations(*it);
    return m_data;
  }

  // Unknown members are errors, so a misspelt optional key is reported instead of silently taking
  // its default. Passing also proves that the value is an object, which the member lookups that
  // follow rely on.
  void CheckMembers(const Json& value, const std::string& path, std::initializer_list<std::string_view> known) const {
    if (!value.is_object()) Fail(path, "must be an object, got " + JsonTypeName(value));
    for (const auto& [key, v] : value.items())
      if (std::find(known.begin(), known.end(), key) == known.end()) Fail(path, "unknown member \"" + key + "\"");
  }

  // The returned reference points into the document and is valid only as long as that is.
  const Json& Required(const Json& value, const std::string& path, const char* key) const {
    auto it = value.find(key);
    if (it == value.end()) Fail(path, std::string("\"") + key + "\" is missing");
    return *it;
  }

  const Json& Array(const Json& value, const std::string& path, std::size_t max) const {
    if (!value.is_array()) Fail(path, "must be an array, got " + JsonTypeName(value));
    // The limit is checked before any entry is read, so an oversized list fails without being
    // processed.
    if (value.size() > max)
      Fail(path, "has " + std::to_string(value.size()) + " entries, more than " + std::to_string(max));
    return value;
  }

  // The fallback applies only to an absent member. One that is present with another type, null
  // included, is an error even when it is optional.
  float Number(const Json& value, const std::string& path, const char* key, float fallback,
               bool required = false) const {
    auto it = value.find(key);
    if (it == value.end()) {
      if (required) Fail(path, std::string("\"") + key + "\" is missing");
      return fallback;
    }
    if (!IsJsonFloat(*it)) Fail(path, std::string("\"") + key + "\" must be a finite number, got " + it->dump());
    return it->get<float>();
  }

  // There is no default here: callers with an optional string test for the member first, as the
  // atlas material and the bone parent do.
  std::string String(const Json& value, const std::string& path, const char* key) const {
    const Json& v = Required(value, path, key);
    if (!v.is_string() || v.get<std::string>().empty())
      Fail(path, std::string("\"") + key + "\" must be a non-empty string");
    return v.get<std::string>();
  }

  // An empty result means the member is absent, since a present array of the wrong length fails.
  // Callers use that to choose their defaults.
  std::vector<float> Numbers(const Json& value, const std::string& path, const char* key, std::size_t count) const {
    auto it = value.find(key);
    if (it == value.end()) return {};
    // The size counts only for an array, and the elements are tested before any is converted.
    bool ok = it->is_array() && it->size() == count;
    if (ok)
      for (const Json& n : *it) ok = ok && IsJsonFloat(n);
    if (!ok) Fail(path, std::string("\"") + key + "\" must be an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const Json& n : *it) out.push_back(n.get<float>());
    return out;
  }

  Color ColorOf(const Json& value, const std::string& path, const char* key) const {
    std::vector<float> c = Numbers(value, path, key, 4);
    // An absent colour is opaque white, which leaves a slot untinted.
    return c.empty() ? Color::White() : Color(c[0], c[1], c[2], c[3]);
  }

  template <class T>
  Ref<T> Asset(const std::string& name, const std::string& path, const char* what) const {
    // Without a resolver every name counts as not found. A found asset of another kind gets its
    // own message, naming both kinds.
    Ref<Object> found = m_resolve ? m_resolve(name) : Ref<Object>();
    if (!found) Fail(path, "asset \"" + name + "\" not found");
    Ref<T> typed = found.Cast<T>();
    if (!typed) Fail(path, "asset \"" + name + "\" is a " + found->KindName() + ", not a " + what);
    return typed;
  }

  void ReadAtlases(const Json& atlases) {
    Array(atlases, "atlases", 16);
    // PrimaryMaterial tolerates an empty list, but ReadSlots and the mesh building take the first
    // atlas directly.
    if (atlases.empty()) Fail("atlases", "a figure needs at least one atlas");
    for (std::size_t i = 0; i < atlases.size(); ++i) {
      const std::string path = "atlases[" + std::to_string(i) + "]";
      CheckMembers(atlases[i], path, {"texture", "material"});
      SkeletonAtlas atlas;
      atlas.texture = Asset<Texture2D>(String(atlases[i], path, "texture"), path, "texture");
      if (atlases[i].contains("material")) {
        atlas.primaryMaterial = Asset<Material>(String(atlases[i], path, "material"), path, "material");
      } else {
        // An atlas without a material gets one of its own, using the plain skeleton shader and the
        // atlas texture.
        atlas.primaryMaterial =
            MakeRef<Material>(SkeletonAnimation::g_skeletonShaderName, m_where + " atlas " + std::to_string(i));
        atlas.primaryMaterial->SetMainTexture(atlas.texture);
      }
      m_data->atlases.push_back(atlas);
    }
  }

  // Returns the first match or -1. The lists hold only what has been read so far, and the
  // duplicate and parent checks depend on that.
  int IndexOf(const auto& list, const std::string& name) const {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int>(i);
    return -1;
  }

  void ReadBones(const Json& bones) {
    Array(bones, "bones", SkeletonData::kMaxBones);
    if (bones.empty()) Fail("bones", "a figure needs at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
      const std::string path = "bones[" + std::to_string(i) + "]";
      const Json& b = bones[i];
      CheckMembers(b, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
      SkeletonBone bone;
      bone.name = String(b, path, "name");
      // Names must be unique because parents, slots and timelines refer to bones by name alone.
      if (IndexOf(m_data->bones, bone.name) >= 0) Fail(path, "a second bone named \"" + bone.name + "\"");
      if (b.contains("parent")) {
        const std::string parent = String(b, path, "parent");
        // The bone itself is not in the list yet, so naming itself or a later bone as parent
        // fails. Parents therefore have lower indices than their children and cycles cannot occur,
        // which lets Pose compute world transforms in one pass.
        bone.parent = IndexOf(m_data->bones, parent);
        if (bone.parent < 0) Fail(path, "parent \"" + parent + "\" is not a bone named before it");
      }
      bone.position = {Number(b, path, "x", 0), Number(b, path, "y", 0)};
      bone.rotation = Number(b, path, "rotation", 0);
      // Scale defaults to 1, unlike position and rotation, so an omitted scale leaves the bone at
      // its natural size.
      bone.scale = {Number(b, path, "scaleX", 1), Number(b, path, "scaleY", 1)};
      m_data->bones.push_back(bone);
    }
  }

  void ReadSlots(const Json& slots) {
    Array(slots, "slots", SkeletonData::kMaxSlots);
    // Regions are checked against the first atlas, the same texture that UpdateMesh uses for its
    // coordinates.
    const Texture2D& texture = *m_data->atlases.front().texture;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const std::string path = "slots[" + std::to_string(i) + "]";
      const Json& s = slots[i];
      CheckMembers(s, path, {"name", "bone", "region", "size", "offset", "color"});
      SkeletonSlot slot;
      slot.name = String(s, path, "name");
      if (IndexOf(m_data->slots, slot.name) >= 0) Fail(path, "a second slot named \"" + slot.name + "\"");
      const std::string bone = String(s, path, "bone");
      slot.bone = IndexOf(m_data->bones, bone);
      if (slot.bone < 0) Fail(path, "bone \"" + bone + "\" does not exist");
      // Numbers would return an empty list for an absent region, and r[0] below would then read
      // past its end.
      if (!s.contains("region")) Fail(path, "\"region\" is missing");
      const std::vector<float> r = Numbers(s, path, "region", 4);
      // Touching the edge is allowed: in a texture 64 pixels wide, x 48 with width 16 ends at 64
      // and passes, while x 49 ends at 65 and fails.
      if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(texture.width()) ||
          r[1] + r[3] > float(texture.height()))
        Fail(path, "\"region\" must lie inside the atlas texture of " + std::to_string(texture.width()) + "x" +
                       std::to_string(texture.height()) + " pixels");
      slot.region = Rect(r[0], r[1], r[2], r[3]);
      const std::vector<float> size = Numbers(s, path, "size", 2);
      // Without a size the quad takes the region's pixel dimensions, one unit per pixel.
      slot.size = size.empty() ? Vector2(r[2], r[3]) : Vector2(size[0], size[1]);
      const std::vector<float> offset = Numbers(s, path, "offset", 2);
      if (!offset.empty()) slot.offset = {offset[0], offset[1]};
      slot.color = ColorOf(s, path, "color");
      m_data->slots.push_back(slot);
    }
  }

  // Key frames of one timeline: objects with "time" (ascending, within the
  // duration) and the value members `known`.
  template <class Key, class Fill>
  std::vector<Key> Keys(const Json& keys, const std::string& path, float duration,
                        std::initializer_list<std::string_view> known, Fill fill) {
    Array(keys, path, SkeletonData::kMaxKeys);
    std::vector<Key> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string kp = path + "[" + std::to_string(i) + "]";
      CheckMembers(keys[i], kp, known);
      Key key;
      key.time = Number(keys[i], kp, "time", 0, true);
      // Both ends are allowed, so a key may sit exactly at 0 or at the duration.
      if (key.time < 0 || key.time > duration)
        Fail(kp, "\"time\" " + std::to_string(key.time) + " is outside the animation's duration");
      // Equal times pass, which lets two keys at one moment make a value jump. The order itself is
      // needed by the binary search in Sample.
      if (!out.empty() && key.time < out.back().time) Fail(kp, "keys must be in ascending time");
      // The caller's function reads the members specific to the key type; the time is already
      // checked by then.
      fill(keys[i], kp, key);
      out.push_back(std::move(key));
      // This counter runs over the whole document, so many short timelines together meet the same
      // limit as one long one.
      if (++m_keys > SkeletonData::kMaxKeys) Fail(kp, "more than " + std::to_string(SkeletonData::kMaxKeys) + " keys");
    }
    return out;
  }

  void ReadAnimations(const Json& animations) {
    if (!animations.is_object()) Fail("animations", "must be an object, got " + JsonTypeName(animations));
    // The JSON library keeps object members sorted by name, so clips are stored in name order
    // rather than document order.
    for (const auto& [name, a] : animations.items()) {
      const std::string path = "animations." + name;
      CheckMembers(a, path, {"duration", "bones", "slots", "events"});
      SkeletonClip clip;
      clip.name = name;
      // The duration has to be known before the timelines and events, because Keys checks each key
      // time against it.
      clip.duration = Number(a, path, "duration", 0, true);
      if (!(clip.duration > 0)) Fail(path, "\"duration\" must be greater than 0");
      ReadBoneTimelines(a, path, clip);
      ReadSlotTimelines(a, path, clip);
      if (auto it = a.find("events"); it != a.end())
        clip.events = Keys<EventKey>(
            *it, path + ".events", clip.duration, {"time", "name"},
            [&](const Json& k, const std::string& kp, EventKey& key) { key.name = String(k, kp, "name"); });
      m_data->animations.push_back(std::move(clip));
    }
  }

  void ReadBoneTimelines(const Json& a, const std::string& path, SkeletonClip& clip) {
    auto it = a.find("bones");
    // A clip without this member moves no bones.
    if (it == a.end()) return;
    if (!it->is_object()) Fail(path + ".bones", "must be an object, got " + JsonTypeName(*it));
    for (const auto& [boneName, tl] : it->items()) {
      const std::string bp = path + ".bones." + boneName;
      BoneTimeline timeline;
      timeline.bone = IndexOf(m_data->bones, boneName);
      if (timeline.bone < 0) Fail(bp, "bone \"" + boneName + "\" does not exist");
      CheckMembers(tl, bp, {"rotate", "translate"});
      // Rotation and translation are each optional. A missing one leaves its key list empty, and
      // Pose then keeps the setup value for that channel.
      if (auto r = tl.find("rotate"); r != tl.end())
        timeline.rotate = Keys<RotateKey>(
            *r, bp + ".rotate", clip.duration, {"time", "angle"},
            [&](const Json& k, const std::string& kp, RotateKey& key) { key.angle = Number(k, kp, "angle", 0, true); });
      if (auto t = tl.find("translate"); t != tl.end())
        timeline.translate = Keys<TranslateKey>(*t, bp + ".translate", clip.duration, {"time", "x", "y"},
                                                [&](const Json& k, const std::string& kp, TranslateKey& key) {
                                                  // An omitted x or y means no shift from the setup
                                                  // position on that axis, whereas a rotation key must
                                                  // state its angle.
                                                  key.offset = {Number(k, kp, "x", 0), Number(k, kp, "y", 0)};
                                                });
      clip.bones.push_back(std::move(timeline));
    }
  }

  void ReadSlotTimelines(const Json& a, const std::string& path, SkeletonClip& clip) {
    auto it = a.find("slots");
    if (it == a.end()) return;
    if (!it->is_object()) Fail(path + ".slots", "must be an object, got " + JsonTypeName(*it));
    for (const auto& [slotName, tl] : it->items()) {
      const std::string sp = path + ".slots." + slotName;
      SlotTimeline timeline;
      timeline.slot = IndexOf(m_data->slots, slotName);
      if (timeline.slot < 0) Fail(sp, "slot \"" + slotName + "\" does not exist");
      CheckMembers(tl, sp, {"color"});
      // Colour is the only channel a slot timeline has, so it is required here, unlike the two
      // bone channels.
      timeline.color = Keys<ColorKey>(Required(tl, sp, "color"), sp + ".color", clip.duration, {"time", "color"},
                                      [&](const Json& k, const std::string& kp, ColorKey& key) {
                                        // ColorOf would turn an absent colour into white, so a key
                                        // without one is rejected first.
                                        if (!k.contains("color")) Fail(kp, "\"color\" is missing");
                                        key.color = ColorOf(k, kp, "color");
                                      });
      clip.slots.push_back(std::move(timeline));
    }
  }

 private:
  // The reader keeps references to its arguments, so both must outlive it. Parse meets this by
  // building and using the reader within one expression.
  const std::string& m_where;
  const AssetResolver& m_resolve;
  Ref<SkeletonData> m_data;
  // Keys read so far across all animations, including events.
  std::size_t m_keys = 0;
};

Json ParseDocument(std::string_view json, const std::string& where) {
  Json doc = ParseJson(json, where);
  // References looks up members without going through CheckMembers, so the root must be known to
  // be an object here.
  if (!doc.is_object()) throw std::runtime_error(where + ": a skeleton must be a JSON object");
  return doc;
}

// Copies the bytes one for one, with no change of encoding.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

Ref<Object> ReadSkeleton(std::vector<std::uint8_t> bytes, const std::string& where, const AssetResolver& resolve) {
  return SkeletonData::Parse(AsText(bytes), where, resolve);
}

}  // namespace

// The pointer leads into the animations vector, so it must not be kept across a change to that
// list. Names match exactly, including case; null means there is no such clip.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonClip& clip : animations)
    if (clip.name == name) return &clip;
  return nullptr;
}

Ref<Material> SkeletonData::PrimaryMaterial() const {
  return atlases.empty() ? Ref<Material>() : atlases.front().primaryMaterial;
}

Ref<SkeletonData> SkeletonData::Parse(std::string_view json, const std::string& where, const AssetResolver& resolve) {
  return SkeletonReader(where, resolve).Read(ParseDocument(json, where));
}

// Checks only as much structure as it needs to find the names, leaving the full validation to
// Parse. The set removes repeats and sorts: two atlases sharing a.png, one of them with material
// m, give a.png and m.
std::vector<std::string> SkeletonData::References(std::string_view json, const std::string& where) {
  const Json doc = ParseDocument(json, where);
  std::set<std::string> names;
  auto atlases = doc.find("atlases");
  if (atlases == doc.end() || !atlases->is_array()) throw std::runtime_error(where + ": \"atlases\" must be an array");
  for (const Json& atlas : *atlases) {
    if (!atlas.is_object()) throw std::runtime_error(where + ": every atlas must be an object");
    // A value that is not a string is skipped here; Parse is what reports it.
    for (const char* key : {"texture", "material"})
      if (auto it = atlas.find(key); it != atlas.end() && it->is_string()) names.insert(it->get<std::string>());
  }
  return {names.begin(), names.end()};
}

// Ties the skeleton extension to the two entry points: one builds the object, the other names the
// assets it refers to.
OMBRIX_ASSET_KIND({.extensions = {"skeleton"}, .read = &ReadSkeleton, .references = &SkeletonData::References});

}  // namespace engine
