// The ordered, named stages of one frame. The engine installs its own:
//
//   "Input"       touches fed since the last frame settle (Input::Update)
//   "Start"       Start of behaviours enabled since the last pass
//   "FixedUpdate" as many fixed steps as scaled time allows (0, 1 or more)
//   "WebRequests" running web requests advance (WebRequest::PollAll)
//   "Update"      frame updates
//   "Routines"    routines waiting for the next frame, for seconds, or for a
//                 stopped routine
//   "LateUpdate"  after-frame updates
//   "CanvasUpdate" canvas scalers, root canvas rects, layout groups and size
//                 fitters (LayoutRebuilder), UI layout, graphic rebuilds and
//                 clipping (CanvasUpdateRegistry::PerformUpdate)
//   "ScreenReady" notes that the frame's UI is rebuilt, so a screen read
//                 after it draws the finished frame (display.h)
//   "EndOfFrame"  routines waiting for the end of the frame
//   "Destroy"     deferred destruction (engine::Destroy)
//
// Later parts insert their stages between "CanvasUpdate" and
// "EndOfFrame" with InsertBefore("EndOfFrame", ...). An
// exception escaping a stage is logged and the frame goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FrameLoop {
 public:
  using Stage = std::function<void()>;

  // Adds a stage at the end. Names are unique: a second stage of the same
  // name throws std::invalid_argument, as does an unknown `existing` name.
  void Append(std::string name, Stage stage);
  void InsertBefore(std::string_view existing, std::string name, Stage stage);
  void InsertAfter(std::string_view existing, std::string name, Stage stage);
  // False when there is no such stage.
  bool Remove(std::string_view name);
  bool Has(std::string_view name) const;
  std::vector<std::string> StageNames() const;

  // Runs every stage once, in order. Stages changed while running take
  // effect from the next run.
  void RunStages();

 private:
  std::size_t IndexOf(std::string_view existing) const;
  void Insert(std::size_t at, std::string name, Stage stage);

  using Stages = std::vector<std::pair<std::string, Stage>>;

  // Copied on change, never in place: a run holds the list it started
  // with, so a stage may change the loop while it runs, and running
  // copies nothing.
  std::shared_ptr<const Stages> m_stages = std::make_shared<const Stages>();
};

}  // namespace engine
