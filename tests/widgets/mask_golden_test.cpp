// Reference images of the hollow mask over a window, drawn by the software renderer (`make golden` redraws them after an
// intended change).
#include <gtest/gtest.h>

#include "engine/support/golden.h"
#include "engine/support/render_fixture.h"
#include "engine/text/text.h"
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

}  // namespace
