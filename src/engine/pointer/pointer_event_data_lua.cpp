#include <lua.hpp>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/pointer/base_input_module.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/pointer/raycast_result_lua.h"
#include "engine/render/camera.h"

namespace engine {

void PushRaycastResult(lua_State* L, const RaycastResult& hit) {
  lua_createtable(L, 0, 12);
  auto field = [L](const char* name, const auto& value) {
    lua::Push(L, value);
    lua_setfield(L, -2, name);
  };
  field("gameObject", hit.gameObject);
  field("module", hit.module);
  field("distance", static_cast<double>(hit.distance));
  field("index", static_cast<double>(hit.index));
  field("depth", hit.depth);
  field("sortingLayer", hit.sortingLayer);
  field("sortingOrder", hit.sortingOrder);
  field("worldPosition", hit.worldPosition);
  field("worldNormal", hit.worldNormal);
  field("screenPosition", hit.screenPosition);
  field("displayIndex", hit.displayIndex);
  field("isValid", hit.IsValid());
}

void PushRaycastResults(lua_State* L, const std::vector<RaycastResult>& hits) {
  lua_createtable(L, static_cast<int>(hits.size()), 0);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    PushRaycastResult(L, hits[i]);
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
}

void BindPointerEventData(lua::LuaState& state) {
  /// @lua class Engine.BaseEventData
  /// The record every UI event carries.
  lua::ClassBinding<BaseEventData>(state, "Engine.BaseEventData")
      /// @lua Engine.BaseEventData.New(eventSystem: Engine.EventSystem?) -> Engine.BaseEventData
      .StaticMethod("New", [](EventSystem* system) { return MakeRef<BaseEventData>(system); })
      /// @lua Engine.BaseEventData.used: boolean (R)
      .Property("used", &BaseEventData::Used)
      /// @lua Engine.BaseEventData:Use()
      /// Marks the event as handled.
      .Method("Use", &BaseEventData::Use)
      /// @lua Engine.BaseEventData:Reset()
      .Method("Reset", &BaseEventData::Reset)
      /// @lua Engine.BaseEventData.selectedObject: Engine.GameObject|nil (RW)
      /// The event system's selected object; setting it selects.
      .Property("selectedObject", &BaseEventData::SelectedObject, &BaseEventData::SetSelectedObject)
      /// @lua Engine.BaseEventData.currentInputModule: Engine.BaseInputModule|nil (R)
      .Property("currentInputModule", &BaseEventData::CurrentInputModule)
      .Register();

  /// @lua class Engine.PointerEventData : Engine.BaseEventData
  /// One pointer (finger): positions in screen pixels, origin bottom-left.
  lua::ClassBinding<PointerEventData>(state, "Engine.PointerEventData")
      .Base<BaseEventData>()
      /// @lua Engine.PointerEventData.New(eventSystem: Engine.EventSystem?) -> Engine.PointerEventData
      .StaticMethod("New", [](EventSystem* system) { return MakeRef<PointerEventData>(system); })
      /// @lua Engine.PointerEventData.pointerId: integer (RW)
      .Property(
          "pointerId", [](const PointerEventData& d) { return d.pointerId; },
          [](PointerEventData& d, int v) { d.pointerId = v; })
      /// @lua Engine.PointerEventData.position: Engine.Vector2 (RW)
      .Property(
          "position", [](const PointerEventData& d) { return d.position; },
          [](PointerEventData& d, Vector2 v) { d.position = v; })
      /// @lua Engine.PointerEventData.delta: Engine.Vector2 (RW)
      .Property(
          "delta", [](const PointerEventData& d) { return d.delta; },
          [](PointerEventData& d, Vector2 v) { d.delta = v; })
      /// @lua Engine.PointerEventData.pressPosition: Engine.Vector2 (RW)
      .Property(
          "pressPosition", [](const PointerEventData& d) { return d.pressPosition; },
          [](PointerEventData& d, Vector2 v) { d.pressPosition = v; })
      /// @lua Engine.PointerEventData.scrollDelta: Engine.Vector2 (RW)
      .Property(
          "scrollDelta", [](const PointerEventData& d) { return d.scrollDelta; },
          [](PointerEventData& d, Vector2 v) { d.scrollDelta = v; })
      /// @lua Engine.PointerEventData.clickTime: number (RW)
      .Property(
          "clickTime", [](const PointerEventData& d) { return d.clickTime; },
          [](PointerEventData& d, double v) { d.clickTime = v; })
      /// @lua Engine.PointerEventData.clickCount: integer (RW)
      .Property(
          "clickCount", [](const PointerEventData& d) { return d.clickCount; },
          [](PointerEventData& d, int v) { d.clickCount = v; })
      /// @lua Engine.PointerEventData.eligibleForClick: boolean (RW)
      .Property(
          "eligibleForClick", [](const PointerEventData& d) { return d.eligibleForClick; },
          [](PointerEventData& d, bool v) { d.eligibleForClick = v; })
      /// @lua Engine.PointerEventData.dragging: boolean (RW)
      .Property(
          "dragging", [](const PointerEventData& d) { return d.dragging; },
          [](PointerEventData& d, bool v) { d.dragging = v; })
      /// @lua Engine.PointerEventData.useDragThreshold: boolean (RW)
      .Property(
          "useDragThreshold", [](const PointerEventData& d) { return d.useDragThreshold; },
          [](PointerEventData& d, bool v) { d.useDragThreshold = v; })
      /// @lua Engine.PointerEventData.pointerEnter: Engine.GameObject|nil (R)
      .Property("pointerEnter", [](const PointerEventData& d) { return d.pointerEnter; })
      /// @lua Engine.PointerEventData.pointerPress: Engine.GameObject|nil (R)
      .Property("pointerPress", [](const PointerEventData& d) { return d.pointerPress; })
      /// @lua Engine.PointerEventData.rawPointerPress: Engine.GameObject|nil (R)
      .Property("rawPointerPress", [](const PointerEventData& d) { return d.rawPointerPress; })
      /// @lua Engine.PointerEventData.lastPress: Engine.GameObject|nil (R)
      .Property("lastPress", [](const PointerEventData& d) { return d.lastPress; })
      /// @lua Engine.PointerEventData.pointerDrag: Engine.GameObject|nil (R)
      .Property("pointerDrag", [](const PointerEventData& d) { return d.pointerDrag; })
      /// @lua Engine.PointerEventData:GetPointerCurrentRaycast() -> table
      /// The hit under the pointer: {gameObject, module, distance, index,
      /// depth, sortingLayer, sortingOrder, worldPosition, worldNormal,
      /// screenPosition, displayIndex, isValid}.
      .RawMethod("GetPointerCurrentRaycast",
                 [](lua::CallContext& context) {
                   PushRaycastResult(context.L(), context.Self<PointerEventData>().pointerCurrentRaycast);
                   return 1;
                 })
      /// @lua Engine.PointerEventData:GetPointerPressRaycast() -> table
      /// The hit when the pointer was pressed, as GetPointerCurrentRaycast.
      .RawMethod("GetPointerPressRaycast",
                 [](lua::CallContext& context) {
                   PushRaycastResult(context.L(), context.Self<PointerEventData>().pointerPressRaycast);
                   return 1;
                 })
      /// @lua Engine.PointerEventData.hovered: Engine.GameObject[] (R)
      .Property("hovered", [](const PointerEventData& d) { return d.hovered; })
      /// @lua Engine.PointerEventData.enterEventCamera: Engine.Camera|nil (R)
      .Property("enterEventCamera", &PointerEventData::enterEventCamera)
      /// @lua Engine.PointerEventData.pressEventCamera: Engine.Camera|nil (R)
      .Property("pressEventCamera", &PointerEventData::pressEventCamera)
      /// @lua Engine.PointerEventData:IsPointerMoving() -> boolean
      .Method("IsPointerMoving", &PointerEventData::IsPointerMoving)
      /// @lua Engine.PointerEventData:IsScrolling() -> boolean
      .Method("IsScrolling", &PointerEventData::IsScrolling)
      .Register();
}

}  // namespace engine
