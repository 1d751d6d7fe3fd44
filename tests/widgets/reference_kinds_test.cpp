// The widgets export under their own suffixes in window reference tables.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "ui/reference_component.h"
#include "widgets/button_ex.h"
#include "widgets/image_ex.h"
#include "widgets/input_field_ex.h"
#include "widgets/raw_image_ex.h"
#include "widgets/scroll_rect_ex.h"
#include "widgets/slider_ex.h"
#include "widgets/sprite_renderer_ex.h"
#include "widgets/toggle_ex.h"
#include "widgets/widgets_fixture.h"

namespace {

using Framework::UI::ReferenceComponent;

// Adds nothing to the shared fixture; the class only gives these tests a suite name of their own.
class ReferenceKindsTest : public widgets_test::WidgetTest {};

// The expected key is the object's name without its "@", followed by the suffix of the component's
// class, so "@ok" with a ButtonEx gives "okBtnEx".
TEST_F(ReferenceKindsTest, EveryExWidgetHasItsSuffix) {
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::ButtonEx>("@ok")), "okBtnEx");
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::ToggleEx>("@music")), "musicToggleEx");
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::ImageEx>("@icon")), "iconImgEx");
  // RawImageEx has the same suffix as ImageEx, so one object name gives the same key for both
  // kinds.
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::RawImageEx>("@icon")), "iconImgEx");
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::SliderEx>("@volume")), "volumeSldEx");
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::InputFieldEx>("@name")), "nameInputEx");
  EXPECT_EQ(ReferenceComponent::GetName(*Add<Framework::ScrollRectEx>("@list")), "listScrollEx");
  // Built without the Add helper because this object carries two components, the SpriteRenderer
  // first. The suffix follows the component handed to GetName, not the other one beside it.
  engine::Ref<engine::SceneObject> hero = engine::SceneObject::Create("@hero");
  hero->AddComponent<engine::SpriteRenderer>();
  EXPECT_EQ(ReferenceComponent::GetName(*hero->AddComponent<Framework::SpriteRendererEx>()), "heroSRdrEx");
  // The engine's own button is not a kind of the table (exact class only).
  EXPECT_THROW(ReferenceComponent::GetName(*Add<engine::Button>("@plain")), std::out_of_range);
}

}  // namespace
