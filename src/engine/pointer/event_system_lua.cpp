#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"
#include "engine/pointer/base_input_module.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/execute_events.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/pointer/raycast_result.h"
#include "engine/pointer/raycast_result_lua.h"

namespace engine {

void BindEventSystem(lua::LuaState& state) {
  /// @lua class Engine.EventSystem : Engine.Behaviour
  /// The UI event system: the selected object, raycasts, and the input
  /// module it drives every frame. Disabling it stops all UI input.
  lua::ClassBinding<EventSystem>(state, "Engine.EventSystem")
      .Base<Behaviour>()
      /// @lua static Engine.EventSystem.current: Engine.EventSystem|nil (R)
      /// The event system enabled last that is still active and enabled.
      .StaticProperty("current", [] { return Ref<EventSystem>(EventSystem::Current()); })
      /// @lua Engine.EventSystem.currentSelectedGameObject: Engine.GameObject|nil (R)
      .Property("currentSelectedGameObject", &EventSystem::CurrentSelectedGameObject)
      /// @lua Engine.EventSystem.firstSelectedGameObject: Engine.GameObject|nil (RW)
      .Property("firstSelectedGameObject", &EventSystem::FirstSelectedGameObject,
                &EventSystem::SetFirstSelectedGameObject)
      /// @lua Engine.EventSystem.alreadySelecting: boolean (R)
      .Property("alreadySelecting", &EventSystem::AlreadySelecting)
      /// @lua Engine.EventSystem.sendNavigationEvents: boolean (RW)
      .Property("sendNavigationEvents", &EventSystem::SendNavigationEvents, &EventSystem::SetSendNavigationEvents)
      /// @lua Engine.EventSystem.pixelDragThreshold: integer (RW)
      /// Pixels a press moves before it becomes a drag (10).
      .Property("pixelDragThreshold", &EventSystem::PixelDragThreshold, &EventSystem::SetPixelDragThreshold)
      /// @lua Engine.EventSystem.currentInputModule: Engine.BaseInputModule|nil (R)
      .Property("currentInputModule", &EventSystem::CurrentInputModule)
      /// @lua Engine.EventSystem:SetSelectedGameObject(selected: Engine.GameObject?, eventData: Engine.BaseEventData?)
      /// Deselect on the old object, then select on the new one.
      .Method("SetSelectedGameObject", [](EventSystem& self, SceneObject* selected,
                                          BaseEventData* data) { self.SetSelectedGameObject(selected, data); })
      .Method("SetSelectedGameObject",
              [](EventSystem& self, SceneObject* selected) { self.SetSelectedGameObject(selected); })
      /// @lua Engine.EventSystem:IsPointerOverGameObject(pointerId: integer?) -> boolean
      /// Whether the finger (any finger without an id) is over a UI object.
      .Method("IsPointerOverGameObject",
              [](const EventSystem& self, int id) { return self.IsPointerOverGameObject(id); })
      .Method("IsPointerOverGameObject", [](const EventSystem& self) { return self.IsPointerOverGameObject(); })
      /// @lua Engine.EventSystem:RaycastAll(eventData: Engine.PointerEventData) -> Engine.RaycastResult[]
      /// Every hit under the pointer of eventData, front to back.
      /// Each hit is a table as PointerEventData:GetPointerCurrentRaycast() gives.
      .RawMethod("RaycastAll",
                 [](lua::CallContext& context) {
                   auto& self = context.Self<EventSystem>();
                   std::vector<RaycastResult> hits;
                   self.RaycastAll(context.Arg<PointerEventData>(1), hits);
                   PushRaycastResults(context.L(), hits);
                   return 1;
                 })
      .Register();

  /// @lua class Engine.ExecuteEvents
  /// Sending one UI event to the handlers of an object.
  lua::ClassBinding<ExecuteEvents>(state, "Engine.ExecuteEvents")
      /// @lua Engine.ExecuteEvents.Execute(target: Engine.GameObject, eventData: Engine.BaseEventData, type: Engine.EventTriggerType) -> boolean
      /// Calls the handlers of target itself (not of its parents); true when
      /// one was called.
      .StaticMethod("Execute", [](SceneObject* target, BaseEventData& data,
                                  EventTriggerType type) { return ExecuteEvents::Execute(target, data, type); })
      /// @lua Engine.ExecuteEvents.ExecuteHierarchy(root: Engine.GameObject, eventData: Engine.BaseEventData, type: Engine.EventTriggerType) -> Engine.GameObject|nil
      /// Executes on the first object from root upwards that handles the
      /// event, and returns it.
      .StaticMethod("ExecuteHierarchy",
                    [](SceneObject* root, BaseEventData& data, EventTriggerType type) {
                      return ExecuteEvents::ExecuteHierarchy(root, data, type);
                    })
      /// @lua Engine.ExecuteEvents.GetEventHandler(root: Engine.GameObject, type: Engine.EventTriggerType) -> Engine.GameObject|nil
      .StaticMethod("GetEventHandler",
                    [](SceneObject* root, EventTriggerType type) { return ExecuteEvents::GetEventHandler(root, type); })
      /// @lua Engine.ExecuteEvents.CanHandleEvent(object: Engine.GameObject, type: Engine.EventTriggerType) -> boolean
      .StaticMethod("CanHandleEvent", [](SceneObject* object,
                                         EventTriggerType type) { return ExecuteEvents::CanHandleEvent(object, type); })
      .Register();
}

}  // namespace engine
