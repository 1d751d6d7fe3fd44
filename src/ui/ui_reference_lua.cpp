#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/lua_table.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/value_types.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_lua.h"
#include "ui/ui_reference.h"

namespace ui {

using engine::lua::LuaTable;
using engine::lua::LuaValue;
using Framework::UI::ReferenceComponent;
using Framework::UI::ReferenceParam;
using Framework::UI::UIReference;

namespace {

// A sequence of one table per item, each filled by fill(table, item).
template <class Item, class Fill>
LuaTable ListOf(engine::lua::LuaState& state, const std::vector<Item>& items, Fill fill) {
  LuaTable out = state.NewTable();
  std::int64_t i = 0;
  for (const Item& item : items) {
    LuaTable entry = state.NewTable();
    fill(entry, item);
    out.RawSet(++i, LuaValue(entry));
  }
  return out;
}

LuaTable DataTable(engine::lua::LuaState& state, const UIReference& ref) {
  return ListOf(state, ref.data(), [&state](const LuaTable& item, const ReferenceComponent& entry) {
    item.RawSet("target", LuaValue(entry.target()));
    LuaTable list = state.NewTable();
    std::int64_t j = 0;
    for (const auto& obj : entry.list()) list.RawSet(++j, LuaValue(engine::Ref<engine::RefCounted>(obj)));
    item.RawSet("list", LuaValue(list));
  });
}

LuaTable ParamTable(engine::lua::LuaState& state, const UIReference& ref) {
  return ListOf(state, ref.paramData(), [&state](const LuaTable& item, const ReferenceParam& param) {
    item.RawSet("paramName", LuaValue(param.paramName()));
    item.RawSet("paramType", LuaValue(static_cast<int>(param.paramType())));
    item.RawSet("d", LuaValue(param.d()));
    item.RawSet("s", LuaValue(param.s()));
    item.RawSet("b", LuaValue(param.b()));
    item.RawSet("c", Framework::UI::ToLuaValue(state.Raw(), param.c()));
  });
}

}  // namespace

void BindUIReference(engine::lua::LuaState& state) {
  /// @lua enum Framework.UI.ReferenceParam.ParamType { Number = 0, String = 1, Boolean = 2, Color = 3 }
  /// Which value a reference constant holds.
  engine::lua::EnumBinding<ReferenceParam::ParamType>(state, "Framework.UI.ReferenceParam.ParamType")
      .Value("Number", ReferenceParam::ParamType::Number)
      .Value("String", ReferenceParam::ParamType::String)
      .Value("Boolean", ReferenceParam::ParamType::Boolean)
      .Value("Color", ReferenceParam::ParamType::Color)
      .Register();

  /// @lua class Framework.UI.UIReference : Engine.Behaviour
  /// The scene objects, components and constants a window's script reaches:
  /// its reference table is the "ui" field of the script table.
  engine::lua::ClassBinding<UIReference>(state, "Framework.UI.UIReference")
      .Base<engine::Behaviour>()
      /// @lua Framework.UI.UIReference:GetReferenceTable() -> table
      /// Built on the first call, the same table afterwards: gameObject,
      /// transform, rectTransform, one key per exported item (object name
      /// without its first character + kind suffix: closeBtnEx, closeGo; a
      /// nested UIToLua gives its script table) and Const (the named constants).
      .Method("GetReferenceTable", [](UIReference& r) { return r.GetReferenceTable(); })
      /// @lua Framework.UI.UIReference.data: {target: Engine.GameObject|nil, list: Engine.Object[]}[] (R)
      /// The referenced objects (a copy).
      .Property("data", [&state](const UIReference& r) { return DataTable(state, r); })
      /// @lua Framework.UI.UIReference.paramData: {paramName: string, paramType: integer, d: number, s: string, b: boolean, c: Engine.Color}[] (R)
      /// The constants (a copy).
      .Property("paramData", [&state](const UIReference& r) { return ParamTable(state, r); })
      .Register();
}

}  // namespace ui
