/*
 * Registers the slider component's type, which adds no serialized fields.
 */
#include "widgets/slider_ex.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(SliderEx, "Framework.SliderEx") {}

}  // namespace Framework
