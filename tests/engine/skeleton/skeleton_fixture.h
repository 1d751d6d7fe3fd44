// A small figure for the skeleton tests: a 64x64 atlas, a root bone, an arm
// bone with one slot each, and animations with key frames and events.
#pragma once

#include <string>

#include "engine/graphics/texture2d.h"
#include "engine/skeleton/skeleton_data.h"

namespace skeleton_test {

inline engine::Ref<engine::Texture2D> Atlas() {
  auto texture = engine::MakeRef<engine::Texture2D>(64, 64);
  std::vector<engine::Color32> pixels(64 * 64, engine::Color32(255, 255, 255, 255));
  texture->SetPixels32(pixels);
  return texture;
}

// "walk" (1 s: events "step" at 0.25 and 0.75, arm turning to 90 degrees at
// 0.5), "jump" (0.5 s: event "land" at 0.5), "idle" (2 s, no events).
inline const char* kFigure = R"({
  "atlases": [{"texture": "assets/res/kelvo/hero.png"}],
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 0}],
  "slots": [{"name": "body", "bone": "root", "region": [0, 0, 32, 64]},
            {"name": "hand", "bone": "arm", "region": [32, 0, 32, 32], "size": [20, 10], "offset": [10, 0]}],
  "animations": {
    "walk": {"duration": 1,
             "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]}},
             "slots": {"hand": {"color": [{"time": 0, "color": [1, 0, 0, 1]}]}},
             "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step"}]},
    "jump": {"duration": 0.5, "events": [{"time": 0.5, "name": "land"}]},
    "idle": {"duration": 2}
  }
})";

inline engine::Ref<engine::SkeletonData> Figure(const std::string& text = kFigure) {
  engine::Ref<engine::Texture2D> atlas = Atlas();
  return engine::SkeletonData::Parse(text, "hero.skeleton", [atlas](const std::string& name) {
    return name == "assets/res/kelvo/hero.png" ? engine::Ref<engine::Object>(atlas) : engine::Ref<engine::Object>();
  });
}

}  // namespace skeleton_test
