// A count of the changes to the scene's shape: an object entering, leaving
// or moving in the hierarchy (a new parent, a new place among its
// siblings), a transform replaced, a component added or removed, a
// behaviour becoming active and enabled or ceasing to be. What code keeps
// from a walk of the scene (the shown canvases, the clipping roots) holds
// while the count stands; a walk is needed again once it has moved.
//
// The count belongs to the running engine and starts when it is first read;
// changes before that, or without an engine, are not counted, so a reader
// treats its first reading as a change.
#pragma once

#include <cstdint>

#include "engine/scene/engine.h"

namespace engine {

struct SceneShape {
  std::uint64_t changes = 0;

  static void Changed() noexcept {
    if (SceneShape* shape = Engine::FindCurrentService<SceneShape>()) ++shape->changes;
  }
  // The running engine's count (a fresh count for a new engine).
  static SceneShape& Current() { return Engine::Current().Service<SceneShape>(); }
};

}  // namespace engine
