/*
 * Builds the default UI scene at several screen sizes and checks its object tree, its component
 * settings and the screen area its layers cover. Build sets the device's screen size and creates
 * the scene, then ExpectFillsScreen projects rect corners through the UI camera and compares them
 * with the screen's corners. FindUIScene is tested on a built scene and on one put together piece
 * by piece. A last test outside the fixture pins the order of the engine's frame stages.
 */
#include "engine/display/default_ui_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/math/layer_mask.h"
#include "engine/platform/device.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/support/probe.h"

using engine::Camera;
using engine::Canvas;
using engine::DefaultUIScene;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Build changes the device's screen size, which is not part of the scene, so the destructor resets
// the device after each test.
class DefaultScene : public probe::EngineTest {
 protected:
  ~DefaultScene() override { engine::Device::Reset(); }

  // The device and the builder get the same size, because the corner checks compare the camera's
  // projection with that size in pixels.
  static DefaultUIScene Build(int width, int height) {
    engine::Device::SetScreenSize(width, height);
    return engine::BuildDefaultUIScene(width, height);
  }
  // The rect's world corners through the camera, as screen points.
  static std::array<Vector3, 4> OnScreen(const Camera& camera, const RectTransform& rect) {
    std::array<Vector3, 4> corners;
    rect.GetWorldCorners(corners);
    for (Vector3& c : corners) c = camera.WorldToScreenPoint(c);
    return corners;
  }
  // Corners are compared in the order bottom left, top left, top right, bottom right, within 0.05
  // pixel. The depth check matters too: a rect in front of the near plane could have the right x
  // and y and still not be drawn.
  static void ExpectFillsScreen(const Camera& camera, const RectTransform& rect, float w, float h) {
    const std::array<Vector3, 4> got = OnScreen(camera, rect);
    const std::array<Vector3, 4> want{Vector3{0, 0, 0}, Vector3{0, h, 0}, Vector3{w, h, 0}, Vector3{w, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 0.05) << rect.Owner()->Name() << " corner " << i;
      EXPECT_NEAR(got[i].y, want[i].y, 0.05) << rect.Owner()->Name() << " corner " << i;
      EXPECT_GT(got[i].z, camera.NearClipPlane()) << rect.Owner()->Name() << " corner " << i;
    }
  }
};

TEST_F(DefaultScene, StructureAsTheWindowManagerFindsIt) {
  const DefaultUIScene scene = Build(1080, 1920);
  ASSERT_TRUE(scene.uiRoot);
  SceneObject& root = *scene.uiRoot;
  EXPECT_EQ(root.Name(), "UIRoot");
  EXPECT_FALSE(root.Parent());
  EXPECT_EQ(root.Layer(), engine::LayerMask::g_uiLayer);
  std::vector<std::string> children;
  for (const Ref<SceneObject>& c : root.Children()) {
    children.push_back(c->Name());
    EXPECT_EQ(c->Layer(), engine::LayerMask::g_uiLayer) << c->Name();
  }
  EXPECT_EQ(children, (std::vector<std::string>{"UICamera", "Background", "Default", "Popup", "Top"}));

  Ref<Canvas> canvas = root.GetComponent<Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->RenderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->WorldCamera(), scene.uiCamera);
  Ref<engine::CanvasScaler> scaler = root.GetComponent<engine::CanvasScaler>();
  ASSERT_TRUE(scaler);
  EXPECT_EQ(scaler->UiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->ReferenceResolution(), (engine::Vector2{1080, 1920}));
  // A match of 0 scales by width alone, so a 720 pixel wide screen gives a scale of 720 / 1080,
  // whatever its height.
  EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.0f);
  EXPECT_TRUE(root.GetComponent<engine::GraphicRaycaster>());

  const Camera& camera = *scene.uiCamera;
  EXPECT_EQ(camera.Owner()->Name(), "UICamera");
  EXPECT_TRUE(camera.Orthographic());
  // Bit 5 alone: the camera draws a single layer, so moving an object to another layer is enough
  // to hide it from this camera.
  EXPECT_EQ(camera.CullingMask(), 1 << 5);
  EXPECT_EQ(camera.ClearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(camera.BackgroundColor(), engine::Color(0, 0, 0, 1));
  EXPECT_EQ(camera.Depth(), 0.0f);

  // Anchors from zero to one with zero offsets stretch each layer over its whole parent, so it
  // follows the root's size without further code.
  for (const Ref<RectTransform>& layer : {scene.background, scene.defaultLayer, scene.popup, scene.top}) {
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->AnchorMin(), engine::Vector2::Zero());
    EXPECT_EQ(layer->AnchorMax(), engine::Vector2::One());
    EXPECT_EQ(layer->OffsetMin(), engine::Vector2::Zero());
    EXPECT_EQ(layer->OffsetMax(), engine::Vector2::Zero());
  }
  EXPECT_EQ(scene.popup->Owner()->Name(), "Popup");

  // The finder has to return the very objects that were built, not equal ones.
  std::optional<DefaultUIScene> found = engine::FindUIScene();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->uiRoot, scene.uiRoot);
  EXPECT_EQ(found->uiCamera, scene.uiCamera);
  EXPECT_EQ(found->top, scene.top);
  EXPECT_EQ(found->defaultLayer, scene.defaultLayer);
  EXPECT_THROW(engine::BuildDefaultUIScene(0, 100), std::invalid_argument);
}

TEST_F(DefaultScene, LayerRootsFillTheScreenOnEveryFrame) {
  // With the width matched, the canvas height varies: 720x1600 gives 1600 * 1080 / 720 = 2400
  // units, and 1920x1080 gives 607.5.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {720, 1600}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const DefaultUIScene scene = Build(w, h);
    // The first pass checks the scene before any frame has run, the later ones after one and two
    // frames, so neither the builder nor a canvas update may leave the layers off the screen's
    // edges.
    for (int frame = 0; frame < 3; ++frame) {
      // The cast to a reference throws if the root's transform is not a RectTransform, which fails
      // the test at once.
      ExpectFillsScreen(*scene.uiCamera, dynamic_cast<RectTransform&>(scene.uiRoot->GetTransform()), w, h);
      for (const Ref<RectTransform>& layer : {scene.background, scene.defaultLayer, scene.popup, scene.top})
        ExpectFillsScreen(*scene.uiCamera, *layer, w, h);
      m_engine.RunFrame();
    }
    // Canvas units: the width matches the 1080 reference.
    EXPECT_NEAR(scene.top->Size().x, 1080.0f, 1e-2);
    // Removed at once so that the next size does not start with a second UIRoot in the scene.
    engine::Object::DestroyImmediate(scene.uiRoot.Get());
  }
}

TEST_F(DefaultScene, FinderNeedsTheWholeStructure) {
  // The structure grows one piece at a time, so each failed search is down to the one piece named
  // in its message.
  Ref<SceneObject> root = SceneObject::Create("UIRoot");
  root->AddComponent<Canvas>();
  for (const char* name : {"Background", "Default", "Popup"})
    SceneObject::Create(name, root.Get())->AddComponent<RectTransform>();
  EXPECT_FALSE(engine::FindUIScene()) << "no Top";
  Ref<SceneObject> top = SceneObject::Create("Top", root.Get());
  EXPECT_FALSE(engine::FindUIScene()) << "Top without a rect transform";
  top->AddComponent<RectTransform>();
  // The camera is called Eye and sits two levels down, so it can be found neither by the name
  // UICamera nor among the root's direct children.
  Ref<Camera> camera = SceneObject::Create("Eye", top.Get())->AddComponent<Camera>();
  std::optional<DefaultUIScene> found = engine::FindUIScene();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->uiCamera, camera) << "the first camera below the root";
}

}  // namespace

// Every module's stages, in the order a frame runs them, once the whole
// engine is linked.
TEST(EngineStages, TheWholeEngineRunsEveryStageInOrder) {
  engine::Engine engine(engine::EngineConfig{60.0});
  EXPECT_EQ(
      engine.Frame().StageNames(),
      (std::vector<std::string>{"DeviceReplies", "Input", "Start", "FixedUpdate", "WebRequests", "Update", "Routines",
                                "LateUpdate", "CanvasUpdate", "ScreenReady", "EndOfFrame", "Destroy"}));
}
