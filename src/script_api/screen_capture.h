// Screen captures: the area of a UI element in the finished frame, read at
// the end of the frame (after "ScreenReady" has marked the UI rebuilt) into
// an RGB24 texture without mipmaps.
//
// The routine, on the script host:
//   1. hides the touch-effect object (the scene object "MouseClick" that
//      the touch effects keep, when it is active), so that click effects are
//      not captured;
//   2. waits for the end of the frame;
//   3. reads the rectangle of CaptureRect for the element (the UI root when
//      none is given) and hands the texture to the report;
//   4. shows the touch-effect object again, also when the report raised.
// An element that is destroyed by then, or whose rectangle is empty (a
// zero-sized element), gives no texture: a warning names it and the report
// gets null. Should the host end before the end of the frame, nothing is
// read and a hidden touch-effect object stays hidden.
#pragma once

#include <functional>

#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/rect.h"
#include "engine/scene/routine.h"

namespace script_api {

// The touch effects' object, found by name.
inline constexpr const char* g_touchEffectObjectName = "MouseClick";

// The screen rectangle of an element whose pivot is at `pivotOnScreen`:
// its size on screen less one pixel (screenSize / rootSize * targetSize - 1),
// centred on the pivot, the corner moved half a pixel up and right. The
// element is taken to have a centred pivot.
engine::Rect CaptureRect(engine::Vector2 pivotOnScreen, engine::Vector2 rootSize, engine::Vector2 targetSize,
                         engine::Vector2 screenSize);

using CaptureReport = std::function<void(const engine::Ref<engine::Texture2D>& texture)>;

// `target` null means the UI root.
engine::Routine ScreenCaptureRoutine(engine::Ref<engine::RectTransform> target, CaptureReport report);

}  // namespace script_api
