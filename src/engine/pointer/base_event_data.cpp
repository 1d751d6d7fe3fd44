#include "engine/pointer/base_event_data.h"

#include "engine/pointer/base_input_module.h"
#include "engine/pointer/event_system.h"

namespace engine {

BaseEventData::BaseEventData(engine::EventSystem* eventSystem) : m_eventSystem(eventSystem) {}
BaseEventData::~BaseEventData() = default;

Ref<SceneObject> BaseEventData::SelectedObject() const {
  return m_eventSystem ? m_eventSystem->CurrentSelectedGameObject() : Ref<SceneObject>();
}

void BaseEventData::SetSelectedObject(SceneObject* object) {
  if (m_eventSystem) m_eventSystem->SetSelectedGameObject(object, this);
}

Ref<BaseInputModule> BaseEventData::CurrentInputModule() const {
  return m_eventSystem ? m_eventSystem->CurrentInputModule() : Ref<BaseInputModule>();
}

Ref<engine::EventSystem> BaseEventData::EventSystem() const {
  return m_eventSystem ? m_eventSystem : Ref<engine::EventSystem>();
}

}  // namespace engine
