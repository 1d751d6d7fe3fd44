// The scratch card: which pixels a stroke erases, the progress it reports,
// the limit, stop and restart, and covers it cannot scratch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/support/event_fixture.h"
#include "widgets/ui_erase_mask.h"

namespace {

using engine::Color32;
using engine::Ref;
using engine::SceneObject;
using engine::Texture2D;
using engine::Vector2;

// A cover of w x h opaque pixels, each coloured after its place.
Ref<Texture2D> Cover(int w = 200, int h = 100) {
  auto cover = engine::MakeRef<Texture2D>(w, h, engine::TextureFormat::RGB24);
  cover->SetName("cover");
  std::vector<Color32> pixels(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[std::size_t(y) * w + x] = Color32(std::uint8_t(x), std::uint8_t(y), 90, 255);
  cover->SetPixels32(pixels);
  return cover;
}

// The pixels the brush rule names for a stamp at `p`: those (i, j) of the
// 2r x 2r square from the truncated centre with (i - x)^2 + (j - y)^2 <= r^2.
std::vector<std::pair<int, int>> Disc(Vector2 p, int r, int w, int h) {
  std::vector<std::pair<int, int>> pixels;
  const int cx = int(p.x), cy = int(p.y);
  for (int i = cx - r; i < cx + r; ++i)
    for (int j = cy - r; j < cy + r; ++j) {
      const float dx = float(i) - p.x, dy = float(j) - p.y;
      const int px = i + w / 2, py = j + h / 2;
      if (i >= -w / 2 && j >= -h / 2 && px < w && py < h && dx * dx + dy * dy <= float(r * r))
        pixels.emplace_back(px, py);
    }
  return pixels;
}

// A card of 200x100 shown at its size, centred at (300, 150) of the
// 800x600 overlay screen: local (0, 0) is the screen point (300, 150) and
// pixel (100, 50).
class EraseMask : public event_test::EventTest {
 public:  // for the tables of cases
  Ref<UIEraseMask> MakeCard(Ref<Texture2D> cover, bool withImage = true, const std::string& name = "Card") {
    Ref<SceneObject> obj = Box(name, m_root.Get(), {300, 150}, {200, 100}, false);
    static_cast<engine::RectTransform&>(obj->GetTransform()).SetPivot({0.5f, 0.5f});
    obj->SetActive(false);
    Ref<UIEraseMask> eraser = obj->AddComponent<UIEraseMask>();
    if (withImage) {
      Ref<engine::RawImage> image = obj->AddComponent<engine::RawImage>();
      image->SetTexture(cover);
      eraser->SetUiTex(image);
    }
    eraser->SetOnProgressUpdate([this](float p) { reports.push_back(p); });
    obj->SetActive(true);
    return eraser;
  }
  void Down(UIEraseMask& e, Vector2 local) { e.OnPointerDown(At(local)); }
  void Drag(UIEraseMask& e, Vector2 local) { e.OnDrag(At(local)); }
  void Up(UIEraseMask& e) { e.OnPointerUp(At({0, 0})); }
  engine::PointerEventData& At(Vector2 local) {
    data->position = local + Vector2(300, 150);
    return *data;
  }
  static int ErasedIn(const UIEraseMask& e, const std::vector<std::pair<int, int>>& pixels) {
    int n = 0;
    for (const auto& [x, y] : pixels) n += e.IsErased(x, y);
    return n;
  }

  engine::LogCapture log;
  Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>();
  std::vector<float> reports;
};

TEST_F(EraseMask, AStampErasesExactlyTheBrushesDisc) {
  // Centres inside, fractional, at the corners and the edges of the card.
  const std::vector<Vector2> centres = {{0, 0},      {10.5f, -3.25f}, {-100, -50},  {99.9f, 49.9f},
                                        {-99.5f, 0}, {37.7f, 49.2f},  {-0.4f, 0.6f}};
  for (const Vector2 c : centres) {
    Ref<UIEraseMask> card = MakeCard(Cover());
    card->StartErase();
    card->Erase(c, false);
    const std::vector<std::pair<int, int>> disc = Disc(c, 36, 200, 100);
    EXPECT_EQ(card->erasedCount(), int(disc.size())) << c;
    EXPECT_EQ(ErasedIn(*card, disc), int(disc.size())) << c;
    EXPECT_FLOAT_EQ(card->progress(), float(disc.size()) / 20000.0f) << c;
    engine::Object::DestroyImmediate(card->Owner());
  }
  // Pixel keys run from (0, 0) at local (-100, -50) to (199, 99).
  Ref<UIEraseMask> card = MakeCard(Cover());
  card->StartErase();
  card->Erase({-100, -50}, false);
  EXPECT_TRUE(card->IsErased(0, 0));
  EXPECT_TRUE(card->IsErased(35, 0));
  EXPECT_FALSE(card->IsErased(36, 0)) << "the square ends at cx + r - 1";
  EXPECT_FALSE(card->IsErased(199, 99));
  EXPECT_TRUE(reports.empty()) << "a stamp without upload reports nothing";
}

TEST_F(EraseMask, ATouchWithPointerDownErasingReportsTheDiscAtOnce) {
  Ref<UIEraseMask> card = MakeCard(Cover());
  card->SetPointerDownEraser(true);
  Down(*card, {0, 0});
  EXPECT_EQ(card->erasedCount(), 0) << "not started: pointer events are ignored";
  card->StartErase();
  // Marks in rows the brush does not reach (14 to 85) and in one it does:
  // only the changed rows are written, so only the last mark goes.
  const Color32 mark(255, 0, 255, 255);
  for (int row : {0, 13, 86, 99, 50}) card->workingTexture()->SetPixel(0, row, mark);
  const std::uint64_t version = card->workingTexture()->PixelsVersion();
  Down(*card, {0, 0});
  const int disc = int(Disc({0, 0}, 36, 200, 100).size());
  EXPECT_EQ(reports, std::vector<float>{float(disc) / 20000.0f});
  EXPECT_EQ(card->workingTexture()->PixelsVersion(), version + 1) << "one upload";
  for (int row : {0, 13, 86, 99}) EXPECT_EQ(card->workingTexture()->GetPixel(0, row), mark) << row;
  EXPECT_EQ(card->workingTexture()->GetPixel(0, 50), Color32(0, 50, 90, 255));
  // The working copy keeps the colour and drops the alpha.
  EXPECT_EQ(card->workingTexture()->GetPixel(100, 50), Color32(100, 50, 90, 0));
  EXPECT_EQ(card->coverTexture()->GetPixel(100, 50), Color32(100, 50, 90, 255)) << "the cover is never touched";
}

TEST_F(EraseMask, AStrokeStampsOneCurveOnceItIsLongEnough) {
  Ref<UIEraseMask> card = MakeCard(Cover());
  card->StartErase();
  Down(*card, {-60, 0});
  for (float x : {-55.0f, -50.0f, -45.0f, -40.0f}) Drag(*card, {x, 0});  // at most 20 from the start
  EXPECT_EQ(card->erasedCount(), 0) << "under 23 units from the start";
  EXPECT_TRUE(reports.empty());
  Drag(*card, {-37, 0});  // 23 units: one curve
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GT(card->erasedCount(), 0);
  EXPECT_TRUE(card->IsErased(98, 50)) << "the last stamp is at the newest point";
  EXPECT_FALSE(card->IsErased(99, 50));
  EXPECT_FALSE(card->IsErased(5, 50)) << "the start itself is not stamped";

  // Over the same place again: no change, no report.
  const int erased = card->erasedCount();
  Up(*card);
  Down(*card, {-60, 0});
  for (float x : {-55.0f, -50.0f, -45.0f, -40.0f, -37.0f}) Drag(*card, {x, 0});
  EXPECT_EQ(card->erasedCount(), erased);
  EXPECT_EQ(reports.size(), 1u);

  // A point outside the card is gathered but not stamped.
  Up(*card);
  Down(*card, {-120, 0});
  for (float x : {-115.0f, -150.0f}) Drag(*card, {x, 60});
  EXPECT_EQ(card->erasedCount(), erased);
}

TEST_F(EraseMask, StampCountsFollowTheStrokesLength) {
  struct Case {
    float distance, spacing;
    int stamps;
  };
  for (const Case& c : std::vector<Case>{{60, 6, 10}, {300, 6, 28}, {23, 6, 3}, {5, 6, 1}, {0, 0, 1}, {50, 0, 28}})
    EXPECT_EQ(UIEraseMask::StampCount(c.distance, c.spacing), c.stamps) << c.distance << " / " << c.spacing;
  const auto curve = UIEraseMask::Beizier({0, 0}, {10, 10}, {20, 0}, 4);
  EXPECT_TRUE(curve[0] == Vector2(5, 3.75f)) << curve[0];
  EXPECT_TRUE(curve[1] == Vector2(10, 5)) << curve[1];
  EXPECT_TRUE(curve[3] == Vector2(20, 0)) << "the last point is the end";
}

TEST_F(EraseMask, TheLimitStopsTheCurveAndARaisedLimitResumes) {
  Ref<UIEraseMask> card = MakeCard(Cover());
  card->StartErase();
  // One curve of 28 stamps across the card's middle: a band of 72 rows
  // crosses 60 % before its end.
  Down(*card, {-90, 0});
  Drag(*card, {0, 0});
  Drag(*card, {90, 0});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_GE(reports[0], 0.6f);
  EXPECT_LT(reports[0], 0.65f);
  EXPECT_TRUE(card->stopped());
  EXPECT_FALSE(card->IsErased(195, 50)) << "the stamps after the limit are not made";
  const int atLimit = card->erasedCount();

  // Suspended: strokes are ignored, a lower limit keeps it so.
  Drag(*card, {90, 30});
  card->UpdateProgressLimit(0.5f);
  Down(*card, {-90, 30});
  Drag(*card, {0, 30});
  Drag(*card, {90, 30});
  EXPECT_EQ(card->erasedCount(), atLimit);
  EXPECT_TRUE(card->erasing()) << "the stroke in progress stays marked";

  card->UpdateProgressLimit(0.8f);
  Down(*card, {-90, 0});
  Drag(*card, {0, 0});
  Drag(*card, {90, 0});
  EXPECT_TRUE(card->IsErased(195, 50));
  EXPECT_FALSE(card->stopped());
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(EraseMask, StopAndRestart) {
  Ref<UIEraseMask> card = MakeCard(Cover());
  card->StartErase();
  card->SetPointerDownEraser(true);
  Down(*card, {0, 0});
  const float progress = card->progress();
  card->StopErase();
  Down(*card, {50, 0});
  Drag(*card, {60, 0});
  EXPECT_FALSE(card->IsErased(150, 50));

  // A fresh cover, nothing erased, not suspended; the progress is worked
  // out again at the next erase.
  card->StartErase();
  EXPECT_EQ(card->erasedCount(), 0);
  EXPECT_FALSE(card->IsErased(100, 50));
  EXPECT_EQ(card->workingTexture()->GetPixel(100, 50), Color32(100, 50, 90, 255));
  EXPECT_FALSE(card->stopped());
  EXPECT_EQ(card->progress(), progress);
  Down(*card, {50, 0});
  EXPECT_TRUE(card->IsErased(150, 50));
  EXPECT_EQ(card->progress(), progress) << "the same disc inside the card";
}

TEST_F(EraseMask, CoversThatCannotBeScratchedAreOneErrorEach) {
  struct Case {
    const char* name;
    std::function<Ref<UIEraseMask>(EraseMask&)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"no raw image", [](EraseMask& t) { return t.MakeCard(Cover(), false); }, "no raw image shows the card"},
      {"no texture", [](EraseMask& t) { return t.MakeCard(nullptr); }, "RawImage 'Card' shows no cover texture"},
      {"unreadable",
       [](EraseMask& t) {
         Ref<Texture2D> cover = Cover();
         cover->Apply(false, true);
         return t.MakeCard(cover);
       },
       "the cover texture 'cover' cannot be read"},
  };
  for (const Case& c : cases) {
    log.Clear();
    Ref<UIEraseMask> card = c.make(*this);
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Lines()[0].severity, engine::LogSeverity::Error);
    EXPECT_NE(log.Lines()[0].text.find(std::string("UIEraseMask 'Card': ") + c.reason), std::string::npos)
        << log.Lines()[0].text;
    card->StartErase();
    card->SetPointerDownEraser(true);
    Down(*card, {0, 0});
    Drag(*card, {40, 0});
    EXPECT_EQ(card->erasedCount(), 0) << c.name;
    EXPECT_EQ(log.Count(engine::LogSeverity::Error, "UIEraseMask 'Card': cannot start erasing: "), 1u) << c.name;
    engine::Object::DestroyImmediate(card->Owner());
  }

  // A cover that changed size after the card was made.
  Ref<Texture2D> cover = Cover();
  Ref<UIEraseMask> card = MakeCard(cover);
  cover->Reinitialize(10, 10);
  log.Clear();
  card->StartErase();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "is now 10x10, the card 200x100")) << log.Lines().size();

  // Nothing is broken for the next card.
  Ref<UIEraseMask> good = MakeCard(Cover(), true, "Good");
  good->StartErase();
  good->Erase({0, 0}, true);
  EXPECT_GT(good->erasedCount(), 0);
}

}  // namespace
