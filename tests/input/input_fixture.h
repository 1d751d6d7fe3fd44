// Test support for gestures and touch effects: an engine on a simulated
// clock of 4 frames per second (game times are whole quarter seconds) with
// a screen of 1000x2000 pixels, touches fed from replay text frame by frame
// (as `ombrix run --input` feeds them), one screen-space overlay canvas
// with a raycaster (world units = screen pixels) and an event system.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/controls/button.h"
#include "engine/math/vector2.h"
#include "engine/platform/device.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/pointer/touch_input_module.h"
#include "engine/pointer/touch_replay.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/support/rect_box.h"

namespace input_test {

// "(x,y)" of a position, whole pixels.
inline std::string Pos(engine::Vector2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%g,%g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}
// "(x,y) d" with the distance to three decimals.
inline std::string PosDis(engine::Vector2 p, float dis) {
  char text[32];
  std::snprintf(text, sizeof text, " %.3f", static_cast<double>(dis));
  return Pos(p) + text;
}

class InputTest : public ::testing::Test {
 protected:
  static constexpr double kFps = 4.0;

  InputTest() {
    engine::Device::SetScreenSize(1000, 2000);
    m_engine.Frame().InsertBefore("Input", "TestReplay", [this] {
      if (m_replay) m_replay->Feed(engine::Time::FrameCount());
    });
    m_eventSystem = engine::SceneObject::Create("EventSystem");
    m_eventSystem->AddComponent<engine::EventSystem>();
    m_eventSystem->AddComponent<engine::TouchInputModule>();
    m_canvas = engine::SceneObject::Create("Canvas");
    m_canvas->AddComponent<engine::Canvas>();
    m_canvas->AddComponent<engine::GraphicRaycaster>();
  }
  ~InputTest() override { engine::Device::Reset(); }

  // A button with an image at `at` (lower-left corner, screen pixels) of `size`.
  engine::Ref<engine::SceneObject> Button(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    engine::Ref<engine::SceneObject> obj = test_support::RectBox(name, m_canvas.Get(), at, size);
    obj->AddComponent<engine::Image>();
    obj->AddComponent<engine::Button>();
    return obj;
  }

  // Replays the touches of `replay` (lines of a replay file) from the next
  // frame on, for `frames` frames.
  void Replay(std::string_view replay, int frames) {
    m_replay = engine::TouchReplay::Parse(Shift(replay), "test.jsonl");
    Frames(frames);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) m_engine.RunFrame();
  }

  // The replay's frame numbers count from the next frame to run (1 = next).
  std::string Shift(std::string_view replay) const {
    std::string out;
    const std::int64_t base = engine::Time::FrameCount();
    std::size_t at = 0;
    while (at < replay.size()) {
      const std::size_t key = replay.find("\"frame\": ", at);
      if (key == std::string_view::npos) break;
      const std::size_t number = key + 9;
      std::size_t end = number;
      while (end < replay.size() && replay[end] >= '0' && replay[end] <= '9') ++end;
      out.append(replay.substr(at, number - at));
      out += std::to_string(base + std::stoll(std::string(replay.substr(number, end - number))));
      at = end;
    }
    out.append(replay.substr(at));
    return out;
  }

  engine::Engine m_engine{engine::EngineConfig{kFps}};
  engine::LogCapture m_log;
  std::optional<engine::TouchReplay> m_replay;
  engine::Ref<engine::SceneObject> m_eventSystem;
  engine::Ref<engine::SceneObject> m_canvas;
};

}  // namespace input_test
