/*
 * Turns elapsed seconds into a cycle number and a position within that cycle, and hands these to
 * the subclass's Render. Advance adds time and ends a finished tween, Goto does the mapping and
 * fires the callbacks, and FinishKill closes the tween for good. Callbacks may kill the tween they
 * belong to, so m_killed is tested again after them before more is done.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/base/guarded_call.h"

namespace engine {

Tween::Tween(float duration, Ease ease) : m_duration(std::max(0.0f, duration)), m_ease(ease) {}

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
  m_delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // -3 becomes -1 and 0 becomes 1, so later code meets only -1 or a positive count.
  m_loops = loops < 0 ? -1 : std::max(1, loops);
  m_loopType = type;
  return *this;
}
Tween& Tween::SetEase(Ease ease) {
  m_ease = ease;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  m_id = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(Ref<Object> target) {
  // Kept apart from the reference so that TargetGone can tell a destroyed target from none at all.
  m_hasTarget = static_cast<bool>(target.Raw());
  m_target = std::move(target);
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  m_unscaled = unscaledTime;
  return *this;
}
Tween& Tween::OnStart(Callback callback) {
  m_onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  m_onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  m_onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  m_onKill = std::move(callback);
  return *this;
}

void Tween::Play() {
  if (!m_killed) m_playing = true;
}
void Tween::Pause() { m_playing = false; }

void Tween::Restart() {
  if (m_killed) return;
  m_elapsed = 0;
  m_complete = false;
  m_playing = true;
  // A tween still in its delay has rendered nothing to undo. m_started stays set, so Startup and
  // OnStart do not run a second time.
  if (m_started) {
    Rewind();
    Render(0, false);
  }
}

void Tween::Complete() {
  if (m_killed || m_complete) return;
  if (m_loops < 0) {
    Kill();
    return;
  }
  Goto(FullDuration());
  // Inside a sequence the completed tween stays alive, since a looping sequence has to render it
  // again.
  if (!m_killed && !m_inSequence) FinishKill(false);
}

void Tween::Kill(bool complete) {
  if (m_killed) return;
  if (complete) Complete();
  // Still needed after Complete, which leaves a sequence's child alive and returns at once when
  // called from OnComplete.
  if (!m_killed) FinishKill(false);
}

double Tween::FullDuration() const noexcept {
  // Delay 0.5 with three loops of 2 seconds gives 6.5.
  return double(m_delay) + double(m_duration) * (m_loops < 0 ? 1 : m_loops);
}

bool Tween::Advance(double seconds) {
  if (m_killed) return false;
  if (TargetGone()) {
    FinishKill(true);
    return false;
  }
  if (!m_playing) return true;
  Goto(m_elapsed + seconds);
  if (m_killed) return false;
  if (m_complete) {
    FinishKill(false);
    return false;
  }
  return true;
}

void Tween::Goto(double elapsed) {
  if (m_killed || TargetGone()) return;
  m_elapsed = elapsed;
  if (elapsed < m_delay) {
    // Only a tween played back (a restarting sequence) gets here started.
    if (m_started) Render(0, false);
    return;
  }
  if (!m_started) {
    // Set before the callback runs, so that an OnStart calling Complete does not start the tween
    // twice.
    m_started = true;
    Startup();
    Fire(m_onStart);
    if (m_killed) return;
  }
  const double played = elapsed - m_delay;
  const double cycleLength = m_duration;
  bool finished = false;
  double cycle = 0, position = 0;
  if (cycleLength <= 0) {
    finished = true;
    // A cycle of no length cannot be divided by, so the tween finishes in this one step, even with
    // endless loops. Taking the last cycle's number keeps the yoyo direction right.
    cycle = std::max(m_loops, 1) - 1;
  } else if (m_loops > 0 && played >= cycleLength * m_loops) {
    finished = true;
    cycle = m_loops - 1;
    // The end is held at the full cycle length; the division below would give position 0 of a
    // cycle that does not exist.
    position = cycleLength;
  } else {
    // With delay 0.5 and cycles of 2 seconds, elapsed 5 gives played 4.5, cycle 2 and position
    // 0.5.
    cycle = std::floor(played / cycleLength);
    position = played - cycle * cycleLength;
  }
  const bool backwards = m_loopType == LoopType::Yoyo && std::fmod(cycle, 2.0) == 1.0;
  Render(position, backwards);
  Fire(m_onUpdate);
  if (m_killed) return;
  // Steps past the end run OnComplete only once; moving back before the end clears the flag, so a
  // repeated pass completes again.
  if (finished && !m_complete) {
    m_complete = true;
    Fire(m_onComplete);
  } else if (!finished) {
    m_complete = false;
  }
}

void Tween::Fire(const Callback& callback) {
  if (callback) CallGuarded(callback);
}

void Tween::FinishKill(bool quiet) {
  // Set first, so that a Kill from inside OnKill returns at once. Released comes last, after that
  // callback has run.
  m_killed = true;
  m_playing = false;
  // The callbacks go with the tween (a script's functions are released now,
  // not when the last reference to the tween goes).
  Callback onKill = std::move(m_onKill);
  m_onStart = m_onUpdate = m_onComplete = m_onKill = nullptr;
  if (!quiet) Fire(onKill);
  Released();
}

}  // namespace engine
