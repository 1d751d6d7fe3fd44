// Object templates (".prefab" files) and the start-up scene file: a JSON
// description of a tree of scene objects with their components and the
// serialized field values of those components.
//
// A document is either one object or {"format": 1, "roots": [object, ...]}.
// An object template holds exactly one root; the scene file may hold several.
//
//   {
//     "name": "Window", "active": true, "layer": 5, "tag": "Popup",
//     "transform": {"type": "Engine.Transform",          // optional type
//                   "m_localPosition": {"Vector3": [0, 1, 0]}},
//     "components": [
//       {"type": "Framework.ButtonEx", "m_sound": "click",
//        "m_target": {"ref": "Close/Icon"},
//        "m_peer": {"ref": "Close", "component": "Framework.ButtonEx"},
//        "m_icon": {"asset": "assets/res/ui/tex/icon.png"}}
//     ],
//     "children": [ {"name": "Close", ...} ]
//   }
//
// Every key of an object is optional (defaults: "GameObject", active, layer
// 0, "Untagged", a plain transform); a component needs its "type", its full
// or unique short registered name. Any other key of an object, a component
// type that is unknown, a field the type does not list or a value that does
// not fit the field is an error; nothing falls back to a default. Field values
// are encoded as value_json.h describes. References to objects and
// components are paths inside their own tree ("" is the root, "A/B" walks
// children by name from the root) and resolve once the whole tree is built,
// so forward references work; asset references go through the resolver.
// A key written twice in one object, and nesting more than 100 levels deep,
// are errors too.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

// A template that cannot be loaded. what() is "<source>: <path inside the
// template>: <what is wrong>", or "<source>:<line>:<column>: <reason>" for a
// document that does not parse.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Finds an asset by its full lower-case entry name
// ("assets/res/ui/tex/icon.png"); an empty Ref when there is none.
using AssetResolver = std::function<Ref<Object>(const std::string& assetName)>;

// A template tree (outside the scene, see SceneObject::CreateTemplate) from
// the JSON text of a document with one root. `source` names the template in
// messages. Throws TemplateError.
Ref<SceneObject> ReadTemplate(std::string_view json, const std::string& source, const AssetResolver& resolve);

// The asset names the document refers to, sorted and unique (the packer's
// dependency list). Throws TemplateError for a document that does not parse
// or whose structure is malformed; component types and fields are not
// checked.
std::vector<std::string> TemplateAssetReferences(std::string_view json, const std::string& source);

// The start-up scene ("scene.prefab" at the root of the content directory):
// reads the file and builds every root in the current scene, keeping the
// names as written; only when all trees stand are the roots activated in
// document order (Awake and OnEnable, parent before children). Returns the
// new roots. Throws TemplateError (also for a missing or unreadable file);
// then nothing of the file is left in the scene and no behaviour has run.
std::vector<Ref<SceneObject>> LoadSceneFile(const std::filesystem::path& path, const AssetResolver& resolve);

// The object at a path of names inside a template tree: "" is the root
// itself, "A/B" the child B of the root's child A (the first of that name).
// Empty when there is none.
Ref<SceneObject> FindInTemplate(const SceneObject& root, std::string_view path);

}  // namespace engine
