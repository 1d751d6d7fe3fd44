/*
 * Builds a UI scene in code and finds the same structure among the root objects of the current
 * one. The builder sets up the root with its canvas and scaler first, because the camera's size
 * and position are computed from them, then hangs the four layers under the root and adds the
 * event system as a root of its own. The finder matches by canvas and layer names, so both
 * functions depend on the one name table.
 */
#include "engine/display/default_ui_scene.h"

#include <stdexcept>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/math/layer_mask.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/pointer/touch_input_module.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The position matters as well as the name: builder and finder both map indices 0 to 3 to
// background, defaultLayer, popup and top.
constexpr const char* g_layerNames[] = {"Background", "Default", "Popup", "Top"};

Ref<RectTransform> StretchedLayer(const char* name, SceneObject& parent) {
  Ref<SceneObject> obj = SceneObject::Create(name, &parent);
  obj->SetLayer(LayerMask::g_uiLayer);
  Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
  rect->SetAnchorMin(Vector2::Zero());
  rect->SetAnchorMax(Vector2::One());
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition3D(Vector3::Zero());
  // With anchors at 0 and 1, the size delta is the difference from the parent's size, so zero
  // makes the layer exactly as large as its parent.
  rect->SetSizeDelta(Vector2::Zero());
  return rect;
}

Ref<RectTransform> RectChild(const SceneObject& root, const char* name) {
  Ref<SceneObject> child = root.FindChild(name);
  if (!child) return {};
  // A child that has the name but a plain transform gives an empty reference, which the finder
  // treats like a missing layer.
  return Ref<RectTransform>(dynamic_cast<RectTransform*>(&child->GetTransform()));
}

}  // namespace

DefaultUIScene BuildDefaultUIScene(int width, int height) {
  // Checked before anything is created, so a bad size such as 0x1920 leaves no half-built scene
  // behind.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("default UI scene: the screen size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not above 0");
  DefaultUIScene scene;
  scene.uiRoot = SceneObject::Create("UIRoot");
  SceneObject& root = *scene.uiRoot;
  root.SetLayer(LayerMask::g_uiLayer);
  root.AddComponent<RectTransform>();
  Ref<Canvas> canvas = root.AddComponent<Canvas>();
  Ref<CanvasScaler> scaler = root.AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  scaler->SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
  scaler->SetMatchWidthOrHeight(0.0f);
  root.AddComponent<GraphicRaycaster>();

  Ref<SceneObject> cameraObject = SceneObject::Create("UICamera", &root);
  cameraObject->SetLayer(LayerMask::g_uiLayer);
  scene.uiCamera = cameraObject->AddComponent<Camera>();
  Camera& camera = *scene.uiCamera;
  camera.SetOrthographic(true);
  camera.SetCullingMask(LayerMask::MaskOf(LayerMask::g_uiLayer));
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
  camera.SetDepth(0.0f);
  // Half the canvas height: one world unit is one canvas unit, and the
  // camera sits planeDistance behind the canvas, where the canvas puts itself.
  const float scale = scaler->ComputeScaleFactor(static_cast<float>(width), static_cast<float>(height));
  // Orthographic size is half the view's height. A screen 3840 pixels high at scale 2 has a canvas
  // 1920 units high, so the size is 960.
  camera.SetOrthographicSize(static_cast<float>(height) / scale / 2.0f);
  cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, -canvas->PlaneDistance()});

  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(scene.uiCamera);

  // Creation order gives the sibling order, so these four calls must stay in sequence.
  scene.background = StretchedLayer(g_layerNames[0], root);
  scene.defaultLayer = StretchedLayer(g_layerNames[1], root);
  scene.popup = StretchedLayer(g_layerNames[2], root);
  scene.top = StretchedLayer(g_layerNames[3], root);

  // The UI's input: touches become pointer events on the canvas.
  Ref<SceneObject> eventSystem = SceneObject::Create("EventSystem");
  eventSystem->AddComponent<EventSystem>();
  eventSystem->AddComponent<TouchInputModule>();
  Canvas::ForceUpdateCanvases();
  return scene;
}

std::optional<DefaultUIScene> FindUIScene() {
  // Asked first because Engine::Current() is used just below; without an engine the answer is
  // simply no scene.
  if (!Engine::Exists()) return std::nullopt;
  const std::vector<Ref<SceneObject>> roots = Engine::Current().GetScene().Roots();
  for (const Ref<SceneObject>& root : roots) {
    if (!root) continue;
    Ref<Canvas> canvas = root->GetComponent<Canvas>();
    if (!canvas) continue;
    DefaultUIScene scene{root,
                         canvas->WorldCamera(),
                         RectChild(*root, g_layerNames[0]),
                         RectChild(*root, g_layerNames[1]),
                         RectChild(*root, g_layerNames[2]),
                         RectChild(*root, g_layerNames[3])};
    // One missing layer rules out this root only, and the search goes on with the next, so an
    // unrelated canvas earlier in the list does no harm.
    if (!scene.background || !scene.defaultLayer || !scene.popup || !scene.top) continue;
    // Fills in the returned struct only; the canvas's own camera setting is left as it was.
    if (!scene.uiCamera) scene.uiCamera = root->GetComponentInChildren<Camera>(true);
    return scene;
  }
  return std::nullopt;
}

}  // namespace engine
