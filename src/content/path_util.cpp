/*
 * Turns the application's directories and content names into forward-slash paths and URLs, asking
 * for the directories again on each call. GetRealUrl strips and checks a name, then probes the
 * disk to choose a directory. IsContentLocation, IsPersistent and PersistentName classify its
 * result afterwards by text prefix alone, so they rely on a location built from the same directory
 * getters.
 */
#include "content/path_util.h"

#include <algorithm>
#include <filesystem>

#include "core/util.h"
#include "engine/platform/application.h"

namespace Framework {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// One left-to-right pass; an occurrence formed by joining the text around a
// replaced one is left as it is.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement is not scanned again: removing
  // "assets/" from "assassets/ets/a" gives "assets/a". `what` must not be empty, because an empty
  // string matches at every position.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Whether a path joined to a directory could name something outside it: it
// is rooted, or one of its components is "..".
bool LeavesItsBase(const std::string& path) {
  if (!path.empty() && IsSeparator(path.front())) return true;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    // Compares whole components, so "a/.." is caught while "a..b" and "..." pass.
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The part of `location` below `base`, "" when it does not lie there.
std::string Below(const std::string& location, const std::string& base) {
  // The closing slash keeps a sibling directory out: with base "/data", "/data2/x" does not match,
  // and "/data/res/a" gives "res/a". The base directory itself gives "".
  const std::string prefix = !base.empty() && base.back() == '/' ? base : base + "/";
  if (location.size() <= prefix.size() || location.compare(0, prefix.size(), prefix) != 0) return "";
  return location.substr(prefix.size());
}

std::size_t NameStart(const std::string& path) {
  const auto it = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  // The distance counts the characters up to and including the last separator: 8 for
  // "res/lua/a.txt". It is 0 without a separator, and the full length when the path ends in one,
  // which makes the name empty.
  return static_cast<std::size_t>(path.rend() - it);
}

}  // namespace

std::string PathUtil::GetPath(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string PathUtil::dataPath() { return GetPath(engine::Application::DataPath()); }
std::string PathUtil::streamingAssetsPath() { return GetPath(engine::Application::StreamingAssetsPath()); }
std::string PathUtil::persistentDataPath() { return GetPath(engine::Application::PersistentDataPath()); }

// The slash before the platform tag comes from the replacement text: "/proj/Assets" becomes
// "/proj/ServerData/" first.
std::string PathUtil::serverDataPath() { return ReplaceAll(dataPath(), "Assets", "ServerData/") + Util::GetPlatform(); }
std::string PathUtil::manifestConfigPath() { return dataPath() + "/Manifest.json"; }
std::string PathUtil::manifestMappingConfigPath() { return dataPath() + "/ManifestMapping.json"; }
std::string PathUtil::versionConfigPath() { return "Assets/LaunchConfig.asset"; }
std::string PathUtil::persistentDataUrl() { return "file:///" + persistentDataPath() + "/"; }
std::string PathUtil::streamingAssetsUrl() { return "file://" + streamingAssetsPath() + "/"; }

std::string PathUtil::GetRealUrl(const std::string& path) {
  if (path.rfind("http", 0) == 0) return path;
  const std::string relative = ReplaceAll(path, "assets/", "");
  // Must follow the stripping, which can itself create a bad path: ".assets/./x" turns into
  // "../x", and "assets//x" into the rooted "/x", which Combine would return without the
  // directory.
  if (LeavesItsBase(relative)) return "";
  const std::string persistent = persistentDataPath();
  std::error_code ignored;
  // With the error code, a failed lookup counts as not downloaded instead of throwing. A directory
  // of that name does not count either.
  const bool downloaded = std::filesystem::is_regular_file(Combine(persistent, relative), ignored);
  // The packaged location is returned without checking that the file exists, so a missing file
  // shows only when it is opened.
  return Combine(downloaded ? persistent : streamingAssetsPath(), relative);
}

bool PathUtil::IsContentLocation(const std::string& realUrl) {
  return IsPersistent(realUrl) || !Below(realUrl, streamingAssetsPath()).empty();
}

bool PathUtil::IsPersistent(const std::string& realUrl) { return !Below(realUrl, persistentDataPath()).empty(); }

std::string PathUtil::PersistentName(const std::string& realUrl) {
  const std::string below = Below(realUrl, persistentDataPath());
  // Normalizing works on the text without touching the disk, so different spellings of one
  // location give the same name.
  return below.empty() ? below : std::filesystem::path(below).lexically_normal().generic_string();
}

std::string PathUtil::Combine(const std::string& path1, const std::string& path2) {
  if (path2.empty()) return path1;
  if (path1.empty() || IsSeparator(path2.front())) return path2;
  if (IsSeparator(path1.back())) return path1 + path2;
  return path1 + "/" + path2;
}

std::string PathUtil::GetPathName(const std::string& path) { return path.substr(NameStart(path)); }

std::string PathUtil::GetFileNameWithoutExtension(const std::string& path) {
  const std::string name = GetPathName(path);
  const std::size_t dot = name.rfind('.');
  // Only the last dot splits: "a.tar.gz" gives "a.tar", and ".cfg" gives "".
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string PathUtil::GetExtension(const std::string& path) {
  const std::string name = GetPathName(path);
  const std::size_t dot = name.rfind('.');
  // For "name." this returns "", though GetFileNameWithoutExtension drops the dot, so the two
  // parts do not always add up to the full name.
  if (dot == std::string::npos || dot + 1 == name.size()) return "";
  return name.substr(dot);
}

}  // namespace Framework
