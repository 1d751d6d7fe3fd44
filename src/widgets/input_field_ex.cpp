/*
 * Registers the type under its script name and adds no fields.
 */
#include "widgets/input_field_ex.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(InputFieldEx, "Framework.InputFieldEx") {}

}  // namespace Framework
