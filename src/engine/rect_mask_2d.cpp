/*
 * Defines a mask type without fields; ClipAll does nothing and MaskRectInCanvas returns nullopt
 * for every input.
 */
#include "engine/rect_mask_2d.h"

namespace engine {

OMBRIX_DEFINE_TYPE(RectMask2D, "Engine.RectMask2D") {}

void RectMask2D::ClipAll() {}

std::optional<Rect> MaskRectInCanvas(const Behaviour&, const Canvas&) { return std::nullopt; }

}  // namespace engine
