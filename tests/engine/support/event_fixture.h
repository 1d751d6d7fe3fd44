// Test support for UI input: an engine with a screen of 800x600, one
// screen-space overlay canvas with a raycaster (world units = screen
// pixels, origin bottom-left), an event system with the touch input module,
// and event triggers that write every event they hear into a journal as
// "<object>:<event>".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/device.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/event_trigger.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/pointer/input.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/pointer/touch_input_module.h"
#include "engine/support/probe.h"
#include "engine/support/rect_box.h"

namespace event_test {

class EventTest : public probe::EngineTest {
 public:
  EventTest() {
    engine::Device::SetScreenSize(800, 600);
    m_root = Make("Canvas");
    m_root->AddComponent<engine::Canvas>();
    m_raycaster = m_root->AddComponent<engine::GraphicRaycaster>();
    m_systemObject = Make("EventSystem");
    m_system = m_systemObject->AddComponent<engine::EventSystem>();
    m_module = m_systemObject->AddComponent<engine::TouchInputModule>();
  }
  ~EventTest() override { engine::Device::Reset(); }

  // A rect at `at` (lower-left corner, in the parent's lower-left frame) of
  // `size`; with a graphic unless `graphic` is false.
  static engine::Ref<engine::SceneObject> Box(const std::string& name, engine::SceneObject* parent, engine::Vector2 at,
                                              engine::Vector2 size, bool graphic = true) {
    engine::Ref<engine::SceneObject> obj = test_support::RectBox(name, parent, at, size);
    if (graphic) obj->AddComponent<engine::Graphic>();
    return obj;
  }
  engine::Ref<engine::SceneObject> Box(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    return Box(name, m_root.Get(), at, size);
  }

  // An event trigger on `obj` noting the given events; pointer events note
  // the pointer's position too when `withPosition`.
  engine::Ref<engine::EventTrigger> Listen(engine::SceneObject& obj,
                                           std::initializer_list<engine::EventTriggerType> types,
                                           bool withPosition = false) {
    engine::Ref<engine::EventTrigger> trigger = obj.GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = obj.AddComponent<engine::EventTrigger>();
    const std::string name = obj.Name();
    for (engine::EventTriggerType type : types) {
      trigger->AddEntry(type).callback.AddListener([this, name, type, withPosition](engine::BaseEventData& data) {
        std::string line = name + ":" + engine::EventTriggerTypeName(type);
        auto* pointer = dynamic_cast<engine::PointerEventData*>(&data);
        if (withPosition && pointer)
          line += "@" + std::to_string(static_cast<int>(pointer->position.x)) + "," +
                  std::to_string(static_cast<int>(pointer->position.y));
        m_events.push_back(line);
        if (pointer) m_lastPointer = engine::Ref<engine::PointerEventData>(pointer);
      });
    }
    return trigger;
  }

  void Frame() { m_engine.RunFrame(); }
  std::vector<std::string> Take() { return std::exchange(m_events, {}); }
  // A finger down at `at` for one frame, then up: what was heard.
  std::vector<std::string> TapAndTake(engine::Vector2 at) {
    engine::Input::PressTouch(0, at);
    Frame();
    engine::Input::ReleaseTouch(0);
    Frame();
    return Take();
  }

  engine::Ref<engine::SceneObject> m_root;
  engine::Ref<engine::GraphicRaycaster> m_raycaster;
  engine::Ref<engine::SceneObject> m_systemObject;
  engine::Ref<engine::EventSystem> m_system;
  engine::Ref<engine::TouchInputModule> m_module;
  std::vector<std::string> m_events;
  engine::Ref<engine::PointerEventData> m_lastPointer;
};

using Events = std::vector<std::string>;

}  // namespace event_test
