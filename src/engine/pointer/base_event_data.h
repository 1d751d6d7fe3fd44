// The record every UI event carries: whether a handler used it, and the
// event system it belongs to (for the selected object and the input module).
// Event records are reference counted so that scripts may keep them.
#pragma once

#include "engine/base/ref_counted.h"
#include "engine/scene/scene_object.h"

namespace engine {

class BaseInputModule;
class EventSystem;

class BaseEventData : public RefCounted {
 public:
  explicit BaseEventData(engine::EventSystem* eventSystem = nullptr);
  ~BaseEventData() override;

  bool Used() const noexcept { return m_used; }
  void Use() noexcept { m_used = true; }
  // Clears the used flag (the input module does it before every event).
  void Reset() noexcept { m_used = false; }

  // The event system's selected object; none without an event system.
  Ref<SceneObject> SelectedObject() const;
  // Selects through the event system (deselect, then select, with this
  // record); nothing without an event system.
  void SetSelectedObject(SceneObject* object);
  // The event system's current input module; none without an event system.
  Ref<BaseInputModule> CurrentInputModule() const;
  Ref<engine::EventSystem> EventSystem() const;

 private:
  Ref<engine::EventSystem> m_eventSystem;
  bool m_used = false;
};

}  // namespace engine
