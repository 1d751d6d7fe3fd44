/*
 * Answers canvas queries from the canvas's own fields, without looking at its ancestors: each
 * canvas counts as a root and as its own draw batch, so RootCanvas and DrawBatchCanvas both lead
 * back to it. Whether it is shown depends only on its own active and enabled state.
 * ForceUpdateCanvases passes the work on to CanvasUpdateRegistry.
 */
#include "engine/canvas.h"

#include "engine/canvas_update_registry.h"

#include <stdexcept>

namespace engine {

// The argument only selects the overload by its enum type; its value is unused. The table is built
// on the first call and shared afterwards, so the returned reference stays valid.
const EnumInfo& EnumInfoOf(RenderMode) {
  static const EnumInfo info{"Engine.RenderMode",
                             {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}}};
  return info;
}

OMBRIX_DEFINE_TYPE(Canvas, "Engine.Canvas") {
  t.Field("m_renderMode", &Canvas::m_renderMode);
  t.Field("m_planeDistance", &Canvas::m_planeDistance);
  t.Field("m_pixelPerfect", &Canvas::m_pixelPerfect);
  t.Field("m_overrideSorting", &Canvas::m_overrideSorting);
  t.Field("m_sortingOrder", &Canvas::m_sortingOrder);
  t.Field("m_sortingLayerID", &Canvas::m_sortingLayerID);
  t.Field("m_referencePixelsPerUnit", &Canvas::m_referencePixelsPerUnit);
  t.Field("m_scaleFactor", &Canvas::m_scaleFactor);
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

bool Canvas::IsRootCanvas() const { return true; }
// The const_cast is needed because this const query hands out a Ref to a mutable Canvas.
Ref<Canvas> Canvas::RootCanvas() const { return Ref<Canvas>(const_cast<Canvas*>(this)); }
bool Canvas::SortsOnItsOwn() const { return true; }
Ref<Canvas> Canvas::DrawBatchCanvas() const { return RootCanvas(); }
bool Canvas::IsShown() const { return IsActiveAndEnabled(); }
engine::RenderMode Canvas::RenderMode() const { return m_renderMode; }
Ref<Camera> Canvas::WorldCamera() const { throw std::logic_error("Canvas::WorldCamera: not built yet"); }
void Canvas::SetWorldCamera(Ref<Camera>) { throw std::logic_error("Canvas::SetWorldCamera: not built yet"); }
bool Canvas::PixelPerfect() const { return m_pixelPerfect; }
float Canvas::ScaleFactor() const { return m_scaleFactor; }
Ref<RectTransform> Canvas::GetRectTransform() const {
  throw std::logic_error("Canvas::GetRectTransform: not built yet");
}
void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }
std::vector<Ref<Canvas>> Canvas::AllCanvases() { return {}; }
std::vector<Ref<Graphic>> Canvas::GraphicsInDrawOrder() const {
  throw std::logic_error("Canvas::GraphicsInDrawOrder: not built yet");
}
void Canvas::UpdateRootRect() {}
void Canvas::Awake() {}

}  // namespace engine
