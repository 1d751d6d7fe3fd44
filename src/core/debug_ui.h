// The pieces the debug overlay and the log viewer are built of: scene
// objects on a screen-space overlay canvas of their own (drawn over every
// camera, in screen pixels, so they look the same in every game), placed by
// anchors from their parent's corners.
#pragma once

#include <functional>
#include <string>

#include "engine/canvas/image.h"
#include "engine/controls/button.h"
#include "engine/layout/rect_transform.h"
#include "engine/text/text.h"

namespace Framework::DebugUI {

// A root object `name` with an overlay canvas sorted at `sortingOrder` and a
// raycaster, so taps reach its buttons; kept across scene changes.
engine::Ref<engine::RectTransform> OverlayCanvas(const std::string& name, int sortingOrder);

// A child of `parent` anchored at anchorMin..anchorMax with the pivot at
// `pivot`, placed at `position` from its anchors and `size` larger than
// them (a rect transform's anchored position and size delta).
engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::RectTransform& parent,
                                        engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot,
                                        engine::Vector2 position, engine::Vector2 size);

// A plain coloured panel filling `rect`.
engine::Ref<engine::Image> Panel(engine::RectTransform& rect, engine::Color color);

// A text filling `rect`; it takes no taps.
engine::Ref<engine::Text> Label(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                                engine::TextAnchor alignment);

// A button filling `rect` (its panel tinted when pressed) with a centred
// label; `onClick` runs on a tap.
engine::Ref<engine::Button> Button(engine::RectTransform& rect, const std::string& label, int fontSize,
                                   std::function<void()> onClick);

}  // namespace Framework::DebugUI
