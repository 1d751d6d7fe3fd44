// The typewriter and language members of Framework.TextEx, added to the
// widget's binding chain (text_ex_lua.cpp) before it is registered.
#pragma once

#include "engine/lua/class_binding.h"
#include "widgets/text_ex.h"

namespace widgets {

engine::lua::ClassBinding<Framework::TextEx>& BindTextExLanguage(engine::lua::ClassBinding<Framework::TextEx>& binding);

}  // namespace widgets
