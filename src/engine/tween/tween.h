// Tween: something that plays over time in the tweening library. A tween
// waits `delay` seconds, then plays its cycle of `duration` seconds `loops`
// times (-1: for ever), each cycle again from the start (LoopType::Restart)
// or back and forth (LoopType::Yoyo), eased by its curve.
//
// Tweens are made by Varlo (varlo.h), which gives them to the running
// engine's TweenRunner: they start playing in the next "Tweens" stage of the
// frame and are stepped there on scaled time (unscaled with SetUpdate(true)).
// A tween that completes, or is killed, leaves the runner and does nothing
// more; Restart and Play cannot bring it back.
//
// Callbacks: OnStart once, when the delay has passed; OnUpdate after every
// step that rendered a value; OnComplete when the last cycle ends (also
// through Complete); OnKill when the tween leaves the runner for any reason
// but a destroyed target. An exception out of a callback (a Lua error with
// its traceback) is logged and the tween goes on as if the callback had
// returned; one out of a tweener's getter or setter is logged and ends the
// tween quietly (it has nothing sound to show).
//
// Target: a tween may name an engine object it works on (the shortcuts do).
// Once that object is destroyed the tween ends quietly at its next step:
// nothing is rendered and no callback runs. Kill by target finds it.
//
// Settings (SetDelay, SetLoops, SetEase, ...) are meant for before the tween
// starts; they return the tween so that they chain.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/object.h"
#include "engine/tween/ease.h"

namespace engine {

class Sequence;
class TweenRunner;

enum class LoopType : std::int32_t { Restart = 0, Yoyo = 1 };

class Tween : public RefCounted {
 public:
  using Callback = std::function<void()>;

  ~Tween() override;

  Tween& SetDelay(float seconds);
  // loops < 0 (conventionally -1) repeats for ever; 0 and 1 play once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  // "" means no identifier (Varlo::Kill by identifier never finds it).
  Tween& SetId(std::string id);
  Tween& SetTarget(Ref<Object> target);
  // True: steps on unscaled time, so it plays while the time scale is 0.
  Tween& SetUpdate(bool unscaledTime);
  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnKill(Callback callback);

  void Play();
  void Pause();
  // Back to the start of its delay, rendering the start value, and playing.
  void Restart();
  // Jumps to the end (the last cycle's end value), runs OnComplete and, as
  // every completed tween, leaves the runner (OnKill). A tween that loops
  // for ever is left where it is and only killed.
  void Complete();
  // Stops the tween where it stands (OnKill); with `complete` it is first
  // brought to its end as by Complete.
  void Kill(bool complete = false);

  bool IsActive() const noexcept { return !m_killed; }
  bool IsPlaying() const noexcept { return !m_killed && m_playing; }
  bool IsComplete() const noexcept { return m_complete; }
  // Seconds played since the start, the delay included.
  double Elapsed() const noexcept { return m_elapsed; }
  float Delay() const noexcept { return m_delay; }
  float Duration() const noexcept { return m_duration; }
  int Loops() const noexcept { return m_loops; }
  LoopType loopType() const noexcept { return m_loopType; }
  Ease ease() const noexcept { return m_ease; }
  const std::string& id() const noexcept { return m_id; }
  const Ref<Object>& target() const noexcept { return m_target; }
  bool unscaledTime() const noexcept { return m_unscaled; }
  // Inside a sequence the sequence steps it; the runner does not.
  bool InSequence() const noexcept { return m_inSequence; }
  // The delay plus every cycle; infinite loops give the delay plus one cycle.
  double FullDuration() const noexcept;

 protected:
  explicit Tween(float duration, Ease ease);

  // The values are taken from the world when the delay has passed (the
  // current value of a tweener's getter).
  virtual void Startup() {}
  // Renders the tween at `position` seconds into its cycle (0..duration),
  // going backwards (a yoyo's return) when `backwards`.
  virtual void Render(double position, bool backwards) = 0;
  // Called before Restart renders the start again.
  virtual void Rewind() {}
  // The tween is over: what it holds of the world (getters, setters,
  // children) can go.
  virtual void Released() {}

  float m_duration;

 private:
  friend class Sequence;
  friend class TweenRunner;

  // Adds seconds and renders; returns false once the tween is over (killed,
  // completed, or its target gone).
  bool Advance(double seconds);
  // Renders at `elapsed` seconds from the start (delay included).
  void Goto(double elapsed);
  void Fire(const Callback& callback);
  void FinishKill(bool quiet);
  bool TargetGone() const noexcept { return m_hasTarget && !m_target.IsAlive(); }

  float m_delay = 0;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  Ease m_ease;
  std::string m_id;
  Ref<Object> m_target;
  bool m_hasTarget = false;
  bool m_unscaled = false;
  bool m_playing = true;
  bool m_started = false;
  bool m_complete = false;
  bool m_killed = false;
  bool m_inSequence = false;
  double m_elapsed = 0;
  Callback m_onStart, m_onUpdate, m_onComplete, m_onKill;
};

}  // namespace engine
