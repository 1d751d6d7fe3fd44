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
#include <memory>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/frame_loop.h"
#include "engine/lifecycle.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/time.h"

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
  // Asked here or through Application::Quit (the game's own quit).
  bool QuitRequested() const noexcept;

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

  std::unique_ptr<Clock> m_clock;
  TimeState m_time;
  Lifecycle m_lifecycle;
  RoutineScheduler m_routines{m_time};
  Scene m_scene;
  FrameLoop m_frame;
  std::vector<Ref<Object>> m_pendingDestroy;
  bool m_inFrame = false;
  bool m_quitRequested = false;
};

// Destroys the object at the end of the current frame (see
// Engine::QueueDestroy); without a running engine, at once. For immediate
// destruction use Object::DestroyImmediate. Null and destroyed objects are
// ignored.
void Destroy(Object* obj);

}  // namespace engine
