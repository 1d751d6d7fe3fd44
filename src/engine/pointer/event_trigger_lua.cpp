#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/lua_function.h"
#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/event_trigger.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/ui_event_lua.h"

namespace engine {

void BindEventTrigger(lua::LuaState& state) {
  /// @lua enum Engine.EventTriggerType { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6, Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12, BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16 }
  lua::EnumBinding<EventTriggerType> types(state, "Engine.EventTriggerType");
  for (int value = 0; value < kEventTriggerTypeCount; ++value) {
    const auto type = static_cast<EventTriggerType>(value);
    types.Value(EventTriggerTypeName(type), type);
  }
  types.Register();

  /// @lua class Engine.EventTrigger : Engine.Behaviour
  /// Hears every UI event and hands each to its entries of that type, in
  /// the order they were added; each entry's listeners get the event record.
  lua::ClassBinding<EventTrigger>(state, "Engine.EventTrigger")
      .Base<Behaviour>()
      /// @lua Engine.EventTrigger.entryCount: integer (R)
      .Property("entryCount", [](EventTrigger& t) { return static_cast<int>(t.Triggers().size()); })
      /// @lua Engine.EventTrigger:GetEntryType(index: integer) -> Engine.EventTriggerType
      /// The type of entry index (0-based); an error outside the entries.
      .Method("GetEntryType",
              [](EventTrigger& t, int index) {
                if (index < 0 || index >= static_cast<int>(t.Triggers().size()))
                  throw std::out_of_range("EventTrigger:GetEntryType: no entry " + std::to_string(index) + " (" +
                                          std::to_string(t.Triggers().size()) + " entries)");
                return t.Triggers()[static_cast<std::size_t>(index)]->eventID;
              })
      /// @lua Engine.EventTrigger:AddEntry(type: Engine.EventTriggerType, listener: function)
      /// Appends a new entry of that type whose listener is called with the
      /// event record (Engine.BaseEventData or Engine.PointerEventData).
      .Method("AddEntry",
              [](EventTrigger& t, EventTriggerType type, const lua::LuaFunction& listener) {
                EventTrigger::Entry& entry = t.AddEntry(type);
                lua::EventHandle(t, entry.callback, "callback")->AddListener(listener);
              })
      /// @lua Engine.EventTrigger:RemoveEntries(type: Engine.EventTriggerType) -> integer
      /// Removes every entry of that type; returns how many.
      .Method("RemoveEntries", &EventTrigger::RemoveEntries)
      /// @lua Engine.EventTrigger:RemoveAllEntries()
      .Method("RemoveAllEntries", [](EventTrigger& t) { t.Triggers().clear(); })
      .Register();
}

}  // namespace engine
