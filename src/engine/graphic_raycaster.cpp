#include "engine/graphic_raycaster.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/scene_object.h"

namespace engine {

const EnumInfo& EnumInfoOf(BlockingObjects) {
  static const EnumInfo info{"Engine.BlockingObjects", {{"None", 0}, {"TwoD", 1}, {"ThreeD", 2}, {"All", 3}}};
  return info;
}

OMBRIX_DEFINE_TYPE(GraphicRaycaster, "Engine.GraphicRaycaster") {
  t.Field("m_ignoreReversedGraphics", &GraphicRaycaster::m_ignoreReversedGraphics);
  t.Field("m_blockingObjects", &GraphicRaycaster::m_blockingObjects);
}

Ref<Canvas> GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Ref<Camera> GraphicRaycaster::EventCamera() const {
  Ref<Canvas> canvas = GetCanvas();
  if (!canvas) return {};
  switch (canvas->RenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return {};
    case RenderMode::ScreenSpaceCamera:
      return canvas->WorldCamera();
    case RenderMode::WorldSpace:
      if (Ref<Camera> camera = canvas->WorldCamera()) return camera;
      return Camera::Main();
  }
  return {};
}

}  // namespace engine
