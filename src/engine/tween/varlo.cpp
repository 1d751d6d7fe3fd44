/*
 * Applies bulk operations to the tweens held by the running engine's TweenRunner. Calls that take
 * an identifier go through WithId, which walks the runner and applies one action to each match,
 * while KillTarget does its own walk comparing addresses. No state is kept here, as Runner() is
 * looked up anew on each call.
 */
#include "engine/tween/varlo.h"

namespace engine {

namespace {

// The empty identifier returns before Runner() is reached, so it touches no tween that merely
// lacks an identifier.
std::size_t WithId(const std::string& id, void (*action)(Tween&)) {
  if (id.empty()) return 0;
  std::size_t n = 0;
  Varlo::Runner().ForEach([&](Tween& t) {
    if (t.id() == id) {
      action(t);
      ++n;
    }
  });
  return n;
}

}  // namespace

Ref<Sequence> Varlo::CreateSequence() {
  Ref<Sequence> sequence(new Sequence());
  Runner().Add(sequence);
  return sequence;
}

std::size_t Varlo::Kill(const std::string& id, bool complete) {
  // WithId takes a plain function pointer, which a capturing lambda cannot become, so the flag
  // picks between two fixed lambdas.
  return complete ? WithId(id, [](Tween& t) { t.Kill(true); }) : WithId(id, [](Tween& t) { t.Kill(false); });
}

std::size_t Varlo::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  std::size_t n = 0;
  Runner().ForEach([&](Tween& t) {
    if (t.target().Raw() == target) {
      t.Kill(complete);
      ++n;
    }
  });
  return n;
}

std::size_t Varlo::KillAll(bool complete) {
  return Runner().ForEach([complete](Tween& t) { t.Kill(complete); });
}

std::size_t Varlo::Complete(const std::string& id) {
  return WithId(id, [](Tween& t) { t.Complete(); });
}
std::size_t Varlo::Pause(const std::string& id) {
  return WithId(id, [](Tween& t) { t.Pause(); });
}
std::size_t Varlo::Play(const std::string& id) {
  return WithId(id, [](Tween& t) { t.Play(); });
}
std::size_t Varlo::Restart(const std::string& id) {
  return WithId(id, [](Tween& t) { t.Restart(); });
}

std::size_t Varlo::ActiveCount() { return Runner().ActiveCount(); }
std::size_t Varlo::PlayingCount() { return Runner().PlayingCount(); }
Ease Varlo::defaultEase() { return Runner().defaultEase(); }
void Varlo::SetDefaultEase(Ease ease) { Runner().SetDefaultEase(ease); }

}  // namespace engine
