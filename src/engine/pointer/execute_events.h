// Sending one UI event to the handlers of a scene object.
//
// The handlers of an object are its components that implement the event's
// interface (event_interfaces.h) and are enabled behaviours (or plain
// components) on an object that is active in the hierarchy; they are called
// in component order. An exception thrown by a handler is logged with the
// event and the component, and the other handlers still run.
// Pointer events need a PointerEventData, Move an AxisEventData, the others
// any BaseEventData; a record of the wrong kind is logged as an error naming
// the event and nothing is called.
#pragma once

#include "engine/base/ref_counted.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Component;

class ExecuteEvents {
 public:
  // Calls the handlers of `target` itself. True when at least one handler
  // was called. Nothing for a null or destroyed target.
  static bool Execute(SceneObject* target, BaseEventData& data, EventTriggerType type);
  // Executes on the first object from `root` upwards that can handle the
  // event; returns it (none when no object can).
  static Ref<SceneObject> ExecuteHierarchy(SceneObject* root, BaseEventData& data, EventTriggerType type);
  // The first object from `root` upwards that can handle the event.
  static Ref<SceneObject> GetEventHandler(SceneObject* root, EventTriggerType type);
  // The object has at least one handler of the event that would be called.
  static bool CanHandleEvent(const SceneObject* object, EventTriggerType type);
  // The component implements the event's interface and would be called.
  static bool IsHandler(const Component& component, EventTriggerType type);
};

}  // namespace engine
