// The engine's list of behaviours and the lifecycle calls made on them (see
// behaviour.h for the rules).
//
// Order across objects: behaviours are called in the order in which they
// joined the scene (added to an object in the scene, or entered it with an
// instantiated or reparented tree); this is the platform's order of
// components. Frame passes walk a snapshot: behaviours added during a pass
// get their calls from the next pass on; destroyed ones are skipped.
#pragma once

#include <vector>

#include "engine/base/ref_counted.h"

namespace engine {

class Behaviour;

class Lifecycle {
 public:
  Lifecycle();
  ~Lifecycle();
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  // Puts a behaviour of an object in the scene on the frame list, once.
  void Join(Behaviour& b);
  // Brings the calls in line with the behaviour's state: Awake once its
  // object is live, then OnEnable or OnDisable when enabled-and-active
  // changed.
  void Sync(Behaviour& b);
  // Destruction: OnDisable when enabled and active, routines stopped,
  // OnDestroy when Awake ran.
  void Teardown(Behaviour& b);

  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void SendApplicationPause(bool paused);
  // Drops destroyed behaviours from the list (end of frame).
  void Compact();

  std::size_t Count() const noexcept { return m_behaviours.size(); }

 private:
  template <class F>
  void ForEachStarted(F&& call);

  std::vector<Ref<Behaviour>> m_behaviours;
};

}  // namespace engine
