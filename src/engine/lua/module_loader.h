// Host module loaders as Lua package searchers (internal to src/engine/lua).
#pragma once

#include "engine/lua/state_core.h"

namespace engine::lua::detail {

// Inserts a searcher for `loader` into package.searchers, after the preload
// searcher and the loaders installed before it, so `require` asks the host
// before the file system. The searcher hands the module name to the loader,
// which may rewrite it; the bytes it returns are loaded with the chunk name
// "@" + the rewritten name, and the chunk receives the original and the
// rewritten name as its arguments. When the loader has nothing, `require`
// goes on with the other searchers and, if none finds the module, raises its
// usual "module 'x' not found:" error listing what each searcher tried. An
// exception from the loader and a module that does not compile are errors of
// that `require`.
void InstallLoader(StateCore& core, Loader loader);

}  // namespace engine::lua::detail
