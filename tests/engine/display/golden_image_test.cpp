// Small scenes drawn and compared with reference images in tests/golden/.
// OMBRIX_UPDATE_GOLDEN=1 writes the references instead (`make golden`); a
// mismatch names the worst pixel and writes the drawn image to
// golden-actual/<name>.png under the working directory.
#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/shadow.h"
#include "engine/render/sprite_renderer.h"
#include "engine/support/golden.h"
#include "engine/support/render_fixture.h"

namespace render_test {
namespace {

// A soft disc, for shadows and effects.
Ref<Texture2D> Disc() {
  return RenderTest::MakeTexture(32, 32, [](int x, int y) {
    const float d = std::hypot(x - 15.5f, y - 15.5f);
    const float a = std::clamp(14.0f - d, 0.0f, 1.0f);
    return Color32(std::uint8_t(80 + x * 5), std::uint8_t(200 - y * 4), 230, std::uint8_t(a * 255));
  });
}

// A 12x12 frame with a 4-texel border for sliced images.
Ref<Texture2D> Frame() {
  return RenderTest::MakeTexture(12, 12, [](int x, int y) {
    const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
    return border ? Color32(240, 200, 90, 255) : Color32(60, 80, 160, 255);
  });
}

struct Scene {
  const char* name;
  std::function<void(RenderTest&)> build;
};

// The test list shows a scene by its name, not by its bytes.
void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

class GoldenImage : public RenderTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(GoldenImage, MatchesTheReference) {
  GetParam().build(*this);
  ExpectMatchesGolden(Draw(), GetParam().name);
}

const Scene g_scenes[] = {
    {"alpha_quads",
     [](RenderTest& t) {
       SceneObject& c = *t.MakeCanvas("C")->Owner();
       t.Add<Image>("R", c, {-20, 10}, {60, 50}, {1, 0, 0, 0.6f});
       t.Add<Image>("G", c, {0, -10}, {60, 50}, {0, 1, 0, 0.6f});
       t.Add<Image>("B", c, {20, 10}, {60, 50}, {0, 0, 1, 0.6f});
     }},
    {"sliced_image",
     [](RenderTest& t) {
       SceneObject& c = *t.MakeCanvas("C")->Owner();
       Ref<Image> img = t.Add<Image>("Sliced", c, {0, 0}, {120, 70});
       img->SetSprite(Sprite::Create(Frame(), {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4}));
       img->SetType(ImageType::Sliced);
     }},
    {"shadowed_image",
     [](RenderTest& t) {
       SceneObject& c = *t.MakeCanvas("C", 0, nullptr)->Owner();
       t.Add<Image>("Back", c, {0, 0}, {160, 120}, {0.9f, 0.9f, 0.85f, 1});
       Ref<RawImage> img = t.Add<RawImage>("Disc", c, {0, 0}, {64, 64});
       img->SetTexture(Disc());
       Ref<Shadow> shadow = img->Owner()->AddComponent<Shadow>();
       shadow->SetEffectDistance({6, -6});
     }},
    {"effect_gray",
     [](RenderTest& t) {
       Ref<RawImage> img = t.Add<RawImage>("Fx", *t.MakeCanvas("C")->Owner(), {0, 0}, {96, 96});
       img->SetTexture(RenderTest::Checker());
       img->SetMaterial(RenderTest::EffectMaterial("TONE_GRAY", "_TonePower", 0.8f));
     }},
    {"effect_pixel",
     [](RenderTest& t) {
       Ref<RawImage> img = t.Add<RawImage>("Fx", *t.MakeCanvas("C")->Owner(), {0, 0}, {96, 96});
       img->SetTexture(Disc());
       img->SetMaterial(RenderTest::EffectMaterial("EFFECT_PIXEL", "_PixelPower", 1));
     }},
    {"effect_blur",
     [](RenderTest& t) {
       Ref<RawImage> img = t.Add<RawImage>("Fx", *t.MakeCanvas("C")->Owner(), {0, 0}, {96, 96});
       img->SetTexture(RenderTest::Checker());
       img->SetMaterial(RenderTest::EffectMaterial("EFFECT_BLUR", "_PixelPower", 1));
     }},
    {"nested_override_sorting",
     [](RenderTest& t) {
       // Red (root, order 0) under green (another root, order 5) under blue
       // (nested in the red canvas, override sorting with order 10), though
       // the red image comes after the nested canvas in the hierarchy.
       SceneObject& root = *t.MakeCanvas("Root", 0)->Owner();
       Ref<Canvas> nested = t.MakeCanvas("Nested", 10, nullptr, &root);
       nested->SetOverrideSorting(true);
       t.Add<Image>("Blue", *nested->Owner(), {20, 0}, {60, 60}, Color::Blue());
       t.Add<Image>("Red", root, {-20, 0}, {60, 60}, Color::Red());
       t.Add<Image>("Green", *t.MakeCanvas("Other", 5)->Owner(), {0, -20}, {60, 60}, Color::Green());
     }},
    {"hidden_window",
     [](RenderTest& t) {
       Ref<Camera> cam = t.MakeCamera("UICamera");
       SceneObject& root = *t.MakeCanvas("UIRoot", 0, cam.Get())->Owner();
       Ref<Canvas> shown = t.MakeCanvas("Shown", 1, nullptr, &root);
       shown->SetOverrideSorting(true);
       t.Add<Image>("Panel", *shown->Owner(), {-30, 0}, {50, 50}, Color::Yellow());
       Ref<Canvas> hidden = t.MakeCanvas("Hidden", 2, nullptr, &root);
       hidden->SetOverrideSorting(true);
       t.Add<Image>("Panel", *hidden->Owner(), {30, 0}, {50, 50}, Color::Magenta());
       hidden->Owner()->SetLayer(LayerMask::g_hiddenLayer);
     }},
    {"sprite_renderer_between_canvases",
     [](RenderTest& t) {
       Ref<Camera> cam = t.MakeCamera("Cam");
       t.Add<Image>("Back", *t.MakeCanvas("Back", 0, cam.Get())->Owner(), {-25, 0}, {70, 70}, Color::Red());
       t.Add<Image>("Front", *t.MakeCanvas("Front", 10, cam.Get())->Owner(), {25, 0}, {70, 70}, {0, 0, 1, 0.7f});
       Ref<SceneObject> obj = t.Make("Sprite");
       obj->SetLayer(LayerMask::g_uiLayer);
       Ref<SpriteRenderer> sr = obj->AddComponent<SpriteRenderer>();
       // One world unit per texel and per pixel: a 16x16 checker scaled by 4.
       sr->SetSprite(Sprite::Create(RenderTest::Checker(), {0, 0, 16, 16}, {0.5f, 0.5f}, 1));
       obj->GetTransform().SetLocalScale({4, 4, 1});
       sr->SetSortingOrder(5);
     }},
};

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenImage, ::testing::ValuesIn(g_scenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render_test
