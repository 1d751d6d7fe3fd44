// Reference images of the hollow mask over a window and of a half-scratched
// card, drawn by the software renderer (`make golden` redraws them after an
// intended change).
#include <gtest/gtest.h>

#include "engine/pointer/pointer_event_data.h"
#include "engine/support/golden.h"
#include "engine/support/render_fixture.h"
#include "engine/text/text.h"
#include "widgets/ui_erase_mask.h"
#include "widgets/ui_hollow_component.h"
#include "widgets/widgets_fixture.h"

namespace {

using namespace engine;

class MaskGolden : public render_test::RenderTest, protected widgets_test::AppFixture {
 protected:
  // A small window: a blue panel with a title and two buttons.
  Ref<Image> Window(SceneObject& canvas) {
    Add<Image>("Panel", canvas, {0, 0}, {140, 100}, Color(0.25f, 0.35f, 0.65f, 1));
    Ref<Text> title = Add<Text>("Title", canvas, {0, 30}, {120, 30}, Color(1, 1, 1, 1));
    title->SetFontSize(20);
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetText("Guide");
    Add<Image>("Skip", canvas, {-32, -22}, {50, 24}, Color(0.6f, 0.6f, 0.6f, 1));
    return Add<Image>("Start", canvas, {32, -22}, {50, 24}, Color(0.3f, 0.85f, 0.4f, 1));
  }
};

TEST_F(MaskGolden, TheHollowMaskOverAWindowLeavesOneButtonOpen) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> start = Window(*canvas->Owner());
  Ref<Framework::UI::UIHollowComponent> mask =
      Add<Framework::UI::UIHollowComponent>("Mask", *canvas->Owner(), {0, 0}, {kWidth, kHeight}, Color(0, 0, 0, 0.65f));
  mask->SetTarget(start->GetRectTransform());
  render_test::ExpectMatchesGolden(Draw(), "hollow_mask");
}

TEST_F(MaskGolden, AHalfScratchedCardShowsThePrizeBelow) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> prize = Add<Image>("Prize", *canvas->Owner(), {0, -10}, {100, 60}, Color(0.95f, 0.75f, 0.2f, 1));
  Ref<Text> win = Add<Text>("Win", *prize->Owner(), {0, 0}, {100, 60}, Color(0.5f, 0.1f, 0.1f, 1));
  win->SetFontSize(28);
  win->SetAlignment(TextAnchor::MiddleCenter);
  win->SetText("WIN 100");

  // The card over the prize, its cover silver with darker stripes.
  Ref<SceneObject> obj = Make("Card", canvas->Owner());
  obj->SetLayer(LayerMask::g_uiLayer);
  obj->SetActive(false);
  Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({0, -10});
  rect->SetSizeDelta({100, 60});
  Ref<RawImage> image = obj->AddComponent<RawImage>();
  image->SetTexture(MakeTexture(100, 60, [](int x, int y) {
    return (x + y) % 12 < 4 ? Color32(150, 150, 160, 255) : Color32(200, 200, 210, 255);
  }));
  Ref<UIEraseMask> card = obj->AddComponent<UIEraseMask>();
  card->SetUiTex(image);
  card->SetBrushRadius(12);
  card->SetStartEraser(true);
  obj->SetActive(true);

  // Two strokes over the left half (the card's centre is the screen point
  // (80, 50)).
  auto data = MakeRef<PointerEventData>();
  for (float y : {10.0f, -10.0f}) {
    bool down = true;
    for (float x : {-45.0f, -25.0f, 0.0f}) {
      data->position = Vector2(80 + x, 50 + y);
      if (down)
        card->OnPointerDown(*data);
      else
        card->OnDrag(*data);
      down = false;
    }
    card->OnPointerUp(*data);
  }
  EXPECT_GT(card->progress(), 0.3f);
  EXPECT_LT(card->progress(), 0.6f);
  render_test::ExpectMatchesGolden(Draw(), "scratch_card");
}

}  // namespace
