/*
 * Decides when behaviours get their lifecycle calls and makes those calls through CallGuarded.
 * Join puts a behaviour on the list, Sync compares its flags with the state of its owner, and the
 * Run methods walk the list by index. Each flag is changed before the call it stands for, so a
 * callback that leads back into this class sees the new state and doesn't repeat the call.
 */
#include "engine/scene/lifecycle.h"

#include "engine/base/guarded_call.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"

namespace engine {
namespace {

bool OwnerIsLive(const Behaviour& b) { return b.IsAlive() && b.Owner() && b.Owner()->IsLive(); }

}  // namespace

Lifecycle::Lifecycle() = default;
Lifecycle::~Lifecycle() = default;

void Lifecycle::Join(Behaviour& b) {
  if (b.m_joined) return;
  b.m_joined = true;
  m_behaviours.emplace_back(&b);
}

void Lifecycle::Sync(Behaviour& b) {
  if (b.m_tearingDown || !b.IsAlive()) return;
  // A callback may drop the last other reference to the behaviour; this one keeps it in memory
  // until Sync returns.
  Ref<Behaviour> keep(&b);
  if (!b.m_awoken && OwnerIsLive(b)) {
    b.m_awoken = true;
    CallGuarded([&] { b.Awake(); });
    if (b.m_tearingDown || !b.IsAlive()) return;
  }
  // Read after Awake, which may have changed the enabled flag or the owner's state.
  const bool want = b.m_enabled && OwnerIsLive(b);
  if (want == b.m_activeAndEnabled) return;
  b.m_activeAndEnabled = want;
  SceneShape::Changed();
  if (want)
    CallGuarded([&] { b.OnEnable(); });
  else
    CallGuarded([&] { b.OnDisable(); });
}

void Lifecycle::Teardown(Behaviour& b) {
  if (b.m_tearingDown) return;
  b.m_tearingDown = true;
  if (b.m_activeAndEnabled) {
    b.m_activeAndEnabled = false;
    SceneShape::Changed();
    CallGuarded([&] { b.OnDisable(); });
  }
  // Comes after OnDisable, so a routine started there is stopped too, and before OnDestroy.
  Engine::Current().Routines().StopAll(b);
  if (b.m_awoken) CallGuarded([&] { b.OnDestroy(); });
}

void Lifecycle::RunStarts() {
  // Behaviours enabled by a Start (or added by one) are started in this same
  // pass; each starts once, so the passes end.
  bool startedAny = true;
  while (startedAny) {
    startedAny = false;
    // The size is read again on each step because a Start may add behaviours. If the one at index
    // 2 enables the one at index 0, the second pass starts index 0, and a third finds nothing to
    // start and ends the loop.
    for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
      Ref<Behaviour> b = m_behaviours[i];
      if (!b.IsAlive() || !b->m_activeAndEnabled || b->m_started) continue;
      b->m_started = true;
      startedAny = true;
      CallGuarded([&] { b->Start(); });
    }
  }
}

template <class F>
void Lifecycle::ForEachStarted(F&& call) {
  const std::size_t count = m_behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The list's Ref keeps the memory until the list is compacted (never
    // during a pass); the one taken here keeps it through the call.
    Behaviour* b = m_behaviours[i].Raw();
    if (!b || !b->IsAlive() || !b->m_activeAndEnabled || !b->m_started) continue;
    const Ref<Behaviour> keep(b);
    CallGuarded([&] { call(*b); });
  }
}

void Lifecycle::RunFixedUpdates() {
  ForEachStarted([](Behaviour& b) { b.FixedUpdate(); });
}

void Lifecycle::RunUpdates() {
  ForEachStarted([](Behaviour& b) { b.Update(); });
}

void Lifecycle::RunLateUpdates() {
  ForEachStarted([](Behaviour& b) { b.LateUpdate(); });
}

void Lifecycle::SendApplicationPause(bool paused) {
  const std::size_t count = m_behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Ref<Behaviour> b = m_behaviours[i];
    if (!b.IsAlive() || !b->m_activeAndEnabled) continue;
    CallGuarded([&] { b->OnApplicationPause(paused); });
  }
}

void Lifecycle::Compact() {
  // Shifts later entries down, so it must not run while a pass is walking the list by index.
  std::erase_if(m_behaviours, [](const Ref<Behaviour>& b) { return !b.IsAlive() || !b->Owner(); });
}

}  // namespace engine
