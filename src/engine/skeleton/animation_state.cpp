/*
 * Plays animations on tracks, each holding a current entry with the queued ones linked behind it
 * through m_next. Operations first finish their changes to the tracks and append callbacks to
 * m_pending; Drain then raises these in order. Update moves the time of each current entry, lets
 * Advance queue the events and completions it passed, and switches to queued entries whose time
 * has come. An entry that leaves its track is destroyed when Drain reaches its Dispose, while
 * destroying the state takes its entries along silently.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// A time step longer than this many loops of an animation raises the
// callbacks of these loops only (a frame after a long pause must not spin).
constexpr int kMaxLoopsPerStep = 1000;
// Queued entries that may start within one step of a track.
constexpr int kMaxSwitchesPerStep = 64;

}  // namespace

TrackEntry::TrackEntry(Ref<SkeletonData> data, const SkeletonClip& clip, int track, bool loop)
    : Object(clip.name), m_data(std::move(data)), m_clip(&clip), m_track(track), m_loop(loop) {}

float TrackEntry::AnimationTime() const noexcept {
  if (m_trackTime <= 0) return 0;
  const float duration = m_clip->duration;
  if (!m_loop) return std::min(m_trackTime, duration);
  // With a duration of 1, track time 2.5 gives 0.5 and exactly 2 gives 0, so a loop boundary shows
  // the first pose, not the last.
  return std::fmod(m_trackTime, duration);
}

void AnimationCallbacks::RemoveAllListeners() {
  Start.RemoveAllListeners();
  Interrupt.RemoveAllListeners();
  End.RemoveAllListeners();
  Dispose.RemoveAllListeners();
  Complete.RemoveAllListeners();
  Event.RemoveAllListeners();
}

AnimationState::AnimationState(Ref<SkeletonData> data) : Object("AnimationState"), m_data(std::move(data)) {}

AnimationState::~AnimationState() = default;

void AnimationState::OnDestroyObject() {
  // Nobody hears of entries that go with their state, but scripts holding
  // one see it as absent.
  for (Ref<TrackEntry>& entry : m_tracks) {
    Ref<TrackEntry> e = std::move(entry);
    while (e) {
      // The link is taken out before the entry is destroyed, so the walk does not depend on a
      // destroyed entry.
      Ref<TrackEntry> next = std::move(e->m_next);
      e->RemoveAllListeners();
      Object::DestroyImmediate(e.Get());
      e = std::move(next);
    }
  }
}

// Throws before any track is touched, so a failed SetAnimation or AddAnimation leaves the state as
// it was.
Ref<TrackEntry> AnimationState::MakeEntry(int track, const std::string& name, bool loop) {
  if (track < 0 || track >= kMaxTracks)
    throw std::invalid_argument("AnimationState: track " + std::to_string(track) + " is outside 0.." +
                                std::to_string(kMaxTracks - 1));
  const SkeletonClip* clip = m_data ? m_data->FindAnimation(name) : nullptr;
  if (!clip) throw std::invalid_argument("Animation not found: " + name);
  return MakeRef<TrackEntry>(m_data, *clip, track, loop);
}

// Grows the list on demand, which invalidates references returned earlier. The index must have
// passed the range check of MakeEntry.
Ref<TrackEntry>& AnimationState::Track(int track) {
  if (std::size_t(track) >= m_tracks.size()) m_tracks.resize(std::size_t(track) + 1);
  return m_tracks[std::size_t(track)];
}

Ref<TrackEntry> AnimationState::GetCurrent(int track) const {
  return track >= 0 && std::size_t(track) < m_tracks.size() ? m_tracks[std::size_t(track)] : Ref<TrackEntry>();
}

// Raises nothing itself. The key pointer refers into the clip, which the entry keeps alive through
// its data.
void AnimationState::Queue(Kind kind, const Ref<TrackEntry>& entry, const EventKey* event) {
  m_pending.push_back({kind, entry, event});
}

// Queues a Dispose for each entry waiting behind this one and cuts the links between them. The
// entry itself is left to the caller.
void AnimationState::DisposeQueued(TrackEntry& entry) {
  Ref<TrackEntry> next = std::move(entry.m_next);
  entry.m_next = nullptr;
  while (next) {
    Queue(Kind::Dispose, next);
    Ref<TrackEntry> after = std::move(next->m_next);
    next->m_next = nullptr;
    next = std::move(after);
  }
}

// Only queues the callbacks; the caller drains once its own changes are done.
void AnimationState::Replace(int track, const Ref<TrackEntry>& entry) {
  Ref<TrackEntry>& slot = Track(track);
  if (slot) {
    const Ref<TrackEntry> old = slot;
    DisposeQueued(*old);
    Queue(Kind::Interrupt, old);
    Queue(Kind::End, old);
    Queue(Kind::Dispose, old);
  }
  entry->m_delay = 0;
  slot = entry;
  Queue(Kind::Start, entry);
}

Ref<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  Ref<TrackEntry> entry = MakeEntry(track, name, loop);
  Replace(track, entry);
  // A Start listener may itself replace this entry, in which case the returned one is already
  // destroyed.
  Drain();
  return entry;
}

Ref<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  Ref<TrackEntry> entry = MakeEntry(track, name, loop);
  if (!std::isfinite(delay)) throw std::invalid_argument("AnimationState.AddAnimation: the delay must be finite");
  Ref<TrackEntry>& current = Track(track);
  if (!current) {
    Replace(track, entry);
    // The delay runs as negative track time: 0.5 starts the entry at -0.5. It is set before the
    // drain, so Start listeners already see it.
    entry->m_trackTime = -std::max(delay, 0.0f);
    Drain();
    return entry;
  }
  TrackEntry* last = current.Get();
  while (last->m_next) last = last->m_next.Get();
  // Measured from the start of the last entry. If that one lasts 2 seconds, a delay of 0 gives 2,
  // -0.5 gives 1.5 and -3 is held at 0.
  entry->m_delay = delay > 0 ? delay : std::max(0.0f, last->AnimationEnd() + delay);
  last->m_next = entry;
  return entry;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || std::size_t(track) >= m_tracks.size() || !m_tracks[std::size_t(track)]) return;
  const Ref<TrackEntry> old = std::move(m_tracks[std::size_t(track)]);
  // Emptied before the drain, so an End listener finds the track free and may start a new
  // animation on it. There is no Interrupt, as nothing takes over.
  m_tracks[std::size_t(track)] = nullptr;
  DisposeQueued(*old);
  Queue(Kind::End, old);
  Queue(Kind::Dispose, old);
  Drain();
}

void AnimationState::ClearTracks() {
  // The size is read anew each round, since listeners called by ClearTrack may add tracks.
  for (std::size_t i = 0; i < m_tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Advance(const Ref<TrackEntry>& entry, float from) {
  const float to = entry->m_trackTime;
  if (to < 0) return;
  const SkeletonClip& clip = *entry->m_clip;
  const float duration = clip.duration;
  // Event keys in (lo, hi] of the animation, or [lo, hi] when `inclusive`.
  auto events = [&](float lo, float hi, bool inclusive) {
    for (const EventKey& key : clip.events) {
      // Relies on the clip's events being sorted by time.
      if (key.time > hi) break;
      if (key.time > lo || (inclusive && key.time == lo)) Queue(Kind::Event, entry, &key);
    }
  };
  // On the first step, or when a delay has just run out, a key exactly at the start counts too;
  // later steps leave it out because the step before raised it.
  const bool first = !entry->m_applied || from < 0;
  entry->m_applied = true;
  const float start = std::max(from, 0.0f);
  if (!entry->m_loop) {
    if (first || start < duration) events(start, std::min(to, duration), first);
    // Holds only for the step that crosses the end, so Complete comes once: with a duration of 1,
    // the step from 0.9 to 1.1 raises it and the one from 1.1 does not. `first` covers an
    // animation of no length.
    if ((first || from < duration) && to >= duration) Queue(Kind::Complete, entry);
    return;
  }
  // Splits the step at loop ends. With a duration of 1, going from 2.9 to 4.2 starts in the loop
  // at 2 with lo 0.9: keys in (0.9, 1], Complete, keys in [0, 1], Complete, then keys in [0, 0.2].
  double cycleStart = std::floor(start / duration) * double(duration);
  float lo = static_cast<float>(start - cycleStart);
  bool inclusive = first;
  for (int loops = 0; loops < kMaxLoopsPerStep; ++loops) {
    const double cycleEnd = cycleStart + duration;
    if (double(to) < cycleEnd) {
      events(lo, static_cast<float>(to - cycleStart), inclusive);
      return;
    }
    events(lo, duration, inclusive);
    Queue(Kind::Complete, entry);
    cycleStart = cycleEnd;
    lo = 0;
    // A new loop includes its key at time 0. When a step lands exactly on a loop end, that key is
    // raised now and the next step starts behind it.
    inclusive = true;
  }
}

void AnimationState::Update(float delta) {
  for (std::size_t i = 0; i < m_tracks.size(); ++i) {
    // A counted copy, since Replace overwrites the slot while the old entry is still in use.
    Ref<TrackEntry> entry = m_tracks[i];
    if (!entry) continue;
    const float from = entry->m_trackTime;
    entry->m_trackTime += delta * m_timeScale * entry->m_timeScale;
    Advance(entry, from);
    for (int switches = 0; switches < kMaxSwitchesPerStep; ++switches) {
      Ref<TrackEntry> next = entry->m_next;
      if (!next || entry->m_trackTime < next->m_delay) break;
      // The time past the switch carries over: at track time 2.3 with a delay of 2, the next entry
      // starts at 0.3.
      const float over = entry->m_trackTime - next->m_delay;
      // Unlinked before Replace, which would otherwise dispose `next` and all entries queued
      // behind it.
      entry->m_next = nullptr;
      Replace(static_cast<int>(i), next);
      next->m_trackTime = over;
      Advance(next, 0);
      entry = next;
    }
  }
  Drain();
}

void AnimationState::Drain() {
  if (m_draining) return;  // a listener's call: the running drain raises it
  // A listener may destroy the skeleton and with it this state: its memory
  // stays for the drain, which then stops.
  const Ref<AnimationState> keep(this);
  m_draining = true;
  // Resets the state even when a listener throws; the callbacks not yet raised are then dropped.
  struct Done {
    AnimationState& state;
    ~Done() {
      state.m_pending.clear();
      state.m_draining = false;
    }
  } done{*this};
  for (std::size_t i = 0; i < m_pending.size() && IsAlive(); ++i) {
    // A copy, because a listener that queues more may make the vector move its elements.
    const Pending p = m_pending[i];  // listeners may queue more
    TrackEntry* entry = p.entry.Get();
    if (!entry) continue;  // destroyed with its state
    // The entry's listeners, then the state's (while it lives).
    auto raise = [&](auto AnimationCallbacks::*event, const auto&... args) {
      (entry->*event).Invoke(p.entry, args...);
      // Checked again, as the entry's own listeners may just have destroyed the state.
      if (IsAlive()) (this->*event).Invoke(p.entry, args...);
    };
    switch (p.kind) {
      case Kind::Start:
        raise(&AnimationCallbacks::Start);
        break;
      case Kind::Interrupt:
        raise(&AnimationCallbacks::Interrupt);
        break;
      case Kind::End:
        raise(&AnimationCallbacks::End);
        break;
      case Kind::Complete:
        raise(&AnimationCallbacks::Complete);
        break;
      case Kind::Event:
        raise(&AnimationCallbacks::Event, p.event->name);
        break;
      case Kind::Dispose:
        raise(&AnimationCallbacks::Dispose);
        entry->RemoveAllListeners();
        Object::DestroyImmediate(entry);
        break;
    }
  }
}

// Follows each track from its current entry through the queued ones; the entries stay and go on
// playing.
void AnimationState::RemoveEveryListener() {
  RemoveAllListeners();
  for (Ref<TrackEntry>& entry : m_tracks)
    for (Ref<TrackEntry> e = entry; e; e = e->m_next) e->RemoveAllListeners();
}

}  // namespace engine
