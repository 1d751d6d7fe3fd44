// The content loader's places in the start-up (the asset manager, the object
// pools) and the script host's module source, filled when the program starts.
#include <optional>
#include <stdexcept>
#include <string>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "content/pool_manager.h"
#include "core/app.h"
#include "core/const.h"
#include "core/launch.h"
#include "core/lua_host.h"
#include "core/util.h"

namespace {

using Framework::OmbrixAsset::AssetManager;

// The bytes of "res/lua/" + path + ".bytes" through the asset manager,
// unscrambled; none when there is no such script (so require tries its other
// searchers). A script whose bundle or entry is damaged is an error of the
// require, with the reason: Lua's own searchers must not find a stale copy.
std::optional<std::string> LoadScriptBytes(const std::string& path) {
  using Framework::OmbrixAsset::AssetExtensions;
  using Framework::OmbrixAsset::AsyncAsset;
  std::optional<std::string> result;
  std::string damaged;
  engine::Ref<AssetManager> manager = AssetManager::instance();
  // Synchronous: the callback runs before LoadLua returns. The handle is
  // unloaded at once, so the script's bundle goes unless something else
  // holds it.
  AssetExtensions::LoadLua(
      *manager, path,
      [&result, &damaged, &manager](bool success, engine::Ref<AsyncAsset> handle) {
        if (success) {
          Framework::Bytes bytes = handle->bytes();
          if (App::abLua()) Framework::Util::SimpleDecrypt(bytes);
          result.emplace(bytes.begin(), bytes.end());
        } else if (std::string error = handle->error(); error != "unknown error") {
          damaged = std::move(error);
        }
        manager->UnloadAsset(std::move(handle), true);
      },
      false);
  if (!damaged.empty()) throw std::runtime_error("script '" + path + "' cannot be read: " + damaged);
  return result;
}

[[maybe_unused]] const bool g_filled = [] {
  Launch::SetStep(
      Launch::Step::AssetManager,
      // This first use creates the asset manager's singleton.
      [] { AssetManager::instance()->SetMaxLoader(Const::MAX_LOADER); },
      // The asset manager also steps as a component of its own, so its step
      // runs twice per frame.
      [] { AssetManager::instance()->Update(); });
  Launch::SetStep(Launch::Step::ObjectPools, [] { Framework::Pool::PoolManager::instance()->Create(64); });
  Lua::SetScriptSource(LoadScriptBytes);
  return true;
}();

}  // namespace
