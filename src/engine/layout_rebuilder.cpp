/*
 * Defines the layout rebuild entry points as no-ops; nothing is queued, and IsRebuilding reports
 * false.
 */
#include "engine/layout_rebuilder.h"

namespace engine {

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform&) {}
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform&) {}
void LayoutRebuilder::PerformQueuedRebuilds() {}
bool LayoutRebuilder::IsRebuilding() noexcept { return false; }

}  // namespace engine
