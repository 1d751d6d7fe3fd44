#include "engine/pointer/input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

constexpr const char* kStageName = "Input";

enum class Feed { Press, Move, Release, Cancel };

struct FedEvent {
  Feed kind;
  int fingerId;
  Vector2 position;
};

struct TouchRecord {
  Touch touch;
  double lastChange = 0;  // unscaled time of the touch's last change
};

// The engine's touches: a new engine starts with none and multi-touch on.
struct InputState {
  std::vector<TouchRecord> live;  // in the order the fingers went down
  std::vector<Touch> reported;
  std::vector<FedEvent> pending;  // in the order they were fed
  // Scratch of Update, kept so that a frame reuses their storage: the
  // events held for the next frame and the fingers they belong to.
  std::vector<FedEvent> later;
  std::vector<int> deferred;
  // Fingers pressed while multi-touch was off and another finger was down.
  std::vector<int> ignored;
  bool multiTouch = true;
};

// Without an engine there are no touches, and none can be fed.
const InputState& Reading() noexcept {
  static const InputState g_none;
  const InputState* s = Engine::FindCurrentService<InputState>();
  return s ? *s : g_none;
}

const char* FeedName(Feed kind) {
  switch (kind) {
    case Feed::Press:
      return "press";
    case Feed::Move:
      return "move";
    case Feed::Release:
      return "release";
    case Feed::Cancel:
      return "cancel";
  }
  return "?";
}

void Queue(Feed kind, int fingerId, Vector2 position) {
  if (!Engine::Exists())
    throw std::logic_error(std::string("Input: the ") + FeedName(kind) + " of finger " + std::to_string(fingerId) +
                           " needs a running engine");
  Engine::CurrentService<InputState>().pending.push_back({kind, fingerId, position});
}

TouchRecord* FindLive(InputState& s, int fingerId) {
  for (TouchRecord& r : s.live)
    if (r.touch.fingerId == fingerId) return &r;
  return nullptr;
}

bool Finished(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

const EnumInfo& EnumInfoOf(TouchPhase) {
  static const EnumInfo info{"Engine.TouchPhase",
                             {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}}};
  return info;
}

const char* TouchPhaseName(TouchPhase phase) noexcept {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

void Input::Attach(Engine& engine) {
  FrameLoop& loop = engine.Frame();
  if (loop.Has(kStageName)) return;
  engine.Service<InputState>();
  if (loop.Has("Start"))
    loop.InsertBefore("Start", kStageName, [] { Input::Update(); });
  else
    loop.Append(kStageName, [] { Input::Update(); });
}

int Input::TouchCount() { return static_cast<int>(Reading().reported.size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& touches = Reading().reported;
  if (index < 0 || index >= static_cast<int>(touches.size()))
    throw std::out_of_range("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                            std::to_string(touches.size()) + " touches)");
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return Reading().reported; }

bool Input::MultiTouchEnabled() { return Reading().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { Engine::CurrentService<InputState>().multiTouch = on; }

void Input::PressTouch(int fingerId, Vector2 position) { Queue(Feed::Press, fingerId, position); }
void Input::MoveTouch(int fingerId, Vector2 position) { Queue(Feed::Move, fingerId, position); }
void Input::ReleaseTouch(int fingerId) { Queue(Feed::Release, fingerId, {}); }
void Input::CancelTouch(int fingerId) { Queue(Feed::Cancel, fingerId, {}); }

void Input::Update() {
  InputState* running = Engine::FindCurrentService<InputState>();
  if (!running) return;
  InputState& s = *running;
  const double now = Time::UnscaledTime();

  // Touches that finished last frame are gone; the others start the frame
  // stationary.
  s.live.erase(
      std::remove_if(s.live.begin(), s.live.end(), [](const TouchRecord& r) { return Finished(r.touch.phase); }),
      s.live.end());
  for (TouchRecord& r : s.live) {
    r.touch.phase = TouchPhase::Stationary;
    r.touch.deltaPosition = Vector2::Zero();
  }

  // Apply the fed events in order. A finger that began this frame keeps its
  // release (and what follows for it) for the next frame; so does a finger
  // that finished this frame and is pressed again.
  // Events fed while this runs (from a log listener, say) are applied in
  // the same pass, so the list is walked by index.
  std::vector<FedEvent>& later = s.later;
  std::vector<int>& deferred = s.deferred;
  later.clear();
  deferred.clear();
  auto isDeferred = [&](int id) { return std::find(deferred.begin(), deferred.end(), id) != deferred.end(); };
  for (std::size_t i = 0; i < s.pending.size(); ++i) {
    const FedEvent e = s.pending[i];
    if (isDeferred(e.fingerId)) {
      later.push_back(e);
      continue;
    }
    auto ignoredAt = std::find(s.ignored.begin(), s.ignored.end(), e.fingerId);
    if (ignoredAt != s.ignored.end()) {
      if (e.kind == Feed::Release || e.kind == Feed::Cancel) s.ignored.erase(ignoredAt);
      continue;
    }
    TouchRecord* r = FindLive(s, e.fingerId);
    switch (e.kind) {
      case Feed::Press: {
        if (r && Finished(r->touch.phase)) {
          deferred.push_back(e.fingerId);
          later.push_back(e);
          break;
        }
        if (r) {
          Log::Warning("Input: finger " + std::to_string(e.fingerId) + " is pressed while it is down; ignored");
          break;
        }
        if (!s.multiTouch && !s.live.empty()) {
          s.ignored.push_back(e.fingerId);
          break;
        }
        TouchRecord fresh;
        fresh.touch.fingerId = e.fingerId;
        fresh.touch.position = e.position;
        fresh.touch.phase = TouchPhase::Began;
        fresh.touch.tapCount = 1;
        fresh.lastChange = now;
        s.live.push_back(fresh);
        break;
      }
      case Feed::Move:
        if (!r || Finished(r->touch.phase)) {
          Log::Warning(std::string("Input: finger ") + std::to_string(e.fingerId) + " is not down; its " +
                       FeedName(e.kind) + " is ignored");
          break;
        }
        r->touch.deltaPosition = r->touch.deltaPosition + (e.position - r->touch.position);
        r->touch.position = e.position;
        if (r->touch.phase == TouchPhase::Stationary) r->touch.phase = TouchPhase::Moved;
        break;
      case Feed::Release:
      case Feed::Cancel:
        if (!r || Finished(r->touch.phase)) {
          Log::Warning(std::string("Input: finger ") + std::to_string(e.fingerId) + " is not down; its " +
                       FeedName(e.kind) + " is ignored");
          break;
        }
        if (r->touch.phase == TouchPhase::Began) {
          deferred.push_back(e.fingerId);
          later.push_back(e);
          break;
        }
        r->touch.phase = e.kind == Feed::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
    }
  }
  s.pending.swap(later);
  later.clear();

  s.reported.clear();
  for (TouchRecord& r : s.live) {
    r.touch.deltaTime = static_cast<float>(now - r.lastChange);
    if (r.touch.phase != TouchPhase::Stationary) r.lastChange = now;
    s.reported.push_back(r.touch);
  }
}

OMBRIX_ENGINE_EXTENSION(40, "Input", &Input::Attach);

}  // namespace engine
