/*
 * Checks canvases from scale factor to clipping: how a scaler turns screen size into a factor, how
 * root rects are placed, how nested canvases share or split draw batches, how masks clip and cull
 * graphics, and when rebuilds run. Most tests build a small tree of boxes under a root canvas,
 * change it, run a frame or a forced canvas update, then read back rects, draw lists or renderer
 * state. The fixtures build on one another: one fixes the screen at 800x600 and supplies the box
 * and corner helpers, and two more add a ready-made canvas tree and the clip checks. Screen size
 * and the rebuild notes are shared static state, so the fixture resets the first and the rebuild
 * test clears the second before each measurement.
 */
#include "engine/canvas/canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_update_registry.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/maskable_graphic.h"
#include "engine/canvas/rect_mask_2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/layer_mask.h"
#include "engine/platform/device.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/support/probe.h"

using engine::Camera;
using engine::Canvas;
using engine::CanvasScaler;
using engine::Graphic;
using engine::MaskableGraphic;
using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::Ref;
using engine::RenderMode;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace canvas_test {

// A graphic that notes its rebuilds (with the rect size it saw) and can run
// a hook inside one.
class NotingGraphic : public engine::Graphic {
  OMBRIX_COMPONENT(NotingGraphic, engine::Graphic)
  NotingGraphic() = default;

  // One list serves all instances, so the order of entries shows the order of rebuilds across
  // graphics. It also outlives a test, hence the need to clear it before the step being measured.
  static std::vector<std::string>& Notes() {
    static std::vector<std::string> g_notes;
    return g_notes;
  }
  // Runs after the note is written and before the base rebuild. An empty function is skipped.
  std::function<void()> onRebuild;

  // The note comes first so that a rebuild whose hook throws still leaves a trace. In that case
  // the exception also skips the base rebuild.
  void Rebuild() override {
    // Without a rect transform the size is noted as 0x0 instead of dereferencing null.
    const Vector2 size = GetRectTransform() ? GetRectTransform()->Size() : Vector2{};
    // The cast truncates, so a size of 10.9 would be noted as 10. The expected strings therefore
    // need whole sizes.
    Notes().push_back(Owner()->Name() + ":" + std::to_string(static_cast<int>(size.x)) + "x" +
                      std::to_string(static_cast<int>(size.y)));
    if (onRebuild) onRebuild();
    Graphic::Rebuild();
  }
};

OMBRIX_DEFINE_TYPE(NotingGraphic, "Tests.NotingGraphic") {}

}  // namespace canvas_test

namespace {

using canvas_test::NotingGraphic;

// The base class is built first and destroyed last, so its engine exists both when the screen size
// is set and when the device is reset.
class Canvases : public probe::EngineTest {
 protected:
  // Expected numbers below rest on this size: a scale factor of 2 gives a 400x300 canvas.
  Canvases() { engine::Device::SetScreenSize(800, 600); }
  // The screen size is set through static calls and would otherwise carry over into the next test.
  ~Canvases() override { engine::Device::Reset(); }

  // An object with a rect transform: anchors and pivot at the lower-left, so
  // `at` is the lower-left corner in the parent's lower-left frame.
  static Ref<SceneObject> Box(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
    Ref<SceneObject> obj = SceneObject::Create(name, parent);
    Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
    rect->SetAnchorMin(Vector2::Zero());
    rect->SetAnchorMax(Vector2::Zero());
    rect->SetPivot(Vector2::Zero());
    rect->SetAnchoredPosition(at);
    // Both anchors sit on one point, so the size delta is the whole size and not an amount added
    // to the parent's size.
    rect->SetSizeDelta(size);
    return obj;
  }
  // The canvas has no parent and keeps its default render mode, which the tests rely on being the
  // screen overlay.
  static Ref<SceneObject> RootCanvas(const std::string& name = "Root") {
    Ref<SceneObject> obj = SceneObject::Create(name);
    obj->AddComponent<Canvas>();
    return obj;
  }
  // The corners run bottom-left, top-left, top-right, bottom-right; index 2 is the top-right one
  // that several tests pick out. The reference cast throws std::bad_cast for an object that has no
  // rect transform.
  static std::array<Vector3, 4> Corners(const SceneObject& obj) {
    std::array<Vector3, 4> c;
    dynamic_cast<RectTransform&>(obj.GetTransform()).GetWorldCorners(c);
    return c;
  }
  // Turns graphics into their owners' names, keeping the order, so a failed comparison prints
  // something readable.
  static std::vector<std::string> Names(const std::vector<Ref<Graphic>>& graphics) {
    std::vector<std::string> names;
    for (const Ref<Graphic>& g : graphics) names.push_back(g->Owner()->Name());
    return names;
  }
  // The tolerance of 0.01 absorbs float error from rotated cameras and projection, yet stays far
  // below one pixel.
  static void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-2) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2) << what;
    EXPECT_NEAR(got.z, want.z, 1e-2) << what;
  }
  // The world corners of the rect land on these screen points through the
  // camera, at its plane distance.
  static void ExpectOnScreen(const Camera& camera, const SceneObject& obj, const Rect& screen, float distance) {
    // The wanted points follow the same corner order as Corners, with the plane distance as z. A
    // canvas that is mirrored or turned would cover the same screen area but fail here.
    const std::array<Vector3, 4> corners = Corners(obj);
    const std::array<Vector3, 4> want{
        Vector3{screen.XMin(), screen.YMin(), distance}, Vector3{screen.XMin(), screen.YMax(), distance},
        Vector3{screen.XMax(), screen.YMax(), distance}, Vector3{screen.XMax(), screen.YMin(), distance}};
    for (int i = 0; i < 4; ++i)
      ExpectNear(camera.WorldToScreenPoint(corners[i]), want[i], "corner " + std::to_string(i));
  }
};

TEST_F(Canvases, ScalerFactors) {
  using engine::ScaleMode;
  using engine::ScreenMatchMode;
  // One row holds the scaler's settings, the screen to ask about and the factor expected from
  // them.
  struct Case {
    ScaleMode mode;
    ScreenMatchMode match;
    float matchValue;
    Vector2 reference;
    Vector2 screen;
    float want;
  };
  // For the 1080x1920 reference, a 540x3840 screen gives ratios 0.5 across and 2 down, so match 0
  // yields 0.5 and match 1 yields 2. The 400x100 screen on a 100x100 reference has ratios 4 and 1:
  // the log-space middle is 2, where a plain average would give 2.5. Expand takes the smaller
  // ratio and Shrink the larger. A reference width of zero must yield 1 rather than a division by
  // zero.
  const Case cases[] = {
      {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1920}, {540, 960}, 2.0f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {1080, 1920}, {540, 3840}, 0.5f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {1080, 1920}, {540, 3840}, 2.0f},
      // Halfway in log space: 2^((log2 2 + log2 0.5) / 2) = 1.
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 1920}, {2160, 960}, 1.0f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {100, 100}, {400, 100}, 2.0f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1080, 1920}, {2160, 960}, 0.5f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {1080, 1920}, {2160, 960}, 2.0f},
      {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {0, 1920}, {2160, 960}, 1.0f},
      {ScaleMode::ConstantPhysicalSize,
       ScreenMatchMode::MatchWidthOrHeight,
       0,
       {1080, 1920},
       {2160, 960},
       engine::Screen::Dpi() / 96.0f},
  };
  Ref<CanvasScaler> scaler = RootCanvas()->AddComponent<CanvasScaler>();
  // Set once for all rows. The constant pixel size row returns it unchanged; the other rows must
  // not pick it up.
  scaler->SetScaleFactor(2.0f);
  for (const Case& c : cases) {
    // One scaler is reused, so each row sets the mode, match, match value and reference again; a
    // setting left out would leak in from the row before.
    scaler->SetUiScaleMode(c.mode);
    scaler->SetScreenMatchMode(c.match);
    scaler->SetMatchWidthOrHeight(c.matchValue);
    scaler->SetReferenceResolution(c.reference);
    // The screen size is passed in, so these rows do not depend on the fixture's 800x600.
    EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen.x, c.screen.y), c.want, 1e-5)
        << static_cast<int>(c.mode) << "/" << static_cast<int>(c.match) << " match " << c.matchValue << " screen "
        << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(Canvases, ScalerSetsOnlyRootCanvases) {
  Ref<SceneObject> root = RootCanvas();
  Ref<CanvasScaler> scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({400, 300});  // screen 800x600: factor 2
  scaler->SetReferencePixelsPerUnit(50);
  Ref<SceneObject> nested = SceneObject::Create("Nested", root.Get());
  Ref<Canvas> nestedCanvas = nested->AddComponent<Canvas>();
  Ref<CanvasScaler> nestedScaler = nested->AddComponent<CanvasScaler>();
  // 7 and 10 differ from the root's 2 and 50, so a nested scaler that took effect would show up in
  // the checks below.
  nestedScaler->SetScaleFactor(7.0f);
  nestedScaler->SetReferencePixelsPerUnit(10);

  // The settings were changed after the scalers were added; the frame's canvas update is what the
  // checks rely on to bring them to the canvas.
  m_engine.RunFrame();
  Ref<Canvas> canvas = root->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(canvas->ReferencePixelsPerUnit(), 50.0f);
  // The nested canvas reports its root's values; its own scaler does nothing.
  EXPECT_FLOAT_EQ(nestedCanvas->ScaleFactor(), 2.0f);
  EXPECT_FLOAT_EQ(nestedCanvas->ReferencePixelsPerUnit(), 50.0f);
  // Its own value counts once it is a root.
  nestedCanvas->SetReferencePixelsPerUnit(20);
  // The 20 is stored but hidden for as long as the canvas has a root above it.
  EXPECT_FLOAT_EQ(nestedCanvas->ReferencePixelsPerUnit(), 50.0f);
  // No frame runs between this and the check, so the answer is the 20 set by hand and not the 10
  // held by the object's own scaler.
  nested->SetParent(nullptr);
  EXPECT_FLOAT_EQ(nestedCanvas->ReferencePixelsPerUnit(), 20.0f);
}

TEST_F(Canvases, OverlayRootFillsTheScreenInPixels) {
  Ref<SceneObject> root = RootCanvas();
  EXPECT_TRUE(dynamic_cast<RectTransform*>(&root->GetTransform())) << "a canvas gets a rect transform";
  root->GetComponent<Canvas>()->SetScaleFactor(2.0f);
  Canvas::ForceUpdateCanvases();
  auto& rect = dynamic_cast<RectTransform&>(root->GetTransform());
  // The size is in canvas units, 800x600 divided by the factor 2, and the scale multiplies it back
  // to pixels.
  EXPECT_EQ(rect.SizeDelta(), (Vector2{400, 300}));
  EXPECT_EQ(rect.LocalScale(), (Vector3{2, 2, 2}));
  // The position is the screen's centre: 400x300 units at scale 2 reach 400 and 300 pixels to
  // either side of it, which gives the corners checked next.
  EXPECT_EQ(rect.Position(), (Vector3{400, 300, 0}));
  const std::array<Vector3, 4> corners = Corners(*root);
  const std::array<Vector3, 4> want{Vector3{0, 0, 0}, Vector3{0, 600, 0}, Vector3{800, 600, 0}, Vector3{800, 0, 0}};
  for (int i = 0; i < 4; ++i) ExpectNear(corners[i], want[i], "corner " + std::to_string(i));

  // World space is left alone.
  root->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  // A size no screen placement would produce. If the update still placed the canvas, it would be
  // overwritten with 400x300.
  rect.SetSizeDelta({10, 10});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(rect.SizeDelta(), (Vector2{10, 10}));
}

// The rect is right from the start: an authored canvas when it enters the
// scene, a canvas or a scaler when it is enabled, before any canvas update.
TEST_F(Canvases, RootRectIsPlacedWhenTheCanvasOrItsScalerIsEnabled) {
  Ref<SceneObject> tmpl = SceneObject::CreateTemplate("Authored");
  tmpl->AddComponent<Canvas>();
  Ref<CanvasScaler> authoredScaler = tmpl->AddComponent<CanvasScaler>();
  authoredScaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  authoredScaler->SetReferenceResolution({400, 300});  // screen 800x600: factor 2
  // The checks that follow run without a frame or a forced update, so the rect must have been
  // placed during instantiation.
  Ref<SceneObject> root = engine::Instantiate(*tmpl);
  auto rectOf = [](const SceneObject& obj) -> RectTransform& {
    return dynamic_cast<RectTransform&>(obj.GetTransform());
  };
  EXPECT_EQ(rectOf(*root).SizeDelta(), (Vector2{400, 300}));
  EXPECT_EQ(rectOf(*root).LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->ScaleFactor(), 2.0f);

  // A scaler enabled later applies at once.
  Ref<CanvasScaler> scaler = root->GetComponent<CanvasScaler>();
  // The resolution is changed while the scaler is off, so the new value can only have arrived
  // through enabling: 800/200 = 4, which leaves a 200x150 canvas.
  scaler->SetEnabled(false);
  scaler->SetReferenceResolution({200, 150});
  scaler->SetEnabled(true);
  EXPECT_EQ(rectOf(*root).SizeDelta(), (Vector2{200, 150}));

  // So does a canvas enabled on a screen of a new size.
  Ref<Canvas> canvas = root->GetComponent<Canvas>();
  canvas->SetEnabled(false);
  engine::Device::SetScreenSize(400, 600);
  canvas->SetEnabled(true);
  // The reference is still 200x150, so the width ratio is 400/200 = 2 and the height ratio 600/150
  // = 4. The default match follows the width, hence 400/2 by 600/2.
  EXPECT_EQ(rectOf(*root).SizeDelta(), (Vector2{200, 300}));
  ExpectNear(Corners(*root)[2], {400, 600, 0}, "top-right corner");
}

TEST_F(Canvases, CameraRootFillsTheCameraView) {
  Ref<SceneObject> eye = SceneObject::Create("Eye");
  eye->GetTransform().SetPosition({10, 20, -5});
  // A turn about all three axes makes sure the canvas takes the camera's full rotation, not just
  // its position.
  eye->GetTransform().SetRotation(Quaternion::Euler(10, 30, 5));
  Ref<Camera> camera = eye->AddComponent<Camera>();
  Ref<SceneObject> root = RootCanvas();
  Ref<Canvas> canvas = root->GetComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  canvas->SetPlaneDistance(50);
  canvas->SetScaleFactor(2.0f);

  for (bool orthographic : {true, false}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(3);
    // The second pass would otherwise start with the half-width view that the first one left
    // behind.
    camera->SetRect({0, 0, 1, 1});
    Canvas::ForceUpdateCanvases();
    // The size in canvas units comes from pixels and scale factor, so it is the same for both
    // projections; the world size is what has to differ.
    EXPECT_EQ(dynamic_cast<RectTransform&>(root->GetTransform()).SizeDelta(), (Vector2{400, 300}));
    ExpectOnScreen(*camera, *root, {0, 0, 800, 600}, 50);
    // A camera drawing into part of the screen: the canvas fills that part.
    camera->SetRect({0.5f, 0, 0.5f, 1});
    Canvas::ForceUpdateCanvases();
    // The view starts at 0.5 * 800 = 400 pixels and is 400 wide, over the full height.
    ExpectOnScreen(*camera, *root, {400, 0, 400, 600}, 50);
  }

  // Without a camera the canvas is an overlay.
  canvas->SetWorldCamera({});
  // The render mode still says camera; clearing the camera is enough for the corners to return to
  // plain pixels.
  Canvas::ForceUpdateCanvases();
  ExpectNear(Corners(*root)[2], {800, 600, 0}, "overlay corner");
}

// The canvas is placed in front of a camera that hangs below it, so moving the canvas would carry
// the camera along and the two could chase each other.
TEST_F(Canvases, CameraBelowTheCanvasStaysPut) {
  Ref<SceneObject> root = RootCanvas();
  Ref<SceneObject> eye = SceneObject::Create("Eye", root.Get());
  eye->GetTransform().SetLocalPosition({5, 0, -40});
  Ref<Camera> camera = eye->AddComponent<Camera>();
  camera->SetOrthographic(true);
  Ref<Canvas> canvas = root->GetComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  // Read in world space before the first frame, because the camera's local position may have to
  // change for its world position to hold.
  const Vector3 start = eye->GetTransform().Position();
  // Several frames, so that a drift that adds up from frame to frame would show.
  for (int frame = 0; frame < 3; ++frame) m_engine.RunFrame();
  ExpectNear(eye->GetTransform().Position(), start, "camera");
  // The plane distance was never set here, so 100 is the default.
  ExpectOnScreen(*camera, *root, {0, 0, 800, 600}, 100);
}

// Root (overlay) with A, N1 (nested), N2 (override sorting), off (disabled
// graphic), hidden (inactive object), N3 (disabled canvas) and G.
class Hierarchy : public Canvases {
 protected:
  // The order of creation is the sibling order that the draw order tests expect: A, N1 with B, N2
  // with C, Off, Hidden, N3, G.
  Hierarchy() {
    root = RootCanvas();
    auto graphic = [](const std::string& name, SceneObject* parent) {
      Ref<SceneObject> obj = Box(name, parent, {}, {10, 10});
      obj->AddComponent<Graphic>();
      return obj;
    };
    graphic("A", root.Get());
    n1 = Box("N1", root.Get(), {}, {50, 50});
    n1->AddComponent<Canvas>();
    graphic("B", n1.Get());
    n2 = Box("N2", root.Get(), {}, {50, 50});
    Ref<Canvas> sorted = n2->AddComponent<Canvas>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortingOrder(5);
    graphic("C", n2.Get());
    graphic("Off", root.Get())->GetComponent<Graphic>()->SetEnabled(false);
    graphic("Hidden", root.Get())->SetActive(false);
    n3 = Box("N3", root.Get(), {}, {50, 50});
    n3->AddComponent<Canvas>()->SetEnabled(false);
    // This canvas is enabled and sorts on its own, but it sits below the disabled N3. It and its
    // graphic F must stay out of the lists all the same.
    Ref<SceneObject> under = Box("UnderN3", n3.Get(), {}, {50, 50});
    under->AddComponent<Canvas>()->SetOverrideSorting(true);
    graphic("F", under.Get());
    graphic("G", root.Get());
    Canvas::ForceUpdateCanvases();
  }
  Ref<SceneObject> root, n1, n2, n3;
};

TEST_F(Hierarchy, NestedCanvasesAndDrawOrder) {
  Ref<Canvas> top = root->GetComponent<Canvas>();
  Ref<Canvas> nested = n1->GetComponent<Canvas>();
  Ref<Canvas> sorted = n2->GetComponent<Canvas>();
  EXPECT_TRUE(top->IsRootCanvas());
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_FALSE(nested->SortsOnItsOwn());
  EXPECT_TRUE(sorted->SortsOnItsOwn());
  EXPECT_EQ(nested->RootCanvas(), top);
  // A nested canvas that does not override sorting draws in its root's batch, while one that does
  // is its own batch canvas.
  EXPECT_EQ(nested->DrawBatchCanvas(), top);
  EXPECT_EQ(sorted->DrawBatchCanvas(), sorted);
  // Set on the root but read from N2: the render mode comes from the root even for a canvas with
  // its own sorting.
  top->SetRenderMode(RenderMode::WorldSpace);
  EXPECT_EQ(sorted->RenderMode(), RenderMode::WorldSpace);

  std::vector<Ref<Canvas>> all = Canvas::AllCanvases();
  // N3 is disabled and UnderN3 lies below it, so neither is listed.
  EXPECT_EQ(all, (std::vector<Ref<Canvas>>{top, nested, sorted}));
  // B joins through N1 at N1's place among the siblings. C belongs to N2's batch, and Off, Hidden
  // and F are not shown.
  EXPECT_EQ(Names(top->GraphicsInDrawOrder()), (std::vector<std::string>{"A", "B", "G"}));
  EXPECT_EQ(Names(sorted->GraphicsInDrawOrder()), (std::vector<std::string>{"C"}));

  // Order follows the siblings; a canvas that stops overriding joins its parent's batch.
  n1->SetAsLastSibling();
  sorted->SetOverrideSorting(false);
  // N2 now comes before G and N1 after it, so C moves in between A and G while B goes to the end.
  EXPECT_EQ(Names(top->GraphicsInDrawOrder()), (std::vector<std::string>{"A", "C", "G", "B"}));
  EXPECT_EQ(Names(sorted->GraphicsInDrawOrder()), (std::vector<std::string>{"C"}));  // its own part
  EXPECT_EQ(Canvas::AllCanvases(), (std::vector<Ref<Canvas>>{top, sorted, nested}));

  // A disabled root canvas hides everything below it.
  top->SetEnabled(false);
  EXPECT_TRUE(Canvas::AllCanvases().empty());
  EXPECT_TRUE(top->GraphicsInDrawOrder().empty());
  EXPECT_FALSE(nested->IsShown());
}

TEST_F(Hierarchy, DestroyedGraphicsAreNotListed) {
  Ref<SceneObject> a = root->FindChild("A");
  // The list is read straight after this with no canvas update between, so the destroyed graphic
  // must not linger in anything kept from the constructor's update.
  engine::Object::DestroyImmediate(a.Get());
  EXPECT_EQ(Names(root->GetComponent<Canvas>()->GraphicsInDrawOrder()), (std::vector<std::string>{"B", "G"}));
}

class Masks : public Canvases {
 protected:
  // Overlay root on 800x600 at scale 1: world coordinates are screen pixels.
  Masks() { root = RootCanvas(); }
  // Like Box, but with a graphic that masks can clip; a plain Graphic is not used in the mask
  // tests.
  static Ref<SceneObject> Image(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size) {
    Ref<SceneObject> obj = Box(name, parent, at, size);
    obj->AddComponent<MaskableGraphic>();
    return obj;
  }
  // The object must carry a graphic. Looking up the base type also finds a MaskableGraphic.
  static engine::CanvasRenderer& RendererOf(const SceneObject& obj) {
    return obj.GetComponent<Graphic>()->CanvasRendererRef();
  }
  static void ExpectClip(const SceneObject& obj, const Rect& want) {
    const engine::CanvasRenderer& r = RendererOf(obj);
    // A failed assertion leaves just this helper, which keeps the corner checks from running on a
    // renderer without a clip; the calling test goes on.
    ASSERT_TRUE(r.HasRectClipping()) << obj.Name();
    const std::array<Vector3, 4>& c = r.ClipCorners();
    ExpectNear(c[0], {want.XMin(), want.YMin(), 0}, obj.Name() + " bottom-left");
    ExpectNear(c[1], {want.XMin(), want.YMax(), 0}, obj.Name() + " top-left");
    ExpectNear(c[2], {want.XMax(), want.YMax(), 0}, obj.Name() + " top-right");
    ExpectNear(c[3], {want.XMax(), want.YMin(), 0}, obj.Name() + " bottom-right");
  }
  Ref<SceneObject> root;
};

TEST_F(Masks, EnclosingMasksIntersect) {
  // Root's lower-left is world (0, 0).
  Ref<SceneObject> outer = Box("Outer", root.Get(), {100, 100}, {400, 300});  // 100..500 x 100..400
  outer->AddComponent<engine::RectMask2D>();
  Ref<SceneObject> inner = Image("Inner", outer.Get(), {200, 100}, {400, 100});  // 300..700 x 200..300
  inner->AddComponent<engine::Mask>();
  // Much larger than both masks, covering them on all sides, so the clip checked below must come
  // from the masks and not from the leaf's own rect.
  Ref<SceneObject> leaf = Image("Leaf", inner.Get(), {-500, -500}, {2000, 2000});
  Ref<SceneObject> plain = Image("Plain", inner.Get(), {}, {10, 10});
  plain->GetComponent<MaskableGraphic>()->SetMaskable(false);
  Ref<SceneObject> free = Image("Free", root.Get(), {}, {10, 10});
  Ref<SceneObject> away = Box("Away", root.Get(), {600, 450}, {100, 100});
  away->AddComponent<engine::RectMask2D>();
  Ref<SceneObject> awayChild = Image("AwayChild", away.Get(), {}, {10, 10});
  Box("Sorted", inner.Get(), {}, {10, 10})->AddComponent<Canvas>()->SetOverrideSorting(true);
  Ref<SceneObject> sortedChild = Image("SortedChild", root->FindChild("Outer/Inner/Sorted").Get(), {}, {10, 10});
  Canvas::ForceUpdateCanvases();

  // The overlap of both masks: x from max(100, 300) to min(500, 700), y from max(100, 200) to
  // min(400, 300).
  ExpectClip(*leaf, Rect::MinMaxRect(300, 200, 500, 300));
  ExpectClip(*inner, Rect::MinMaxRect(100, 100, 500, 400));  // not clipped by its own Mask
  EXPECT_FALSE(RendererOf(*plain).HasRectClipping());
  EXPECT_FALSE(RendererOf(*free).HasRectClipping());
  EXPECT_FALSE(RendererOf(*sortedChild).HasRectClipping()) << "masks stop at a canvas that sorts on its own";
  ExpectClip(*awayChild, Rect::MinMaxRect(600, 450, 700, 550));
  EXPECT_FALSE(RendererOf(*leaf).Cull());

  // Disjoint masks leave nothing: the graphic is culled. A hidden mask graphic too.
  leaf->SetParent(away.Get(), false);
  inner->GetComponent<engine::Mask>()->SetShowMaskGraphic(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(RendererOf(*inner).Cull());
  EXPECT_FALSE(RendererOf(*awayChild).Cull());
  // Leaf now sits under Away alone.
  ExpectClip(*leaf, Rect::MinMaxRect(600, 450, 700, 550));
  Ref<SceneObject> both = Image("Both", away.Get(), {}, {10, 10});
  away->SetParent(outer.Get(), false);  // Away at 700..800 x 550..650 inside Outer 100..500
  Canvas::ForceUpdateCanvases();
  // Outer ends at x 500 and Away begins at 700, so nothing is left between them.
  EXPECT_TRUE(RendererOf(*both).Cull());

  // A disabled mask clips nothing.
  away->GetComponent<engine::RectMask2D>()->SetEnabled(false);
  outer->GetComponent<engine::RectMask2D>()->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  // Both the clip and the cull flag must go; a cull flag left over from the empty overlap would
  // keep the graphic hidden.
  EXPECT_FALSE(RendererOf(*both).HasRectClipping());
  EXPECT_FALSE(RendererOf(*both).Cull());
}

// The clipping step keeps what one frame found for the next; each change
// below must still reach the graphics in the frame after it.
TEST_F(Masks, ClipsFollowChangesFromFrameToFrame) {
  Ref<SceneObject> mask = Box("Mask", root.Get(), {100, 100}, {400, 300});  // 100..500 x 100..400
  mask->AddComponent<engine::RectMask2D>();
  Ref<SceneObject> nested = Box("Nested", mask.Get(), {}, {10, 10});
  Ref<Canvas> nestedCanvas = nested->AddComponent<Canvas>();
  Ref<SceneObject> inside = Image("Inside", nested.Get(), {}, {10, 10});
  Ref<SceneObject> outside = Image("Outside", root.Get(), {}, {10, 10});
  Canvas::ForceUpdateCanvases();
  // The canvas between mask and graphic does not sort on its own, so the mask reaches through it.
  ExpectClip(*inside, Rect::MinMaxRect(100, 100, 500, 400));
  EXPECT_FALSE(RendererOf(*outside).HasRectClipping());

  // The mask moves and shrinks.
  mask->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
  mask->GetComponent<RectTransform>()->SetSizeDelta({50, 0});
  Canvas::ForceUpdateCanvases();
  // A height of zero still counts as a clip, with the corners of an empty rect, and sets the cull
  // flag besides.
  ExpectClip(*inside, Rect::MinMaxRect(0, 0, 50, 0));
  EXPECT_TRUE(RendererOf(*inside).Cull());
  mask->GetComponent<RectTransform>()->SetSizeDelta({50, 60});
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*inside).Cull());

  // The canvas between them starts sorting on its own, and stops.
  nestedCanvas->SetOverrideSorting(true);
  // Mask, canvas and graphic stay where they are; the sorting change alone has to renew the clips.
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*inside).HasRectClipping());
  nestedCanvas->SetOverrideSorting(false);
  Canvas::ForceUpdateCanvases();
  ExpectClip(*inside, Rect::MinMaxRect(0, 0, 50, 60));

  // Graphics move out of the mask and into one.
  inside->SetParent(root.Get(), false);
  // The two graphics swap roles in the same update: one must lose its clip while the other gains
  // one.
  outside->SetParent(mask.Get(), false);
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*inside).HasRectClipping());
  ExpectClip(*outside, Rect::MinMaxRect(0, 0, 50, 60));

  // A mask is added where there was none, then destroyed; the old one is
  // switched off.
  inside->AddComponent<engine::RectMask2D>();
  Ref<SceneObject> leaf = Image("Leaf", inside.Get(), {}, {10, 10});
  Canvas::ForceUpdateCanvases();
  // The new mask takes the rect of the graphic it was added to, 10x10 at the root's lower-left.
  ExpectClip(*leaf, Rect::MinMaxRect(0, 0, 10, 10));
  engine::Object::DestroyImmediate(inside->GetComponent<engine::RectMask2D>().Get());
  // Going inactive and back before the mask is disabled, all within one update, checks that the
  // final state counts and not one of the steps on the way.
  mask->SetActive(false);
  mask->SetActive(true);
  mask->GetComponent<engine::RectMask2D>()->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*leaf).HasRectClipping());
  EXPECT_FALSE(RendererOf(*outside).HasRectClipping());
  EXPECT_FALSE(RendererOf(*outside).Cull());

  // Frames in which nothing is placed anew keep the clips; a graphic made
  // maskable again, and a mask whose graphic is hidden, reach the next one.
  mask->GetComponent<engine::RectMask2D>()->SetEnabled(true);
  Canvas::ForceUpdateCanvases();
  // Nothing changes between these two updates, so the second has to keep the clip found by the
  // first.
  Canvas::ForceUpdateCanvases();
  ExpectClip(*outside, Rect::MinMaxRect(0, 0, 50, 60));
  outside->GetComponent<MaskableGraphic>()->SetMaskable(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*outside).HasRectClipping());
  outside->GetComponent<MaskableGraphic>()->SetMaskable(true);
  Canvas::ForceUpdateCanvases();
  ExpectClip(*outside, Rect::MinMaxRect(0, 0, 50, 60));
  Ref<SceneObject> shape = Image("Shape", root.Get(), {}, {10, 10});
  shape->AddComponent<engine::Mask>();
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*shape).Cull());
  shape->GetComponent<engine::Mask>()->SetShowMaskGraphic(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(RendererOf(*shape).Cull());
}

// A canvas its camera does not draw (a window hidden on a layer outside the
// culling mask) is not clipped while hidden; shown again, its clips follow
// what moved meanwhile.
TEST_F(Masks, AHiddenCanvasIsClippedAgainWhenShown) {
  Ref<SceneObject> eye = SceneObject::Create("Eye");
  Ref<Camera> camera = eye->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(300);
  // The camera draws all layers but the hidden one, so moving the canvas to that layer takes it
  // out of view without disabling it.
  camera->SetCullingMask(~engine::LayerMask::MaskOf(engine::LayerMask::g_hiddenLayer));
  Ref<Canvas> canvas = root->GetComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  Ref<SceneObject> mask = Box("Mask", root.Get(), {100, 100}, {400, 300});
  mask->AddComponent<engine::RectMask2D>();
  Ref<SceneObject> inside = Image("Inside", mask.Get(), {}, {10, 10});
  Canvas::ForceUpdateCanvases();
  ASSERT_TRUE(RendererOf(*inside).HasRectClipping());
  // A copy and not a reference, because the renderer's corners are expected to change before the
  // comparison at the end.
  const std::array<Vector3, 4> shown = RendererOf(*inside).ClipCorners();

  root->SetLayer(engine::LayerMask::g_hiddenLayer);
  // A width of zero would cull the graphic at the next clipping, so its cull flag tells whether
  // clipping ran.
  mask->GetComponent<RectTransform>()->SetSizeDelta({0, 300});
  Canvas::ForceUpdateCanvases();
  EXPECT_FALSE(RendererOf(*inside).Cull()) << "not clipped while hidden";
  root->SetLayer(engine::LayerMask::g_uiLayer);
  Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(RendererOf(*inside).Cull()) << "clipped by the emptied mask once shown";
  // The mask's right edge moved in with its width, from 400 to 0, so the top-right corner must no
  // longer match the copy.
  EXPECT_NE(RendererOf(*inside).ClipCorners()[2].x, shown[2].x);
}

TEST_F(Canvases, UpdateRunsLayoutBeforeRebuildsAndDropsDestroyedGraphics) {
  // The canvas update comes after LateUpdate, so changes made in that stage or earlier can reach
  // the same frame's rebuilds.
  EXPECT_EQ(m_engine.Frame().StageNames(),
            (std::vector<std::string>{"DeviceReplies", "Input", "Start", "FixedUpdate", "WebRequests", "Update",
                                      "Routines", "LateUpdate", "CanvasUpdate", "EndOfFrame", "Destroy"}));
  Ref<SceneObject> root = RootCanvas();
  Ref<SceneObject> first = Box("First", root.Get(), {}, {});
  auto& stretched = dynamic_cast<RectTransform&>(first->GetTransform());
  // The anchors now span the parent and the size delta is zero, so the rect equals the canvas:
  // 800x600 here and 400x200 after the resize.
  stretched.SetAnchorMax(Vector2::One());  // fills the canvas
  Ref<NotingGraphic> a = first->AddComponent<NotingGraphic>();
  Ref<NotingGraphic> b = Box("Second", root.Get(), {}, {10, 10})->AddComponent<NotingGraphic>();
  // Drops notes from earlier tests and from anything noted during set-up, leaving just this
  // frame's.
  NotingGraphic::Notes().clear();
  m_engine.RunFrame();
  EXPECT_EQ(NotingGraphic::Notes(), (std::vector<std::string>{"First:800x600", "Second:10x10"}));

  // A new screen size reaches the rebuild in the same frame.
  engine::Device::SetScreenSize(400, 200);
  NotingGraphic::Notes().clear();
  m_engine.RunFrame();
  // Second keeps its fixed 10x10 through the resize and is not rebuilt; only the stretched graphic
  // is.
  EXPECT_EQ(NotingGraphic::Notes(), (std::vector<std::string>{"First:400x200"}));
  const engine::CanvasRenderer& drawn = a->CanvasRendererRef();
  ASSERT_TRUE(drawn.HasMesh());
  // Vertices 0 and 2 lie on opposite sides of the quad, so their distance in x is the drawn width
  // and shows that the mesh was built from the new size.
  EXPECT_NEAR(drawn.Vertices()[2].position.x - drawn.Vertices()[0].position.x, 400.0f, 1e-3);

  // A graphic destroyed while queued is dropped; an error in one rebuild is
  // logged and the next one still runs; a graphic queued during the
  // rebuilds waits for the next update.
  engine::LogCapture log;
  // Queues First ahead of Second, so Second is still waiting when First's hook destroys it.
  a->SetVerticesDirty();
  b->SetVerticesDirty();
  Ref<NotingGraphic> c = Box("Third", root.Get(), {}, {10, 10})->AddComponent<NotingGraphic>();
  // The hook does three things inside First's rebuild: destroys a graphic still in the queue,
  // queues First again, and throws. It captures the test's locals by reference, so it must not run
  // after they are gone.
  a->onRebuild = [&] {
    engine::Object::DestroyImmediate(b.Get());
    a->SetVerticesDirty();
    throw std::runtime_error("rebuild broke");
  };
  NotingGraphic::Notes().clear();
  Canvas::ForceUpdateCanvases();
  // Second was destroyed before its turn. First appears once, so queueing itself did not extend
  // the running update.
  EXPECT_EQ(NotingGraphic::Notes(), (std::vector<std::string>{"First:400x200", "Third:10x10"}));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "rebuild broke"));
  // First is still queued; without this the next update would run the hook and throw again.
  a->onRebuild = nullptr;
  NotingGraphic::Notes().clear();
  Canvas::ForceUpdateCanvases();
  // First's own request from inside the earlier rebuild is served now, while Third is done and
  // does not repeat.
  EXPECT_EQ(NotingGraphic::Notes(), (std::vector<std::string>{"First:400x200"}));
}

TEST_F(Canvases, RaycasterCameraAndTemplateFields) {
  Ref<SceneObject> root = RootCanvas();
  Ref<engine::GraphicRaycaster> raycaster = root->AddComponent<engine::GraphicRaycaster>();
  Ref<Canvas> canvas = root->GetComponent<Canvas>();
  Ref<Camera> camera = SceneObject::Create("Eye")->AddComponent<Camera>();
  canvas->SetWorldCamera(camera);
  // An overlay canvas has no event camera even though a world camera is set on it.
  EXPECT_FALSE(raycaster->EventCamera()) << "overlay";
  // Sets the mode through the named field with text, so the text must be turned into the enum
  // value and take effect in the raycaster.
  canvas->SetField("m_renderMode", engine::Value(std::string("ScreenSpaceCamera")));
  EXPECT_EQ(raycaster->EventCamera(), camera);
  canvas->SetField("m_renderMode", engine::Value(std::string("WorldSpace")));
  // With the canvas's own camera cleared, the tag set next is the one remaining way to find the
  // same camera.
  canvas->SetWorldCamera({});
  camera->Owner()->SetTag("MainCamera");
  EXPECT_EQ(raycaster->EventCamera(), camera) << "world space falls back to the main camera";
  // A name that is not a render mode must throw instead of falling back to some default.
  EXPECT_THROW(canvas->SetField("m_renderMode", engine::Value(std::string("Sideways"))), engine::FieldError);
}

}  // namespace
