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
// Besides the queue, every canvas update looks at the enabled layout groups
// and content size fitters whose inputs may have changed since it last
// looked: a change of the size or pivot of the controller's rect, or of its
// children (which, in what order, active or not, their sizes and pivots)
// marks the controller for rebuild, so added, removed, activated and resized
// children are laid out without being asked. Rect transforms tell the
// rebuilder where such a change may be (RectResized, RectChildrenChanged;
// rect_transform.h says when), so a frame in which nothing changed looks at
// no controller at all. Changes made while a layout runs (by the layout's own
// writes) mark nothing, and neither do those made before a
// ForceRebuildLayoutImmediate outside a rebuild.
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

  // What rect transforms tell the rebuilder (cheap when told again before
  // the next look; nothing for templates or without an engine): the size or
  // pivot of `rect`, and so the sizes below it, may have changed;
  static void RectResized(RectTransform& rect);
  // its children were added, removed, reordered, activated or deactivated.
  static void RectChildrenChanged(RectTransform& rect);
};

}  // namespace engine
