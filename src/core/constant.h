// Layer constants: the name of the layer that touch effects go on, and the
// layer numbers.
#pragma once

namespace Constant {

struct Layers {
  // The name of the UI layer.
  static constexpr const char* UI = "UI";

  // Layer numbers (the enumeration `Layers`; its members cannot share the
  // struct's scope with the text UI above, so they stand in Value).
  enum class Value : int {
    UI = 5,
    HIDE = 31,
  };
};

}  // namespace Constant
