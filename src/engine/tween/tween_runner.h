// TweenRunner: the running engine's tweens (a service of the engine, see
// Engine::Service). The "Tweens" stage, after the frame updates, steps every
// tween by the frame's scaled delta (unscaled for tweens that ask for it);
// a tween added during a frame is first stepped in the next frame's stage,
// so its clock starts with the frame after it was made. Tweens that end
// (complete, killed, target destroyed, placed in a sequence) leave the list
// at the end of the stage; callbacks may make and kill tweens while it runs.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Engine;

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void Add(Ref<Tween> tween);
  // One step of every tween.
  void Step(double deltaTime, double unscaledDeltaTime);

  // Calls f for every tween still active that no sequence holds, in the
  // order they were made; returns how many.
  std::size_t ForEach(const std::function<void(Tween&)>& f);
  // Active tweens, the ones added this frame included (sequence pieces not).
  std::size_t ActiveCount() const noexcept;
  std::size_t PlayingCount() const noexcept;

  // The ease new tweens get (Ease::OutQuad unless set).
  Ease defaultEase() const noexcept { return m_defaultEase; }
  void SetDefaultEase(Ease ease) noexcept { m_defaultEase = ease; }

  // Adds the stage "Tweens" after "Update".
  static void Attach(Engine& engine);

 private:
  static bool Ended(const Ref<Tween>& t) noexcept { return !t->IsActive() || t->InSequence(); }

  std::vector<Ref<Tween>> m_tweens;
  std::vector<Ref<Tween>> m_added;  // made since the last step began
  Ease m_defaultEase = Ease::OutQuad;
  bool m_stepping = false;
};

}  // namespace engine
