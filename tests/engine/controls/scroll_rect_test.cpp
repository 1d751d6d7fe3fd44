// The scroll view: dragging against the bounds in each movement type, the
// elastic return, the wheel, normalized positions, and a replayed touch
// drag that lets the content coast with inertia on the simulated clock.
#include "engine/controls/scroll_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/pointer/touch_replay.h"
#include "engine/scene/time.h"
#include "engine/support/event_fixture.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::ScrollRect;
using engine::Vector2;
using Movement = engine::ScrollRect::MovementType;

// A 200 x 200 vertical scroll view at (100, 100) of the 800 x 600 screen,
// with a content of 200 x 1000 pinned at its top: the content's y runs from
// 0 (top shown) to 800 (bottom shown).
class ScrollRects : public event_test::EventTest {
 protected:
  ScrollRects() {
    m_view = Box("Scroll", {100, 100}, {200, 200});
    m_scroll = m_view->AddComponent<ScrollRect>();
    Ref<engine::SceneObject> content = engine::SceneObject::Create("Content", m_view.Get());
    m_content = content->AddComponent<RectTransform>();
    m_content->SetAnchorMin({0, 1});
    m_content->SetAnchorMax({0, 1});
    m_content->SetPivot({0, 1});
    m_content->SetSizeDelta({200, 1000});
    m_content->SetAnchoredPosition({0, 0});
    m_scroll->SetContent(m_content);
    m_scroll->SetHorizontal(false);
    m_scroll->OnValueChanged().AddListener([this](Vector2 v) { m_values.push_back(v); });
  }

  // Drags the content by handing the scroll view the drag events directly.
  void Drag(float dy) {
    engine::PointerEventData data(m_system.Get());
    data.position = {200, 150};
    m_scroll->OnInitializePotentialDrag(data);
    m_scroll->OnBeginDrag(data);
    data.position = {200, 150 + dy};
    m_scroll->OnDrag(data);
    m_scroll->OnEndDrag(data);
  }
  float Y() const { return m_content->AnchoredPosition().y; }

  Ref<engine::SceneObject> m_view;
  Ref<ScrollRect> m_scroll;
  Ref<RectTransform> m_content;
  std::vector<Vector2> m_values;
};

// How far an elastic drag goes for a pull of 100 past the edge of a view of
// 200: 100 less the rubber band's resistance.
const float kRubber100 = (1.0f - 1.0f / (100.0f * 0.55f / 200.0f + 1.0f)) * 200.0f;

TEST_F(ScrollRects, DragsAgainstTheBoundsByMovementType) {
  struct {
    Movement type;
    float dy, want;
  } const rows[] = {
      {Movement::Clamped, 100, 100},
      {Movement::Clamped, 900, 800},
      {Movement::Clamped, -50, 0},
      {Movement::Elastic, 100, 100},
      {Movement::Elastic, -100, -kRubber100},
      {Movement::Elastic, 900, 800 + kRubber100},
      {Movement::Unrestricted, -100, -100},
      {Movement::Unrestricted, 900, 900},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.type) << " by " << row.dy);
    m_content->SetAnchoredPosition({0, 0});
    m_scroll->SetMovementType(row.type);
    Drag(row.dy);
    EXPECT_NEAR(Y(), row.want, 1e-3f);
    EXPECT_EQ(m_content->AnchoredPosition().x, 0);  // horizontal is off
  }
}

TEST_F(ScrollRects, ElasticContentSpringsBackWithoutOvershootAndUnrestrictedStays) {
  Frame();
  Drag(-100);
  m_values.clear();
  float last = Y();
  for (int i = 0; i < 60; ++i) {
    Frame();
    EXPECT_GE(Y(), last);  // towards 0 only
    EXPECT_LE(Y(), 0.0f);
    last = Y();
  }
  EXPECT_NEAR(Y(), 0, 0.05f);
  EXPECT_GT(m_values.size(), 10u);

  m_scroll->SetMovementType(Movement::Unrestricted);
  const float start = Y();
  Drag(-100);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(Y(), start - 100, 1e-3f);
}

TEST_F(ScrollRects, NormalizedPositionsAndTheWheel) {
  EXPECT_FLOAT_EQ(m_scroll->VerticalNormalizedPosition(), 1);    // top shown
  EXPECT_FLOAT_EQ(m_scroll->HorizontalNormalizedPosition(), 0);  // as wide as the view
  m_scroll->SetVelocity({0, 500});
  m_scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 800, 1e-3f);
  EXPECT_EQ(m_scroll->Velocity(), Vector2(0, 0));
  m_scroll->SetNormalizedPosition({0, 0.25f});
  EXPECT_NEAR(Y(), 600, 1e-3f);
  EXPECT_NEAR(m_scroll->NormalizedPosition().y, 0.25f, 1e-5f);

  m_scroll->SetMovementType(Movement::Clamped);
  engine::PointerEventData wheel(m_system.Get());
  wheel.scrollDelta = {0, -30};  // down: the content goes up
  m_scroll->OnScroll(wheel);
  EXPECT_NEAR(Y(), 630, 1e-3f);
  m_scroll->SetScrollSensitivity(10);
  wheel.scrollDelta = {40, 0};  // a sideways wheel scrolls the only axis
  m_scroll->OnScroll(wheel);
  EXPECT_NEAR(Y(), 800, 1e-3f);  // clamped at the end

  m_scroll->SetVelocity({0, 300});
  m_scroll->StopMovement();
  EXPECT_EQ(m_scroll->Velocity(), Vector2(0, 0));
}

TEST_F(ScrollRects, ADestroyedContentIsAbsent) {
  engine::Object::DestroyImmediate(m_content->GameObject().Get());
  Drag(100);
  Frame();
  EXPECT_FALSE(m_scroll->Content());
  EXPECT_FLOAT_EQ(m_scroll->VerticalNormalizedPosition(), 0);
}

// A deceleration rate outside 0..1 would make the coasting velocity NaN
// (negative) or grow it for ever (above 1): it is clamped with a warning.
TEST_F(ScrollRects, DecelerationRatesOutsideZeroToOneAreClamped) {
  struct Case {
    float rate;
    float kept;
  };
  for (const Case c : {Case{-0.5f, 0.0f}, Case{3.0f, 1.0f}, Case{NAN, 0.135f}, Case{0.5f, 0.5f}}) {
    m_scroll->SetDecelerationRate(0.135f);
    engine::LogCapture log;
    m_scroll->SetDecelerationRate(c.rate);
    EXPECT_FLOAT_EQ(m_scroll->DecelerationRate(), c.kept) << c.rate;
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning, "ScrollRect 'Scroll': deceleration rate"),
              c.rate == 0.5f ? 0u : 1u)
        << c.rate;
  }
}

// A finger drags the list up 80 pixels in four frames and lets go; the
// content then coasts, slowing by the deceleration rate, and stops.
TEST_F(ScrollRects, ReplayedDragCoastsWithInertia) {
  engine::TouchReplay replay = engine::TouchReplay::Parse(
      R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 200, "y": 150}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 200, "y": 170}]}
{"frame": 3, "touches": [{"id": 0, "phase": "Moved", "x": 200, "y": 190}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Moved", "x": 200, "y": 210}]}
{"frame": 5, "touches": [{"id": 0, "phase": "Moved", "x": 200, "y": 230}]}
{"frame": 6, "touches": [{"id": 0, "phase": "Moved", "x": 200, "y": 250}]}
{"frame": 7, "touches": [{"id": 0, "phase": "Ended"}]}
)",
      "drag.jsonl");
  std::int64_t frame = 0;
  auto step = [&] {
    replay.Feed(++frame);
    Frame();
  };
  for (int i = 0; i < 6; ++i) step();
  ASSERT_TRUE(m_scroll->IsDragging());
  EXPECT_NEAR(Y(), 80, 1e-3f);  // the travel since the drag began at 170
  const float v6 = m_scroll->Velocity().y;
  EXPECT_GT(v6, 0);

  step();  // released: the first frame of coasting
  EXPECT_FALSE(m_scroll->IsDragging());
  const float dt = static_cast<float>(engine::Time::UnscaledDeltaTime());
  const float v7 = v6 * std::pow(0.135f, dt);
  EXPECT_NEAR(m_scroll->Velocity().y, v7, 1e-2f);
  EXPECT_NEAR(Y(), 80 + v7 * dt, 1e-3f);

  float last = Y();
  for (int i = 0; i < 600 && m_scroll->Velocity().y != 0; ++i) {
    step();
    // Moving on while the velocity lasts; the frame it falls below 1 unit
    // per second the content stays.
    if (m_scroll->Velocity().y != 0)
      EXPECT_GT(Y(), last);
    else
      EXPECT_EQ(Y(), last);
    last = Y();
  }
  EXPECT_EQ(m_scroll->Velocity().y, 0);
  EXPECT_GT(Y(), 100);
  EXPECT_LT(Y(), 800);

  // One value per frame that moved the content, each the position then, all
  // on the way down from the top; none once it has stopped.
  ASSERT_FALSE(m_values.empty());
  for (std::size_t i = 1; i < m_values.size(); ++i) EXPECT_LT(m_values[i].y, m_values[i - 1].y) << i;
  EXPECT_NEAR(m_values.back().y, 1 - Y() / 800, 1e-5f);
  const std::size_t count = m_values.size();
  for (int i = 0; i < 5; ++i) step();
  EXPECT_EQ(m_values.size(), count);
  EXPECT_TRUE(replay.Finished());
}

}  // namespace
