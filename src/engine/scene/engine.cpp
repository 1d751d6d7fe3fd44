/*
 * Sets up the one running engine, drives its frames and takes it down. Each frame first lets the
 * clock wait or advance, then derives the frame's times from it, and only then runs the stages,
 * which read those times. Destroy() merely queues an object while an engine exists; the Destroy
 * stage empties the queue, and the destructor does so once more.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/engine_extension.h"

namespace engine {

Engine* Engine::s_current = nullptr;

namespace {
// Fixed steps are due within this, so that 6 frames of 1/60 s make 5 steps
// of 0.02 s.
constexpr double g_fixedTolerance = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) {
  if (s_current) throw std::logic_error("Only one engine can run at a time");
  if (config.simulatedFps)
    m_clock = std::make_unique<SimulatedClock>(*config.simulatedFps);
  else
    m_clock = std::make_unique<RealClock>();
  m_time.clock = m_clock.get();
  // The first frame's delta is measured from here.
  m_time.frameStart = m_clock->Now();
  // Set only after the clock is made, as a refused rate throws above and must not leave a pointer
  // to a half-built engine. It precedes AttachAll so that attach functions can use Current().
  s_current = this;

  m_frame.Append("Start", [this] { m_lifecycle.RunStarts(); });
  m_frame.Append("FixedUpdate", [this] { RunFixedSteps(); });
  m_frame.Append("Update", [this] { m_lifecycle.RunUpdates(); });
  m_frame.Append("Routines", [this] { m_routines.RunFrameWaits(); });
  m_frame.Append("LateUpdate", [this] { m_lifecycle.RunLateUpdates(); });
  m_frame.Append("EndOfFrame", [this] { m_routines.RunEndOfFrameWaits(); });
  m_frame.Append("Destroy", [this] { RunDestructions(); });
  EngineExtensions::AttachAll(*this);
}

Engine::~Engine() {
  Log::SetFrame(0);  // the next engine's frames are not this one's
  m_scene.DestroyAll();
  // Takes whatever is still queued, including objects queued while DestroyAll ran.
  RunDestructions();
  m_routines.StopEverything();
  // Services go after the scene, newest first, while Current() still
  // answers, so that their destructors may reach the engine. A service
  // being destroyed is no longer found; one made meanwhile goes next.
  while (!m_serviceOrder.empty()) {
    const std::size_t index = m_serviceOrder.back();
    // Removed before the destructor runs, because that may make a service and push its index here.
    m_serviceOrder.pop_back();
    std::shared_ptr<void> dying = std::move(m_services[index]);
    dying.reset();
  }
  s_current = nullptr;
}

Engine& Engine::Current() {
  if (!s_current) throw std::logic_error("No engine is running");
  return *s_current;
}

bool Engine::Exists() noexcept { return s_current != nullptr; }

std::size_t Engine::NewServiceIndex() noexcept {
  // Counts for the whole process and is never reset, so a service type keeps its number from one
  // engine to the next.
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Engine::RunFrame() {
  if (m_inFrame) throw std::logic_error("RunFrame was called from inside a frame");
  m_inFrame = true;
  m_clock->BeginFrame(m_time.targetFrameRate);
  const double now = m_clock->Now();
  m_time.unscaledDeltaTime = now - m_time.frameStart;
  m_time.frameStart = now;
  ++m_time.frameCount;
  Log::SetFrame(m_time.frameCount);
  // The cap applies before the scale and leaves unscaled time alone: with a maximum of 0.1 and a
  // scale of 0.5, a frame of 0.4 s gives a deltaTime of 0.05 while unscaledTime moves on by 0.4.
  m_time.deltaTime = std::min(m_time.unscaledDeltaTime, m_time.maximumDeltaTime) * m_time.timeScale;
  m_time.time += m_time.deltaTime;
  m_time.unscaledTime += m_time.unscaledDeltaTime;
  m_frame.RunStages();
  m_inFrame = false;
}

bool Engine::QuitRequested() const noexcept {
  if (m_quitRequested) return true;
  for (const std::function<bool()>& condition : m_quitConditions)
    if (condition()) return true;
  return false;
}

std::int64_t Engine::Run(std::optional<std::int64_t> maxFrames) {
  std::int64_t frames = 0;
  // Tested before each frame, so an earlier quit request or a maxFrames of 0 runs none.
  while (!QuitRequested() && (!maxFrames || frames < *maxFrames)) {
    RunFrame();
    ++frames;
  }
  return frames;
}

void Engine::RunFixedSteps() {
  m_time.inFixedStep = true;
  // Fixed time catches up with frame time in whole steps, so a frame may run several or none. With
  // steps of 0.02, fixedTime at 0.04 and time at 0.1, three run, ending at 0.06, 0.08 and 0.1.
  while (m_time.fixedTime + m_time.fixedDeltaTime <= m_time.time + g_fixedTolerance) {
    m_time.fixedTime += m_time.fixedDeltaTime;
    m_lifecycle.RunFixedUpdates();
  }
  m_time.inFixedStep = false;
}

void Engine::SendApplicationPause(bool paused) { m_lifecycle.SendApplicationPause(paused); }

void Engine::QueueDestroy(Object& obj) {
  // The queue holds a Ref, which keeps the object in memory even if it is destroyed some other way
  // before its turn.
  if (obj.IsAlive()) m_pendingDestroy.emplace_back(&obj);
}

void Engine::RunDestructions() {
  // Objects queued by these destructions wait for the next frame.
  std::vector<Ref<Object>> pending = std::move(m_pendingDestroy);
  m_pendingDestroy.clear();
  // Walks the moved-out list, since a destruction that calls Destroy() appends to m_pendingDestroy
  // and could invalidate a loop over it.
  for (const Ref<Object>& obj : pending) Object::DestroyImmediate(obj.Raw());
  m_lifecycle.Compact();
}

void Destroy(Object* obj) {
  if (!IsAlive(obj)) return;
  if (Engine::Exists())
    Engine::Current().QueueDestroy(*obj);
  else
    Object::DestroyImmediate(obj);
}

}  // namespace engine
