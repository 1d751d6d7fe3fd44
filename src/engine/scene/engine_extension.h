// What the modules above the scene add to every engine: frame stages,
// services and quit conditions. Each such module registers one attach
// function from a static initialiser (OMBRIX_ENGINE_EXTENSION), and a new
// engine calls them in rank order once its own stages are in place, so the
// scene module never includes a module above it. A program has an
// extension when it links the module's object file (programs link whole
// archives).
//
// Ranks in use: 10 web requests (platform), 12 device replies (platform),
// 20 canvas update (canvas), 30 screen drawing (display), 40 touch input
// (pointer), 50 tweens (tween).
#pragma once

namespace engine {

class Engine;

class EngineExtensions {
 public:
  using Attach = void (*)(Engine&);
  static void Register(int rank, const char* name, Attach attach);
  // Calls every registered attach function, lowest rank first.
  static void AttachAll(Engine& engine);
};

namespace detail {
struct EngineExtensionRegistrar {
  EngineExtensionRegistrar(int rank, const char* name, EngineExtensions::Attach attach) {
    EngineExtensions::Register(rank, name, attach);
  }
};
}  // namespace detail

#define OMBRIX_ENGINE_EXTENSION_CONCAT2(a, b) a##b
#define OMBRIX_ENGINE_EXTENSION_CONCAT(a, b) OMBRIX_ENGINE_EXTENSION_CONCAT2(a, b)
// At namespace scope in a .cpp: OMBRIX_ENGINE_EXTENSION(30, "Display", &Display::Attach);
#define OMBRIX_ENGINE_EXTENSION(rank, name, attach)                                                          \
  static const ::engine::detail::EngineExtensionRegistrar OMBRIX_ENGINE_EXTENSION_CONCAT(g_engineExtension_, \
                                                                                         __LINE__)(rank, name, attach)

}  // namespace engine
