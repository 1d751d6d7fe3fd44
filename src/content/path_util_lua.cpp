#include "content/content_lua.h"
#include "content/path_util.h"
#include "engine/lua/class_binding.h"

namespace content {

using engine::lua::ClassBinding;
using Framework::PathUtil;

void BindPathUtil(engine::lua::LuaState& state) {
  /// @lua class Framework.PathUtil
  /// The platform's directories with forward slashes, file URLs, and where a
  /// content file is read from.
  ClassBinding<PathUtil>(state, "Framework.PathUtil")
      /// @lua Framework.PathUtil.GetRealUrl(path: string) -> string
      /// An address starting with "http" unchanged; otherwise the path without
      /// "assets/", under the persistent data directory when the file was
      /// downloaded there, else under the packaged data directory; "" for a
      /// path that would lead out of them (rooted, or with a ".." part).
      .StaticMethod("GetRealUrl", &PathUtil::GetRealUrl)
      /// @lua Framework.PathUtil.GetPath(path: string) -> string
      /// Every backslash replaced by a forward slash.
      .StaticMethod("GetPath", &PathUtil::GetPath)
      /// @lua Framework.PathUtil.Combine(path1: string, path2: string) -> string
      /// Joined with "/" unless path1 ends with a separator; path2 alone when
      /// it is rooted.
      .StaticMethod("Combine", &PathUtil::Combine)
      /// @lua Framework.PathUtil.GetPathName(path: string) -> string
      /// The last component, with its extension.
      .StaticMethod("GetPathName", &PathUtil::GetPathName)
      /// @lua Framework.PathUtil.GetFileNameWithoutExtension(path: string) -> string
      .StaticMethod("GetFileNameWithoutExtension", &PathUtil::GetFileNameWithoutExtension)
      /// @lua Framework.PathUtil.GetExtension(path: string) -> string
      /// The last component's extension with its ".", or "".
      .StaticMethod("GetExtension", &PathUtil::GetExtension)
      /// @lua static Framework.PathUtil.dataPath: string (R)
      /// The application data directory (the program's).
      .StaticProperty("dataPath", &PathUtil::dataPath)
      /// @lua static Framework.PathUtil.streamingAssetsPath: string (R)
      /// The packaged data directory (--content).
      .StaticProperty("streamingAssetsPath", &PathUtil::streamingAssetsPath)
      /// @lua static Framework.PathUtil.persistentDataPath: string (R)
      /// The persistent data directory (--data), where downloads go.
      .StaticProperty("persistentDataPath", &PathUtil::persistentDataPath)
      /// @lua static Framework.PathUtil.serverDataPath: string (R)
      /// dataPath with "Assets" replaced by "ServerData/", then "Android".
      .StaticProperty("serverDataPath", &PathUtil::serverDataPath)
      /// @lua static Framework.PathUtil.manifestConfigPath: string (R)
      .StaticProperty("manifestConfigPath", &PathUtil::manifestConfigPath)
      /// @lua static Framework.PathUtil.manifestMappingConfigPath: string (R)
      .StaticProperty("manifestMappingConfigPath", &PathUtil::manifestMappingConfigPath)
      /// @lua static Framework.PathUtil.versionConfigPath: string (R)
      /// Always "Assets/LaunchConfig.asset".
      .StaticProperty("versionConfigPath", &PathUtil::versionConfigPath)
      /// @lua static Framework.PathUtil.persistentDataUrl: string (R)
      /// "file:///" + persistentDataPath + "/".
      .StaticProperty("persistentDataUrl", &PathUtil::persistentDataUrl)
      /// @lua static Framework.PathUtil.streamingAssetsUrl: string (R)
      /// "file://" + streamingAssetsPath + "/".
      .StaticProperty("streamingAssetsUrl", &PathUtil::streamingAssetsUrl)
      .Register();
}

}  // namespace content
