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

  struct ServiceSlot {
    const void* key;
    std::shared_ptr<void> instance;  // type-erased owner, deletes as the right type
  };
  template <class T>
  static const void* ServiceKey() noexcept {
    static const char key = 0;
    return &key;
  }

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
  std::vector<ServiceSlot> m_services;  // in the order they were made
};

template <class T>
T* Engine::FindService() noexcept {
  for (const ServiceSlot& slot : m_services)
    if (slot.key == ServiceKey<T>()) return static_cast<T*>(slot.instance.get());
  return nullptr;
}

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  std::shared_ptr<T> made = std::make_shared<T>();
  T& ref = *made;
  m_services.push_back(ServiceSlot{ServiceKey<T>(), std::move(made)});
  return ref;
}

// Destroys the object at the end of the current frame (see
// Engine::QueueDestroy); without a running engine, at once. For immediate
// destruction use Object::DestroyImmediate. Null and destroyed objects are
// ignored.
void Destroy(Object* obj);

}  // namespace engine
