// The window manager's text refresh: every text below the UI root, in groups
// spread over frames after a 0.2-second wait.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/text/text.h"
#include "ui/ui_manager_fixture.h"

namespace {

// A text that notes the frame of each rebuild (a refreshed text is rebuilt
// by the canvas update that follows its refresh).
class CountingText : public engine::Text {
  OMBRIX_COMPONENT(CountingText, engine::Text)
  void Rebuild() override { rebuilt.push_back(engine::Time::FrameCount()); }
  std::vector<std::int64_t> rebuilt;
};
OMBRIX_DEFINE_TYPE(CountingText, "Test.CountingText") {}

class UIManagerTextRefreshTest : public ui_test::WindowTest {};

TEST_F(UIManagerTextRefreshTest, TextsAreRefreshedOneGroupPerFrameThenTheCallbackRuns) {
  std::vector<engine::Ref<CountingText>> texts;
  for (int i = 0; i < 12; ++i) {
    engine::Ref<engine::SceneObject> obj =
        engine::SceneObject::Create("Text" + std::to_string(i), scene.popup->Owner());
    obj->AddComponent<engine::RectTransform>();
    texts.push_back(obj->AddComponent<CountingText>());
  }
  engine::Canvas::ForceUpdateCanvases();
  for (auto& text : texts) text->rebuilt.clear();
  manager->SetTextRefresh(
      {&CountingText::StaticType(), [](engine::Component& text) { static_cast<CountingText&>(text).SetAllDirty(); }});

  std::int64_t calledAt = -1;
  manager->RefreshAllText([&] { calledAt = engine::Time::FrameCount(); });
  // A second request restarts the refresh: only its callback runs.
  manager->RefreshAllText([&] { calledAt = engine::Time::FrameCount(); });
  const std::int64_t start = engine::Time::FrameCount();
  for (int i = 0; i < 40 && calledAt < 0; ++i) Frames(1);
  ASSERT_GE(calledAt, 0);
  Frames(1);  // the canvas update after the last refresh

  std::int64_t first = -1;
  std::map<std::int64_t, std::vector<int>> byFrame;
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(texts[i]->rebuilt.size(), 1u) << "text " << i;
    byFrame[texts[i]->rebuilt.front()].push_back(i);
  }
  first = byFrame.begin()->first;
  EXPECT_GE(first - start, 12);  // 0.2 s at 60 frames a second
  const std::map<std::int64_t, std::vector<int>> expected{
      {first, {0}}, {first + 1, {1, 2, 3, 4, 5}}, {first + 2, {6, 7, 8, 9, 10}}, {first + 3, {11}}};
  EXPECT_EQ(byFrame, expected);
  EXPECT_EQ(calledAt, first + 2);  // at the end of the frame that refreshed text 11
}

TEST_F(UIManagerTextRefreshTest, AFailingTextIsLoggedAndTheOthersAreRefreshed) {
  std::vector<engine::Ref<CountingText>> texts;
  for (int i = 0; i < 3; ++i) {
    engine::Ref<engine::SceneObject> obj = engine::SceneObject::Create("T" + std::to_string(i), scene.popup->Owner());
    texts.push_back(obj->AddComponent<CountingText>());
  }
  engine::LogCapture log;
  static int refreshed;
  refreshed = 0;
  manager->SetTextRefresh({&CountingText::StaticType(), [](engine::Component& text) {
                             if (text.Owner()->Name() == "T1") throw std::invalid_argument("bad format");
                             ++refreshed;
                           }});
  bool done = false;
  manager->RefreshAllText([&] { done = true; });
  for (int i = 0; i < 40 && !done; ++i) Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(refreshed, 2);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "CountingText 'T1': text refresh failed: bad format"));
}

}  // namespace
