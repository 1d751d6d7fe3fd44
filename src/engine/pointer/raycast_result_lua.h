// Raycast hits as scripts see them: plain tables {gameObject, module,
// distance, index, depth, sortingLayer, sortingOrder, worldPosition,
// worldNormal, screenPosition, displayIndex, isValid}.
#pragma once

#include <vector>

#include "engine/pointer/raycast_result.h"

struct lua_State;

namespace engine {

void PushRaycastResult(lua_State* L, const RaycastResult& hit);
// A sequence of hit tables.
void PushRaycastResults(lua_State* L, const std::vector<RaycastResult>& hits);

}  // namespace engine
