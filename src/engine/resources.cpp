/*
 * Stands in for loading with fixed answers: both Load overloads return null and UnloadAll does
 * nothing.
 */
#include "engine/resources.h"

namespace engine {

Ref<Object> Resources::Load(const std::string&) { return nullptr; }
Ref<Object> Resources::Load(const std::string&, const TypeInfo&) { return nullptr; }
void Resources::UnloadAll() {}

}  // namespace engine
