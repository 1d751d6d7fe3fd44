// The animation state of a skeleton: tracks that each play one animation of
// the skeleton's data (higher tracks are applied over lower ones), with a
// queue of animations to play next. There is no mixing: a new animation
// replaces the old one at once.
//
// Callbacks, raised by the state for every track entry (the entry's own
// listeners first, then the state's):
//   Start      the entry became its track's current entry;
//   Interrupt  another entry replaces it (SetAnimation, or the next queued
//              entry's time came);
//   End        it is no longer applied (replaced or cleared);
//   Dispose    the state is done with it: the entry object is destroyed
//              after its Dispose listeners ran (it counts as absent then);
//   Complete   its animation reached its end: every loop of a looping
//              entry, once for one that does not loop (which then rests on
//              its last pose);
//   Event      an event key of its animation was passed (entry, name).
// Replacing an entry gives Interrupt, End, Dispose of the old one, then
// Start of the new one; a queued entry that never started only gets Dispose.
// Within one Update, a track raises its events in time order, Complete after
// the events at or before the end, then switches to the next entry.
//
// Callbacks are queued and raised after the operation that caused them has
// finished its bookkeeping, so a listener may call SetAnimation, AddAnimation
// or ClearTrack itself; what that raises follows in order. Times are
// seconds: Update(delta) advances every track by delta x TimeScale() x the
// entry's own time scale (the skeleton passes its scaled game time).
#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/ui_event.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

class AnimationState;
class TrackEntry;

// The six callbacks, which the state and each entry have alike.
struct AnimationCallbacks {
  UIEvent<Ref<TrackEntry>> Start, Interrupt, End, Dispose, Complete;
  UIEvent<Ref<TrackEntry>, std::string> Event;

  void RemoveAllListeners();
};

class TrackEntry final : public Object, public AnimationCallbacks {
 public:
  static constexpr const char* g_kindName = "TrackEntry";
  TrackEntry(Ref<SkeletonData> data, const SkeletonClip& clip, int track, bool loop);
  const char* KindName() const override { return g_kindName; }

  int TrackIndex() const noexcept { return m_track; }
  const std::string& AnimationName() const noexcept { return m_clip->name; }
  float AnimationEnd() const noexcept { return m_clip->duration; }
  const SkeletonClip& Clip() const noexcept { return *m_clip; }
  bool Loop() const noexcept { return m_loop; }
  void SetLoop(bool loop) noexcept { m_loop = loop; }
  float TimeScale() const noexcept { return m_timeScale; }
  void SetTimeScale(float scale) noexcept { m_timeScale = scale; }
  // Seconds since the entry started (negative while a delay runs).
  float TrackTime() const noexcept { return m_trackTime; }
  // Seconds the entry waits, after the entry before it started, before it
  // starts; only for a queued entry.
  float Delay() const noexcept { return m_delay; }
  // The time in the animation: wrapped for a looping entry, held at the end
  // for one that does not loop; 0 while a delay runs.
  float AnimationTime() const noexcept;
  // The entry queued after this one on its track; null when there is none.
  Ref<TrackEntry> Next() const { return m_next; }

 private:
  friend class AnimationState;

  Ref<SkeletonData> m_data;  // keeps m_clip alive
  const SkeletonClip* m_clip;
  int m_track;
  bool m_loop;
  float m_timeScale = 1;
  float m_trackTime = 0;
  float m_delay = 0;
  bool m_applied = false;  // advanced at least once (events at time 0 count)
  Ref<TrackEntry> m_next;
};

class AnimationState final : public Object, public AnimationCallbacks {
 public:
  static constexpr const char* g_kindName = "AnimationState";
  // Tracks beyond this index are refused (a script's typo would otherwise
  // make a huge track list).
  static constexpr int kMaxTracks = 32;

  explicit AnimationState(Ref<SkeletonData> data);
  ~AnimationState() override;
  const char* KindName() const override { return g_kindName; }

  const Ref<SkeletonData>& Data() const noexcept { return m_data; }

  // Plays the animation on the track now, replacing the current entry and
  // disposing the queued ones. Throws std::invalid_argument for an unknown
  // animation ("Animation not found: <name>") or a track outside
  // 0 .. kMaxTracks - 1.
  Ref<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // Queues the animation after the track's last entry, to start `delay`
  // seconds after that entry started; a delay <= 0 counts from the end of
  // that entry's animation (one loop), so 0 plays it right after. On an empty
  // track it starts after `delay` (its Start comes at once).
  Ref<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay);
  // Ends and disposes the track's current and queued entries.
  void ClearTrack(int track);
  void ClearTracks();
  // The track's current entry; null when it has none.
  Ref<TrackEntry> GetCurrent(int track) const;
  // Current entries by track index (null for empty tracks).
  const std::vector<Ref<TrackEntry>>& Tracks() const noexcept { return m_tracks; }

  float TimeScale() const noexcept { return m_timeScale; }
  void SetTimeScale(float scale) noexcept { m_timeScale = scale; }

  void Update(float delta);

  // The state's listeners and those of every entry it holds (for an owner
  // that goes away).
  void RemoveEveryListener();

 protected:
  // Destroys the entries (without callbacks).
  void OnDestroyObject() override;

 private:
  enum class Kind { Start, Interrupt, End, Dispose, Complete, Event };
  struct Pending {
    Kind kind;
    Ref<TrackEntry> entry;
    const EventKey* event = nullptr;
  };

  Ref<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
  Ref<TrackEntry>& Track(int track);
  void Queue(Kind kind, const Ref<TrackEntry>& entry, const EventKey* event = nullptr);
  void DisposeQueued(TrackEntry& entry);
  // Interrupt, End, Dispose of the track's current entry, then Start of
  // `entry`, which becomes current.
  void Replace(int track, const Ref<TrackEntry>& entry);
  // Advances one entry from `from` to its track time, queuing its events
  // and completions.
  void Advance(const Ref<TrackEntry>& entry, float from);
  void Drain();

  Ref<SkeletonData> m_data;
  std::vector<Ref<TrackEntry>> m_tracks;
  float m_timeScale = 1;
  std::vector<Pending> m_pending;
  bool m_draining = false;
};

}  // namespace engine
