#include "script_api/lua_helper.h"

#include <filesystem>
#include <stdexcept>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "content/manifest_mapping_config.h"
#include "content/path_util.h"
#include "core/app.h"
#include "engine/application.h"
#include "engine/asset_bundle.h"

using Framework::PathUtil;
using Framework::Util;
using Framework::OmbrixAsset::AssetManager;

std::string LuaHelper::GetString(const std::string& key, const std::string& defaultValue) {
  return Util::GetString(key, defaultValue);
}
std::int32_t LuaHelper::GetInt(const std::string& key, std::int32_t defaultValue) {
  return Util::GetInt(key, defaultValue);
}
float LuaHelper::GetFloat(const std::string& key, float defaultValue) { return Util::GetFloat(key, defaultValue); }
void LuaHelper::SetString(const std::string& key, const std::string& value) { Util::SetString(key, value); }
void LuaHelper::SetInt(const std::string& key, std::int32_t value) { Util::SetInt(key, value); }
void LuaHelper::SetFloat(const std::string& key, float value) { Util::SetFloat(key, value); }
void LuaHelper::DeleteKey(const std::string& key) { Util::DeleteKey(key); }
void LuaHelper::DeleteAll() { Util::DeleteAll(); }
void LuaHelper::Save() { Util::Save(); }

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

bool LuaHelper::GetBool(const std::string& key, bool defaultValue) {
  return Util::GetString(key, BoolText(defaultValue)) == "True";
}

void LuaHelper::SetBool(const std::string& key, bool value) { Util::SetString(key, BoolText(value)); }

std::string LuaHelper::GetMD5(const std::string& path) { return Util::GetMD5(path); }

void LuaHelper::WriteAllBytes(const std::string& path, const Framework::Bytes& bytes) {
  Util::WriteAllBytes(path, bytes);
}

namespace {

// The path without trailing "/" and "/." parts (a root stays itself): with
// them the system looks through a link at the end of the path, which must be
// removed as a link instead.
std::filesystem::path WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1) {
    if (path.back() == '/') path.pop_back();
    else if (path.ends_with("/.")) path.pop_back();
    else break;
  }
  return path;
}

}  // namespace

void LuaHelper::DeleteFileOrDirectory(const std::string& given, bool cleanDirectory) {
  namespace fs = std::filesystem;
  const fs::path path = WithoutTrailingSeparators(given);
  // symlink_status: a link is looked at as a link, never followed.
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_directory(status)) {
    std::error_code ec;
    if (fs::equivalent(path, "/", ec))
      throw std::invalid_argument("LuaHelper.DeleteFileOrDirectory: '" + given +
                                  "' is the file system root, which is never deleted");
    if (!cleanDirectory) {
      fs::remove_all(path);
      return;
    }
    std::vector<fs::path> directories;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
      if (entry.is_directory() && !entry.is_symlink()) directories.push_back(entry.path());
      else files.push_back(entry.path());
    }
    for (const fs::path& dir : directories) fs::remove_all(dir);
    for (const fs::path& file : files) fs::remove(file);
  } else if (fs::exists(status)) {
    fs::remove(path);
  }
}

std::string LuaHelper::persistentDataPath() { return PathUtil::persistentDataPath(); }
std::string LuaHelper::GetFileNameWithoutExtension(const std::string& path) {
  return PathUtil::GetFileNameWithoutExtension(path);
}
std::string LuaHelper::Combine(const std::string& path1, const std::string& path2) {
  return PathUtil::Combine(path1, path2);
}

engine::Ref<Framework::IO::ManifestConfig> LuaHelper::StringToManifestConfig(const std::string& text) {
  return Framework::IO::ManifestConfig::Parse(text);
}

void LuaHelper::UpdateManifestConfig(const std::string& text) {
  engine::Ref<Framework::IO::ManifestConfig> manifest = StringToManifestConfig(text);
  const std::string assetVersion = manifest->assetVersion();
  App::SetManifest(std::move(manifest));
  App::SetAssetVersion(assetVersion);
}

void LuaHelper::UpdateManifestMappingConfig(const std::string& text) {
  App::SetManifestMapping(Framework::IO::ManifestMappingConfig::Parse(text));
}

LuaHelper::AssetHandle LuaHelper::AssetBundleLoad(const std::string& path) {
  return AssetManager::instance()->AssetBundleLoad(path);
}
LuaHelper::AssetHandle LuaHelper::AssetBundleAsyncLoad(const std::string& path, AssetCallback complete) {
  return AssetManager::instance()->AssetBundleAsyncLoad(path, std::move(complete));
}
LuaHelper::AssetHandle LuaHelper::FileAssetLoad(const std::string& path) {
  return AssetManager::instance()->FileAssetLoad(path);
}
LuaHelper::AssetHandle LuaHelper::FileAssetAsyncLoad(const std::string& path, AssetCallback complete) {
  return AssetManager::instance()->FileAssetAsyncLoad(path, std::move(complete));
}
void LuaHelper::UnloadAsset(AssetHandle asset, bool unloadAllLoadedObjects) {
  AssetManager::instance()->UnloadAsset(std::move(asset), unloadAllLoadedObjects);
}
void LuaHelper::UnloadAssets(bool unloadAllLoadedObjects) {
  AssetManager::instance()->UnloadAsset(unloadAllLoadedObjects);
}
LuaHelper::AssetHandle LuaHelper::LoadAsset(const std::string& name, AssetCallback complete, bool async) {
  return Framework::OmbrixAsset::AssetExtensions::LoadAsset(*AssetManager::instance(), name, std::move(complete),
                                                            async, App::abMode());
}

void LuaHelper::AssetBundleLoadFromMemory(Framework::Bytes data, const std::string& name,
                                          const std::function<void(engine::Ref<engine::Object>)>& action) {
  engine::Ref<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromMemory(std::move(data));
  struct UnloadOnExit {
    engine::Ref<engine::AssetBundle>& bundle;
    ~UnloadOnExit() {
      if (bundle.IsAlive()) bundle->Unload(true);
    }
  } unload{bundle};
  engine::Ref<engine::Object> asset = bundle.IsAlive() ? bundle->LoadAsset(name) : engine::Ref<engine::Object>();
  if (action) action(std::move(asset));
}

void LuaHelper::Quit() { engine::Application::Quit(); }

void LuaHelper::OpenURL(const std::string& url) { engine::Application::OpenURL(url); }
