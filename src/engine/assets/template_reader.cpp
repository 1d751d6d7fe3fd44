/*
 * Turns JSON text into trees of scene objects in two passes. DocumentReader parses the text and
 * checks its shape, giving descriptions that still point into the parsed JSON, so that document
 * must outlive them. TreeBuilder then creates the objects and components of one tree, queues each
 * component, and sets field values once the tree is complete, because a value may refer to an
 * object further down. Listing asset names needs no objects: it uses the first pass and reads the
 * values with a resolver that just records names.
 */
#include "engine/assets/template_reader.h"

#include <algorithm>
#include <set>

#include "engine/base/file_system.h"
#include "engine/base/json_file.h"
#include "engine/scene/transform.h"
#include "engine/scene/value_json.h"

namespace engine {
namespace {

constexpr int g_formatVersion = 1;
// Deeper documents are refused before anything walks them recursively.
constexpr int g_maxDepth = 100;

// --- the document, read into a description of each tree before anything is
// built, so that the asset list and the loader share one reading

struct ComponentDesc {
  // Points into the parsed document and owns nothing. It stays null for an object without a
  // "transform" key, and ForEachField then visits no fields.
  const Json* json = nullptr;  // the component's object: "type" and its fields
  std::string type;            // empty: the transform keeps its own type
};

// The initial values are what an object gets for keys its JSON leaves out. TreeBuilder keeps
// pointers to these descriptions until the fields are set, so the vectors that hold them must not
// change during a build.
struct ObjectDesc {
  std::string name = "GameObject";
  std::string path;  // for messages: names from the root, "Window/Close"
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  ComponentDesc transform;
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
};

// The library's message without its "[json.exception.out_of_range.406] ".
std::string WithoutJsonPrefix(std::string_view what) {
  // Text without this prefix, or without the closing "] ", comes back unchanged. The + 2 skips the
  // bracket and the space after it.
  if (what.starts_with("[json.exception.")) {
    const std::size_t end = what.find("] ");
    if (end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  return std::string(what);
}

class DocumentReader {
 public:
  explicit DocumentReader(std::string source) : m_source(std::move(source)) {}

  const std::string& Source() const noexcept { return m_source; }

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw TemplateError(m_source + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // Parses keeping the order of keys; a key twice in one object is an error
  // rather than a silent loss of the first value.
  Json Parse(std::string_view text) {
    // One set of keys for each object now open: object_start pushes a set, object_end pops it, and
    // insert gives false for a key that the same object already has. So {"a":{"a":1}} passes,
    // while {"a":1,"a":2} sets duplicate to "a". This has to happen during parsing, since the
    // finished document no longer shows the repeat.
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    bool tooDeep = false;
    auto checkKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
      // Returning false drops the value but does not stop the parser, so the flag carries the
      // finding to the check after parsing. A syntax error later in the text is therefore reported
      // instead of the depth.
      if (depth > g_maxDepth) {
        tooDeep = true;
        return false;
      }
      if (event == Json::parse_event_t::object_start)
        open.emplace_back();
      else if (event == Json::parse_event_t::object_end && !open.empty())
        open.pop_back();
      else if (event == Json::parse_event_t::key && !open.empty() &&
               !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
        duplicate = parsed.get<std::string>();
      return true;
    };
    Json doc;
    try {
      doc = Json::parse(text.begin(), text.end(), checkKeys);
    } catch (const Json::parse_error& e) {
      try {
        // Called for its exception alone. If it accepts the text after all, the parser's own
        // message is used below.
        ParseJson(text, m_source);  // the same failure, with line and column
      } catch (const JsonError& located) {
        throw TemplateError(located.what());
      }
      throw TemplateError(m_source + ": " + e.what());
    } catch (const Json::out_of_range& e) {
      // A number too large for a double ("1e999").
      throw TemplateError(m_source + ": " + WithoutJsonPrefix(e.what()));
    }
    // Tested before doc is returned, because values beyond the limit have been dropped from it.
    if (tooDeep) Fail("", "values are nested more than " + std::to_string(g_maxDepth) + " levels deep");
    if (!duplicate.empty()) Fail("", "the key \"" + duplicate + "\" appears twice in one object");
    return doc;
  }

  // A single object, or {"format": 1, "roots": [...]}.
  std::vector<ObjectDesc> Roots(const Json& doc) const {
    if (!doc.is_object()) Fail("", "the document must be an object, got " + JsonKindName(doc));
    std::vector<ObjectDesc> roots;
    if (!doc.contains("roots")) {
      // Object would refuse "format" as an unknown key anyway; this message tells the writer how
      // the two forms differ.
      if (doc.contains("format")) Fail("", "a document with \"format\" lists its objects under \"roots\"");
      roots.push_back(Object(doc, ""));
      return roots;
    }
    for (const auto& [key, value] : doc.items())
      if (key != "format" && key != "roots") Fail("", "unknown key \"" + key + "\" beside \"roots\"");
    // "format" may be left out beside "roots", but when present it must equal g_formatVersion.
    if (auto format = doc.find("format"); format != doc.end() && *format != g_formatVersion)
      Fail("", "\"format\" must be " + std::to_string(g_formatVersion) + ", got " + format->dump());
    const Json& list = doc.at("roots");
    if (!list.is_array()) Fail("", "\"roots\" must be an array, got " + JsonKindName(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_object())
        Fail("", "roots item " + std::to_string(i) + " must be an object, got " + JsonKindName(list[i]));
      roots.push_back(Object(list[i], ""));
    }
    return roots;
  }

 private:
  // Reads one object and, by recursion, its children. The name is taken before the loop because
  // later messages need the path made from it, and the keys can come in any order. A nameless
  // child of "Window" gets the path "Window/GameObject". A "name" of the wrong type is reported
  // under the parent's path, as the object has none yet.
  ObjectDesc Object(const Json& json, const std::string& parentPath) const {
    ObjectDesc desc;
    if (auto name = json.find("name"); name != json.end()) {
      if (!name->is_string()) Fail(parentPath, "\"name\" must be a string, got " + JsonKindName(*name));
      desc.name = name->get<std::string>();
    }
    desc.path = parentPath.empty() ? desc.name : parentPath + "/" + desc.name;
    const std::string& at = desc.path;
    for (const auto& [key, value] : json.items()) {
      if (key == "name") continue;
      if (key == "active") {
        if (!value.is_boolean()) Fail(at, "\"active\" must be true or false, got " + JsonKindName(value));
        desc.active = value.get<bool>();
      } else if (key == "layer") {
        // The range is tested in 64 bits before the value is narrowed to int: 4294967296 would
        // otherwise become layer 0. An unsigned number too large for 64 signed bits reads as
        // negative and is refused too.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
            value.get<std::int64_t>() >= SceneObject::g_layerCount)
          Fail(at, "\"layer\" must be an integer 0..31, got " + value.dump());
        desc.layer = value.get<int>();
      } else if (key == "tag") {
        if (!value.is_string()) Fail(at, "\"tag\" must be a string, got " + JsonKindName(value));
        desc.tag = value.get<std::string>();
      } else if (key == "transform") {
        desc.transform = Component(value, at, "\"transform\"", false);
      } else if (key == "components") {
        if (!value.is_array()) Fail(at, "\"components\" must be an array, got " + JsonKindName(value));
        for (std::size_t i = 0; i < value.size(); ++i)
          desc.components.push_back(Component(value[i], at, "components item " + std::to_string(i), true));
      } else if (key == "children") {
        if (!value.is_array()) Fail(at, "\"children\" must be an array, got " + JsonKindName(value));
        for (std::size_t i = 0; i < value.size(); ++i) {
          if (!value[i].is_object())
            Fail(at, "children item " + std::to_string(i) + " must be an object, got " + JsonKindName(value[i]));
          desc.children.push_back(Object(value[i], at));
        }
      } else {
        Fail(at, "unknown key \"" + key + "\"");
      }
    }
    return desc;
  }

  // Checks the object and its "type" but not the fields, which are left for the caller of
  // ForEachField. An empty desc.type stands for a "type" that was left out, so an explicit "" is
  // refused. json must be an element of the document itself, since its address is kept.
  ComponentDesc Component(const Json& json, const std::string& at, const std::string& what, bool needsType) const {
    if (!json.is_object()) Fail(at, what + " must be an object, got " + JsonKindName(json));
    ComponentDesc desc;
    desc.json = &json;
    auto type = json.find("type");
    if (type == json.end()) {
      if (needsType) Fail(at, what + " has no \"type\"");
      return desc;
    }
    if (!type->is_string() || type->get_ref<const std::string&>().empty())
      Fail(at, what + ": \"type\" must be a type name, got " + type->dump());
    desc.type = type->get<std::string>();
    return desc;
  }

  std::string m_source;
};

// The fields of a component description: every key but "type".
template <class F>
void ForEachField(const ComponentDesc& desc, F&& visit) {
  if (!desc.json) return;
  for (const auto& [key, value] : desc.json->items())
    if (key != "type") visit(key, value);
}

std::string FieldText(const TypeInfo& type, const std::string& field, const std::string& what) {
  return "Field '" + field + "' of " + type.FullName() + ": " + what;
}

// A component type by full or short name, with a message for a name that
// is unknown or used by several types.
const TypeInfo* FindComponentType(const std::string& name, std::string& error) {
  // error must be empty on entry, because the result depends on it. A name that is found but is no
  // component type fails at once, without a look at short names.
  if (const TypeInfo* type = TypeRegistry::Find(name)) {
    if (type->GetKind() != TypeInfo::Kind::Component) error = "\"" + name + "\" is not a component type";
    return error.empty() ? type : nullptr;
  }
  // This loop serves the message and yields no type. If "A.Icon" and "B.Icon" share the short name
  // "Icon", the list reads "A.Icon, B.Icon".
  std::string candidates;
  for (const TypeInfo* type : TypeRegistry::All())
    if (type->ShortName() == name) candidates += (candidates.empty() ? "" : ", ") + type->FullName();
  error = candidates.empty() ? "unknown component type \"" + name + "\""
                             : "the component type \"" + name + "\" is ambiguous: " + candidates;
  return nullptr;
}

// --- building

class TreeBuilder {
 public:
  // Both arguments are held by reference and must outlive the builder.
  TreeBuilder(const DocumentReader& reader, const AssetResolver& resolve) : m_reader(reader), m_resolve(resolve) {}

  // The whole tree with its components and field values. In the scene the
  // root stays inactive, so no behaviour runs before the caller activates
  // it; on an error nothing of the tree is left.
  Ref<SceneObject> Build(const ObjectDesc& desc, bool inScene) {
    Ref<SceneObject> root = inScene ? SceneObject::Create(desc.name) : SceneObject::CreateTemplate(desc.name);
    try {
      if (inScene) root->SetActive(false);
      Fill(*root, desc, !inScene);
      // Resolve searches from m_root, so it must be set before the first SetFields. By now Fill
      // has created every object and queued every component, which is what lets a reference point
      // forward.
      m_root = root.Raw();
      for (const Pending& p : m_pending) SetFields(p);
    } catch (...) {
      Object::DestroyImmediate(root.Raw());
      throw;
    }
    m_pending.clear();
    return root;
  }

 private:
  // A component waiting for its field values. desc supplies the values and object the path for
  // messages; both point into the description given to Build.
  struct Pending {
    Ref<Component> component;
    const ComponentDesc* desc;
    const ObjectDesc* object;
  };

  // Works parent first and queues components in document order, the transform ahead of the others.
  // setActive is false just for the root of a scene tree, whose "active" value LoadSceneFile
  // applies later. Children take theirs at once, as they hang below a root that is still inactive.
  void Fill(SceneObject& obj, const ObjectDesc& desc, bool setActive) {
    if (setActive) obj.SetActive(desc.active);
    obj.SetLayer(desc.layer);
    obj.SetTag(desc.tag);
    Ref<Component> transform(&obj.GetTransform());
    if (!desc.transform.type.empty()) {
      const TypeInfo& type = Type(desc.transform, desc);
      if (!type.IsA(Transform::StaticType())) m_reader.Fail(desc.path, "\"transform\" cannot be a " + type.FullName());
      // The variable is replaced so that the fields queued below go to the component just added,
      // not to the one fetched before.
      transform = Add(obj, type, desc);
    }
    m_pending.push_back({transform, &desc.transform, &desc});
    for (const ComponentDesc& c : desc.components) {
      const TypeInfo& type = Type(c, desc);
      if (type.IsA(Transform::StaticType()))
        m_reader.Fail(desc.path,
                      "the transform " + type.FullName() + " belongs under \"transform\", not in \"components\"");
      m_pending.push_back({Add(obj, type, desc), &c, &desc});
    }
    for (const ObjectDesc& child : desc.children) {
      Ref<SceneObject> made = SceneObject::Create(child.name, &obj);
      Fill(*made, child, true);
    }
  }

  const TypeInfo& Type(const ComponentDesc& c, const ObjectDesc& at) const {
    std::string error;
    const TypeInfo* type = FindComponentType(c.type, error);
    if (!type) m_reader.Fail(at.path, error);
    return *type;
  }

  Ref<Component> Add(SceneObject& obj, const TypeInfo& type, const ObjectDesc& at) {
    try {
      // Only invalid_argument gains the object's path here; other exceptions pass on to the
      // cleanup in Build.
      return obj.AddComponent(type);
    } catch (const std::invalid_argument& e) {
      m_reader.Fail(at.path, e.what());
    }
  }

  void SetFields(const Pending& p) {
    // Fields are looked up on the component's actual type, so a transform without a "type" has its
    // fields checked as well.
    const TypeInfo& type = p.component->Type();
    ForEachField(*p.desc, [&](const std::string& name, const Json& json) {
      const FieldInfo* field = type.FindField(name);
      if (!field) m_reader.Fail(p.object->path, type.FullName() + " has no field \"" + name + "\"");
      Value value;
      try {
        value = ValueFromJson(json, field->typeName ? field->typeName() : std::string(),
                              [this](const JsonReference& ref) { return Resolve(ref); });
      } catch (const ValueJsonError& e) {
        m_reader.Fail(p.object->path, FieldText(type, name, e.what()));
      }
      try {
        field->set(static_cast<Component*>(p.component.Raw()), value);
      } catch (const FieldError& e) {
        // A FieldError's text is used as it stands, while other exceptions get the field and type
        // names put in front.
        m_reader.Fail(p.object->path, e.what());
      } catch (const std::exception& e) {
        m_reader.Fail(p.object->path, FieldText(type, name, e.what()));
      }
    });
  }

  // Failures are thrown as ValueJsonError, the type SetFields catches to add the object's path and
  // the field name.
  Ref<Object> Resolve(const JsonReference& ref) const {
    if (ref.kind == JsonReference::Kind::Asset) {
      // An empty resolver function counts as finding nothing, so the reference fails with the
      // message below instead of a bad call.
      Ref<Object> asset = m_resolve ? m_resolve(ref.path) : Ref<Object>();
      if (!asset) throw ValueJsonError("asset \"" + ref.path + "\" not found");
      return asset;
    }
    Ref<SceneObject> obj = FindInTemplate(*m_root, ref.path);
    if (!obj) throw ValueJsonError("no object \"" + ref.path + "\" in the template");
    if (ref.kind == JsonReference::Kind::Object) return Ref<Object>(obj);
    std::string error;
    const TypeInfo* type = FindComponentType(ref.component, error);
    if (!type) throw ValueJsonError(error);
    std::vector<Ref<Component>> found = obj->GetComponents(*type);
    // The index counts the matching components from 0: with two found, index 2 fails because 2 >=
    // 2. With none found, index 0 fails the same way.
    if (static_cast<std::size_t>(ref.index) >= found.size())
      throw ValueJsonError("the object \"" + ref.path + "\" has " + std::to_string(found.size()) + " " +
                           type->FullName() + (ref.index > 0 ? ", no index " + std::to_string(ref.index) : ""));
    return Ref<Object>(found[static_cast<std::size_t>(ref.index)]);
  }

  const DocumentReader& m_reader;
  const AssetResolver& m_resolve;
  SceneObject* m_root = nullptr;
  std::vector<Pending> m_pending;
};

}  // namespace

Ref<SceneObject> FindInTemplate(const SceneObject& root, std::string_view path) {
  // Ref takes a non-const pointer, hence the cast; the caller can change the tree through the
  // result even though root is const.
  if (path.empty()) return Ref<SceneObject>(const_cast<SceneObject*>(&root));
  return root.FindChild(path);
}

Ref<SceneObject> ReadTemplate(std::string_view json, const std::string& source, const AssetResolver& resolve) {
  DocumentReader reader(source);
  Json doc = reader.Parse(json);
  std::vector<ObjectDesc> roots = reader.Roots(doc);
  // An empty "roots" array passes Roots and is refused here, as are two or more trees.
  if (roots.size() != 1)
    reader.Fail("", "an object template holds one root, this one has " + std::to_string(roots.size()));
  return TreeBuilder(reader, resolve).Build(roots.front(), false);
}

std::vector<std::string> TemplateAssetReferences(std::string_view json, const std::string& source) {
  DocumentReader reader(source);
  Json doc = reader.Parse(json);
  std::vector<std::string> assets;
  // References to objects and components are passed over. The empty Ref is enough, because the
  // values read here are thrown away.
  auto collect = [&assets](const JsonReference& ref) {
    if (ref.kind == JsonReference::Kind::Asset) assets.push_back(ref.path);
    return Ref<Object>();
  };
  // A lambda cannot name itself, so it receives itself as self. The return type is written out
  // because the recursive call needs it before it could be deduced.
  auto visit = [&](auto& self, const ObjectDesc& object) -> void {
    auto fields = [&](const ComponentDesc& c) {
      ForEachField(c, [&](const std::string& name, const Json& value) {
        try {
          ValueFromJson(value, "", collect);
        } catch (const ValueJsonError& e) {
          reader.Fail(object.path,
                      "Field '" + name + "' of " + (c.type.empty() ? "the transform" : c.type) + ": " + e.what());
        }
      });
    };
    fields(object.transform);
    for (const ComponentDesc& c : object.components) fields(c);
    for (const ObjectDesc& child : object.children) self(self, child);
  };
  for (const ObjectDesc& root : reader.Roots(doc)) visit(visit, root);
  // unique removes equal neighbours only, so the sort must come first: b, a, b becomes a, b, b and
  // then a, b.
  std::sort(assets.begin(), assets.end());
  assets.erase(std::unique(assets.begin(), assets.end()), assets.end());
  return assets;
}

std::vector<Ref<SceneObject>> LoadSceneFile(const std::filesystem::path& path, const AssetResolver& resolve) {
  DocumentReader reader(path.string());
  std::optional<std::string> text;
  try {
    // An exception means the file could not be read, while an empty result is reported below as a
    // missing file.
    text = FileSystem::ReadFile(path);
  } catch (const std::exception& e) {
    reader.Fail("", std::string("cannot read the file: ") + e.what());
  }
  if (!text) reader.Fail("", "no such file");
  Json doc = reader.Parse(*text);
  std::vector<ObjectDesc> descs = reader.Roots(doc);
  std::vector<Ref<SceneObject>> roots;
  try {
    // A new builder for each tree keeps references inside it: no path reaches another root.
    // roots[i] is built from descs[i], and the activation loop below relies on that pairing.
    for (const ObjectDesc& desc : descs) roots.push_back(TreeBuilder(reader, resolve).Build(desc, true));
  } catch (...) {
    // Build has already destroyed the tree that failed, so this removes the ones finished before
    // it, all still inactive.
    for (const Ref<SceneObject>& root : roots) Object::DestroyImmediate(root.Raw());
    throw;
  }
  // Every tree exists before the first behaviour wakes.
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i]) roots[i]->SetActive(descs[i].active);
  return roots;
}

}  // namespace engine
