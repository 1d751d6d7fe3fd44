// Framework.InputFieldEx: the game's input field; the engine input field
// under the name the reference binding exports ("InputEx"), with no members
// of its own.
#pragma once

#include "engine/controls/input_field.h"

namespace Framework {

class InputFieldEx : public engine::InputField {
  OMBRIX_COMPONENT(InputFieldEx, engine::InputField)
  InputFieldEx() = default;
};

}  // namespace Framework
