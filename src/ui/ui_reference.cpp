/*
 * Turns the serialized lists of objects and constants into one Lua table, built on demand and
 * cached in the component. Items go in first, each under a key derived from the item, with nested
 * scripts building their own tables along the way; the constants follow in a subtable. The script
 * host creates the tables and supplies the state for colours.
 */
#include "ui/ui_reference.h"

#include <stdexcept>

#include "core/lua_host.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/value_types.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_to_lua.h"

namespace Framework::UI {

namespace {

using engine::lua::LuaTable;
using engine::lua::LuaValue;

// The type alone selects which stored field is exported; the others are ignored. A stored type
// outside the four cases, say 7, falls out of the switch and throws.
LuaValue ParamValue(const ReferenceParam& param) {
  switch (param.m_type) {
    case ReferenceParam::ParamType::Number:
      return LuaValue(param.m_double);
    case ReferenceParam::ParamType::String:
      return LuaValue(param.m_string);
    case ReferenceParam::ParamType::Boolean:
      return LuaValue(param.m_bool);
    case ReferenceParam::ParamType::Color:
      return ToLuaValue(Lua::instance()->State()->Raw(), param.m_color);
  }
  throw std::invalid_argument("constant '" + param.m_name + "' has an unknown type " +
                              std::to_string(static_cast<int>(param.m_type)));
}

}  // namespace

LuaValue ToLuaValue(lua_State* L, const engine::Color& color) {
  engine::lua::Push(L, color);
  // The value is read from the stack top before the pop, so the stack ends at the height it had on
  // entry.
  LuaValue value = LuaValue::FromStack(L, -1);
  lua_pop(L, 1);
  return value;
}

OMBRIX_DEFINE_TYPE(UIReference, "Framework.UI.UIReference") {
  t.Field("m_data", &UIReference::m_data);
  t.Field("m_paramData", &UIReference::m_paramData);
}

LuaTable UIReference::GetReferenceTable() {
  if (m_uiRef.IsValid()) return m_uiRef;
  if (!Lua::hasInstance()) throw std::logic_error(DebugName() + ": no script host to build the reference table in");
  // Cached before it is filled: a nested script that leads back here gets this same, still partial
  // table instead of recursing without end.
  m_uiRef = Lua::instance()->NewTable();
  const LuaTable table = m_uiRef;

  engine::Ref<engine::SceneObject> owner = GameObject();
  engine::Transform* transform = owner ? &owner->GetTransform() : nullptr;
  table.Set("gameObject", LuaValue(owner));
  table.Set("transform", transform ? LuaValue(engine::Ref<engine::Transform>(transform)) : LuaValue());
  engine::RectTransform* rect = transform ? transform->AsRect() : nullptr;
  table.Set("rectTransform", rect ? LuaValue(engine::Ref<engine::RectTransform>(rect)) : LuaValue());

  // Errors of a key and of its store name this reference; a nested script's
  // own error names the script.
  const auto named = [this](const std::exception& e) { return std::runtime_error(DebugName() + ": " + e.what()); };
  for (const ReferenceComponent& entry : m_data) {
    for (const engine::Ref<engine::Object>& item : entry.m_list) {
      if (!item) continue;  // missing or destroyed
      std::string key;
      try {
        key = ReferenceComponent::GetName(*item);
      } catch (const std::exception& e) {
        throw named(e);
      }
      auto* script = dynamic_cast<UIToLua*>(item.Get());
      const LuaValue value =
          script ? LuaValue(script->GetScriptTable()) : LuaValue(engine::Ref<engine::RefCounted>(item));
      try {
        table.SetByPath(key, value);
      } catch (const std::exception& e) {
        throw named(e);
      }
    }
  }

  const LuaTable constants = Lua::instance()->NewTable();
  for (const ReferenceParam& param : m_paramData) {
    // A constant without a name has no key to be stored under and is passed over without an error.
    if (param.m_name.empty()) continue;
    constants.Set(param.m_name, ParamValue(param));
  }
  table.Set("Const", LuaValue(constants));
  return m_uiRef;
}

// Drops only this component's handle; a later GetReferenceTable call would build a new table.
void UIReference::OnDestroy() { m_uiRef = LuaTable(); }

}  // namespace Framework::UI
