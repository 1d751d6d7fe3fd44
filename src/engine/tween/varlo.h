// Varlo: the tweening library's front. It makes tweens and sequences for the
// running engine's TweenRunner (tween_runner.h) and finds them again by
// identifier or target.
//
//   Varlo::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 10.0f, 2.0f)
//       ->SetDelay(0.5f).SetId("count");
//   Varlo::Kill("count", true);  // brought to its end first, then killed
//
// New tweens take the runner's default ease (OutQuad). Everything throws
// std::logic_error when no engine runs. The shortcuts on transforms, rect
// transforms and graphics are in tween_shortcuts.h.
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tweener.h"

namespace engine {

class Varlo {
 public:
  template <class T>
  static Ref<TweenerOf<T>> To(typename TweenerOf<T>::Getter getter, typename TweenerOf<T>::Setter setter, T endValue,
                              float duration) {
    TweenRunner& runner = Runner();
    Ref<TweenerOf<T>> tween(
        new TweenerOf<T>(std::move(getter), std::move(setter), endValue, duration, runner.defaultEase()));
    runner.Add(tween);
    return tween;
  }
  static Ref<Sequence> CreateSequence();

  // Each returns how many tweens it reached. Identifiers: "" reaches none.
  static std::size_t Kill(const std::string& id, bool complete = false);
  static std::size_t KillTarget(const Object* target, bool complete = false);
  static std::size_t KillAll(bool complete = false);
  static std::size_t Complete(const std::string& id);
  static std::size_t Pause(const std::string& id);
  static std::size_t Play(const std::string& id);
  static std::size_t Restart(const std::string& id);

  static std::size_t ActiveCount();
  static std::size_t PlayingCount();
  static Ease defaultEase();
  static void SetDefaultEase(Ease ease);

  static TweenRunner& Runner() { return Engine::CurrentService<TweenRunner>(); }
};

}  // namespace engine
