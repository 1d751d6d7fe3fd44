// The debug overlay and the in-game log viewer, drawn by the software
// renderer over the default UI scene and driven by taps as a replay drives
// them.
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/debugger.h"
#include "core/launch.h"
#include "core/log_viewer.h"
#include "engine/base/log.h"
#include "engine/display/default_ui_scene.h"
#include "engine/display/display.h"
#include "engine/platform/device.h"
#include "engine/pointer/input.h"
#include "engine/scene/engine.h"

namespace {

using engine::Color32;
using Framework::DebugOverlay;
using Framework::LogViewer;

class DebugOverlayTest : public ::testing::Test {
 protected:
  ~DebugOverlayTest() override {
    App::Reset();
    Framework::Debugger::Reset();
    engine::Device::Reset();
    engine::Log::SetEnabled(true);
  }
  void Start(double fps) {
    eng = std::make_unique<engine::Engine>(engine::EngineConfig{fps});
    scene = engine::BuildDefaultUIScene(1080, 1920);
    auto record = engine::MakeRef<AppInfo>();
    record->m_logLevel = Framework::Debugger::LogLevel::Log;
    launch = Launch::CreateStartupObject(record);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->RunFrame();
  }
  // A tap at a screen point (from the lower-left corner), over two frames.
  void Tap(float x, float y) {
    engine::Input::PressTouch(0, engine::Vector2(x, y));
    Frames(1);
    engine::Input::ReleaseTouch(0);
    Frames(1);
  }
  static Color32 ScreenAt(int x, int y) { return engine::Display::Pixels().Row(y)[x]; }

  engine::LogCapture log;
  std::unique_ptr<engine::Engine> eng;
  engine::DefaultUIScene scene;
  engine::Ref<Launch> launch;
};

TEST_F(DebugOverlayTest, ShowsFpsGreenAbove45AndRedOtherwise) {
  const struct {
    double fps;
    const char* label;
    bool green;
  } cases[] = {{60, "FPS:60", true}, {46, "FPS:46", true}, {45, "FPS:45", false}, {20, "FPS:20", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Start(c.fps);
    Frames(2);
    EXPECT_EQ(eng->FindService<DebugOverlay>(), nullptr);  // nothing while showGUI is off
    App::SetShowGUI(true);
    Frames(int(c.fps));  // a full second: the meter has counted
    ASSERT_TRUE(DebugOverlay::Current().IsShown());
    EXPECT_EQ(DebugOverlay::Current().label()->text(), c.label);
    EXPECT_EQ(launch->fontStyle.fontSize, 36);
    EXPECT_EQ(launch->fontStyle.textColor, c.green ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1));
    EXPECT_EQ(DebugOverlay::Current().label()->Color(), launch->fontStyle.textColor);
    App::SetShowGUI(false);
    Frames(1);
    EXPECT_FALSE(DebugOverlay::Current().IsShown());
    launch.Reset();
    eng.reset();
  }
}

TEST_F(DebugOverlayTest, TheLogButtonOpensTheViewerWhichListsFiltersAndCloses) {
  Start(60);
  App::SetShowGUI(true);
  Frames(2);
  // The 42x42 button sits in the top-left corner of the screen, drawn.
  const Color32 button = ScreenAt(20, 1920 - 20), beside = ScreenAt(60, 1920 - 20);
  EXPECT_NE(std::tie(button.r, button.g, button.b), std::tie(beside.r, beside.g, beside.b));
  engine::Log::Info("first info");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  Tap(21, 1920 - 21);
  ASSERT_TRUE(LogViewer::Current().IsShown());
  const auto& listed = LogViewer::Current().ListedLines();
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(listed[listed.size() - 3].text, "first info");
  EXPECT_EQ(listed.back().severity, engine::LogSeverity::Error);
  // Lines written while it is open join the list on the next frame.
  engine::Log::Info("later");
  Frames(1);
  EXPECT_EQ(LogViewer::Current().ListedLines().back().text, "later");
  // The "Log" filter (at the window's top left) takes the info lines out.
  Tap(20 + 10 + 110, 1920 - 20 - 10 - 35);
  EXPECT_FALSE(LogViewer::Current().Filter(engine::LogSeverity::Info));
  for (const engine::LogLine& line : LogViewer::Current().ListedLines())
    EXPECT_NE(line.severity, engine::LogSeverity::Info) << line.text;
  // "Close" at the window's top right.
  Tap(1080 - 20 - 10 - 90, 1920 - 20 - 10 - 35);
  EXPECT_FALSE(LogViewer::Current().IsShown());
}

}  // namespace
