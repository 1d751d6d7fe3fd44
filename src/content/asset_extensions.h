// Framework.OmbrixAsset.AssetExtensions: the path conventions of windows,
// scripts and plain assets on top of the asset manager. Paths given here are
// lower-cased before they reach the manager.
//
//   LoadUI(manager, "Login", done, true)   -> "res/ui/prefab/login.prefab"
//   LoadLua(manager, "ui/main", done, false) -> "res/lua/ui/main.bytes"
#pragma once

#include <string>

#include "content/asset_manager.h"

namespace Framework::OmbrixAsset {

struct AssetExtensions {
  // LoadAsset of Const.LOADUI + path + ".prefab" with App.abMode.
  static engine::Ref<AsyncAsset> LoadUI(AssetManager& manager, const std::string& path, AssetCallback complete,
                                        bool async);
  // LoadAsset of Const.LOADLUA + path + ".bytes" with App.abLua.
  static engine::Ref<AsyncAsset> LoadLua(AssetManager& manager, const std::string& path, AssetCallback complete,
                                         bool async);
  // Null without calling back when abModeOrLua is false. Otherwise the
  // lower-cased path is loaded: asynchronously (the frame step calls back),
  // or at once, calling `complete` (when given) before returning.
  static engine::Ref<AsyncAsset> LoadAsset(AssetManager& manager, const std::string& path, AssetCallback complete,
                                           bool async, bool abModeOrLua);
  // The same shape for raw files.
  static engine::Ref<AsyncAsset> LoadFileAsset(AssetManager& manager, const std::string& path, AssetCallback complete,
                                               bool async, bool abModeOrLua);
};

}  // namespace Framework::OmbrixAsset
