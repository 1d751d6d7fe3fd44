/*
 * Builds small canvas scenes and checks which graphics a raycast at a screen point hits, and in
 * what order. The main test is a table: each case brings a callback that lays out the scene, a
 * point, and the names expected from front to back. The loop clears the scene before each case,
 * because the cases share one engine. The last test calls a single raycaster directly to look at
 * the fields of the records it returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/mask.h"
#include "engine/canvas/rect_mask_2d.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/support/event_fixture.h"

using engine::Canvas;
using engine::Graphic;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

namespace {

// Refuses raycasts left of x = 50.
class LeftHole : public engine::Behaviour, public engine::ICanvasRaycastFilter {
  OMBRIX_COMPONENT(LeftHole, engine::Behaviour)
  LeftHole() = default;
  bool IsRaycastLocationValid(Vector2 point, const engine::Camera*) override { return point.x >= 50; }
};

// The helpers are public because the table's callbacks reach them through a Raycasts reference;
// protected members could not be used that way from the subclass that TEST_F creates.
class Raycasts : public event_test::EventTest {
 public:
  std::vector<std::string> Hits(Vector2 at) {
    // The boxes were built without running a frame, so the canvases have to be brought up to date
    // before the raycast.
    Canvas::ForceUpdateCanvases();
    Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>(m_system.Get());
    data->position = at;
    std::vector<engine::RaycastResult> hits;
    m_system->RaycastAll(*data, hits);
    std::vector<std::string> names;
    for (const engine::RaycastResult& r : hits) names.push_back(r.gameObject->Name());
    return names;
  }

  // A second root canvas with its own raycaster.
  Ref<SceneObject> OtherCanvas(const std::string& name, int sortingOrder) {
    Ref<SceneObject> obj = Make(name);
    obj->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    obj->AddComponent<engine::GraphicRaycaster>();
    return obj;
  }

  // A camera looking along +z at a screen-space-camera canvas.
  Ref<SceneObject> CameraCanvas(const std::string& name, float cameraDepth) {
    Ref<SceneObject> camObj = Make(name + "Camera");
    Ref<engine::Camera> camera = camObj->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(300);
    camera->SetDepth(cameraDepth);
    Ref<SceneObject> obj = Make(name);
    Ref<Canvas> canvas = obj->AddComponent<Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    obj->AddComponent<engine::GraphicRaycaster>();
    return obj;
  }
};

TEST_F(Raycasts, OrderAndFilters) {
  struct Case {
    const char* what;
    std::function<void(Raycasts&)> build;
    Vector2 at;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"later siblings and children lie in front",
       [](Raycasts& t) {
         // All three cover 10,10. They are drawn A, AChild, B, and the hits come in reverse, the
         // one drawn last first.
         Ref<SceneObject> a = t.Box("A", {0, 0}, {100, 100});
         t.Box("AChild", a.Get(), {0, 0}, {100, 100});
         t.Box("B", {0, 0}, {100, 100});
       },
       {10, 10},
       {"B", "AChild", "A"}},
      {"outside every rect: nothing",
       [](Raycasts& t) {
         t.Box("A", {0, 0}, {100, 100});
       },
       {150, 10},
       {}},
      {"rects are half-open, padding insets them",
       [](Raycasts& t) {
         t.Box("A", {0, 0}, {100, 100});
         // The third padding value moves the right edge in by 20, so the box takes hits only up to
         // x = 80; 85 misses it and reaches A.
         t.Box("Padded", {0, 0}, {100, 100})->GetComponent<Graphic>()->SetRaycastPadding({0, 0, 20, 0});
       },
       {85, 10},
       {"A"}},
      {"not a raycast target, disabled, inactive",
       [](Raycasts& t) {
         // All four boxes share one rect, so any of the first three that still took hits would
         // show up beside Plain.
         t.Box("NoTarget", {0, 0}, {100, 100})->GetComponent<Graphic>()->SetRaycastTarget(false);
         t.Box("Disabled", {0, 0}, {100, 100})->GetComponent<Graphic>()->SetEnabled(false);
         t.Box("Inactive", {0, 0}, {100, 100})->SetActive(false);
         t.Box("Plain", {0, 0}, {100, 100});
       },
       {10, 10},
       {"Plain"}},
      {"a raycast filter on the graphic or a parent refuses",
       [](Raycasts& t) {
         Ref<SceneObject> holed = t.Box("Holed", {0, 0}, {100, 100});
         // The filter sits on Holed alone but also shuts out HoledChild: x = 10 is below the 50 it
         // accepts from, so both are refused.
         holed->AddComponent<LeftHole>();
         t.Box("HoledChild", holed.Get(), {0, 0}, {100, 100});
         t.Box("Back", {0, 0}, {100, 100});
       },
       {10, 10},
       {"Back"}},
      {"a reversed graphic is passed over; with the setting off it counts",
       [](Raycasts& t) {
         // Turned by 180 degrees about its left edge at x = 100, the box covers 0 to 100 instead
         // of 100 to 200. That is why the point is at x = 50.
         t.Box("Flipped", {100, 0}, {100, 100})->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
         Ref<SceneObject> other = t.OtherCanvas("Other", 0);
         other->GetComponent<engine::GraphicRaycaster>()->SetIgnoreReversedGraphics(false);
         t.Box("OtherFlipped", other.Get(), {100, 0}, {100, 100})
             ->GetTransform()
             .SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
       },
       {50, 10},
       {"OtherFlipped"}},
      {"canvases: higher sorting order first, override sorting counts, a disabled canvas hides",
       [](Raycasts& t) {
         t.Box("Low", {0, 0}, {100, 100});
         Ref<SceneObject> high = t.OtherCanvas("High", 5);
         t.Box("HighBox", high.Get(), {0, 0}, {100, 100});
         Ref<SceneObject> nested = t.Box("Nested", {0, 0}, {100, 100});
         Ref<Canvas> nestedCanvas = nested->AddComponent<Canvas>();
         // Without the override the nested canvas would sort with its root and end up below
         // HighBox. With it, its own order of 9 beats the 5 of High.
         nestedCanvas->SetOverrideSorting(true);
         nestedCanvas->SetSortingOrder(9);
         nested->AddComponent<engine::GraphicRaycaster>();
         Ref<SceneObject> hidden = t.OtherCanvas("Hidden", 20);
         t.Box("HiddenBox", hidden.Get(), {0, 0}, {100, 100});
         hidden->GetComponent<Canvas>()->SetEnabled(false);
       },
       {10, 10},
       {"Nested", "HighBox", "Low"}},
      {"overlay above cameras; the deeper camera first",
       [](Raycasts& t) {
         // Near has camera depth 2 and comes before Far with 1, though Far is built later.
         // OverlayBox sits on the root canvas, which has no camera here, and comes before both.
         Ref<SceneObject> near = t.CameraCanvas("Near", 2);
         t.Box("NearBox", near.Get(), {0, 0}, {800, 600});
         Ref<SceneObject> far = t.CameraCanvas("Far", 1);
         t.Box("FarBox", far.Get(), {0, 0}, {800, 600});
         t.Box("OverlayBox", {0, 0}, {800, 600});
       },
       {400, 300},
       {"OverlayBox", "NearBox", "FarBox"}},
      {"what the camera does not draw takes no hits: a canvas or a nested one on a culled layer",
       [](Raycasts& t) {
         Ref<SceneObject> shown = t.CameraCanvas("Shown", 1);
         t.Box("ShownBox", shown.Get(), {0, 0}, {800, 600});
         Ref<SceneObject> hidden = t.CameraCanvas("Hidden", 2);
         t.Box("HiddenBox", hidden.Get(), {0, 0}, {800, 600});
         Ref<SceneObject> nested = t.Box("Nested", shown.Get(), {0, 0}, {800, 600}, false);
         nested->AddComponent<Canvas>()->SetOverrideSorting(true);
         nested->AddComponent<engine::GraphicRaycaster>();
         t.Box("NestedBox", nested.Get(), {0, 0}, {800, 600});
         // The layer goes on the two canvas objects, and both cameras then leave it out of their
         // masks. Hidden has the higher camera depth, so its box would come first if the culling
         // were not respected.
         for (const Ref<SceneObject>& obj : {hidden, nested}) obj->SetLayer(engine::LayerMask::g_hiddenLayer);
         for (const Ref<SceneObject>& obj : {shown, hidden})
           obj->GetComponent<Canvas>()->WorldCamera()->SetCullingMask(
               ~engine::LayerMask::MaskOf(engine::LayerMask::g_hiddenLayer));
       },
       {400, 300},
       {"ShownBox"}},
      {"the part of a graphic that a mask clips away is not hit",
       [](Raycasts& t) {
         // Wide and WideToo reach x = 300, so the point at 150 lies inside their own rects. Each
         // parent ends at 100 and clips its child there, so neither child is hit.
         Ref<SceneObject> clip = t.Box("Clip", t.m_root.Get(), {0, 0}, {100, 100}, false);
         clip->AddComponent<engine::RectMask2D>();
         t.Box("Wide", clip.Get(), {0, 0}, {300, 100});
         Ref<SceneObject> masked = t.Box("Masked", {0, 0}, {100, 100});
         masked->AddComponent<engine::Mask>();
         t.Box("WideToo", masked.Get(), {0, 0}, {300, 100});
       },
       {150, 10},
       {}},
      {"a mask whose graphic is not shown still takes hits, as do its children inside it",
       [](Raycasts& t) {
         Ref<SceneObject> viewport = t.Box("Viewport", {0, 0}, {100, 100});
         viewport->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
         t.Box("Item", viewport.Get(), {0, 0}, {300, 100});
       },
       {50, 10},
       {"Item", "Viewport"}},
      {"a nested canvas's graphics are hit once, by the innermost raycaster",
       [](Raycasts& t) {
         // Inner has a canvas but no raycaster, so Deep falls to the raycaster on Outer. The root
         // canvas is raycast as well, and a hit from both would list Deep twice.
         Ref<SceneObject> outer = t.Box("Outer", t.m_root.Get(), {0, 0}, {100, 100}, false);
         outer->AddComponent<Canvas>();
         outer->AddComponent<engine::GraphicRaycaster>();
         Ref<SceneObject> inner = t.Box("Inner", outer.Get(), {0, 0}, {100, 100}, false);
         inner->AddComponent<Canvas>();
         t.Box("Deep", inner.Get(), {0, 0}, {100, 100});
       },
       {10, 10},
       {"Deep"}},
      {"a graphic below a nested canvas with a raycaster of its own is hit once",
       [](Raycasts& t) {
         Ref<SceneObject> nested = t.Box("Nested", t.m_root.Get(), {0, 0}, {100, 100}, false);
         nested->AddComponent<Canvas>();
         nested->AddComponent<engine::GraphicRaycaster>();
         t.Box("Inner", nested.Get(), {0, 0}, {100, 100});
       },
       {10, 10},
       {"Inner"}},
  };
  for (const Case& c : cases) {
    // Walks a copy, as destroying objects changes the scene's own list. The null check covers
    // entries that went away earlier in the walk. The root canvas and the event system stay, since
    // the next case needs them.
    for (const Ref<SceneObject>& obj : std::vector<Ref<SceneObject>>(m_engine.GetScene().Roots()))
      if (obj && obj != m_root && obj != m_systemObject) engine::Object::DestroyImmediate(obj.Get());
    for (const Ref<SceneObject>& child : std::vector<Ref<SceneObject>>(m_root->Children()))
      engine::Object::DestroyImmediate(child.Get());
    c.build(*this);
    EXPECT_EQ(Hits(c.at), c.want) << c.what;
  }
}

TEST_F(Raycasts, HitRecordsCarryDepthDistanceAndTheScreenPoint) {
  Ref<SceneObject> canvas = CameraCanvas("World", 0);
  Box("A", canvas.Get(), {0, 0}, {800, 600});
  Box("B", canvas.Get(), {0, 0}, {800, 600});
  Canvas::ForceUpdateCanvases();
  Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>(m_system.Get());
  data->position = {120, 80};
  std::vector<engine::RaycastResult> hits;
  canvas->GetComponent<engine::GraphicRaycaster>()->Raycast(*data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->Name(), "B");
  // Depth counts up in drawing order, so B, drawn after A, has 1 and comes first; index is the
  // place in the result list.
  EXPECT_EQ(hits[0].depth, 1);
  EXPECT_EQ(hits[1].depth, 0);
  EXPECT_EQ(hits[0].index, 0.0f);
  EXPECT_EQ(hits[1].index, 1.0f);
  // The canvas plane is 100 from the camera and the near plane 0.3, which leaves 99.7.
  EXPECT_NEAR(hits[0].distance, 100.0f - 0.3f, 1e-3) << "the canvas plane distance from the near plane";
  EXPECT_EQ(hits[0].screenPosition, Vector2(120, 80));
  EXPECT_TRUE(hits[0].IsValid());
  // Validity is not fixed when the hit is made: destroying the object turns the same record
  // invalid.
  engine::Object::DestroyImmediate(hits[0].gameObject.Get());
  EXPECT_FALSE(hits[0].IsValid());
  // Outside the camera's pixel rect nothing is hit.
  hits.clear();
  data->position = {900, 80};
  canvas->GetComponent<engine::GraphicRaycaster>()->Raycast(*data, hits);
  EXPECT_TRUE(hits.empty());
}

}  // namespace

OMBRIX_DEFINE_TYPE(LeftHole, "Test.LeftHole") {}
