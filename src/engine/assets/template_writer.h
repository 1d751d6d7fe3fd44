// Writes a scene object tree as a template document (see template_reader.h)
// that ReadTemplate reads back into an equal tree.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene_object.h"

namespace engine {

// Names an object outside the tree that a field refers to (an asset) by its
// entry name; an empty string when the object cannot be written.
using AssetNamer = std::function<std::string(const Object& asset)>;

// The JSON text of a document with `root` as its one root. A field that
// refers to an object outside the tree is written as an asset through
// `nameAsset`; without it, or when it answers "", WriteTemplate throws
// TemplateError naming the object path and the field.
std::string WriteTemplate(const Ref<SceneObject>& root, const AssetNamer& nameAsset = {});

}  // namespace engine
