/*
 * Keeps no queue of elements: both registration calls and both rebuilding queries answer false,
 * while unregistering, updating and clearing have empty bodies.
 */
#include "engine/canvas_update_registry.h"

namespace engine {

bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Graphic&) { return false; }
bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Graphic&) { return false; }
void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(Graphic&) {}
bool CanvasUpdateRegistry::IsRebuildingLayout() noexcept { return false; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() noexcept { return false; }
void CanvasUpdateRegistry::PerformUpdate() {}
void CanvasUpdateRegistry::Clear() {}

}  // namespace engine
