// The UI scene a game gets when its content has no scene.prefab, and the
// finder that recognises the same structure in an authored scene:
//
//   "UIRoot"          layer 5; RectTransform, Canvas (ScreenSpaceCamera
//                     with the UI camera), CanvasScaler (ScaleWithScreenSize,
//                     reference 1080x1920, match 0), GraphicRaycaster
//     "UICamera"      layer 5; Camera: orthographic, culling mask = layer 5
//                     only, clear SolidColor black, depth 0; its orthographic
//                     size makes one world unit one canvas unit, and it sits
//                     planeDistance behind the canvas
//     "Background", "Default", "Popup", "Top"
//                     layer 5; rect transforms stretched over the root
//                     (anchors 0..1, offsets 0), in this sibling order
//   "EventSystem"     (root) EventSystem + TouchInputModule: touches become
//                     UI pointer events
//
// The window manager finds its camera and the five rect transforms here.
#pragma once

#include <optional>

#include "engine/layout/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct DefaultUIScene {
  Ref<SceneObject> uiRoot;
  Ref<Camera> uiCamera;
  Ref<RectTransform> background;
  Ref<RectTransform> defaultLayer;
  Ref<RectTransform> popup;
  Ref<RectTransform> top;
};

// Builds the scene above for a screen of width x height pixels (the
// camera's orthographic size is chosen for it; the canvas fills the camera's
// view on any screen) and runs the canvas update once, so that the layer
// roots fill the screen at once. A size that is not above 0 throws
// std::invalid_argument.
DefaultUIScene BuildDefaultUIScene(int width, int height);

// The first root object of the scene with a Canvas whose direct children
// include "Background", "Default", "Popup" and "Top" with rect transforms;
// its camera is the canvas's camera, else the first Camera below the root.
// Nothing when no root has that structure.
std::optional<DefaultUIScene> FindUIScene();

}  // namespace engine
