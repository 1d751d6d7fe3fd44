/*
 * Checks how Camera converts between world, viewport and screen points, and how
 * RectTransformUtility uses those conversions to find the point of a rectangle under a screen
 * point. The fixtures fix the screen at 800 x 600 and use round camera settings, so that expected
 * pixels can be worked out by hand. Most conversions are also run backwards and must return the
 * starting point. Further tests cover the list of active cameras, layer masks, and snapping to
 * whole pixels on pixel-perfect canvases. Screen coordinates start at the lower left, and the z of
 * a converted point is its depth in front of the camera.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/layer_mask.h"
#include "engine/math/plane.h"
#include "engine/platform/device.h"
#include "engine/render/screen.h"
#include "engine/support/probe.h"

using engine::Camera;
using engine::Canvas;
using engine::LayerMask;
using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
  // The tolerance bounds the distance between the points, not each component. A NaN anywhere makes
  // the comparison false, so it counts as a failure.
  if ((a - b).Magnitude() < tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}
::testing::AssertionResult Near(const Vector2& a, const Vector2& b) { return Near(Vector3(a), Vector3(b)); }

// An 800 x 600 screen: aspect 4:3.
class Cameras : public probe::EngineTest {
 protected:
  Cameras() { engine::Device::SetScreenSize(800, 600); }
  // The screen size is global to the process, so it is put back for the tests that follow.
  ~Cameras() override { engine::Device::Reset(); }

  static Ref<Camera> MakeCamera(const std::string& name, Vector3 position = {}, Quaternion rotation = {}) {
    Ref<SceneObject> obj = Make(name);
    obj->GetTransform().SetPosition(position);
    obj->GetTransform().SetRotation(rotation);
    return obj->AddComponent<Camera>();
  }
  // From z = -10 looking along +z, the plane z = 0 lies at depth 10, which is the z expected in
  // most orthographic cases.
  static Ref<Camera> Ortho(Vector3 position = {0, 0, -10}, Quaternion rotation = {}) {
    Ref<Camera> cam = MakeCamera("Ortho", position, rotation);
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);  // 6 units high, 8 wide: 100 pixels a unit
    return cam;
  }
  static Ref<Camera> Perspective(Vector3 position = {}, Quaternion rotation = {}) {
    Ref<Camera> cam = MakeCamera("Perspective", position, rotation);
    cam->SetFieldOfView(90);  // half the view height at distance z is z
    return cam;
  }
};

TEST_F(Cameras, ScreenIsTheDeviceScreen) {
  EXPECT_EQ(engine::Screen::Width(), 800);
  EXPECT_EQ(engine::Screen::Height(), 600);
  EXPECT_GT(engine::Screen::Dpi(), 0.0f);
}

TEST_F(Cameras, ProjectsWorldPointsToTheScreen) {
  struct Case {
    const char* what;
    bool ortho;
    Vector3 world, screen;
  };
  // Orthographic pixels are the centre plus 100 per unit: (2, -1.5) gives 400 + 200 and 300 - 150.
  // In perspective at depth 20 half the height is 20 units, or 300 pixels, so 5 units are 75
  // pixels and (5, 5, 20) gives (475, 375). Depth is signed: a point behind the camera has a
  // negative z.
  const Case cases[] = {
      {"ortho centre", true, {0, 0, 0}, {400, 300, 10}},
      {"ortho upper-right", true, {4, 3, 0}, {800, 600, 10}},
      {"ortho lower-left, deeper", true, {-4, -3, 5}, {0, 0, 15}},
      {"ortho inside", true, {2, -1.5f, 0}, {600, 150, 10}},
      {"ortho behind", true, {1, 1, -20}, {500, 400, -10}},
      {"perspective top edge", false, {0, 10, 10}, {400, 600, 10}},
      {"perspective right edge", false, {40.0f / 3.0f, 0, 10}, {800, 300, 10}},
      {"perspective inside", false, {5, 5, 20}, {475, 375, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<Camera> cam = c.ortho ? Ortho() : Perspective();
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen));
    // The way back needs the depth in z; x and y alone fix only a ray.
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint(c.screen), c.world));
    // Viewport points run from 0 to 1 across the view, while the depth stays in world units.
    const Vector3 viewport(c.screen.x / 800, c.screen.y / 600, c.screen.z);
    EXPECT_TRUE(Near(cam->WorldToViewportPoint(c.world), viewport));
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint(viewport), c.world));
  }
}

TEST_F(Cameras, RoundTripsFromAnyPlacementAndViewport) {
  // Looking along -x from (10, 2, 0), tilted down; and a viewport that
  // covers the lower-right quarter.
  const Quaternion turned = Quaternion::Euler(20, -90, 5);
  const Vector3 points[] = {{0, 0, 0}, {-3, 4, 1}, {2, -1, -6}, {-40, 10, 3}};
  for (bool ortho : {true, false}) {
    // The second viewport halves both sides, so the aspect stays 4:3 while the origin and scale in
    // pixels change.
    for (Rect viewport : {Rect(0, 0, 1, 1), Rect(0.5f, 0, 0.5f, 0.5f)}) {
      SCOPED_TRACE(std::string(ortho ? "ortho " : "perspective ") + viewport.ToString());
      Ref<Camera> cam = ortho ? Ortho({10, 2, 0}, turned) : Perspective({10, 2, 0}, turned);
      cam->SetRect(viewport);
      for (const Vector3& p : points) {
        const Vector3 screen = cam->WorldToScreenPoint(p);
        EXPECT_GT(screen.z, 0.0f);  // all in front
        EXPECT_TRUE(Near(cam->ScreenToWorldPoint(screen), p));
        // The screen point's ray passes through the point.
        const engine::Ray ray = cam->ScreenPointToRay(screen.ToVector2());
        // The point of the ray nearest to p, given a direction of length one. It equals p only if
        // the ray really passes through it.
        const Vector3 along = ray.origin + ray.direction * Vector3::Dot(p - ray.origin, ray.direction);
        EXPECT_TRUE(Near(along, p));
        // The ray starts on the near plane.
        EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->NearClipPlane(), 1e-3f);
      }
    }
  }
}

TEST_F(Cameras, ViewportRectangleInPixels) {
  Ref<Camera> cam = Ortho();
  cam->SetRect({0.5f, 0, 0.5f, 0.5f});
  EXPECT_EQ(cam->PixelRect(), Rect(400, 0, 400, 300));
  EXPECT_EQ(cam->PixelWidth(), 400);
  EXPECT_EQ(cam->PixelHeight(), 300);
  EXPECT_FLOAT_EQ(cam->Aspect(), 4.0f / 3.0f);
  // The world point in the middle of the view lands in the middle of the camera's own rectangle,
  // 400 + 200 and 0 + 150, not of the screen.
  EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 0}), Vector3(600, 150, 10)));
  // Viewport (0, 0) is the lower-left corner of that rectangle, at x = 400.
  EXPECT_TRUE(Near(cam->ViewportToScreenPoint({0, 0, 1}), Vector3(400, 0, 1)));
  // Clipped to the screen.
  cam->SetRect({0.75f, 0.5f, 0.5f, 1});
  // Asked for x from 600 to 1000 and y from 300 to 900; cutting at 800 and 600 leaves 200 x 300.
  EXPECT_EQ(cam->PixelRect(), Rect(600, 300, 200, 300));
  cam->SetRect({2, 2, 1, 1});
  // Nothing of this viewport is on the screen. The aspect then falls back to 1, as there is no
  // height to divide by.
  EXPECT_EQ(cam->PixelWidth(), 0);
  EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
}

TEST_F(Cameras, MatricesAgreeWithTheConversions) {
  const Vector3 points[] = {{0.5f, -1, 3}, {-2, 2, 40}, {3, 0.25f, 900}};
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "ortho" : "perspective");
    Ref<Camera> cam =
        ortho ? Ortho({1, 2, -3}, Quaternion::Euler(0, 15, 10)) : Perspective({1, 2, -3}, Quaternion::Euler(0, 15, 10));
    // The order matters: a point goes into camera space first and is projected second.
    const engine::Matrix4x4 viewProjection = cam->ProjectionMatrix() * cam->WorldToCameraMatrix();
    for (const Vector3& p : points) {
      const Vector4 clip = viewProjection * Vector4(p, 1);
      // The divide by w is what shrinks distant points in perspective.
      const Vector3 ndc = clip.ToVector3() / clip.w;
      const Vector3 viewport = cam->WorldToViewportPoint(p);
      // Normalised coordinates run from -1 to 1 and viewport ones from 0 to 1, hence half plus a
      // half.
      EXPECT_TRUE(Near(Vector2(ndc.x, ndc.y) * 0.5f + Vector2(0.5f, 0.5f), viewport.ToVector2()));
    }
    // Depth: the near plane maps to -1, the far plane to 1.
    for (float d : {cam->NearClipPlane(), cam->FarClipPlane()}) {
      // Passing a clip distance as the depth gives a world point lying on that very plane.
      const Vector4 clip = viewProjection * Vector4(cam->ViewportToWorldPoint({0.5f, 0.5f, d}), 1);
      EXPECT_NEAR(clip.z / clip.w, d == cam->NearClipPlane() ? -1.0f : 1.0f, 1e-3f);
    }
  }
}

TEST_F(Cameras, AllCamerasInDepthOrderAndTheMainCamera) {
  Ref<Camera> a = MakeCamera("A");
  a->SetDepth(1);
  Ref<Camera> b = MakeCamera("B");
  b->SetDepth(-1);
  Ref<Camera> c = MakeCamera("C");
  c->SetDepth(1);
  Ref<Camera> off = MakeCamera("Off");
  off->SetEnabled(false);
  // Tagged but disabled: the tag alone must not make it the main camera, as the check for no main
  // camera shows.
  off->GameObject()->SetTag("MainCamera");
  Ref<Camera> hidden = MakeCamera("Hidden");
  hidden->GameObject()->SetActive(false);
  Ref<Camera> gone = MakeCamera("Gone");
  engine::Object::DestroyImmediate(gone.Get());

  // Lowest depth first; a and c share depth 1 and stay in the order they were made. The disabled,
  // inactive and destroyed cameras are left out.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Ref<Camera>>{b, a, c}));
  EXPECT_FALSE(Camera::Main());
  c->GameObject()->SetTag("MainCamera");
  a->GameObject()->SetTag("MainCamera");
  // Both carry the tag, and c got it first, yet a wins because it stands earlier in the list.
  EXPECT_EQ(Camera::Main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), c);

  // A template's camera never takes part.
  Ref<SceneObject> tpl = SceneObject::CreateTemplate("Template");
  tpl->AddComponent<Camera>();
  // Only b and c are left, since a was disabled above; counting the template's camera would make
  // three.
  EXPECT_EQ(Camera::AllCameras().size(), 2u);
}

TEST_F(Cameras, CullingMaskAndLayerNames) {
  Ref<Camera> cam = MakeCamera("UICamera");
  for (int layer : {0, 5, 31}) EXPECT_TRUE(cam->DrawsLayer(layer));  // -1: everything
  cam->SetCullingMask(LayerMask::GetMask({"UI"}));
  // The mask has one bit for each layer, and UI is layer 5.
  EXPECT_EQ(cam->CullingMask(), 1 << 5);
  EXPECT_TRUE(cam->DrawsLayer(LayerMask::g_uiLayer));
  EXPECT_FALSE(cam->DrawsLayer(LayerMask::g_hiddenLayer));
  EXPECT_FALSE(cam->DrawsLayer(0));
  // Layers outside 0 to 31 have no bit and are never drawn. They need a check of their own,
  // because C++ does not define a shift of an int by 32 or by -1.
  EXPECT_FALSE(cam->DrawsLayer(32));
  EXPECT_FALSE(cam->DrawsLayer(-1));
  cam->SetCullingMask(LayerMask::GetMask({"Default", "Hidden", "NoSuchLayer"}));
  // An unknown name adds no bit, leaving bit 0 for Default and bit 31 for Hidden. Bit 31 is the
  // sign bit, so the mask is compared as unsigned.
  EXPECT_EQ(static_cast<unsigned>(cam->CullingMask()), 0x80000001u);
  EXPECT_TRUE(cam->DrawsLayer(31));

  const std::pair<int, const char*> named[] = {
      {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {31, "Hidden"}};
  for (const auto& [layer, name] : named) {
    EXPECT_EQ(LayerMask::NameToLayer(name), layer);
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  // Layers without a name and numbers out of range both give an empty string.
  for (int unnamed : {3, 6, 30, 32, -1}) EXPECT_EQ(LayerMask::LayerToName(unnamed), "");
  // Names are case-sensitive: "ui" does not find "UI".
  for (const char* unknown : {"", "ui", "Nope"}) EXPECT_EQ(LayerMask::NameToLayer(unknown), -1);

  // Templates may name the clear flags.
  cam->SetField("m_clearFlags", engine::Value("SolidColor"));
  EXPECT_EQ(cam->ClearFlags(), engine::CameraClearFlags::SolidColor);
}

// --- screen points and rect transforms

class ScreenPoints : public Cameras {
 protected:
  // The position is that of the pivot, which these tests take to be the middle of the rectangle
  // unless they set it.
  static Ref<RectTransform> MakeRect(Vector3 position, Vector2 size, Quaternion rotation = {}) {
    Ref<RectTransform> rect = Make("Rect")->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetPosition(position);
    rect->SetRotation(rotation);
    return rect;
  }
};

TEST_F(ScreenPoints, OverlayWithoutCamera) {
  // World units are pixels; the rectangle's depth does not matter.
  Ref<RectTransform> rect = MakeRect({500, 400, 300}, {200, 100});
  // Doubles the 200 x 100 rectangle on screen while its local size stays the same.
  rect->SetLocalScale({2, 2, 1});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {520, 410}, nullptr, local));
  // Local points are free of the scale: (520 - 500) / 2 = 10 and (410 - 400) / 2 = 5.
  EXPECT_TRUE(Near(local, Vector2(10, 5)));
  Vector3 world;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {520, 410}, nullptr, world));
  // The depth comes from the rectangle's plane, as a screen point has none.
  EXPECT_TRUE(Near(world, Vector3(520, 410, 300)));
  EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(nullptr, {1, 2, 3}), Vector2(1, 2)));

  // Inclusive edges: the rectangle covers 300 .. 700 by 300 .. 500.
  struct Case {
    Vector2 screen;
    bool inside;
  };
  const Case cases[] = {{{500, 400}, true},      {{300, 300}, true},      {{700, 500}, true},
                        {{700.01f, 500}, false}, {{500, 299.99f}, false}, {{299, 400}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rect, c.screen, nullptr), c.inside) << c.screen;

  // Turned edge-on to the screen: no point of it is under the screen point.
  rect->SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {500, 400}, nullptr, local));
  // A failed call must overwrite the (10, 5) left from the successful one with zero.
  EXPECT_TRUE(Near(local, Vector2(0, 0)));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {500, 400}, nullptr));
}

TEST_F(ScreenPoints, ThroughACamera) {
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "ortho" : "perspective");
    // Both cameras stand at z = -10, so the same rectangle serves for both.
    Ref<Camera> cam = ortho ? Ortho() : Perspective({0, 0, -10});
    // 2 x 2 units, 15 units in front of the camera, turned 30 degrees.
    Ref<RectTransform> rect = MakeRect({1, 1, 5}, {2, 2}, Quaternion::Euler(0, 30, 0));
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // Because of the turn the corners lie at different depths. No depth is passed back in, so it
    // must be recovered by meeting the rectangle's plane.
    for (const Vector3& corner : corners) {
      const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam.Get(), corner);
      Vector3 world;
      ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, cam.Get(), world));
      EXPECT_TRUE(Near(world, corner));
    }
    Vector2 local;
    // Starts from a known local point, within the half size of 1, and sends it to the screen; the
    // calls below must find it again.
    const Vector2 centre = RectTransformUtility::WorldToScreenPoint(cam.Get(), rect->TransformPoint({0.5f, -0.25f, 0}));
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, centre, cam.Get(), local));
    EXPECT_TRUE(Near(local, Vector2(0.5f, -0.25f)));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, centre, cam.Get()));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {0, 0}, cam.Get()));

    // Cannot project: the plane is edge-on to an orthographic view, or
    // behind the camera.
    Vector3 world;
    rect->SetRotation(Quaternion::Euler(0, 90, 0));
    // An orthographic view has all its rays parallel, so none meets an edge-on plane. In
    // perspective the rays fan out and some still hit it, so that view is not tested here.
    if (ortho) {
      EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {400, 300}, cam.Get(), world));
    }
    // Turned to face the camera again, so that the failure below comes only from lying behind it,
    // at z = -20 against -10.
    rect->SetRotation({});
    rect->SetPosition({0, 0, -20});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {400, 300}, cam.Get(), world));
    EXPECT_TRUE(Near(world, Vector3(0, 0, 0)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {400, 300}, cam.Get()));
  }
}

TEST_F(ScreenPoints, PixelAdjustSnapsToScreenPixelsOnPixelPerfectCanvases) {
  Ref<Canvas> canvas = Make("Canvas")->AddComponent<Canvas>();
  Ref<RectTransform> element = MakeRect({100.3f, 200.7f, 0}, {10.5f, 10.5f});
  // With the pivot at the lower left, local (0, 0) is the element's position and the rectangle's
  // minimum corner, which keeps the sums below short.
  element->SetPivot({0, 0});
  const Vector2 point(0.2f, 0.4f);

  // Unchanged: no canvas, not pixel perfect, world space.
  EXPECT_TRUE(RectTransformUtility::PixelAdjustPoint(point, *element, nullptr).Equals(point));
  EXPECT_TRUE(RectTransformUtility::PixelAdjustPoint(point, *element, canvas.Get()).Equals(point));
  canvas->SetPixelPerfect(true);
  // Pixel perfect is on now, but world space has no fixed relation to screen pixels, so nothing is
  // moved.
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  EXPECT_TRUE(RectTransformUtility::PixelAdjustPoint(point, *element, canvas.Get()).Equals(point));
  EXPECT_EQ(RectTransformUtility::PixelAdjustRect(*element, canvas.Get()), element->GetRect());

  // Overlay: world units are pixels. (100.5, 201.1) snaps to (101, 201).
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  // The snapped pixel is taken back to local space: 101 - 100.3 = 0.7 and 201 - 200.7 = 0.3.
  EXPECT_TRUE(Near(RectTransformUtility::PixelAdjustPoint(point, *element, canvas.Get()), Vector2(0.7f, 0.3f)));
  const Rect adjusted = RectTransformUtility::PixelAdjustRect(*element, canvas.Get());
  // Each corner snaps by itself. (100.3, 200.7) goes to (100, 201), and (110.8, 211.2) to (111,
  // 211), so the size changes from 10.5 x 10.5 to 11 x 10.
  EXPECT_TRUE(Near(adjusted.Min(), Vector2(-0.3f, 0.3f)));
  EXPECT_TRUE(Near(adjusted.Max(), Vector2(10.7f, 10.3f)));
  // At scale 2 the point (0.1, 0.1) is at (100.5, 200.9) and snaps to (101, 201); the offsets 0.7
  // and 0.3 are halved on the way back.
  element->SetLocalScale({2, 2, 1});
  EXPECT_TRUE(
      Near(RectTransformUtility::PixelAdjustPoint({0.1f, 0.1f}, *element, canvas.Get()), Vector2(0.35f, 0.15f)));

  // Through the canvas's camera: 100 pixels a unit, the screen centre at the
  // origin, so the world point (0.013, 0.026) is pixel (401.3, 302.6).
  Ref<Camera> cam = Ortho();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(cam);
  // Scale and position are reset so that local and world points coincide for the camera case.
  element->SetLocalScale({1, 1, 1});
  element->SetPosition({0, 0, 0});
  // The pixel snaps to (401, 303), which is 1 and 3 pixels from the centre, or 0.01 and 0.03
  // units.
  EXPECT_TRUE(
      Near(RectTransformUtility::PixelAdjustPoint({0.013f, 0.026f}, *element, canvas.Get()), Vector2(0.01f, 0.03f)));
}

}  // namespace
