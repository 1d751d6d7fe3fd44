// Framework.PathUtil: the platform's directories in the forms the host uses
// (forward slashes only, file URLs), and GetRealUrl, the rule that finds a
// content file among the downloaded files (persistent data directory) first
// and among the packaged ones (content directory) otherwise. Holds no state.
//
// On this host the application data directory is the program's directory,
// the packaged data directory is --content and the persistent data directory
// is --data (engine::Application).
#pragma once

#include <string>

namespace Framework {

class PathUtil {
 public:
  // Every backslash replaced by a forward slash.
  static std::string GetPath(const std::string& path);

  static std::string dataPath();
  static std::string streamingAssetsPath();
  static std::string persistentDataPath();
  // dataPath with every "Assets" replaced by "ServerData/", then the
  // platform tag ("Android").
  static std::string serverDataPath();
  static std::string manifestConfigPath();         // dataPath + "/Manifest.json"
  static std::string manifestMappingConfigPath();  // dataPath + "/ManifestMapping.json"
  static std::string versionConfigPath();          // "Assets/LaunchConfig.asset"
  static std::string persistentDataUrl();          // "file:///" + persistentDataPath + "/"
  static std::string streamingAssetsUrl();         // "file://" + streamingAssetsPath + "/"

  // A path starting with "http" unchanged; otherwise the path without any
  // "assets/", under the persistent data directory when a file exists there,
  // else under the packaged data directory. A path that would lead out of
  // those directories (rooted, or with a ".." component once "assets/" is
  // gone) gives "": names come from downloaded manifests and mappings.
  static std::string GetRealUrl(const std::string& path);
  // Whether a location that GetRealUrl gave lies in the persistent or the
  // packaged data directory (not so for "", nor for the "http" forms).
  static bool IsContentLocation(const std::string& realUrl);
  // Whether GetRealUrl took the path from the persistent data directory: the
  // location it returned lies there.
  static bool IsPersistent(const std::string& realUrl);
  // The name of such a location relative to the persistent data directory,
  // normalized ("res/./lua//a.ombrix" -> "res/lua/a.ombrix"); "" when the
  // location does not lie there.
  static std::string PersistentName(const std::string& realUrl);

  // path1 + "/" + path2, without the "/" when path1 already ends with a
  // separator; path2 alone when it is rooted or path1 is empty; path1 alone
  // when path2 is empty.
  static std::string Combine(const std::string& path1, const std::string& path2);
  // The last component (after the last '/' or '\').
  static std::string GetPathName(const std::string& path);
  static std::string GetFileNameWithoutExtension(const std::string& path);
  // The last component's extension with its ".", or "" (also for a name that
  // ends in ".").
  static std::string GetExtension(const std::string& path);
};

}  // namespace Framework
