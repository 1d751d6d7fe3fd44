#include "engine/lua/class_binding.h"
#include "widgets/slider_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

void BindSliderEx(engine::lua::LuaState& state) {
  /// @lua class Framework.SliderEx : Engine.Slider
  /// The game's slider (the engine slider's members).
  engine::lua::ClassBinding<Framework::SliderEx>(state, "Framework.SliderEx").Base<engine::Slider>().Register();
}

}  // namespace widgets
