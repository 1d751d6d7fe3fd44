// What the fuzz targets share: a failed property ends the input as a crash
// (so libFuzzer keeps it), and the quiet engine the targets that build
// engine objects run in.
#pragma once

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace fuzz {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Turns the log off (the targets feed it nothing but noise) and makes the
// engine that lives for the whole fuzzing run.
inline engine::Engine& StartQuietEngine() {
  engine::Log::SetEnabled(false);
  static std::unique_ptr<engine::Engine> g_engine = std::make_unique<engine::Engine>(engine::EngineConfig{60.0});
  return *g_engine;
}

}  // namespace fuzz
