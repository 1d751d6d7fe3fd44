/*
 * Turns a live scene object tree into JSON text in two passes. A writer first walks the tree from
 * the root and builds a Json document; a printer then lays that out, keeping short flat values on
 * one line. Field values go through ValueToJson, which calls back for object references, and the
 * callback answers with a path inside the tree or an asset name. A ValueJsonError raised on the
 * way is rethrown as TemplateError with the object's path and the field added.
 */
#include "engine/assets/template_writer.h"

#include <algorithm>

#include "engine/assets/template_reader.h"
#include "engine/scene/transform.h"
#include "engine/scene/value_json.h"

namespace engine {
namespace {

class TemplateWriter {
 public:
  TemplateWriter(const SceneObject& root, const AssetNamer& nameAsset) : m_root(root), m_nameAsset(nameAsset) {}

  // Recurses over the children, so one call on the root yields the whole document. Active, layer
  // and tag are written only when they differ from true, 0 and "Untagged".
  Json ObjectJson(const SceneObject& obj) const {
    Json json = Json::object();
    json["name"] = obj.Name();
    if (!obj.ActiveSelf()) json["active"] = false;
    if (obj.Layer() != 0) json["layer"] = obj.Layer();
    if (obj.Tag() != "Untagged") json["tag"] = obj.Tag();
    Json components = Json::array();
    for (const Ref<Component>& c : obj.Components()) {
      if (!c) continue;
      // The transform is told from the other components by address and gets its own key. Its type
      // is written only when it is not plain Transform, since the key already implies that one.
      if (c.Raw() == &obj.GetTransform()) {
        json["transform"] = ComponentJson(*c, obj, c->Type().FullName() != Transform::StaticType().FullName());
      } else {
        components.push_back(ComponentJson(*c, obj, true));
      }
    }
    if (!components.empty()) json["components"] = std::move(components);
    if (!obj.Children().empty()) {
      Json children = Json::array();
      for (const Ref<SceneObject>& child : obj.Children())
        if (child) children.push_back(ObjectJson(*child));
      json["children"] = std::move(children);
    }
    return json;
  }

 private:
  Json ComponentJson(const Component& c, const SceneObject& owner, bool withType) const {
    Json json = Json::object();
    const TypeInfo& type = c.Type();
    if (withType) json["type"] = type.FullName();
    for (const FieldInfo* field : type.AllFields()) {
      // The try sits inside the loop so that the message can name the field that failed.
      try {
        json[field->name] = ValueToJson(field->get(static_cast<const Component*>(&c)),
                                        field->typeName ? field->typeName() : std::string(),
                                        [this](const Object& o) { return ReferenceJson(o); });
      } catch (const ValueJsonError& e) {
        // Uses Names and not PathOf, which can itself throw for an ambiguous path and would
        // replace the error being reported. It is empty for the root, hence the test before adding
        // "/".
        std::string at = Names(owner);
        throw TemplateError("Cannot write the template '" + m_root.Name() + "': " + m_root.Name() +
                            (at.empty() ? "" : "/" + at) + ": Field '" + field->name + "' of " + type.FullName() +
                            ": " + e.what());
      }
    }
    return json;
  }

  // The path of names from the root; throws when it would lead elsewhere
  // (a name shared by siblings, or one holding a "/").
  std::string PathOf(const SceneObject& obj) const {
    std::string path = Names(obj);
    // Looks the path up again and compares addresses, so a path is only written if it leads back
    // to this very object.
    if (FindInTemplate(m_root, path).Raw() != &obj)
      throw ValueJsonError(obj.DebugName() + " cannot be named by a path inside the template (\"" + path +
                           "\" leads to another object)");
    return path;
  }

  // The names from below the root down to the object, joined by "/".
  std::string Names(const SceneObject& obj) const {
    std::vector<const std::string*> names;
    // The climb stops only at m_root, so obj must be the root itself or lie below it.
    for (const SceneObject* at = &obj; at != &m_root; at = at->Parent().Raw()) names.push_back(&at->Name());
    std::string path;
    // The names were gathered from the object upwards, so they are joined in reverse: {"Hand",
    // "Arm"} gives "Arm/Hand".
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + **it;
    return path;
  }

  // Tries the tree first and the asset namer last, so an object inside the tree is never written
  // as an asset. A component without an owner falls through to the namer.
  Json ReferenceJson(const Object& o) const {
    if (const auto* obj = dynamic_cast<const SceneObject*>(&o); obj && obj->IsChildOf(m_root))
      return Json{{"ref", PathOf(*obj)}};
    if (const auto* c = dynamic_cast<const Component*>(&o); c && c->Owner() && c->Owner()->IsChildOf(m_root)) {
      const SceneObject& owner = *c->Owner();
      Json json{{"ref", PathOf(owner)}, {"component", c->Type().FullName()}};
      // The path and type alone do not tell apart several matching components on one object, so
      // the position among them is added. The first match has no index; the third gets "index": 2.
      std::vector<Ref<Component>> same = owner.GetComponents(c->Type());
      auto index =
          std::find_if(same.begin(), same.end(), [c](const Ref<Component>& s) { return s.Raw() == c; }) - same.begin();
      if (index > 0) json["index"] = index;
      return json;
    }
    // Calling an empty std::function would throw bad_function_call, so a missing namer is treated
    // like one that answers "".
    std::string name = m_nameAsset ? m_nameAsset(o) : std::string();
    if (name.empty())
      throw ValueJsonError("the reference to " + o.DebugName() + " is neither inside the template nor an asset");
    return Json{{"asset", name}};
  }

  // Both members are borrowed references, so the root and the namer must outlive the writer.
  const SceneObject& m_root;
  const AssetNamer& m_nameAsset;
};

// Scalars, arrays of scalars, and objects holding only those: short ones
// are printed on one line ({"Vector3": [1.0, 2.0, 3.0]}, {"ref": "Body"}).
bool IsFlat(const Json& json, bool allowObject = true) {
  if (!json.is_structured()) return true;
  if (json.is_array())
    return std::none_of(json.begin(), json.end(), [](const Json& item) { return item.is_structured(); });
  // Passing false lets an object hold scalars and scalar arrays but no further object: {"a": {"b":
  // 1}} is not flat.
  return allowObject && std::all_of(json.begin(), json.end(), [](const Json& item) { return IsFlat(item, false); });
}

std::string Inline(const Json& json) {
  if (!json.is_structured()) return json.dump();
  std::string out = json.is_array() ? "[" : "{";
  bool first = true;
  // For an array, items() gives the index as the key, which is why the key is written for objects
  // only.
  for (const auto& [key, value] : json.items()) {
    out += first ? "" : ", ";
    if (json.is_object()) out += Json(key).dump() + ": ";
    out += Inline(value);
    first = false;
  }
  return out + (json.is_array() ? "]" : "}");
}

void Print(const Json& json, int depth, std::string& out) {
  constexpr std::size_t kWidth = 100;
  // The indent of the children, two spaces per level: 2 at depth 0, 4 at depth 1.
  const std::string inner(static_cast<std::size_t>(depth + 1) * 2, ' ');
  if (IsFlat(json)) {
    std::string line = Inline(json);
    // At depth 1 a flat value of 96 characters still fits (96 + 4 = 100), and one of 97 is broken
    // up. A scalar cannot be split, so it is written whole at any length.
    if (line.size() + inner.size() <= kWidth || !json.is_structured()) {
      out += line;
      return;
    }
  }
  bool isObject = json.is_object();
  out += isObject ? "{\n" : "[\n";
  bool first = true;
  for (const auto& [key, value] : json.items()) {
    out += (first ? "" : ",\n") + inner + (isObject ? Json(key).dump() + ": " : "");
    Print(value, depth + 1, out);
    first = false;
  }
  // Dropping two spaces from the children's indent puts the closing bracket at this value's own
  // level.
  out += "\n" + inner.substr(2) + (isObject ? "}" : "]");
}

}  // namespace

std::string WriteTemplate(const Ref<SceneObject>& root, const AssetNamer& nameAsset) {
  if (!root) throw TemplateError("Cannot write a template of a destroyed or absent GameObject");
  std::string out;
  Print(TemplateWriter(*root, nameAsset).ObjectJson(*root), 0, out);
  return out + "\n";
}

}  // namespace engine
