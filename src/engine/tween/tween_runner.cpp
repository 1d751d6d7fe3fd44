#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/guarded_call.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "engine/scene/time.h"

namespace engine {

TweenRunner::TweenRunner() = default;

// Tweens still running when the engine goes are dropped without a
// callback: those would see a world that is being taken down.
TweenRunner::~TweenRunner() = default;

void TweenRunner::Add(Ref<Tween> tween) {
  if (!tween.Raw()) throw std::invalid_argument("TweenRunner::Add: no tween");
  m_added.push_back(std::move(tween));
}

void TweenRunner::Step(double deltaTime, double unscaledDeltaTime) {
  if (m_stepping) throw std::logic_error("TweenRunner::Step: called from inside a step");
  m_stepping = true;
  struct Done {
    bool& stepping;
    ~Done() { stepping = false; }
  } done{m_stepping};
  // By index: callbacks add to m_added, never to m_tweens.
  const std::size_t count = m_tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween* tween = m_tweens[i].Raw();
    if (Ended(m_tweens[i])) continue;
    // A getter or setter that throws (a script's, with its traceback) is
    // logged and ends its tween; the others go on.
    const double seconds = tween->unscaledTime() ? unscaledDeltaTime : deltaTime;
    if (!CallGuarded([&] { tween->Advance(seconds); })) tween->FinishKill(true);
  }
  std::erase_if(m_tweens, Ended);
  for (Ref<Tween>& t : m_added)
    if (!Ended(t)) m_tweens.push_back(std::move(t));
  m_added.clear();
}

std::size_t TweenRunner::ForEach(const std::function<void(Tween&)>& f) {
  // A snapshot: f may kill tweens and make new ones.
  std::vector<Ref<Tween>> all;
  all.reserve(m_tweens.size() + m_added.size());
  for (const auto* list : {&m_tweens, &m_added})
    for (const Ref<Tween>& t : *list)
      if (!Ended(t)) all.push_back(t);
  std::size_t n = 0;
  for (const Ref<Tween>& t : all)
    if (!Ended(t)) {
      f(*t);
      ++n;
    }
  return n;
}

std::size_t TweenRunner::ActiveCount() const noexcept {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_added})
    for (const Ref<Tween>& t : *list) n += !Ended(t);
  return n;
}

std::size_t TweenRunner::PlayingCount() const noexcept {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_added})
    for (const Ref<Tween>& t : *list) n += !Ended(t) && t->IsPlaying();
  return n;
}

void TweenRunner::Attach(Engine& engine) {
  engine.Frame().InsertAfter("Update", "Tweens", [&engine] {
    if (TweenRunner* runner = engine.FindService<TweenRunner>())
      runner->Step(Time::DeltaTime(), Time::UnscaledDeltaTime());
  });
}

// Tweens move what the frame updates have set up, before the routines and
// the after-frame updates look at it.
OMBRIX_ENGINE_EXTENSION(50, "Tweens", &TweenRunner::Attach);

}  // namespace engine
