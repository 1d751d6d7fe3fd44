#include "content_packer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/bundle_writer.h"
#include "engine/assets/template_reader.h"
#include "engine/base/ascii.h"
#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/base/json_file.h"
#include "engine/base/utf8.h"
#include "engine/scene/engine.h"

namespace fs = std::filesystem;

namespace ombrix {
namespace {

constexpr std::string_view g_entryPrefix = "assets/";
constexpr std::string_view g_bundleExtension = ".ombrix";
constexpr std::string_view g_scriptFolder = "res/lua/";
constexpr std::string_view g_scriptExtension = ".lua";
constexpr std::string_view g_scriptAssetExtension = ".bytes";
constexpr std::string_view g_templateExtension = ".prefab";
constexpr const char* g_groupFile = "bundle.json";
constexpr const char* g_launchFile = "launch.json";
constexpr const char* g_appFile = "app.json";
constexpr const char* g_sceneFile = "scene.prefab";
constexpr const char* g_resourcesFolder = "Resources";
constexpr const char* g_manifestFile = "Manifest.json";
constexpr const char* g_mappingFile = "ManifestMapping.json";

[[noreturn]] void Fail(const fs::path& file, const std::string& what) { throw PackError(file.string() + ": " + what); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool IsUtf8(std::string_view text) {
  std::string again;
  for (std::size_t i = 0; i < text.size();) engine::utf8::Append(again, engine::utf8::Decode(text, i));
  return again == text;
}

// The bundle of a file of its own: its asset path with the extension of the
// last component replaced by ".ombrix" (or added when there is none).
std::string OwnBundleName(const std::string& assetPath) {
  const std::size_t slash = assetPath.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = assetPath.rfind('.');
  const std::size_t stem = dot == std::string::npos || dot <= start ? assetPath.size() : dot;
  return assetPath.substr(0, stem) + std::string(g_bundleExtension);
}

std::string ReadSource(const fs::path& file) {
  std::optional<std::string> bytes;
  try {
    bytes = engine::FileSystem::ReadFile(file);
  } catch (const fs::filesystem_error& e) {
    Fail(file, "cannot be read (" + e.code().message() + ")");
  }
  if (!bytes) Fail(file, "cannot be read (it is gone)");
  return std::move(*bytes);
}

// A relative output path that stays inside the output folder: components
// separated by "/", none of them empty, "." or "..".
bool IsPlainRelativePath(std::string_view path) {
  if (path.empty() || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

nlohmann::json ReadJsonSource(const fs::path& file) {
  try {
    return engine::ParseJson(ReadSource(file), file.string());
  } catch (const engine::JsonError& e) {
    throw PackError(e.what());
  }
}

// The bundle that a folder's bundle.json names for the folder's files.
std::string ReadGroupName(const fs::path& file) {
  const nlohmann::json doc = ReadJsonSource(file);
  if (!doc.is_object() || !doc.contains("name"))
    Fail(file, "needs an object with the bundle's \"name\", e.g. {\"name\": \"res/ui/common.ombrix\"}");
  const nlohmann::json& name = doc["name"];
  if (!name.is_string()) Fail(file, "\"name\" is " + engine::JsonTypeName(name) + ", expected a string");
  const std::string text = name.get<std::string>();
  if (!IsPlainRelativePath(text) || !EndsWith(text, g_bundleExtension) || engine::AsciiLower(text) != text ||
      !IsUtf8(text))
    Fail(file, "\"name\" '" + text + "' is not a bundle name (a lower-case relative path ending in \".ombrix\")");
  for (const auto& [key, value] : doc.items())
    if (key != "name") Fail(file, "unknown key \"" + key + "\"");
  return text;
}

// A string member of a settings file, "" when absent.
std::string ReadStringMember(const fs::path& file, const char* key) {
  const nlohmann::json doc = ReadJsonSource(file);
  if (!doc.is_object()) Fail(file, "is " + engine::JsonTypeName(doc) + ", expected an object");
  auto it = doc.find(key);
  if (it == doc.end()) return "";
  if (!it->is_string())
    Fail(file, std::string("\"") + key + "\" is " + engine::JsonTypeName(*it) + ", expected a string");
  return it->get<std::string>();
}

// The kind the host reads an entry of this asset path as (asset_kind.h);
// null for text.
const engine::AssetKind* KindOf(std::string_view assetPath) {
  const std::size_t dot = assetPath.rfind('.');
  const std::size_t slash = assetPath.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return nullptr;
  return engine::AssetKinds::Find(assetPath.substr(dot + 1));
}

// Whether an entry of this asset path can refer to other assets: templates,
// materials (their textures), sprites (their texture), skeleton data (its
// atlases), whatever kind names its references.
bool CanReferToAssets(const std::string& assetPath) {
  const engine::AssetKind* kind = KindOf(assetPath);
  return kind && kind->references;
}

// Whether the host reads an entry of this asset path as something other
// than text that refers to nothing (a shader, a configuration, an image, a
// font), so that bad content shows only when it is read.
bool IsParsedKind(const std::string& assetPath) {
  const engine::AssetKind* kind = KindOf(assetPath);
  return kind && !kind->references;
}

// The assets an entry refers to; `entryName` tells its kind.
std::vector<std::string> AssetReferences(const fs::path& file, const std::string& entryName, std::string_view text) {
  try {
    return engine::AssetReferences(entryName, text, file.string());
  } catch (const engine::AssetError& e) {
    throw PackError(e.what());
  }
}

struct Asset {
  std::string path;    // asset path; the entry is "assets/" + path
  fs::path file;       // where its bytes come from
  std::string bundle;  // the bundle that holds it
  bool script = false;
};

struct Bundle {
  std::vector<const Asset*> assets;  // in asset path order
  // Bundles this one needs, each with the entry (a template, material or
  // sprite) and the asset that make the need (for messages).
  std::map<std::string, std::pair<const Asset*, std::string>> dependencies;
  // The entries that refer to other assets: asset path -> text, read once.
  std::map<std::string, std::string> referring;
};

// Builds templates, materials and sprites as the host loads them, so that
// what the host would refuse is refused here: every asset one refers to is
// made from its source file by the host's reader, a referenced template in
// the same way, each once.
// Everything it made is destroyed with it; when no engine runs, it runs one of
// its own (templates live in the engine's scene) for as long as it exists.
class TemplateCheck {
 public:
  // `text` gives the bytes of an asset's source file.
  using TextOf = std::function<std::string(const Asset&)>;

  TemplateCheck(const std::map<std::string, Asset>& assets, TextOf text) : m_assets(assets), m_text(std::move(text)) {
    if (!engine::Engine::Exists()) m_engine.emplace();
  }
  ~TemplateCheck() {
    for (auto& [path, object] : m_built) engine::Object::DestroyImmediate(object.Raw());
    for (auto& root : m_scene) engine::Object::DestroyImmediate(root.Raw());
  }
  TemplateCheck(const TemplateCheck&) = delete;
  TemplateCheck& operator=(const TemplateCheck&) = delete;

  void Check(const Asset& asset) { Build(asset); }

  // The scene file, each of its roots a tree of its own, as the host builds
  // them. `text` has been read as a template document already.
  void CheckScene(const fs::path& file, const std::string& text) {
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> roots;
    if (doc.contains("roots"))
      for (const auto& root : doc["roots"]) roots.push_back(root.dump());
    else
      roots.push_back(text);
    for (const std::string& root : roots) m_scene.push_back(engine::ReadTemplate(root, file.string(), Resolver()));
  }

 private:
  engine::AssetResolver Resolver() {
    return [this](const std::string& entryName) -> engine::Ref<engine::Object> {
      if (!StartsWith(entryName, g_entryPrefix)) return {};
      auto it = m_assets.find(entryName.substr(g_entryPrefix.size()));
      return it == m_assets.end() ? engine::Ref<engine::Object>() : Build(it->second);
    };
  }

  engine::Ref<engine::Object> Build(const Asset& asset) {
    if (auto it = m_built.find(asset.path); it != m_built.end()) return it->second;
    if (std::find(m_reading.begin(), m_reading.end(), &asset) != m_reading.end()) {
      std::string chain;
      for (auto it = std::find(m_reading.begin(), m_reading.end(), &asset); it != m_reading.end(); ++it)
        chain += "assets/" + (*it)->path + " -> ";
      throw engine::AssetError(m_reading.back()->file.string() + ": refers to 'assets/" + asset.path +
                               "' while that is being read; templates cannot contain themselves: " + chain + "assets/" +
                               asset.path);
    }
    const std::string text = m_text(asset);
    Framework::Bytes bytes(text.begin(), text.end());
    if (asset.script) Framework::Util::SimpleEncrypt(bytes);
    m_reading.push_back(&asset);
    engine::Ref<engine::Object> object;
    try {
      object =
          engine::ReadAsset(std::string(g_entryPrefix) + asset.path, std::move(bytes), asset.file.string(), Resolver());
    } catch (...) {
      m_reading.pop_back();
      throw;
    }
    m_reading.pop_back();
    m_built.emplace(asset.path, object);
    return object;
  }

  const std::map<std::string, Asset>& m_assets;
  TextOf m_text;
  std::optional<engine::Engine> m_engine;  // declared first among the owners: outlives what it holds
  std::map<std::string, engine::Ref<engine::Object>> m_built;  // by asset path
  std::vector<engine::Ref<engine::SceneObject>> m_scene;       // the scene file's roots
  std::vector<const Asset*> m_reading;                         // assets being read, outermost first
};

// What the tree holds and where each piece goes; nothing is written yet.
class PackPlan {
 public:
  explicit PackPlan(fs::path source) : m_source(std::move(source)) {}

  void Scan() {
    ScanFolder(m_source, "", true);
    if (!Copies(g_launchFile)) Fail(m_source / g_launchFile, "is missing (a content tree needs launch.json)");
    m_assetVersion = ReadStringMember(m_source / g_launchFile, "m_assetVersion");
    // Without app.json the application record takes its defaults, as with
    // an app.json that sets nothing.
    m_hasAppFile = Copies(g_appFile);
    if (m_hasAppFile) m_version = ReadStringMember(m_source / g_appFile, "version");
    for (auto& [path, asset] : m_assets) m_bundles[asset.bundle].assets.push_back(&asset);
    CheckBundlePaths();
    ReadTemplates();
    CheckCycles();
    CheckTemplates();
  }

  const fs::path& Source() const { return m_source; }
  const std::map<std::string, Asset>& Assets() const { return m_assets; }
  const std::map<std::string, Bundle>& Bundles() const { return m_bundles; }
  const std::vector<std::string>& Copied() const { return m_copied; }
  const std::string& Version() const { return m_version; }
  const std::string& AssetVersion() const { return m_assetVersion; }
  bool HasAppFile() const { return m_hasAppFile; }

 private:
  bool Copies(const std::string& rel) const {
    return std::find(m_copied.begin(), m_copied.end(), rel) != m_copied.end();
  }

  void ScanFolder(const fs::path& folder, const std::string& relative, bool top) {
    std::vector<fs::directory_entry> entries;
    try {
      for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry);
    } catch (const fs::filesystem_error& e) {
      Fail(folder, "cannot be listed (" + e.code().message() + ")");
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    std::optional<std::string> group;
    if (fs::is_regular_file(folder / g_groupFile)) group = ReadGroupName(folder / g_groupFile);

    for (const auto& entry : entries) {
      const std::string name = entry.path().filename().string();
      if (StartsWith(name, ".")) continue;
      const std::string rel = relative.empty() ? name : relative + "/" + name;
      std::error_code ec;
      const bool isLink = entry.is_symlink(ec);
      if (entry.is_directory(ec)) {
        if (isLink) Fail(entry.path(), "is a link to a folder, which the packer does not follow");
        if (top && name == g_resourcesFolder)
          CollectCopied(entry.path(), rel);
        else
          ScanFolder(entry.path(), rel, false);
      } else if (entry.is_regular_file(ec)) {
        if (top && (name == g_launchFile || name == g_appFile || name == g_sceneFile)) {
          m_copied.push_back(rel);
          if (name == g_sceneFile) m_sceneFile = entry.path();
        } else if (name != g_groupFile) {
          AddAsset(entry.path(), rel, group);
        }
      } else if (isLink) {
        Fail(entry.path(), "is a link to nothing");
      } else {
        Fail(entry.path(), "is neither a regular file nor a folder");
      }
    }
  }

  // The Resources folder goes over file by file, as it is.
  void CollectCopied(const fs::path& folder, const std::string& relative) {
    try {
      for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (StartsWith(path.filename().string(), ".")) {
          it.disable_recursion_pending();
        } else if (it->is_symlink() && it->is_directory()) {
          Fail(path, "is a link to a folder, which the packer does not follow");
        } else if (it->is_regular_file()) {
          m_copied.push_back(relative + "/" + path.lexically_relative(folder).generic_string());
        } else if (!it->is_directory()) {
          Fail(path, "is neither a regular file nor a folder");
        }
      }
    } catch (const fs::filesystem_error& e) {
      Fail(e.path1().empty() ? folder : e.path1(), "cannot be listed (" + e.code().message() + ")");
    }
  }

  void AddAsset(const fs::path& file, const std::string& rel, const std::optional<std::string>& group) {
    if (!IsUtf8(rel)) Fail(file, "its name is not UTF-8 text");
    if (rel.find('\\') != std::string::npos) Fail(file, "its name holds a backslash, which asset paths cannot");
    const std::string lower = engine::AsciiLower(rel);
    Asset asset;
    asset.file = file;
    if (StartsWith(lower, g_scriptFolder) && EndsWith(lower, g_scriptExtension)) {
      const std::string stem = lower.substr(0, lower.size() - g_scriptExtension.size());
      asset.path = stem + std::string(g_scriptAssetExtension);
      asset.bundle = stem + std::string(g_bundleExtension);
      asset.script = true;
    } else {
      asset.path = lower;
      asset.bundle = group ? *group : OwnBundleName(lower);
    }
    auto [it, added] = m_assets.emplace(asset.path, asset);
    if (!added)
      Fail(file, "its asset path '" + asset.path + "' is also that of " + it->second.file.string() +
                     " (asset paths are lower-cased)");
  }

  // Bundle files must not stand where another bundle needs a folder
  // ("res/ui.ombrix" beside "res/ui.ombrix/icon.ombrix"). The other outputs
  // (settings, Resources/, manifests) do not end in ".ombrix" and cannot meet
  // a bundle.
  void CheckBundlePaths() const {
    for (const auto& [name, bundle] : m_bundles) {
      for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
        if (m_bundles.count(name.substr(0, slash)))
          Fail(bundle.assets.front()->file,
               "its bundle " + name + " would lie inside the bundle " + name.substr(0, slash) + ", which is a file");
      }
    }
  }

  // The references of each template, material and sprite must name assets
  // of the tree; they make the dependencies of the entry's bundle.
  void ReadTemplates() {
    for (auto& [name, bundle] : m_bundles) {
      for (const Asset* asset : bundle.assets) {
        if (asset->script || !CanReferToAssets(asset->path)) continue;
        std::string text = ReadSource(asset->file);
        const std::string entry = std::string(g_entryPrefix) + asset->path;
        for (const Asset* target : Resolve(asset->file, AssetReferences(asset->file, entry, text))) {
          if (target->bundle != name) bundle.dependencies.try_emplace(target->bundle, asset, target->path);
        }
        bundle.referring.emplace(asset->path, std::move(text));
      }
    }
    if (m_sceneFile) {
      m_sceneText = ReadSource(*m_sceneFile);
      Resolve(*m_sceneFile, AssetReferences(*m_sceneFile, g_sceneFile, m_sceneText));
    }
  }

  // Every template, material and sprite, every shader, configuration, image
  // and font, and the scene file, must load in the host; the objects this
  // builds are gone again when it returns.
  void CheckTemplates() const {
    TemplateCheck check(m_assets, [this](const Asset& asset) {
      const auto& texts = m_bundles.at(asset.bundle).referring;
      auto text = texts.find(asset.path);
      return text != texts.end() ? text->second : ReadSource(asset.file);
    });
    try {
      for (const auto& [name, bundle] : m_bundles)
        for (const auto& [path, text] : bundle.referring) check.Check(m_assets.at(path));
      for (const auto& [path, asset] : m_assets)
        if (!asset.script && IsParsedKind(path)) check.Check(asset);
      if (m_sceneFile) check.CheckScene(*m_sceneFile, m_sceneText);
    } catch (const std::runtime_error& e) {
      throw PackError(e.what());  // the readers' messages begin with the file
    }
  }

  std::vector<const Asset*> Resolve(const fs::path& file, const std::vector<std::string>& references) const {
    std::vector<const Asset*> found;
    for (const std::string& ref : references) {
      if (!StartsWith(ref, g_entryPrefix))
        Fail(file, "refers to '" + ref + "', which is not an asset entry name (\"assets/\" + asset path)");
      auto it = m_assets.find(ref.substr(g_entryPrefix.size()));
      if (it == m_assets.end()) Fail(file, "refers to the asset '" + ref + "', which the content tree lacks");
      found.push_back(&it->second);
    }
    return found;
  }

  // The asset manager follows dependencies recursively without noticing
  // cycles, so a cycle must not reach the manifest.
  void CheckCycles() const {
    std::map<std::string, int> state;  // 1 on the current path, 2 finished
    std::vector<std::string> path;
    auto visit = [&](auto& self, const std::string& name) -> void {
      state[name] = 1;
      path.push_back(name);
      for (const auto& [dep, why] : m_bundles.at(name).dependencies) {
        if (state[dep] == 1) {
          std::string cycle;
          for (auto it = std::find(path.begin(), path.end(), dep); it != path.end(); ++it) cycle += *it + " -> ";
          Fail(why.first->file,
               "its reference to 'assets/" + why.second + "' makes the bundles depend on each other: " + cycle + dep);
        }
        if (state[dep] == 0) self(self, dep);
      }
      path.pop_back();
      state[name] = 2;
    };
    for (const auto& [name, bundle] : m_bundles)
      if (state[name] == 0) visit(visit, name);
  }

  fs::path m_source;
  std::map<std::string, Asset> m_assets;
  std::map<std::string, Bundle> m_bundles;
  std::vector<std::string> m_copied;  // relative paths, scan order
  std::optional<fs::path> m_sceneFile;
  std::string m_sceneText;
  std::string m_version;
  std::string m_assetVersion;
  bool m_hasAppFile = false;
};

// Whether `inner` is `outer` or lies inside it (both absolute and normal).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

// An empty folder of a unique name beside `target` (hidden: ".<name>.<tag>-XXXXXX").
fs::path MakeFolderBeside(const fs::path& target, const std::string& tag) {
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + "." + tag + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw fs::filesystem_error("cannot make a folder beside the output", pattern,
                               std::error_code(errno, std::generic_category()));
  return pattern;
}

// The folder in which the output is built; it becomes the output by a rename
// and is removed with everything in it when packing fails.
class Staging {
 public:
  explicit Staging(const fs::path& output) : m_output(output), m_path(MakeFolderBeside(output, "pack")) {
    // mkdtemp makes the folder private; the output gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fs::permissions(m_path, static_cast<fs::perms>(0777 & ~mask));
  }
  ~Staging() {
    std::error_code ignored;
    if (!m_placed) fs::remove_all(m_path, ignored);
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  const fs::path& Path() const { return m_path; }

  void Write(const std::string& relative, std::string_view bytes) const {
    engine::FileSystem::WriteFile(Prepare(relative), bytes);
  }

  void Copy(const fs::path& from, const std::string& relative) const { fs::copy_file(from, Prepare(relative)); }

  // Puts the built folder in the output's place. An existing output moves
  // aside first and comes back when the second rename fails.
  void Place() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(m_output, ec))) {
      fs::rename(m_path, m_output);
      m_placed = true;
      return;
    }
    const fs::path old = MakeFolderBeside(m_output, "old");
    fs::rename(m_output, old);
    try {
      fs::rename(m_path, m_output);
    } catch (...) {
      fs::rename(old, m_output, ec);
      fs::remove_all(old, ec);
      throw;
    }
    m_placed = true;
    fs::remove_all(old, ec);
  }

 private:
  // The path of an output file, its folder made.
  fs::path Prepare(const std::string& relative) const {
    fs::path path = m_path / fs::path(relative);
    engine::FileSystem::CreateDirectories(path.parent_path());
    return path;
  }

  fs::path m_output;
  fs::path m_path;
  bool m_placed = false;
};

nlohmann::ordered_json MappingDocument(const PackPlan& plan) {
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  for (const auto& [path, asset] : plan.Assets()) data[path] = asset.bundle;
  return {{"data", std::move(data)}};
}

std::string Dump(const nlohmann::ordered_json& doc) { return doc.dump(2) + "\n"; }

PackSummary WriteOutput(const PackPlan& plan, Staging& staging) {
  PackSummary summary;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  for (const auto& [name, bundle] : plan.Bundles()) {
    engine::BundleWriter writer(name);
    for (const Asset* asset : bundle.assets) {
      auto text = bundle.referring.find(asset->path);
      const std::string bytes = text != bundle.referring.end() ? text->second : ReadSource(asset->file);
      Framework::Bytes entry(bytes.begin(), bytes.end());
      if (asset->script) Framework::Util::SimpleEncrypt(entry);
      writer.Add(std::string(g_entryPrefix) + asset->path, std::move(entry));
    }
    const Framework::Bytes packed = writer.Finish();
    const std::string_view view(reinterpret_cast<const char*>(packed.data()), packed.size());
    staging.Write(name, view);

    nlohmann::ordered_json dependencies = nlohmann::ordered_json::array();
    for (const auto& [dep, why] : bundle.dependencies) dependencies.push_back(dep);
    data[name] = {{"name", name},
                  {"MD5", engine::Digest::Md5Hex(view)},
                  {"size", static_cast<std::int64_t>(view.size())},
                  {"dependencies", std::move(dependencies)},
                  {"content", ""}};
    summary.bundleBytes += view.size();
    ++summary.bundles;
  }
  staging.Write(g_manifestFile,
                Dump({{"version", plan.Version()}, {"assetVersion", plan.AssetVersion()}, {"data", std::move(data)}}));
  staging.Write(g_mappingFile, Dump(MappingDocument(plan)));
  for (const std::string& rel : plan.Copied()) staging.Copy(plan.Source() / fs::path(rel), rel);
  summary.assets = plan.Assets().size();
  summary.copied = plan.Copied().size();
  summary.appRecordDefaults = !plan.HasAppFile();
  return summary;
}

}  // namespace

std::string AppRecordDefaultsNote(const fs::path& source) {
  return "no app.json in " + source.string() +
         ", so the application record takes its defaults (product name: the content directory's name, version "
         "1.0.0, identifier com.ombrix.<name>)";
}

PackSummary PackContent(const fs::path& source, const fs::path& output) {
  try {
    std::error_code ec;
    if (!fs::is_directory(source, ec)) throw PackError(source.string() + ": is not a folder");
    fs::path target = fs::absolute(output).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();
    const fs::path sourceReal = fs::canonical(source);
    const fs::path targetReal = fs::weakly_canonical(target);
    if (IsWithin(targetReal, sourceReal) || IsWithin(sourceReal, targetReal))
      throw PackError(output.string() + ": the output folder and the content tree " + source.string() +
                      " must not contain each other");
    const fs::file_status existing = fs::symlink_status(target, ec);
    if (fs::exists(existing) && !fs::is_directory(existing))
      throw PackError(output.string() + ": is not a folder (the output replaces a folder or nothing)");
    if (fs::is_directory(existing) && !fs::is_empty(target) && !fs::is_regular_file(target / g_manifestFile))
      throw PackError(output.string() +
                      ": is a folder that holds files and no Manifest.json, so it is not the output of an "
                      "earlier pack; give a new or empty folder");

    PackPlan plan(source);
    plan.Scan();
    engine::FileSystem::CreateDirectories(target.parent_path());
    Staging staging(target);
    PackSummary summary = WriteOutput(plan, staging);
    staging.Place();
    return summary;
  } catch (const PackError&) {
    throw;
  } catch (const std::exception& e) {
    throw PackError(e.what());
  }
}

}  // namespace ombrix
