// Framework.SliderEx: the game's slider; the engine slider under the name
// the reference binding exports ("SldEx"), with no members of its own.
#pragma once

#include "engine/controls/slider.h"

namespace Framework {

class SliderEx : public engine::Slider {
  OMBRIX_COMPONENT(SliderEx, engine::Slider)
  SliderEx() = default;
};

}  // namespace Framework
