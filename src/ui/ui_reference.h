// UIReference: the list of scene objects, components and constants that a
// window's script reaches without searching the scene. GetReferenceTable
// turns the lists into one Lua table (the "ui" field of a window's script
// table):
//
//   gameObject, transform, rectTransform (nil unless the transform is a rect
//   transform), one key per exported item (ReferenceComponent::GetName), and
//   Const = { <name> = number | string | boolean | Engine.Color }.
//
// The table is built once, in the script host's state (std::logic_error
// without a script host), and kept: later calls
// return the same table even when the lists changed. A nested UIToLua (or a
// class derived from it) is exported as its script table, which binds it in
// turn. Missing or destroyed items are skipped. An item of a kind the table
// does not know, an item without a name, or a nested script without a table
// stops the build with an error; what was filled until then stays, without
// "Const", and is what later calls return.
//
// The three engine hooks (Awake, Start, OnDestroy) are virtual and do no work
// of the window here; OnDestroy lets go of the reference table (an override
// that wants the table released at once calls it; otherwise the table goes
// with the component's memory).
#pragma once

#include <vector>

#include "engine/lua/lua_table.h"
#include "engine/lua/lua_value.h"
#include "engine/scene/behaviour.h"
#include "ui/reference_component.h"

namespace Framework::UI {

class UIReference : public engine::Behaviour {
  OMBRIX_COMPONENT(UIReference, engine::Behaviour)

  UIReference() = default;

  engine::lua::LuaTable GetReferenceTable();

  std::vector<ReferenceComponent>& data() noexcept { return m_data; }
  const std::vector<ReferenceComponent>& data() const noexcept { return m_data; }
  std::vector<ReferenceParam>& paramData() noexcept { return m_paramData; }
  const std::vector<ReferenceParam>& paramData() const noexcept { return m_paramData; }

 protected:
  void Awake() override {}
  void Start() override {}
  void OnDestroy() override;

 private:
  std::vector<ReferenceComponent> m_data;
  std::vector<ReferenceParam> m_paramData;
  engine::lua::LuaTable m_uiRef;
};

// A colour as scripts see it (an Engine.Color value of the state `L`).
engine::lua::LuaValue ToLuaValue(lua_State* L, const engine::Color& color);

}  // namespace Framework::UI
