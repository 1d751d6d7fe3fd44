#include "engine/bindings/engine_lua.h"
#include "engine/controls/slider.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/scene/ui_event_lua.h"

namespace engine {

void BindSlider(lua::LuaState& state) {
  /// @lua class Engine.Slider : Engine.Selectable
  /// A value in minValue..maxValue, shown by a fill and a handle and set by
  /// dragging along the slider's direction.
  lua::ClassBinding<Slider>(state, "Engine.Slider")
      .Base<Selectable>()
      /// @lua Engine.Slider.fillRect: Engine.RectTransform|nil (RW)
      .Property("fillRect", &Slider::FillRect, &Slider::SetFillRect)
      /// @lua Engine.Slider.handleRect: Engine.RectTransform|nil (RW)
      .Property("handleRect", &Slider::HandleRect, &Slider::SetHandleRect)
      /// @lua Engine.Slider.direction: Engine.Slider.Direction (RW)
      .Property("direction", &Slider::Direction, &Slider::SetDirection)
      /// @lua Engine.Slider.minValue: number (RW)
      .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
      /// @lua Engine.Slider.maxValue: number (RW)
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
      /// @lua Engine.Slider.wholeNumbers: boolean (RW)
      .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
      /// @lua Engine.Slider.value: number (RW)
      /// Clamped to the range (rounded with wholeNumbers); a change raises
      /// onValueChanged.
      .Property("value", &Slider::Value, &Slider::SetValue)
      /// @lua Engine.Slider.normalizedValue: number (RW)
      /// The value as a fraction 0..1 of the range.
      .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
      /// @lua Engine.Slider.onValueChanged: Engine.UIEvent (R)
      /// Listeners take the new value (number).
      .Property("onValueChanged", [](Slider& s) { return lua::EventHandle(s, s.OnValueChanged(), "onValueChanged"); })
      /// @lua Engine.Slider:SetValueWithoutNotify(value: number)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Register();

  /// @lua enum Engine.Slider.Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 }
  lua::EnumBinding<SliderDirection>(state, "Engine.Slider.Direction")
      .Value("LeftToRight", SliderDirection::LeftToRight)
      .Value("RightToLeft", SliderDirection::RightToLeft)
      .Value("BottomToTop", SliderDirection::BottomToTop)
      .Value("TopToBottom", SliderDirection::TopToBottom)
      .Register();
}

}  // namespace engine
