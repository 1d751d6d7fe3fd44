/*
 * Checks the grey, pixel, blur and outline effects and how buttons, toggles and images of the
 * widget set use them. An effect on a graphic lives as keywords and float properties on a material
 * of its own, made by the first effect and reused by later ones, so the tests call UIEffectIns or
 * a widget's SetGray and then read the graphic's material. Switching off an effect that was never
 * on must leave the shared default material in place. Click spacing is tested by running engine
 * frames, and state objects by assigning them while their owner is inactive and then activating
 * it.
 */
#include "widgets/ui_effect_ins.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/hide_flags.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/render/material_property_block.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "widgets/button_ex.h"
#include "widgets/image_ex.h"
#include "widgets/toggle_ex.h"
#include "widgets/widgets_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using Framework::UIEffectIns;

class WidgetEffectsTest : public widgets_test::WidgetTest {
 protected:
  // Reads whatever material the graphic has now, so it must be called after the effect was set; a
  // material fetched earlier may have been replaced.
  static bool Keyword(engine::Graphic& g, const char* keyword) { return g.Material()->IsKeywordEnabled(keyword); }
};

TEST_F(WidgetEffectsTest, EachGraphicGetsItsOwnEffectMaterialOnce) {
  Ref<engine::Image> a = Add<engine::Image>("A"), b = Add<engine::Image>("B");
  auto tinted = engine::MakeRef<engine::Material>("UI/Default", "Tinted");
  tinted->SetColor("_Color", engine::Color(0, 1, 0, 1));
  a->SetMaterial(tinted);
  UIEffectIns::SetGrayEffect(a.Get(), true, 0.5f);
  UIEffectIns::SetGrayEffect(b.Get(), true, 1);
  // Holding a reference keeps this material alive, so the pointer comparison at the end cannot
  // match a new one at the same address.
  Ref<engine::Material> own = a->Material();
  EXPECT_EQ(own->Name(), "UI/UIEffect");
  EXPECT_EQ(own->shaderName(), "UI/UIEffect");
  EXPECT_EQ(own->HideFlagsValue(), 52);
  // Sharing one material would grey both images with the same strength, though a asks for 0.5 and
  // b for 1.
  EXPECT_NE(own.Get(), b->Material().Get());
  EXPECT_FLOAT_EQ(own->GetFloat("_TonePower"), 0.5f);
  EXPECT_EQ(own->GetColor("_Color"), engine::Color(0, 1, 0, 1)) << "the previous material's properties come along";
  UIEffectIns::SetPixelEffect(a.Get(), true, 2);
  EXPECT_EQ(a->Material().Get(), own.Get()) << "later effects reuse it";
}

TEST_F(WidgetEffectsTest, PixelAndBlurExcludeEachOtherAndGreyCombines) {
  Ref<engine::Image> image = Add<engine::Image>("Icon");
  UIEffectIns::SetGrayEffect(image.Get(), true, 1);
  UIEffectIns::SetPixelEffect(image.Get(), true, 0.5f);
  EXPECT_TRUE(Keyword(*image, "EFFECT_PIXEL"));
  // Blur takes over from pixel and stores its strength in the same property, so _PixelPower goes
  // from 0.5 to 0.75. Grey has a keyword of its own and is left alone.
  UIEffectIns::SetBlurEffect(image.Get(), true, 0.75f);
  EXPECT_TRUE(Keyword(*image, "TONE_GRAY"));
  EXPECT_TRUE(Keyword(*image, "EFFECT_BLUR"));
  EXPECT_FALSE(Keyword(*image, "EFFECT_PIXEL"));
  EXPECT_FLOAT_EQ(image->Material()->GetFloat("_PixelPower"), 0.75f);
  // Pixel was already cleared by the blur, so switching off blur and grey must leave no keyword at
  // all.
  UIEffectIns::SetBlurEffect(image.Get(), false, 0);
  UIEffectIns::SetGrayEffect(image.Get(), false, 0);
  EXPECT_TRUE(image->Material()->shaderKeywords().empty());
}

TEST_F(WidgetEffectsTest, AMissingShaderIsLoggedAndChangesNothing) {
  EXPECT_FALSE(UIEffectIns::GetMaterial("UI/Nowhere"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Not find shader:UI/Nowhere"));
  Ref<engine::Image> image = Add<engine::Image>("Icon");
  // The overload for a graphic gives back nothing as well, and the image keeps the shared default
  // material instead of losing the one it had.
  EXPECT_FALSE(UIEffectIns::GetMaterial("UI/Nowhere", *image));
  EXPECT_EQ(image->Material().Get(), engine::Graphic::DefaultGraphicMaterial().Get());
}

TEST_F(WidgetEffectsTest, UnGreyingAPlainGraphicMakesNoMaterialNorChangesTheButton) {
  Ref<Framework::ButtonEx> button = Add<Framework::ButtonEx>("OK");
  Ref<engine::Image> face = button->Owner()->AddComponent<engine::Image>();
  // SetGray works on the target graphic, so the face has to be assigned before the first call.
  button->SetTargetGraphic(face);
  // The second argument is the enabled state the button is to take. Here it asks for false, but an
  // ungreyed face has no effect to remove, so the call stops before it gets that far.
  button->SetGray(false, false, 1);
  EXPECT_EQ(face->Material().Get(), engine::Graphic::DefaultGraphicMaterial().Get());
  EXPECT_TRUE(button->Enabled()) << "the rule did not reach the effect, so the button stays as it was";
  button->SetGray(true, false, 1);
  EXPECT_TRUE(Keyword(*face, "TONE_GRAY"));
  EXPECT_FALSE(button->Enabled());
  button->SetGray(false, true, 1);
  EXPECT_FALSE(Keyword(*face, "TONE_GRAY"));
  EXPECT_TRUE(button->Enabled());
  // The children's rule reaches inactive graphics and always sets the state.
  Ref<engine::Image> badge = Add<engine::Image>("Badge", button->Owner());
  // An inactive child must be greyed too, or it would show up in full colour when it is switched
  // on later.
  badge->Owner()->SetActive(false);
  button->SetGrayInChildren(true, false, 0.5f);
  EXPECT_TRUE(Keyword(*badge, "TONE_GRAY"));
  EXPECT_FALSE(button->Enabled());
  Ref<Framework::ImageEx> plain = Add<Framework::ImageEx>("Plain");
  plain->SetGray(false, 1);
  EXPECT_EQ(plain->Material().Get(), engine::Graphic::DefaultGraphicMaterial().Get());
}

TEST_F(WidgetEffectsTest, AnImageAuthoredGreyStartsGreyed) {
  Ref<SceneObject> obj = SceneObject::Create("Icon", canvas.Get());
  // The object is inactive before the component is added, so the component starts up only on
  // activation, when the grey flag is already set.
  obj->SetActive(false);
  Ref<Framework::ImageEx> image = obj->AddComponent<Framework::ImageEx>();
  image->SetGrayColor(true);
  obj->SetActive(true);
  EXPECT_TRUE(Keyword(*image, "TONE_GRAY"));
  EXPECT_FLOAT_EQ(image->Material()->GetFloat("_TonePower"), 1);
}

struct Debounce {
  const char* name;
  int framesApart;  // 0.05 s each
  // Clicks that reach the listener, out of two raised.
  int clicks;
};

class ButtonExDebounce : public WidgetEffectsTest, public ::testing::WithParamInterface<Debounce> {};

TEST_P(ButtonExDebounce, CountsClicksAtLeastTheIntervalApart) {
  Ref<Framework::ButtonEx> button = Add<Framework::ButtonEx>("OK");
  int heard = 0;
  button->onClick().AddListener([&] { ++heard; });
  for (int i = 0; i < 10; ++i) eng.RunFrame();  // 0.5 s after start-up
  // Raises the click event of the base button, as a real click would. The listener sits on the
  // extended button's own event, which passes a click on only when enough time has gone by.
  button->engine::Button::OnClick().Invoke();
  for (int i = 0; i < GetParam().framesApart; ++i) eng.RunFrame();
  button->engine::Button::OnClick().Invoke();
  EXPECT_EQ(heard, GetParam().clicks);
}

// Two frames are 0.1 s and swallow the second click, five are 0.25 s and let it through, so the
// interval lies between the two. With no frame in between, both clicks share one time and count
// once.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonExDebounce,
                         ::testing::Values(Debounce{"TenthOfASecond", 2, 1}, Debounce{"QuarterOfASecond", 5, 2},
                                           Debounce{"SameFrame", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetEffectsTest, StateObjectsFollowTheButtonAndTheToggle) {
  Ref<SceneObject> obj = SceneObject::Create("OK", canvas.Get());
  // Both state objects are assigned while the button is inactive, so it is the activation below
  // that first shows one and hides the other.
  obj->SetActive(false);
  Ref<Framework::ButtonEx> button = obj->AddComponent<Framework::ButtonEx>();
  Ref<SceneObject> normal = SceneObject::Create("Normal", obj.Get()), disabled = SceneObject::Create("Off", obj.Get());
  button->SetNormal(normal);
  button->SetDisabled(disabled);
  obj->SetActive(true);
  EXPECT_TRUE(normal->ActiveSelf());
  EXPECT_FALSE(disabled->ActiveSelf()) << "enabling writes the state again";
  button->SetInteractable(false);
  EXPECT_FALSE(normal->ActiveSelf());
  EXPECT_TRUE(disabled->ActiveSelf());

  Ref<SceneObject> box = SceneObject::Create("Music", canvas.Get());
  box->SetActive(false);
  Ref<Framework::ToggleEx> toggle = box->AddComponent<Framework::ToggleEx>();
  Ref<SceneObject> off = SceneObject::Create("Bg", box.Get()), on = SceneObject::Create("Check", box.Get());
  toggle->SetBackground(off);
  toggle->SetCheckmark(on);
  box->SetActive(true);
  EXPECT_TRUE(off->ActiveSelf());
  EXPECT_FALSE(on->ActiveSelf());
  toggle->SetIsOn(true);
  EXPECT_FALSE(off->ActiveSelf());
  EXPECT_TRUE(on->ActiveSelf());
  // Activation has already subscribed the toggle to its own event. A second subscription would run
  // the handler twice for every change.
  toggle->OnAddListener();  // again: still one subscription
  EXPECT_EQ(toggle->OnValueChanged().ListenerCount(), 1u);
}

TEST_F(WidgetEffectsTest, TheOutlineSwitchesTheSkeletonsMaterialOverride) {
  Ref<engine::SkeletonAnimation> hero = Add<engine::SkeletonAnimation>("Hero");
  Ref<engine::Material> base = hero->SkeletonMaterial();
  ASSERT_TRUE(base);
  UIEffectIns::SetKelvoOutline(hero.Get(), false, engine::Color(1, 0, 0, 1), 6);
  EXPECT_TRUE(hero->CustomMaterialOverride().empty()) << "off without an outline override does nothing";
  UIEffectIns::SetKelvoOutline(hero.Get(), true, engine::Color(1, 0, 0, 1), 6);
  // Overrides are looked up by the skeleton's original material, so that one must be kept from
  // before the outline was switched on.
  Ref<engine::Material> outline = hero->OverrideOf(base.Get());
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->shaderName(), "Kelvo/Outline/Skeleton");
  EXPECT_EQ(hero->GetMeshRenderer()->SharedMaterial().Get(), outline.Get());
  // Width and colour are set on the renderer through a property block, not on the material, so
  // they have to be read back from there.
  engine::MaterialPropertyBlock block;
  hero->GetMeshRenderer()->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat("_OutlineWidth"), 6);
  EXPECT_FLOAT_EQ(block.GetFloat("_ThresholdEnd"), 0.25f);
  EXPECT_EQ(block.GetColor("_OutlineColor"), engine::Color(1, 0, 0, 1));
  UIEffectIns::SetKelvoOutline(hero.Get(), false, engine::Color(), 0);
  // Switching off does not remove the override: the entry for the base material now leads to one
  // with the plain skeleton shader.
  EXPECT_EQ(hero->OverrideOf(base.Get())->shaderName(), "Kelvo/Skeleton");
  UIEffectIns::SetKelvoOutline(nullptr, true, engine::Color(), 6);  // nothing for a missing renderer
}

}  // namespace
