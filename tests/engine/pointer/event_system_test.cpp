/*
 * Drives the event system with fed touches and checks the exact order of the pointer, drag and
 * selection events that scene objects hear. A test lays out boxes, attaches listeners that write
 * to the fixture's journal, feeds a touch through Input and runs a frame, because a fed touch is
 * dispatched only when a frame runs. Take then hands over the entries and leaves the journal empty
 * for the next step. The last two tests send events through ExecuteEvents without any touch.
 */
#include "engine/pointer/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/execute_events.h"
#include "engine/pointer/input.h"
#include "engine/support/event_fixture.h"

using engine::EventTriggerType;
using engine::Input;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using event_test::Events;

namespace {

using T = EventTriggerType;

class EventSystems : public event_test::EventTest {};

// A press target that hears down, up and click only (an event trigger hears
// every event, drags included, and would keep drags from its parents).
class Pressable : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
  OMBRIX_COMPONENT(Pressable, engine::Behaviour)
  Pressable() = default;
  // Must be set before the first press, since Note dereferences it unchecked. In the drag test it
  // points at the fixture's journal, so these entries fall in order among those of the event
  // triggers.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(engine::PointerEventData&) override { Note("PointerDown"); }
  void OnPointerUp(engine::PointerEventData&) override { Note("PointerUp"); }
  void OnPointerClick(engine::PointerEventData&) override { Note("PointerClick"); }

 private:
  void Note(const char* what) { journal->push_back(Owner()->Name() + ":" + what); }
};

TEST_F(EventSystems, TapEntersPressesClicksAndExits) {
  Ref<SceneObject> button = Box("Button", {100, 100}, {200, 100});
  Listen(*button, {T::PointerEnter, T::PointerExit, T::PointerDown, T::PointerUp, T::PointerClick}, true);
  Input::PressTouch(0, {150, 120});
  Frame();
  EXPECT_EQ(Take(), (Events{"Button:PointerEnter@150,120", "Button:PointerDown@150,120"}));
  // The pointer id is the finger id: finger 0 is over the button, while finger 1 never touched
  // anything.
  EXPECT_TRUE(m_system->IsPointerOverGameObject(0));
  EXPECT_FALSE(m_system->IsPointerOverGameObject(1));
  Frame();  // held still: nothing
  EXPECT_EQ(Take(), Events{});
  Input::ReleaseTouch(0);
  Frame();
  // A lifted finger hovers over nothing, so the exit follows the up and click in the same frame,
  // and the query below is false again.
  EXPECT_EQ(Take(), (Events{"Button:PointerUp@150,120", "Button:PointerClick@150,120", "Button:PointerExit@150,120"}));
  ASSERT_TRUE(m_lastPointer);
  EXPECT_EQ(m_lastPointer->pointerId, 0);
  EXPECT_EQ(m_lastPointer->pressPosition, Vector2(150, 120));
  EXPECT_EQ(m_lastPointer->clickCount, 1);
  EXPECT_FALSE(m_system->IsPointerOverGameObject(0));
}

TEST_F(EventSystems, ReleaseAwayFromThePressedObjectDoesNotClick) {
  Ref<SceneObject> a = Box("A", {0, 0}, {100, 100});
  Ref<SceneObject> b = Box("B", {300, 0}, {100, 100});
  for (SceneObject* o : {a.Get(), b.Get()})
    Listen(*o, {T::PointerEnter, T::PointerExit, T::PointerDown, T::PointerUp, T::PointerClick});
  Input::PressTouch(3, {50, 50});
  Frame();
  // x = 350 is inside B, which spans 300 to 400. Enter and exit follow the finger, but the up
  // still goes to A, which took the press. The finger lifts over another object, so there is no
  // click.
  Input::MoveTouch(3, {350, 50});
  Frame();
  Input::ReleaseTouch(3);
  Frame();
  EXPECT_EQ(Take(), (Events{"A:PointerEnter", "A:PointerDown", "A:PointerExit", "B:PointerEnter", "A:PointerUp",
                            "B:PointerExit"}));
}

TEST_F(EventSystems, HandlersAreFoundOnParentsAndRepeatedTapsCount) {
  Ref<SceneObject> panel = Box("Panel", {0, 0}, {400, 400});
  Ref<SceneObject> icon = Box("Icon", panel.Get(), {10, 10}, {50, 50});
  Listen(*panel, {T::PointerDown, T::PointerClick});
  std::vector<int> counts;
  // A second click entry beside the one from Listen: the journal shows that a click came, this one
  // shows its count. The reference cast throws if the click carries another kind of record. counts
  // is a local taken by reference, so the listener must not run after the test body.
  panel->GetComponent<engine::EventTrigger>()
      ->AddEntry(T::PointerClick)
      .callback.AddListener([&counts](engine::BaseEventData& d) {
        counts.push_back(dynamic_cast<engine::PointerEventData&>(d).clickCount);
      });
  for (int tap = 0; tap < 2; ++tap) {
    Input::PressTouch(0, {20, 20});
    Frame();
    Input::ReleaseTouch(0);
    Frame();
  }
  // Well apart in time: a new first click.
  for (int i = 0; i < 30; ++i) Frame();
  Input::PressTouch(0, {20, 20});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(Take(), (Events{"Panel:PointerDown", "Panel:PointerClick", "Panel:PointerDown", "Panel:PointerClick",
                            "Panel:PointerDown", "Panel:PointerClick"}));
  // The second tap follows the first directly and counts 2; the third comes after 30 idle frames
  // and starts over at 1.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
  ASSERT_TRUE(m_lastPointer);
  EXPECT_EQ(m_lastPointer->rawPointerPress, Ref<SceneObject>()) << "cleared after the release";
}

TEST_F(EventSystems, DragPastTheThresholdDragsAndDropsInsteadOfClicking) {
  Ref<SceneObject> list = Box("List", {0, 0}, {300, 300});
  Ref<SceneObject> item = Box("Item", list.Get(), {0, 0}, {100, 100});
  Ref<SceneObject> bin = Box("Bin", {500, 0}, {100, 100});
  Listen(*list, {T::InitializePotentialDrag, T::BeginDrag, T::Drag, T::EndDrag}, true);
  // Item takes the press but has no drag handler, so the search for a drag target climbs on to
  // List.
  item->AddComponent<Pressable>()->journal = &m_events;
  Listen(*bin, {T::Drop}, true);
  Input::PressTouch(0, {50, 50});
  Frame();
  EXPECT_EQ(Take(), (Events{"Item:PointerDown", "List:InitializePotentialDrag@50,50"}));
  Input::MoveTouch(0, {59, 50});  // 9 px: below the threshold of 10
  Frame();
  EXPECT_EQ(Take(), Events{});
  // Exactly 10 px from the press at x = 50, which is enough to begin. Press target and drag target
  // differ, so Item gets its up in this frame and loses its click.
  Input::MoveTouch(0, {60, 50});
  Frame();
  EXPECT_EQ(Take(), (Events{"List:BeginDrag@60,50", "Item:PointerUp", "List:Drag@60,50"}));
  // The delta is the step since the last position, 59 to 60, not the 10 px from the press.
  EXPECT_EQ(m_lastPointer->delta, Vector2(1, 0));
  EXPECT_TRUE(m_lastPointer->dragging);
  Input::MoveTouch(0, {550, 40});
  Frame();
  EXPECT_EQ(Take(), (Events{"List:Drag@550,40"}));
  EXPECT_EQ(m_lastPointer->delta, Vector2(490, -10));
  Input::ReleaseTouch(0);
  Frame();
  // The drop goes to the object under the finger and comes before List hears that the drag is
  // over. Item hears nothing more, as its press ended when the drag began.
  EXPECT_EQ(Take(), (Events{"Bin:Drop@550,40", "List:EndDrag@550,40"}));
}

TEST_F(EventSystems, ADisabledEventSystemStopsAllInput) {
  Ref<SceneObject> button = Box("Button", {0, 0}, {100, 100});
  Listen(*button, {T::PointerDown, T::PointerClick});
  m_system->SetEnabled(false);
  EXPECT_EQ(engine::EventSystem::Current(), nullptr);
  // A whole tap passes while the system is off. It is lost, not saved up: after the switch back
  // on, the journal shows one PointerDown, from the new press alone.
  Input::PressTouch(0, {50, 50});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(Take(), Events{});
  EXPECT_FALSE(m_system->IsPointerOverGameObject());

  m_system->SetEnabled(true);
  EXPECT_EQ(engine::EventSystem::Current(), m_system.Get());
  Input::PressTouch(0, {50, 50});
  Frame();
  // Disabled while the finger is down: the press is let go, nothing clicks.
  m_system->SetEnabled(false);
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(Take(), (Events{"Button:PointerDown"}));

  engine::Object::DestroyImmediate(m_systemObject.Get());
  EXPECT_EQ(engine::EventSystem::Current(), nullptr);
}

TEST_F(EventSystems, AHandlerSwitchingInputOffMidDispatchLeavesNothingPressed) {
  // A down handler that switches the event system off: the press is let go
  // at once (up and exit), and what the module was still doing for that
  // touch stops, so that nothing stays pressed or entered.
  Ref<SceneObject> button = Box("Button", {0, 0}, {100, 100});
  // PointerDown is left out because the listener below writes that entry itself. It has to write
  // before it disables the system, as the exit and up are sent from inside SetEnabled(false) and
  // would otherwise be noted first.
  Listen(*button, {T::PointerEnter, T::PointerExit, T::PointerUp, T::PointerClick});
  button->GetComponent<engine::EventTrigger>()
      ->AddEntry(T::PointerDown)
      .callback.AddListener([this](engine::BaseEventData&) {
        m_events.push_back("Button:PointerDown");
        m_system->SetEnabled(false);
      });
  Input::PressTouch(0, {50, 50});
  Frame();
  // Letting go sends the exit before the up, unlike an ordinary release, where the exit comes
  // last.
  EXPECT_EQ(Take(), (Events{"Button:PointerEnter", "Button:PointerDown", "Button:PointerExit", "Button:PointerUp"}));
  EXPECT_FALSE(m_system->IsPointerOverGameObject(0));
  m_system->SetEnabled(true);
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(Take(), Events{}) << "the finger that was let go does not click when it lifts";

  // A click handler that destroys the event system's object.
  button->GetComponent<engine::EventTrigger>()->RemoveEntries(T::PointerDown);
  button->GetComponent<engine::EventTrigger>()
      ->AddEntry(T::PointerClick)
      .callback.AddListener([this](engine::BaseEventData&) { engine::Object::DestroyImmediate(m_systemObject.Get()); });
  Input::PressTouch(1, {50, 50});
  Input::PressTouch(2, {60, 60});
  Frame();
  Input::ReleaseTouch(1);
  Input::ReleaseTouch(2);
  // Drops the enter entries of the press frame. The two releases are only queued at this point, so
  // none of their events are lost.
  Take();
  // Both fingers get an up and an exit, but there is just one click: it destroys the system before
  // the other finger can click.
  Frame();
  // The first finger's release runs to its end; the second is let go.
  EXPECT_EQ(Take(), (Events{"Button:PointerUp", "Button:PointerClick", "Button:PointerUp", "Button:PointerExit",
                            "Button:PointerExit"}));
  EXPECT_EQ(engine::EventSystem::Current(), nullptr);
}

TEST_F(EventSystems, SelectionAndCodeDrivenNavigation) {
  Ref<SceneObject> field = Box("Field", {0, 0}, {100, 100});
  Ref<SceneObject> other = Box("Other", {200, 0}, {100, 100});
  Listen(*field, {T::Select, T::Deselect, T::UpdateSelected, T::Move, T::Submit, T::Cancel});
  Listen(*other, {T::Select});
  m_system->SetSelectedGameObject(field.Get());
  EXPECT_EQ(m_system->CurrentSelectedGameObject(), field);
  Frame();
  EXPECT_FALSE(m_module->SendSubmitEvent()) << "heard but not used";
  m_module->SendCancelEvent();
  EXPECT_FALSE(m_module->SendMoveEvent({0.1f, 0}));  // inside the dead zone: no move
  m_module->SendMoveEvent({0, -1});
  EXPECT_EQ(Take(), (Events{"Field:Select", "Field:UpdateSelected", "Field:Submit", "Field:Cancel", "Field:Move"}));

  // A selection made from a select handler is refused while selecting.
  field->GetComponent<engine::EventTrigger>()
      ->AddEntry(T::Deselect)
      .callback.AddListener([this, other](engine::BaseEventData&) { m_system->SetSelectedGameObject(other.Get()); });
  engine::LogCapture log;
  // A press on an object that has no select handler clears the selection.
  Input::PressTouch(0, {250, 50});
  Frame();
  // The press lands on Other, which does have a Select entry, yet it only clears the old
  // selection. The nested request from the Deselect listener is refused, so Other:Select never
  // shows.
  EXPECT_EQ(m_system->CurrentSelectedGameObject(), Ref<SceneObject>());
  EXPECT_EQ(Take(), (Events{"Field:UpdateSelected", "Field:Deselect"}));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "while a selection is being sent"));
}

TEST_F(EventSystems, ExecuteReachesOneObjectAndHierarchyClimbs) {
  // What a click catcher does: raycast everything, hand the click to the hit
  // below it alone.
  Ref<SceneObject> back = Box("Back", {0, 0}, {200, 200});
  Ref<SceneObject> label = Box("Label", back.Get(), {0, 0}, {100, 100});
  Ref<SceneObject> catcher = Box("Catcher", {0, 0}, {400, 400});
  Listen(*back, {T::PointerClick});
  Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>(m_system.Get());
  // 50,50 lies inside all three boxes. Catcher is the later sibling and comes first, then Label,
  // the child, then Back.
  data->position = {50, 50};
  std::vector<engine::RaycastResult> hits;
  m_system->RaycastAll(*data, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, catcher);
  EXPECT_EQ(hits[1].gameObject, label);
  // Execute asks Label alone, which has no handler, so it returns false. ExecuteHierarchy starts
  // at the same object, climbs, and returns the object that took the event.
  EXPECT_FALSE(engine::ExecuteEvents::Execute(hits[1].gameObject.Get(), *data, T::PointerClick));
  EXPECT_EQ(Take(), Events{});
  EXPECT_EQ(engine::ExecuteEvents::ExecuteHierarchy(label.Get(), *data, T::PointerClick), back);
  EXPECT_EQ(Take(), (Events{"Back:PointerClick"}));

  // Only enabled handlers on active objects hear events; a record of the
  // wrong kind is refused with a message; a failing handler does not stop
  // the next one.
  engine::LogCapture log;
  Ref<engine::EventTrigger> trigger = back->GetComponent<engine::EventTrigger>();
  trigger->SetEnabled(false);
  EXPECT_FALSE(engine::ExecuteEvents::Execute(back.Get(), *data, T::PointerClick));
  trigger->SetEnabled(true);
  engine::BaseEventData plain(m_system.Get());
  EXPECT_FALSE(engine::ExecuteEvents::Execute(back.Get(), plain, T::PointerClick));
  EXPECT_TRUE(
      log.Contains(engine::LogSeverity::Error, "PointerClick event to EventTrigger 'Back' needs a PointerEventData"));
  Ref<engine::EventTrigger> second = back->AddComponent<engine::EventTrigger>();
  trigger->AddEntry(T::PointerClick).callback.AddListener([](engine::BaseEventData&) {
    throw std::runtime_error("boom");
  });
  second->AddEntry(T::PointerClick).callback.AddListener([this](engine::BaseEventData&) {
    m_events.push_back("second");
  });
  // Execute still reports success. The first trigger notes its click and then throws; the
  // exception is logged with its text and the second trigger runs after it.
  EXPECT_TRUE(engine::ExecuteEvents::Execute(back.Get(), *data, T::PointerClick));
  EXPECT_EQ(Take(), (Events{"Back:PointerClick", "second"}));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "boom"));
}

TEST_F(EventSystems, EventTriggerEntriesRunInOrderAndAreRemovedByType) {
  Ref<SceneObject> box = Box("Box", {0, 0}, {10, 10});
  Ref<engine::EventTrigger> trigger = Listen(*box, {T::PointerClick, T::Drag, T::PointerClick});
  Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>(m_system.Get());
  engine::ExecuteEvents::Execute(box.Get(), *data, T::PointerClick);
  EXPECT_EQ(Take(), (Events{"Box:PointerClick", "Box:PointerClick"}));
  // Removing takes both click entries, the first and the third, and returns how many went; the
  // Drag entry between them stays.
  EXPECT_EQ(trigger->RemoveEntries(T::PointerClick), 2);
  ASSERT_EQ(trigger->Triggers().size(), 1u);
  EXPECT_EQ(trigger->Triggers()[0]->eventID, T::Drag);
  EXPECT_TRUE(engine::ExecuteEvents::CanHandleEvent(box.Get(), T::Cancel)) << "a trigger hears every type";
}

}  // namespace

OMBRIX_DEFINE_TYPE(Pressable, "Test.Pressable") {}
