#include "engine/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_reader.h"
#include "engine/base/file_system.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/scene/engine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The resources an engine has read, by absolute file path. Without an engine
// nothing is kept: every load reads the file.
struct LoadedResources {
  std::map<std::string, Ref<Object>> byPath;
};

// A path inside the folder: relative, without "." or ".." steps.
bool IsInside(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const fs::path& part : relative) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// The file the path names: the path itself when it is a file, else the first
// file (by extension, in byte order) in its folder with that stem.
std::optional<fs::path> FindFile(const fs::path& folder, const fs::path& relative) {
  fs::path exact = folder / relative;
  if (FileSystem::IsFile(exact)) return exact;
  fs::path dir = exact.parent_path();
  std::string stem = exact.filename().string();
  if (!FileSystem::IsDirectory(dir)) return std::nullopt;
  std::vector<fs::path> matches;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file(ec) && entry.path().has_extension() && entry.path().stem().string() == stem)
      matches.push_back(entry.path());
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

Ref<Object> Resources::Load(const std::string& path) {
  fs::path relative(path);
  if (!IsInside(relative)) {
    Log::Error("Resources.Load: '" + path + "' is not a path inside the Resources folder");
    return nullptr;
  }
  fs::path folder = fs::path(Application::StreamingAssetsPath()) / "Resources";
  std::optional<fs::path> file = FindFile(folder, relative);
  if (!file) return nullptr;
  std::string key = file->string();
  LoadedResources* loaded = Engine::RunningService<LoadedResources>();
  if (loaded) {
    auto it = loaded->byPath.find(key);
    if (it != loaded->byPath.end() && it->second) return it->second;
  }
  try {
    std::optional<std::string> text = FileSystem::ReadFile(*file);
    if (!text) return nullptr;
    std::string entry = fs::relative(*file, folder).generic_string();
    Ref<Object> object = ReadAsset(entry, std::vector<std::uint8_t>(text->begin(), text->end()), "Resources/" + entry,
                                   [](const std::string& name) { return AssetBundle::FindLoadedAsset(name); });
    if (loaded) loaded->byPath[key] = object;
    return object;
  } catch (const std::exception& e) {
    Log::Error(std::string("Resources.Load: ") + e.what());
    return nullptr;
  }
}

Ref<Object> Resources::Load(const std::string& path, const TypeInfo& type) {
  Ref<SceneObject> root = Load(path).Cast<SceneObject>();
  if (!root) return nullptr;
  return root->GetComponent(type);
}

void Resources::UnloadAll() {
  if (LoadedResources* loaded = Engine::FindCurrentService<LoadedResources>()) loaded->byPath.clear();
}

}  // namespace engine
