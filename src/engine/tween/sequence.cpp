/*
 * Builds a time line of child tweens and timed callbacks, and plays it by moving every piece to
 * match one play head. The building calls record start times and stretch the inherited duration.
 * Render turns the position in the cycle into a time, sends each child there with Goto, then fires
 * the callbacks passed since the last render. m_lastTime links one render to the next; -1 stands
 * before time 0, so that a callback at 0 fires too.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/guarded_call.h"

namespace engine {

Sequence::Sequence() : Tween(0, Ease::Linear) {}

void Sequence::Place(double at, Ref<Tween> tween) {
  Tween* t = tween.Raw();
  if (!t) throw std::invalid_argument("Sequence: the tween to add is nil");
  if (t == this) throw std::logic_error("Sequence: a sequence cannot hold itself");
  if (t->InSequence()) throw std::logic_error("Sequence: the tween is already in a sequence");
  if (t->Elapsed() > 0 || !t->IsActive()) throw std::logic_error("Sequence: the tween has already played or ended");
  t->m_inSequence = true;
  m_items.push_back({std::move(tween), at});
  m_duration = std::max(double(m_duration), at + t->FullDuration());
}

Sequence& Sequence::Append(Ref<Tween> tween) {
  // Read before Place moves the end: appending 2 seconds and then 1 gives starts 0 and 2, and a
  // following Join also starts at 2.
  const double at = m_duration;
  Place(at, std::move(tween));
  m_lastStart = at;
  return *this;
}

Sequence& Sequence::Join(Ref<Tween> tween) {
  Place(m_lastStart, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(float atPosition, Ref<Tween> tween) {
  const double at = std::max(0.0f, atPosition);
  Place(at, std::move(tween));
  m_lastStart = at;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // m_lastStart stays, so a Join after the gap still lines up with the last tween.
  m_duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  m_cues.push_back({m_duration, std::move(callback)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, Callback callback) {
  const double at = std::max(0.0f, atPosition);
  m_cues.push_back({at, std::move(callback)});
  m_duration = std::max(double(m_duration), at);
  return *this;
}

// The span excludes from and includes to, so a cue at 0.5 fires once when the head goes 0, 0.5, 1.
// Cues due in the same span run in the order they were added, not by time.
void Sequence::FireCues(double from, double to) {
  // By index: a callback may add cues.
  for (std::size_t i = 0; i < m_cues.size(); ++i) {
    const double at = m_cues[i].at;
    if (at > from && at <= to && m_cues[i].callback) {
      // A copy, because the callback may grow m_cues or, by killing the sequence, clear it while
      // it is still running.
      const Callback callback = m_cues[i].callback;
      CallGuarded(callback);
      if (!IsActive()) return;
    }
  }
}

void Sequence::Render(double position, bool backwards) {
  const double length = m_duration;
  double time = backwards ? length - position : position;
  // Linear (the usual case) keeps the play head's exact time.
  if (length > 0 && ease() != Ease::Linear) time = length * EaseValue(ease(), float(time / length));
  // A restart loop wrapped since the last render: the rest of the old cycle's
  // cues first.
  if (!backwards && time < m_lastTime) {
    // With length 4, going from 3.8 to 0.3 fires the cues up to 4 here, and those from 0 to 0.3
    // after the children have moved.
    FireCues(m_lastTime, length);
    m_lastTime = -1;
  }
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    Tween& child = *m_items[i].tween;
    const double local = time - m_items[i].at;
    // A child not yet reached is left alone, but one already started is taken back to 0 when the
    // head moves before it.
    if (local < 0 && !child.m_started) continue;
    child.Goto(std::clamp(local, 0.0, child.FullDuration()));
    // A child's callback may have killed the sequence, which empties m_items.
    if (!IsActive()) return;
  }
  if (!backwards) FireCues(m_lastTime, time);
  m_lastTime = time;
}

void Sequence::Rewind() {
  m_lastTime = -1;
  // Last first, so that the earliest piece's start value is what remains.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (it->tween->m_started) it->tween->Goto(0);
}

void Sequence::Released() {
  m_items.clear();
  m_cues.clear();
}

}  // namespace engine
