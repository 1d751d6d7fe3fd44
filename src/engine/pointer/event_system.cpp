/*
 * Keeps the enabled event systems in a list shared through the engine's services, and lets only
 * the last live one drive UI input. Each tick of that system collects the input modules on its
 * object, updates the enabled ones, settles which module is current and has it process. RaycastAll
 * gathers hits from the enabled raycasters and orders them with RaycastComesFirst. Selection is
 * separate state, changed through SetSelectedGameObject, which sends the deselect and select
 * events through ExecuteEvents and refuses nested calls.
 */
#include "engine/pointer/event_system.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/pointer/base_event_data.h"
#include "engine/pointer/base_input_module.h"
#include "engine/pointer/base_raycaster.h"
#include "engine/pointer/execute_events.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// The engine's event systems in the order they were enabled; the last live
// one is current.
struct EventSystems {
  // Holds a system at most once, since OnEnable removes an earlier entry before it appends.
  std::vector<Ref<EventSystem>> list;
};

// A stable sort that needs no buffer, for lists that come in runs already
// in order (each raycaster sorts its own hits): an element in order after
// the one before it stays, the others move past the runs ahead of them.
template <class T, class Less>
void StableSortInPlace(std::vector<T>& items, Less less) {
  // For 2, 5, 3 the 3 is less than the 5 before it, so upper_bound finds the 5 and the rotate
  // gives 2, 3, 5. upper_bound stops after equal elements, which keeps their order.
  for (auto i = items.begin(); i != items.end(); ++i)
    if (i != items.begin() && less(*i, *(i - 1))) std::rotate(std::upper_bound(items.begin(), i, *i, less), i, i + 1);
}

}  // namespace

OMBRIX_DEFINE_TYPE(EventSystem, "Engine.EventSystem") {
  t.Field("m_FirstSelected", &EventSystem::m_firstSelected);
  t.Field("m_sendNavigationEvents", &EventSystem::m_sendNavigationEvents);
  t.Field("m_DragThreshold", &EventSystem::m_dragThreshold);
}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
  EventSystems* systems = Engine::FindCurrentService<EventSystems>();
  if (!systems) return nullptr;
  auto& list = systems->list;
  // Reading the current system also prunes the list. A system dropped here while disabled is
  // appended again by OnEnable.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Ref<EventSystem>& s) { return !s || !s->IsActiveAndEnabled(); }),
             list.end());
  return list.empty() ? nullptr : list.back().Get();
}

void EventSystem::OnEnable() {
  auto& list = Engine::CurrentService<EventSystems>().list;
  // Taking out an earlier entry first moves a system that is enabled again to the end, which makes
  // it the current one.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(Ref<EventSystem>(this));
}

void EventSystem::OnDisable() {
  // The module is told to deactivate while it is still referenced. Leaving the list then lets the
  // system enabled before this one become current.
  if (m_currentModule) m_currentModule->DeactivateModule();
  m_currentModule.Reset();
  if (EventSystems* systems = Engine::FindCurrentService<EventSystems>()) std::erase(systems->list, this);
}

Ref<SceneObject> EventSystem::CurrentSelectedGameObject() const { return m_selected ? m_selected : Ref<SceneObject>(); }

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* data) {
  if (m_selecting) {
    Log::Error("EventSystem: SetSelectedGameObject was called while a selection is being sent; '" +
               (::engine::IsAlive(selected) ? selected->Name() : std::string("none")) + "' is not selected");
    return;
  }
  if (!::engine::IsAlive(selected)) selected = nullptr;
  // Selecting the object that is already selected sends no events.
  if (m_selected.Get() == selected) return;
  // Holds the fresh record until both events have been sent; data is only a raw pointer to it.
  Ref<BaseEventData> own;
  if (!data) {
    own = MakeRef<BaseEventData>(this);
    data = own.Get();
  }
  // Set across both events, so a handler that calls back in is refused. Execute catches what a
  // handler throws, so a failing handler doesn't leave the flag set.
  m_selecting = true;
  // During the deselect event the old object is still the selected one; the new one takes its
  // place before the select event goes out.
  Ref<SceneObject> old = m_selected;
  if (old) ExecuteEvents::Execute(old.Get(), *data, EventTriggerType::Deselect);
  m_selected = Ref<SceneObject>(selected);
  if (selected) ExecuteEvents::Execute(selected, *data, EventTriggerType::Select);
  m_selecting = false;
}

Ref<BaseInputModule> EventSystem::CurrentInputModule() const {
  return m_currentModule ? m_currentModule : Ref<BaseInputModule>();
}

void EventSystem::UpdateModules() {
  m_modules.clear();
  // Modules are listed in component order, which is their priority in Tick. Disabled ones are
  // listed too, and Tick tests them.
  if (SceneObject* owner = Owner())
    for (const Ref<Component>& c : owner->Components())
      if (auto* m = ComponentCast<BaseInputModule>(c.Get()); m && c.IsAlive()) m_modules.emplace_back(m);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  return m_currentModule && m_currentModule->IsPointerOverGameObject(pointerId);
}

bool EventSystem::RaycastComesFirst(const RaycastResult& a, const RaycastResult& b) {
  // Camera and priorities belong to the raycaster, so they are compared only between hits of
  // different raycasters.
  if (a.module != b.module) {
    const Ref<Camera> ca = a.module ? a.module->EventCamera() : Ref<Camera>();
    const Ref<Camera> cb = b.module ? b.module->EventCamera() : Ref<Camera>();
    // Depth decides only when both raycasters have a camera; otherwise the priorities below are
    // asked.
    if (ca && cb && ca->Depth() != cb->Depth()) return ca->Depth() > cb->Depth();
    const int sa = a.module ? a.module->SortOrderPriority() : 0, sb = b.module ? b.module->SortOrderPriority() : 0;
    if (sa != sb) return sa > sb;
    const int ra = a.module ? a.module->RenderOrderPriority() : 0, rb = b.module ? b.module->RenderOrderPriority() : 0;
    if (ra != rb) return ra > rb;
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  // From here the smaller value wins, unlike the keys above. With equal layers, a hit of sorting
  // order 5 at distance 10 still precedes one of order 3 at distance 1.
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  {
    // The raycasters present now, in storage the system keeps.
    Scratch<std::vector<Ref<BaseRaycaster>>>::Lease raycasters(m_raycasters);
    BaseRaycaster::Raycasters(*raycasters);
    // Tested again here because an earlier raycaster's Raycast may have disabled or destroyed a
    // later one.
    for (const Ref<BaseRaycaster>& raycaster : *raycasters)
      if (raycaster && raycaster->IsActiveAndEnabled()) raycaster->Raycast(eventData, results);
  }
  // Being stable, the sort leaves hits that compare equal in the order their raycasters were
  // enabled.
  StableSortInPlace(results, &EventSystem::RaycastComesFirst);
}

void EventSystem::Tick() {
  if (!IsActiveAndEnabled() || Current() != this) return;
  UpdateModules();
  // Every enabled module updates, not just the current one, and does so before the choice below
  // asks whether it should activate.
  for (const Ref<BaseInputModule>& m : m_modules)
    if (m && m->IsActiveAndEnabled()) m->UpdateModule();

  Ref<BaseInputModule> chosen;
  for (const Ref<BaseInputModule>& m : m_modules) {
    if (m && m->IsModuleSupported() && m->ShouldActivateModule()) {
      chosen = m;
      break;
    }
  }
  // The old module is deactivated before the new one is activated. If no module qualifies, chosen
  // is empty and the system is left without a current module.
  if (chosen != m_currentModule) {
    if (m_currentModule) m_currentModule->DeactivateModule();
    m_currentModule = chosen;
    if (m_currentModule) m_currentModule->ActivateModule();
  }
  // A handler may destroy this system or its module while they work.
  const Ref<EventSystem> self(this);
  if (const Ref<BaseInputModule> current = m_currentModule) current->Process();
}

void EventSystem::Update() { Tick(); }

// The modules' records refer back to this system: drop every reference.
void EventSystem::OnDestroy() {
  m_modules.clear();
  m_currentModule.Reset();
  m_selected.Reset();
}

}  // namespace engine
