// MarkImg: the image set of the text widget's inline images, a
// configuration asset (".markimg", JSON) read with the asset reader:
//
//   {"sheet": "assets/res/ui/tex/marks.sheet",
//    "m_config": [{"m_name": "_", "m_sprite": ["underline"]},
//                 {"m_name": "star", "m_intervalTime": 0.1, "m_loop": true,
//                  "m_loopIntervalTime": 0.5, "m_sprite": ["star0", "star1"]}]}
//
// Frames are named rectangles of one sprite sheet (every frame of a set lies
// on one texture, since the overlay draws with one); null is an empty slot
// that draws nothing. The entry "_" gives the underline sprite. Unknown
// members, a frame the sheet lacks and a name used twice are errors of the
// asset naming the entry and the member.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template_reader.h"
#include "engine/base/object.h"
#include "engine/graphics/sprite.h"

namespace Framework {

// MarkImg.Img: one named image, its frames and their timing.
class MarkImgEntry {
 public:
  std::string m_name;
  float m_intervalTime = 0.05f;
  bool m_loop = false;
  float m_loopIntervalTime = 0.5f;
  std::vector<engine::Ref<engine::Sprite>> m_sprite;

  // The first frame, or none.
  engine::Ref<engine::Sprite> mainSprite() const {
    return m_sprite.empty() || !m_sprite.front() ? engine::Ref<engine::Sprite>() : m_sprite.front();
  }
};

class MarkImg final : public engine::Object {
 public:
  using Img = MarkImgEntry;
  static constexpr const char* g_kindName = "MarkImg";
  const char* KindName() const override { return g_kindName; }

  explicit MarkImg(std::vector<MarkImgEntry> config);
  // The entry of that name, or null.
  const MarkImgEntry* Get(std::string_view name) const;
  const std::vector<MarkImgEntry>& config() const noexcept { return m_config; }

  // Throws std::runtime_error naming `where` and the member at fault.
  static engine::Ref<MarkImg> Parse(std::string_view json, const std::string& where,
                                    const engine::AssetResolver& resolve);
  // The sheet's asset name (a list of one).
  static std::vector<std::string> References(std::string_view json, const std::string& where);

 private:
  std::vector<MarkImgEntry> m_config;
  std::map<std::string, std::size_t, std::less<>> m_data;
};

}  // namespace Framework
