// Built-in resources: files under the "Resources/" folder of the content
// directory (Application::StreamingAssetsPath()), loaded by their path inside
// that folder, with or without extension ("ui/loading" or "ui/loading.png");
// without one, the first file of that stem in extension order is taken. Kinds
// go by extension as in asset bundles (see asset_reader.h). A resource is
// read once per engine and the same object returned while it is alive
// (without an engine, each load reads the file).
#pragma once

#include <string>
#include <type_traits>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_info.h"

namespace engine {

struct Resources {
  // Null when there is no such resource; a file that cannot be read is
  // logged as an error and gives null.
  static Ref<Object> Load(const std::string& path);
  // With a component type: the component of that type on the root of an
  // object template; null when the resource is not a template or its root
  // has none.
  static Ref<Object> Load(const std::string& path, const TypeInfo& type);
  template <class T>
  static Ref<T> Load(const std::string& path) {
    if constexpr (std::is_base_of_v<Component, T>)
      return Load(path, T::StaticType()).template Cast<T>();
    else
      return Load(path).template Cast<T>();
  }

  // Forgets every remembered resource (objects stay alive where held).
  static void UnloadAll();
};

}  // namespace engine
