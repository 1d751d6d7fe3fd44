// The fill of the material and shader registries: empty the map, then
// register the objects under their names in order, logging `logPrefix` and
// the name; the walk stops at the first entry that is missing (or
// destroyed), not of the registry's kind, or named like one already there.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/object.h"

namespace Framework::Pool {

template <class T>
void FillRegistry(std::unordered_map<std::string, engine::Ref<T>>& registry,
                  const std::vector<engine::Ref<engine::Object>>& objects, std::string_view logPrefix) {
  registry.clear();
  for (const engine::Ref<engine::Object>& object : objects) {
    engine::Ref<T> item = object.Cast<T>();
    if (!item || registry.count(item->Name()) != 0) return;
    engine::Log::Info(std::string(logPrefix) + item->Name());
    registry.emplace(item->Name(), item);
  }
}

}  // namespace Framework::Pool
