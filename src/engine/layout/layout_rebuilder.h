// Layout rebuilds: which rects are laid out again, and when.
//
// MarkLayoutForRebuild(rect) finds the layout root of the rect: walking up
// from the rect's parent, the outermost object of an unbroken chain of
// objects that carry an enabled layout group (the rect itself when its
// parent has none). That root is queued once and laid out by the canvas
// update (PerformQueuedRebuilds) before the graphics are rebuilt, so one
// frame's changes cost one layout. ForceRebuildLayoutImmediate lays out a
// rect's subtree at once.
//
// A layout of a root runs, for the horizontal axis and then the vertical
// one: the sizes of every layout element below it (children first), then
// the controllers (parents first; on one object the self controllers
// before the layout groups). Only active objects and enabled components
// take part.
//
// Besides the queue, every canvas update looks at each enabled layout group
// and content size fitter: a change of its rect's size, or of which of its
// children are active and in what order, marks it for rebuild, so added,
// removed, activated and resized children are laid out without being asked.
// Marks made while a layout runs (by the layout's own changes) are ignored.
// The rebuilds run in the frame stage "Layout", which the rebuilder puts
// before "CanvasUpdate" of the running engine the first time it is used.
#pragma once

namespace engine {

class Behaviour;
class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
  // Lays out the queued roots (and those whose groups noticed a change).
  // Called by the canvas update; a call from inside a rebuild does nothing.
  static void PerformQueuedRebuilds();
  static bool IsRebuilding() noexcept;

  // Layout groups and content size fitters list themselves while enabled, so
  // that changes of their rect and children are noticed.
  static void WatchController(Behaviour& controller);
  static void UnwatchController(Behaviour& controller);
};

}  // namespace engine
