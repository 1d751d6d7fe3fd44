// The engine context: clock and time, the scene, the behaviours' lifecycle,
// the routines, the frame loop and the queue of deferred destructions.
//
// One Engine exists at a time; the host program (or a test fixture) makes
// it, and engine code reaches it through Engine::Current(). Scene objects
// exist only while it runs: destroying the engine destroys every object of
// the scene and every template, with their disable and destruction calls.
//
// A frame (RunFrame): the clock begins the frame and the time advances (see
// time.h), then the stages of the frame loop run (see frame_loop.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace engine {

struct EngineConfig {
  // Frames per second of the simulated clock (`--fps F`); without it the
  // real clock runs.
  std::optional<double> simulatedFps;
};

class Engine {
 public:
  // Throws std::logic_error when another engine exists, std::invalid_argument
  // for a simulated rate that is not above 0.
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; std::logic_error when there is none.
  static Engine& Current();
  static bool Exists() noexcept;

  // Runs one frame. Calling it from inside a frame throws std::logic_error.
  void RunFrame();
  // Runs frames until a quit request (QuitRequested), or maxFrames frames when maxFrames is
  // given. Returns the number of frames run.
  std::int64_t Run(std::optional<std::int64_t> maxFrames = std::nullopt);
  // Ends Run after the current frame.
  void RequestQuit() noexcept { m_quitRequested = true; }
  // Asked here or through a quit condition (the platform module adds the
  // game's own quit, Application::Quit).
  bool QuitRequested() const noexcept;
  void AddQuitCondition(std::function<bool()> condition) { m_quitConditions.push_back(std::move(condition)); }

  // The engine's own instance of a service: state that belongs to one run
  // (registries, queues, caches) rather than to the process, so that one
  // engine leaves nothing behind for the next. Made on first use and
  // destroyed with the engine, after the scene and in the reverse order of
  // making. T needs a default constructor.
  template <class T>
  T& Service();
  // The service when it has been made, else nullptr.
  template <class T>
  T* FindService() noexcept;
  // The running engine's service; std::logic_error when no engine runs.
  template <class T>
  static T& CurrentService() {
    return Current().Service<T>();
  }
  // The running engine's service (made on first use), or nullptr when no
  // engine runs.
  template <class T>
  static T* RunningService() {
    return s_current ? &s_current->Service<T>() : nullptr;
  }
  // The running engine's service when an engine runs and has made it, else
  // nullptr: for code that also runs without an engine (or after one), which
  // then has nothing to look at or undo.
  template <class T>
  static T* FindCurrentService() noexcept {
    return s_current ? s_current->FindService<T>() : nullptr;
  }
  // The process's one T, for state that code also keeps outside any run (a
  // tool reading content, a font used before an engine exists).
  template <class T>
  static T& WithoutEngineService() noexcept {
    static T instance;
    return instance;
  }
  // The running engine's service, or the process's one when no engine runs.
  template <class T>
  static T& RunningServiceOrWithoutEngine() {
    return s_current ? s_current->Service<T>() : WithoutEngineService<T>();
  }

  // The application went to the background (true) or came back (false):
  // OnApplicationPause on every enabled and active behaviour.
  void SendApplicationPause(bool paused);

  // Queues the object for destruction at the end of the frame (the "Destroy"
  // stage); it stays alive until then.
  void QueueDestroy(Object& obj);

  Scene& GetScene() noexcept { return m_scene; }
  Lifecycle& GetLifecycle() noexcept { return m_lifecycle; }
  RoutineScheduler& Routines() noexcept { return m_routines; }
  FrameLoop& Frame() noexcept { return m_frame; }
  TimeState& GetTime() noexcept { return m_time; }
  const Clock& GetClock() const noexcept { return *m_clock; }

 private:
  void RunFixedSteps();
  void RunDestructions();

  // Every service type has a process-wide number, given on its first use, so
  // that finding an engine's instance is one index (the per-frame paths ask
  // for their services often).
  static std::size_t NewServiceIndex() noexcept;
  template <class T>
  static std::size_t ServiceIndex() noexcept {
    static const std::size_t index = NewServiceIndex();
    return index;
  }

  static Engine* s_current;

  std::unique_ptr<Clock> m_clock;
  TimeState m_time;
  Lifecycle m_lifecycle;
  RoutineScheduler m_routines{m_time};
  Scene m_scene;
  FrameLoop m_frame;
  std::vector<Ref<Object>> m_pendingDestroy;
  bool m_inFrame = false;
  bool m_quitRequested = false;
  std::vector<std::function<bool()>> m_quitConditions;
  // By service index; type-erased owners that delete as the right type.
  std::vector<std::shared_ptr<void>> m_services;
  std::vector<std::size_t> m_serviceOrder;  // the indices in the order made
};

template <class T>
T* Engine::FindService() noexcept {
  const std::size_t index = ServiceIndex<T>();
  return index < m_services.size() ? static_cast<T*>(m_services[index].get()) : nullptr;
}

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  std::shared_ptr<T> made = std::make_shared<T>();
  T& ref = *made;
  const std::size_t index = ServiceIndex<T>();
  if (index >= m_services.size()) m_services.resize(index + 1);
  m_services[index] = std::move(made);
  m_serviceOrder.push_back(index);
  return ref;
}

// Destroys the object at the end of the current frame (see
// Engine::QueueDestroy); without a running engine, at once. For immediate
// destruction use Object::DestroyImmediate. Null and destroyed objects are
// ignored.
void Destroy(Object* obj);

}  // namespace engine
