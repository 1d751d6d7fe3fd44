/*
 * Checks how scenes become pixels, from draw order, clipping, culling and material effects to the
 * cache of processed textures and the reads of the finished screen. Order records the renderer's
 * draw events as names, while other tests look at pixels of a small frame whose centre is (80,
 * 60). The Display tests run engine frames and watch the draw count, since the screen is drawn
 * only when somebody asks for it. Screen captures and screenshots are then compared with that same
 * picture.
 */
#include "engine/display/scene_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/log.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/display/default_ui_scene.h"
#include "engine/display/display.h"
#include "engine/graphics/image_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/support/render_fixture.h"

namespace render_test {
namespace {

// The draw order of a scene as names: "clear:<camera>" and the object names
// of the graphics and renderers drawn.
std::vector<std::string> Order(RenderTest& t, const std::function<void()>& build) {
  // The scene is built first and the observer set before Draw, so the list holds the events of
  // this one drawing from its start.
  build();
  std::vector<std::string> names;
  SceneRenderer renderer;
  renderer.SetObserver([&names](const SceneRenderer::DrawEvent& e) {
    // An event's object need not be a component with an owner; such a one is listed as "?" so that
    // it still shows up in a failed comparison.
    const auto* c = dynamic_cast<const Component*>(e.object);
    const std::string name = c && c->Owner() ? c->Owner()->Name() : "?";
    names.push_back(e.kind == SceneRenderer::DrawEvent::Kind::Clear ? "clear:" + name : name);
  });
  // Draw has to be given this renderer, as the observer hangs on it and not on the fixture.
  t.Draw(&renderer);
  return names;
}

class SceneRendererTest : public RenderTest {};

TEST_F(SceneRendererTest, DrawOrderFollowsCamerasSortingAndHierarchy) {
  struct Case {
    const char* name;
    std::function<void(SceneRendererTest&)> build;
    std::vector<std::string> expected;
  };
  const Vector2 size{10, 10};
  const Case cases[] = {
      {"overlay canvases by sorting order, ties in hierarchy order",
       [&](SceneRendererTest& t) {
         // A and C tie at order 5 and keep their hierarchy order, while B at -1 goes first
         // although it was created between them.
         t.Add<Image>("A", *t.MakeCanvas("C1", 5)->Owner(), {}, size);
         t.Add<Image>("B", *t.MakeCanvas("C2", -1)->Owner(), {}, size);
         t.Add<Image>("C", *t.MakeCanvas("C3", 5)->Owner(), {}, size);
       },
       {"B", "A", "C"}},
      {"graphics of a canvas in hierarchy order, nested canvas without override inside",
       [&](SceneRendererTest& t) {
         SceneObject& root = *t.MakeCanvas("Root")->Owner();
         Ref<Image> a = t.Add<Image>("A", root, {}, size);
         t.Add<Image>("A1", *a->Owner(), {}, size);
         // The order of 100 has no effect without override sorting: N is drawn at the nested
         // canvas's place in the hierarchy, after A1 and before B.
         SceneObject& nested = *t.MakeCanvas("Nested", 100, nullptr, &root)->Owner();
         t.Add<Image>("N", nested, {}, size);
         t.Add<Image>("B", root, {}, size);
       },
       {"A", "A1", "N", "B"}},
      {"a nested canvas with override sorting sorts on its own",
       [&](SceneRendererTest& t) {
         SceneObject& root = *t.MakeCanvas("Root", 0)->Owner();
         Ref<Canvas> nested = t.MakeCanvas("Nested", 10, nullptr, &root);
         // With the override on, 10 counts against all the canvases: R at 0, Other at 5, then N,
         // even though the nested canvas was created before R and Other.
         nested->SetOverrideSorting(true);
         t.Add<Image>("N", *nested->Owner(), {}, size);
         t.Add<Image>("R", root, {}, size);
         t.Add<Image>("Other", *t.MakeCanvas("Other", 5)->Owner(), {}, size);
       },
       {"R", "Other", "N"}},
      {"cameras by depth, each clearing, then overlay canvases on top",
       [&](SceneRendererTest& t) {
         // Depth decides before sorting order. E's canvas has order 99 and still comes before L at
         // 0, because the camera at depth -1 finishes before the one at depth 2 clears. The
         // overlay comes last even with order -50.
         Ref<Camera> late = t.MakeCamera("Late", 2), early = t.MakeCamera("Early", -1);
         t.Add<Image>("Over", *t.MakeCanvas("Overlay", -50)->Owner(), {}, size);
         t.Add<Image>("L", *t.MakeCanvas("CL", 0, late.Get())->Owner(), {}, size);
         t.Add<Image>("E", *t.MakeCanvas("CE", 99, early.Get())->Owner(), {}, size);
       },
       {"clear:Early", "E", "clear:Late", "L", "Over"}},
      {"a canvas on the hidden layer is culled with its UI-layer children",
       [&](SceneRendererTest& t) {
         Ref<Camera> cam = t.MakeCamera("Cam");
         SceneObject& root = *t.MakeCanvas("Root", 0, cam.Get())->Owner();
         Ref<Canvas> window = t.MakeCanvas("Window", 1, nullptr, &root);
         window->SetOverrideSorting(true);
         t.Add<Image>("Inside", *window->Owner(), {}, size);
         // Only the window's own object changes layer here; the image inside is expected to vanish
         // with its canvas.
         window->Owner()->SetLayer(LayerMask::g_hiddenLayer);
         t.Add<Image>("Shown", root, {}, size);
       },
       {"clear:Cam", "Shown"}},
      {"a nested canvas without override sorting on the hidden layer is culled too; a graphic's own layer "
       "does not count",
       [&](SceneRendererTest& t) {
         Ref<Camera> cam = t.MakeCamera("Cam");
         SceneObject& root = *t.MakeCanvas("Root", 0, cam.Get())->Owner();
         Ref<Canvas> panel = t.MakeCanvas("Panel", 0, nullptr, &root);
         t.Add<Image>("InPanel", *panel->Owner(), {}, size);
         panel->Owner()->SetLayer(LayerMask::g_hiddenLayer);
         // The opposite of the panel above: the image itself is on the hidden layer, but its
         // canvas is not, so it is drawn.
         t.Add<Image>("OwnLayer", root, {}, size)->Owner()->SetLayer(LayerMask::g_hiddenLayer);
       },
       {"clear:Cam", "OwnLayer"}},
      {"a renderer sorts between canvases by sorting order",
       [&](SceneRendererTest& t) {
         Ref<Camera> cam = t.MakeCamera("Cam");
         t.Add<Image>("Front", *t.MakeCanvas("CF", 10, cam.Get())->Owner(), {}, size);
         t.Add<Image>("Back", *t.MakeCanvas("CB", 0, cam.Get())->Owner(), {}, size);
         Ref<SceneObject> obj = t.Make("Sprite");
         // A sprite renderer has no canvas above it to supply the layer, so the object itself is
         // put on the UI layer.
         obj->SetLayer(LayerMask::g_uiLayer);
         Ref<SpriteRenderer> sr = obj->AddComponent<SpriteRenderer>();
         sr->SetSprite(Sprite::Create(Checker(), {0, 0, 16, 16}, {0.5f, 0.5f}, 1));
         // Front is created before Back and the sprite last, so the expected order can come only
         // from the sorting orders 0, 5 and 10.
         sr->SetSortingOrder(5);
       },
       {"clear:Cam", "Back", "Sprite", "Front"}},
  };
  // The roots are copied into a vector of references before the loop destroys them, because
  // destroying a root takes it out of the scene's own list while that list would still be being
  // walked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case in a fresh scene.
    for (const Ref<SceneObject>& root : std::vector<Ref<SceneObject>>(m_engine.GetScene().Roots()))
      Object::DestroyImmediate(root.Get());
    EXPECT_EQ(Order(*this, [&] { c.build(*this); }), c.expected);
  }
}

TEST_F(SceneRendererTest, ClipAndCullOfTheCanvasRenderer) {
  Ref<Canvas> canvas = MakeCanvas("Root");
  Ref<Image> image = Add<Image>("I", *canvas->Owner(), {0, 0}, {100, 100}, Color::Red());
  // No frame runs in this test, so the canvas has to be updated by hand before its graphics can be
  // drawn.
  Canvas::ForceUpdateCanvases();
  // Clip to the screen rectangle [40, 60) x [50, 70): overlay world units are pixels.
  image->CanvasRendererRef().EnableRectClipping(
      {Vector3{40, 50, 0}, Vector3{40, 70, 0}, Vector3{60, 70, 0}, Vector3{60, 50, 0}});
  FrameBuffer fb(kWidth, kHeight);
  SceneRenderer().Render(fb);
  // The image covers x 30 to 130 and y 10 to 110, so black at x 39 and 60 comes from the clip and
  // not from the image's edge. The lower bounds are included and the upper ones are not: 40 and 59
  // are red.
  EXPECT_EQ(fb.GetPixel(40, 50), Color32(255, 0, 0, 255));
  EXPECT_EQ(fb.GetPixel(59, 69), Color32(255, 0, 0, 255));
  EXPECT_EQ(fb.GetPixel(39, 50), Color32(0, 0, 0, 255));
  EXPECT_EQ(fb.GetPixel(60, 69), Color32(0, 0, 0, 255));
  // Pixel (50, 60) lies inside the clip and was red in the first drawing, so black now shows both
  // that the cull works and that a second Render into the same buffer keeps nothing of the first.
  image->CanvasRendererRef().SetCull(true);
  SceneRenderer().Render(fb);
  EXPECT_EQ(fb.GetPixel(50, 60), Color32(0, 0, 0, 255));
}

TEST_F(SceneRendererTest, AMaterialOfAnUnknownShaderIsReportedOnce) {
  Ref<Canvas> canvas = MakeCanvas("Root");
  Ref<Image> image = Add<Image>("I", *canvas->Owner(), {0, 0}, {20, 20}, Color::Red());
  image->SetMaterial(MakeRef<Material>("UI/UIEfect", "pixel"));
  // The capture starts before the first Draw, and two drawings follow, so a warning given per
  // drawing would count 2.
  engine::LogCapture log;
  Draw();
  Draw();
  EXPECT_EQ(
      log.Count(engine::LogSeverity::Warning, "Material 'pixel' uses the shader 'UI/UIEfect', which is not loaded"),
      1u);
  // It still draws, as the default UI shader would.
  EXPECT_EQ(Draw().GetPixel(80, 60), Color32(255, 0, 0, 255));
}

TEST_F(SceneRendererTest, EffectKeywordsChangeThePixels) {
  Ref<Canvas> canvas = MakeCanvas("Root");
  Ref<RawImage> raw = Add<RawImage>("Raw", *canvas->Owner(), {0, 0}, {64, 64});
  raw->SetTexture(Checker());
  // The picture without a material is the baseline for each effect below; the scene stays the same
  // and only the material changes.
  const FrameBuffer plain = Draw();
  struct Case {
    const char* keyword;
    const char* property;
    float power;
  };
  for (const Case& c : {Case{"TONE_GRAY", "_TonePower", 1}, Case{"EFFECT_PIXEL", "_PixelPower", 2},
                        Case{"EFFECT_BLUR", "_PixelPower", 1}}) {
    SCOPED_TRACE(c.keyword);
    raw->SetMaterial(EffectMaterial(c.keyword, c.property, c.power));
    const FrameBuffer fx = Draw();
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) changed += fx.GetPixel(x, y) != plain.GetPixel(x, y);
    // The image covers 64 * 64 = 4096 pixels, so a change in more than 100 of them is an effect at
    // work and not a few rounding differences.
    EXPECT_GT(changed, 100);
    // At full power the three channels must agree, give or take one step of rounding.
    if (std::string(c.keyword) == "TONE_GRAY") {
      const Color32 p = fx.GetPixel(80, 60);
      EXPECT_NEAR(p.r, p.g, 1);
      EXPECT_NEAR(p.g, p.b, 1);
    }
  }
  // A plain material with the same keywords is no effect material.
  auto plainMaterial = MakeRef<Material>("UI/Default");
  plainMaterial->EnableKeyword("TONE_GRAY");
  plainMaterial->SetFloat("_TonePower", 1);
  raw->SetMaterial(plainMaterial);
  EXPECT_EQ(Draw().Pixels(), plain.Pixels());
}

// The frame is recorded before it is drawn, so the texture views of a
// frame with more textures than the cache keeps must all stay valid until
// the drawing is done: each translucent texture has a premultiplied copy
// of its own.
TEST_F(SceneRendererTest, AFrameOfMoreTexturesThanTheCacheKeepsDrawsEachOfThem) {
  Ref<Canvas> canvas = MakeCanvas("Root");
  constexpr int kColumns = 10, kRows = 7;
  // Stops the build if the cache limit grows to 70 or more, since the test would then pass without
  // ever going over it.
  static_assert(kColumns * kRows > int(ShadedTextureCache::kMaxEntries));
  std::vector<Color32> colours;
  for (int k = 0; k < kColumns * kRows; ++k) {
    // Each image gets a colour of its own, so a view that points at another image's texels shows
    // up as a wrong pixel. The largest k is 69, which gives red 207 and blue 48, so no channel
    // wraps around.
    const Color32 c(std::uint8_t(3 * k), 200, std::uint8_t(255 - 3 * k), 128);
    colours.push_back(c);
    // Centres are 16 pixels apart and the images 8 wide, so they never overlap. The last one sits
    // at (72, 48) from the centre, still inside the screen.
    Ref<RawImage> img = Add<RawImage>("T" + std::to_string(k), *canvas->Owner(),
                                      {float(-72 + 16 * (k % kColumns)), float(-48 + 16 * (k / kColumns))}, {8, 8});
    img->SetTexture(MakeTexture(2, 2, [c](int, int) { return c; }));
  }
  SceneRenderer renderer;
  const FrameBuffer fb = Draw(&renderer);
  EXPECT_GT(renderer.Textures().Size(), ShadedTextureCache::kMaxEntries) << "trimmed only when the next frame starts";
  int wrong = 0;
  for (int k = 0; k < kColumns * kRows; ++k) {
    // Reads the centre of each image: the last one, k = 69, is in column 9 and row 6, at pixel
    // (152, 108).
    const Color32 got = fb.GetPixel(80 - 72 + 16 * (k % kColumns), 60 - 48 + 16 * (k / kColumns));
    const Color32 c = colours[std::size_t(k)];
    auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    // Over black, a colour with alpha 128 keeps 128 / 255 of itself, so green 200 becomes 100. The
    // margin of 2 leaves room for rounding when premultiplying and blending.
    wrong += !(near(got.r, c.r * 128 / 255) && near(got.g, c.g * 128 / 255) && near(got.b, c.b * 128 / 255));
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ShadedTextureCache, ProcessesATextureOncePerVersionAndEffect) {
  auto tex = MakeRef<Texture2D>(8, 8);
  ShadedTextureCache cache;
  const UIEffect blur{0, UIEffect::Filter::Blur, 1};
  cache.View(*tex, nullptr, blur);
  // The same texture, version and effect again, so this call must be served from the cache and the
  // count stays at 1.
  cache.View(*tex, nullptr, blur);
  EXPECT_EQ(cache.Builds(), 1u);
  cache.View(*tex, nullptr, {0, UIEffect::Filter::Pixel, 1});
  EXPECT_EQ(cache.Builds(), 2u);
  // Writing a pixel gives the texture a new version, so the blur has to be built again even though
  // the same effect was built before.
  tex->SetPixel(1, 1, Color32(1, 2, 3, 4));
  cache.View(*tex, nullptr, blur);
  EXPECT_EQ(cache.Builds(), 3u);
  // The older version's copies are gone; a plain view processes nothing.
  cache.View(*tex, nullptr, {});
  EXPECT_EQ(cache.Builds(), 3u);
  // The two entries are the rebuilt blur and the plain view. The plain view takes a place in the
  // cache but does not count as a build.
  EXPECT_EQ(cache.Size(), 2u);
}

TEST(UIEffectShading, PixelateAndBlur) {
  // Pixelate: every texel of a cell takes the cell's centre texel (rounded
  // down); cells at the edges are cut.
  std::vector<Color32> src(6 * 2), out;
  // Each texel's red is its own index, so the reds of the result tell which source texel was
  // taken. The first row holds 0 to 5, the second 6 to 11.
  for (int i = 0; i < 12; ++i) src[i] = Color32(std::uint8_t(i), 0, 0, 255);
  // With cells of 4, columns 0 to 3 have their centre at 1, and the cut cell of columns 4 and 5
  // has it at 4. The two rows form one cut cell with its centre in row 0, so both rows read 1 and
  // 4.
  Pixelate(src.data(), 6, 2, 4, out);
  std::vector<int> reds;
  for (const Color32& c : out) reds.push_back(c.r);
  EXPECT_EQ(reds, (std::vector<int>{1, 1, 1, 1, 4, 4, 1, 1, 1, 1, 4, 4}));
  // Blur averages premultiplied colours: a transparent neighbour lowers
  // alpha but does not darken the colour.
  std::vector<Color32> two = {{200, 100, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  // With radius 1 the middle texel averages all three: alpha is 255 / 3 = 85, and the
  // premultiplied red divided by that alpha is 200 again. Averaging the plain colours would give
  // about 67.
  BoxBlur(two.data(), 3, 1, 1, out);
  EXPECT_EQ(out[1].r, 200);
  EXPECT_EQ(out[1].a, 85);
  // Power 0 means cells of one texel, which leave the picture as it is. In the same way a blur
  // power of 0.2 is too small for a whole texel and gives radius 0.
  EXPECT_EQ(PixelCellSize(0), 1);
  EXPECT_EQ(PixelCellSize(1), 4);
  EXPECT_EQ(BlurRadius(0.2f), 0);
  EXPECT_EQ(BlurRadius(10), 20);
}

class DisplayTest : public RenderTest {};

TEST_F(DisplayTest, DrawsOncePerFrameAndAgainAfterTheCanvasUpdate) {
  Ref<Image> image = Add<Image>("I", *MakeCanvas("Root")->Owner(), {0, 0}, {20, 20}, Color::Red());
  m_engine.RunFrame();
  // Taken after the frame and before the first read, so the single draw counted below is the one
  // made by the first Pixels call; the second call reuses it.
  const std::int64_t before = Display::DrawCount();
  EXPECT_EQ(Display::Pixels().GetPixel(80, 60), Color32(255, 0, 0, 255));
  Display::Pixels();
  EXPECT_EQ(Display::DrawCount(), before + 1);

  // In the next frame the colour changes in Update: asked there (before the
  // canvas update) the screen shows the old colour, asked at the end of the
  // frame the new one.
  std::vector<Color32> during, after;
  Ref<SceneObject> obj = Make("Asker");
  // The hooks and the stage below capture local variables by reference, so they may run only while
  // this test's locals are alive.
  probe::Probe& p = *obj->AddComponent<probe::Probe>();
  p.hooks["Update"] = [&](probe::Probe&) {
    // The new colour reaches the canvas's drawn geometry only in the canvas update, which comes
    // after Update, so the read on the next line still gives red.
    image->SetColor(Color::Blue());
    during.push_back(Display::Pixels().GetPixel(80, 60));
  };
  // Append puts the stage behind the engine's own, so it runs after the canvas update.
  m_engine.Frame().Append("Ask", [&] { after.push_back(Display::Pixels().GetPixel(80, 60)); });
  const std::int64_t drawsBefore = Display::DrawCount();
  m_engine.RunFrame();
  EXPECT_EQ(during, (std::vector<Color32>{Color32(255, 0, 0, 255)}));
  EXPECT_EQ(after, (std::vector<Color32>{Color32(0, 0, 255, 255)}));
  // One draw for the read in Update and one for the read at the end: the canvas update makes the
  // earlier picture out of date.
  EXPECT_EQ(Display::DrawCount(), drawsBefore + 2);
  // A frame nobody asks is never drawn.
  p.hooks.clear();
  // Both askers have to go, the hook and the stage, as either one would cause a draw.
  m_engine.Frame().Remove("Ask");
  const std::int64_t drawn = Display::DrawCount();
  m_engine.RunFrame();
  EXPECT_EQ(Display::DrawCount(), drawn);
}

TEST_F(DisplayTest, TheFirstReadOfAnEngineStillSeesTheCanvasUpdateOfItsFrame) {
  // The first ask of this engine comes in an update, before the canvas
  // update; an ask at the end of the same frame must draw again.
  Ref<Image> image = Add<Image>("I", *MakeCanvas("Root")->Owner(), {0, 0}, {20, 20}, Color::Red());
  std::vector<Color32> after;
  Ref<SceneObject> obj = Make("Asker");
  probe::Probe& p = *obj->AddComponent<probe::Probe>();
  // Unlike the test above, no frame has run and nothing has been read before this hook. The read
  // comes ahead of the colour change, so a picture kept from here could not show blue.
  p.hooks["Update"] = [&](probe::Probe&) {
    Display::Pixels();
    image->SetColor(Color::Blue());
  };
  m_engine.Frame().Append("Ask", [&] { after.push_back(Display::Pixels().GetPixel(80, 60)); });
  m_engine.RunFrame();
  EXPECT_EQ(after, (std::vector<Color32>{Color32(0, 0, 255, 255)}));
}

TEST_F(DisplayTest, ReadPixelsCopiesTheScreenAndLeavesOutWhatLiesOutside) {
  Add<Image>("I", *MakeCanvas("Root")->Owner(), {-70, -50}, {20, 20}, Color::Green());  // pixels [0,20) x [0,20)
  m_engine.RunFrame();
  auto tex = MakeRef<Texture2D>(8, 8, TextureFormat::RGB24);
  // A mark that must be overwritten: texel (0, 7) is fed from screen pixel (16, 5), which is
  // green.
  tex->SetPixel(0, 7, Color32(9, 9, 9, 255));
  const std::uint64_t version = tex->PixelsVersion();
  // Source from (16.7, -2): whole pixels from (16, -2); rows below the screen are left out.
  tex->ReadPixels(Rect(16.7f, -2, 8, 8), 0, 0);
  EXPECT_GT(tex->PixelsVersion(), version);
  EXPECT_EQ(tex->GetPixel(0, 1), Color32(0, 0, 0, 255));    // screen row -1: untouched
  EXPECT_EQ(tex->GetPixel(0, 2), Color32(0, 255, 0, 255));  // screen (16, 0)
  EXPECT_EQ(tex->GetPixel(3, 2), Color32(0, 255, 0, 255));  // screen (19, 0)
  EXPECT_EQ(tex->GetPixel(4, 2), Color32(0, 0, 0, 255));    // screen (20, 0): black without a camera
  EXPECT_EQ(tex->GetPixel(0, 7), Color32(0, 255, 0, 255));
  // A destination partly off the texture writes only what fits.
  tex->ReadPixels(Rect(0, 0, 8, 8), 6, 6);
  EXPECT_EQ(tex->GetPixel(7, 7), Color32(0, 255, 0, 255));
}

TEST_F(DisplayTest, ReadPixelsOfAHugeRectangleCopiesWhatLiesOnTheScreen) {
  Add<Image>("I", *MakeCanvas("Root")->Owner(), {-70, -50}, {20, 20}, Color::Green());  // pixels [0,20) x [0,20)
  m_engine.RunFrame();
  auto tex = MakeRef<Texture2D>(4, 4, TextureFormat::RGB24);
  // A size of 1e30 does not fit an int, and C++ leaves such a conversion undefined, so the
  // rectangle has to be cut down while still in floats. The texture then takes its 4x4 texels from
  // the screen's corner.
  tex->ReadPixels(Rect(0, 0, 1e30f, 1e30f), 0, 0);
  EXPECT_EQ(tex->GetPixel(3, 3), Color32(0, 255, 0, 255));
  // A mark that must survive: the source starts at -1e30, so the few rows and columns the texture
  // could hold are all off the screen.
  tex->SetPixel(0, 0, Color32(9, 9, 9, 255));
  tex->ReadPixels(Rect(-1e30f, -1e30f, 1e30f, 1e30f), 0, 0);  // ends far below the screen
  EXPECT_EQ(tex->GetPixel(0, 0), Color32(9, 9, 9, 255));
}

TEST_F(DisplayTest, FullScreenCaptureOfTheDefaultUISceneStartsAtOneOne) {
  // A full-screen capture takes the root's pivot p seen through the UI
  // camera, w = W / R.x * T.x - 1 (R = T = the root's size) and reads from
  // (p.x - w / 2 + 0.5, p.y - h / 2 + 0.5): on 1080x1920 that is 1079x1919
  // from (1, 1).
  Device::SetScreenSize(1080, 1920);
  // The screen has the size of the reference resolution, so one canvas unit is one pixel and a 1x1
  // image covers exactly one.
  const DefaultUIScene ui = BuildDefaultUIScene(1080, 1920);
  // Anchors and pivot share the corner, so the image sits just inside it. The bottom left mark is
  // moved by (1, 1), because the capture leaves out row 0 and column 0; the top right one stays on
  // the last pixel.
  auto mark = [&](Vector2 corner, Color color) {
    Ref<Image> img = Add<Image>("Mark", *ui.background->Owner(), {0, 0}, {1, 1}, color);
    Ref<RectTransform> rect = img->GetRectTransform();
    rect->SetAnchorMin(corner);
    rect->SetAnchorMax(corner);
    rect->SetPivot(corner);
    rect->SetAnchoredPosition(corner == Vector2::Zero() ? Vector2(1, 1) : Vector2::Zero());
  };
  mark(Vector2::Zero(), Color::Red());  // screen pixel (1, 1)
  mark(Vector2::One(), Color::Blue());  // screen pixel (1079, 1919)
  m_engine.RunFrame();

  const RectTransform& root = *RectOf(*ui.uiRoot);
  const Vector2 p = RectTransformUtility::WorldToScreenPoint(ui.uiCamera.Get(), root.Position());
  EXPECT_EQ(p, Vector2(540, 960));
  const Vector2 size = root.Size();
  // Width 1079 gives x = 540 - 539.5 + 0.5 = 1, and height 1919 gives y = 960 - 959.5 + 0.5 = 1.
  // Halves are exact in floats, so the rectangle can be compared without a margin.
  const float w = 1080.0f / size.x * size.x - 1, h = 1920.0f / size.y * size.y - 1;
  const Rect capture(p.x - w / 2 + 0.5f, p.y - h / 2 + 0.5f, w, h);
  EXPECT_EQ(capture, Rect(1, 1, 1079, 1919));
  Texture2D tex(int(w), int(h), TextureFormat::RGB24, false);
  tex.ReadPixels(capture, 0, 0);
  EXPECT_EQ(tex.GetPixel(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(tex.GetPixel(1078, 1918), Color32(0, 0, 255, 255));
  // Texel (1, 1) is screen pixel (2, 2), just past the red mark; black here shows that the mark is
  // one pixel wide.
  EXPECT_EQ(tex.GetPixel(1, 1), Color32(0, 0, 0, 255));
}

TEST_F(DisplayTest, SaveScreenshotWritesAPngOrNamesTheFile) {
  Add<Image>("I", *MakeCanvas("Root")->Owner(), {0, 0}, {20, 20}, Color::Red());
  m_engine.RunFrame();
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "ombrix_shot.png";
  // Nobody has asked for the screen since the frame ran, so the screenshot itself has to cause the
  // one draw counted below.
  const std::int64_t draws = Display::DrawCount();
  ASSERT_TRUE(Display::SaveScreenshot(file));
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Ref<Texture2D> back = DecodeImage(bytes, file.string());
  EXPECT_EQ(back->width(), kWidth);
  EXPECT_EQ(back->height(), kHeight);
  EXPECT_EQ(back->GetPixel(80, 60), Color32(255, 0, 0, 255));
  // Every pixel as the screen has it, alpha aside.
  const FrameBuffer& screen = Display::Pixels();
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color32 want = screen.GetPixel(x, y);
      // The file is expected to be opaque, whatever alpha the screen holds, so alpha is set to 255
      // before comparing.
      want.a = 255;
      wrong += back->GetPixel(x, y) != want;
    }
  EXPECT_EQ(wrong, 0);
  // The screenshot drew the frame (in bands) once for all who ask, with
  // the pixels of a drawing of the whole screen.
  EXPECT_EQ(Display::DrawCount(), draws + 1);
  // Copied, because screen refers to the display's own buffer and the redraw forced by Invalidate
  // may write over it.
  const std::vector<Color32> banded = screen.Pixels();
  Display::Invalidate();
  EXPECT_EQ(Display::Pixels().Pixels(), banded);
  std::filesystem::remove(file);

  std::string error;
  EXPECT_FALSE(Display::SaveScreenshot("/nonexistent-dir/shot.png", &error));
  // Finding the text at position 0 means the message starts with the path and a colon; the reason
  // after it depends on the system and is left unchecked.
  EXPECT_EQ(error.rfind("/nonexistent-dir/shot.png: ", 0), 0u) << error;
}

}  // namespace
}  // namespace render_test
