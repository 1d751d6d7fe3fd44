#include "types_command.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/base/ascii.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/type_info.h"
#include "engine/scene/value_json.h"

namespace ombrix {
namespace {

using engine::FieldInfo;
using engine::TypeInfo;
using engine::Value;

bool ByName(const TypeInfo* a, const TypeInfo* b) { return a->FullName() < b->FullName(); }

// A field value as template JSON; empty when it cannot be written.
std::string JsonText(const Value& value, const FieldInfo& field) {
  try {
    return engine::ValueToJson(value, field.typeName(),
                               [](const engine::Object&) { return engine::Json("(an object)"); })
        .dump();
  } catch (const std::exception&) {
    return {};
  }
}

// Markdown table cells hold no bars or line breaks.
std::string Cell(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|')
      out += "\\|";
    else if (c == '\n')
      out += ' ';
    else
      out += c;
  }
  return out;
}

// The anchor Markdown renderers give a "## Name" heading: lower case, no dots.
std::string Anchor(const std::string& name) {
  std::string out = engine::AsciiLower(name);
  std::erase(out, '.');
  return out;
}

// The record a field's value holds, and how many lists wrap it: "list of
// Engine.RectOffset" holds Engine.RectOffset inside one list.
struct RecordUse {
  const TypeInfo* record = nullptr;
  int lists = 0;
};

std::optional<RecordUse> RecordIn(const FieldInfo& field) {
  static constexpr std::string_view kList = "list of ";
  std::string name = field.typeName();
  RecordUse use;
  while (name.starts_with(kList)) {
    name.erase(0, kList.size());
    ++use.lists;
  }
  use.record = engine::TypeRegistry::Find(name);
  if (!use.record || use.record->GetKind() != TypeInfo::Kind::Record || use.record->FullName() != name)
    return std::nullopt;
  return use;
}

// What a field takes: an enumeration lists its members, a record links to
// its section.
std::string ValueKind(const FieldInfo& field) {
  if (field.enumInfo) {
    std::string text = field.enumInfo->name + ": ";
    for (std::size_t i = 0; i < field.enumInfo->members.size(); ++i) {
      const auto& [member, value] = field.enumInfo->members[i];
      text += (i ? ", " : "") + member + " " + std::to_string(value);
    }
    return text + " (a member name or its number)";
  }
  std::string text = field.typeName();
  if (std::optional<RecordUse> use = RecordIn(field)) {
    const std::string& name = use->record->FullName();
    text.replace(text.size() - name.size(), name.size(), "[" + name + "](#" + Anchor(name) + ")");
  }
  return text;
}

// One fresh component of each type that can be made, made on first use; the
// defaults are read from them.
class FreshComponents {
 public:
  FreshComponents() = default;
  FreshComponents(const FreshComponents&) = delete;
  FreshComponents& operator=(const FreshComponents&) = delete;
  ~FreshComponents() {
    for (auto& [type, component] : m_made)
      if (component) engine::Object::DestroyImmediate(component.Raw());
  }

  // nullptr when the type cannot be made on its own.
  engine::Component* Get(const TypeInfo* type) {
    auto [it, added] = m_made.try_emplace(type);
    if (added && type->CanCreate()) {
      try {
        it->second = type->Create();
      } catch (const std::exception&) {
      }
    }
    return it->second.Raw();
  }

 private:
  std::map<const TypeInfo*, engine::Ref<engine::Component>> m_made;
};

// The types whose fresh components show the defaults of `type`'s fields:
// itself when it can be made, otherwise every type below it that can.
std::vector<const TypeInfo*> Holders(const TypeInfo* type, const std::vector<const TypeInfo*>& components) {
  if (type->CanCreate()) return {type};
  std::vector<const TypeInfo*> out;
  for (const TypeInfo* t : components)
    if (t->CanCreate() && t != type && t->IsA(*type)) out.push_back(t);
  return out;
}

// The default of a field read from the holders; when they differ, each one's
// is named.
std::string DefaultOf(const FieldInfo& field, const std::vector<const TypeInfo*>& holders, FreshComponents& fresh) {
  std::vector<std::pair<std::string, const TypeInfo*>> seen;
  for (const TypeInfo* holder : holders) {
    engine::Component* component = fresh.Get(holder);
    if (!component) continue;
    std::string text;
    try {
      text = JsonText(field.get(component), field);
    } catch (const std::exception&) {
    }
    if (text.empty()) continue;
    if (std::none_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == text; }))
      seen.emplace_back(std::move(text), holder);
  }
  if (seen.size() == 1) return seen[0].first;
  std::string out;
  for (const auto& [text, holder] : seen) out += (out.empty() ? "" : "; ") + text + " (" + holder->FullName() + ")";
  return out;
}

// Where a record is found: a component field, then through record fields.
// Each step names the key it goes through (none for the component field
// itself) and the lists that wrap the value there.
struct RecordPath {
  struct Step {
    std::string key;
    int lists = 0;
  };
  const TypeInfo* holder = nullptr;  // a component type that can be made
  const FieldInfo* field = nullptr;  // its field the path starts at
  std::vector<Step> steps;
  const TypeInfo* record = nullptr;  // the record at the end
};

// A value for the path's field that holds one record at the end of the path
// with no keys given, so that reading the field back shows the record's
// defaults there.
Value Skeleton(const RecordPath& path) {
  Value value{engine::ValueRecord{}};
  for (auto step = path.steps.rbegin(); step != path.steps.rend(); ++step) {
    for (int i = 0; i < step->lists; ++i) value = Value(engine::ValueList{value});
    if (!step->key.empty()) value = Value(engine::ValueRecord{{step->key, value}});
  }
  return value;
}

// The record at the end of the path inside a value read back; nullptr when
// the value does not have that shape.
const engine::ValueRecord* Follow(const Value& value, const RecordPath& path) {
  const Value* at = &value;
  for (const RecordPath::Step& step : path.steps) {
    if (!step.key.empty()) {
      const engine::ValueRecord* record = at->AsRecord();
      at = record ? record->Find(step.key) : nullptr;
      if (!at) return nullptr;
    }
    for (int i = 0; i < step.lists; ++i) {
      const engine::ValueList* list = at->AsList();
      if (!list || list->empty()) return nullptr;
      at = &list->front();
    }
  }
  return at->AsRecord();
}

// The defaults of a record's keys, by key; empty when the path's component
// did not take the skeleton.
std::map<std::string, Value, std::less<>> RecordDefaults(const RecordPath& path, FreshComponents& fresh) {
  std::map<std::string, Value, std::less<>> out;
  engine::Component* component = path.holder ? fresh.Get(path.holder) : nullptr;
  if (!component) return out;
  try {
    path.field->set(component, Skeleton(path));
    const Value back = path.field->get(component);
    if (const engine::ValueRecord* record = Follow(back, path))
      for (const auto& [key, value] : record->Entries()) out.emplace(key, value);
  } catch (const std::exception&) {
  }
  return out;
}

// Every record reachable from a component field, with the first path (in
// sorted order) that reaches it.
std::map<std::string, RecordPath> ReachableRecords(const std::vector<const TypeInfo*>& components) {
  std::map<std::string, RecordPath> found;
  std::vector<RecordPath> work;
  auto reach = [&](const FieldInfo& field, RecordPath path) {
    std::optional<RecordUse> use = RecordIn(field);
    if (!use) return;
    path.steps.back().lists = use->lists;
    path.record = use->record;
    if (found.contains(path.record->FullName())) return;
    found.emplace(path.record->FullName(), path);
    work.push_back(std::move(path));
  };
  for (const TypeInfo* t : components) {
    std::vector<const TypeInfo*> holders = Holders(t, components);
    for (const FieldInfo& f : t->OwnFields()) {
      // A record seen only through a type nothing can make still gets its
      // section; its defaults stay unknown.
      RecordPath path{holders.empty() ? nullptr : holders.front(), &f, {{}}, nullptr};
      reach(f, std::move(path));
    }
  }
  while (!work.empty()) {
    RecordPath outer = std::move(work.back());
    work.pop_back();
    for (const FieldInfo* f : outer.record->AllFields()) {
      RecordPath path = outer;
      path.steps.push_back({f->name, 0});
      reach(*f, std::move(path));
    }
  }
  return found;
}

}  // namespace

std::string ComponentReference() {
  // Some components reach the engine when they are made.
  std::optional<engine::Engine> own;
  if (!engine::Engine::Exists()) own.emplace(engine::EngineConfig{60.0});

  std::vector<const TypeInfo*> types;
  for (const TypeInfo* t : engine::TypeRegistry::All())
    if (t->GetKind() == TypeInfo::Kind::Component) types.push_back(t);
  std::sort(types.begin(), types.end(), ByName);

  FreshComponents fresh;
  std::ostringstream out;
  out << "# Component types\n\n"
         "Every component type the host knows, with the serialized fields that object\n"
         "templates (\".prefab\") and `scene.prefab` set by these names (the format is in\n"
         "docs/architecture.md, \"Object templates and the start-up scene\"). A type also\n"
         "has the fields of its base. The defaults of a type that templates do not create\n"
         "are those of the types below it. A field that holds a record links to the\n"
         "record's keys under \"Records\". Generated by `ombrix types` (`make docs`).\n";
  for (const TypeInfo* t : types) {
    out << "\n## " << t->FullName() << "\n\n";
    if (t->Base())
      out << "Base: " << t->Base()->FullName() << ".";
    else
      out << "No base.";
    if (!t->CanCreate()) out << " Not created by templates (abstract or made by the host).";
    out << "\n";
    if (t->OwnFields().empty()) continue;
    const std::vector<const TypeInfo*> holders = Holders(t, types);
    out << "\n| field | value | default |\n|---|---|---|\n";
    for (const FieldInfo& f : t->OwnFields())
      out << "| `" << f.name << "` | " << Cell(ValueKind(f)) << " | " << Cell(DefaultOf(f, holders, fresh)) << " |\n";
  }

  // Read after every component default: reading a record's defaults writes
  // the field it was found in.
  const std::map<std::string, RecordPath> records = ReachableRecords(types);
  if (records.empty()) return out.str();
  out << "\n# Records\n\n"
         "The records that component fields hold (also as list items), written as a JSON\n"
         "object of these keys. A key left out takes its default.\n";
  for (const auto& [name, path] : records) {
    out << "\n## " << name << "\n\n";
    const std::vector<const FieldInfo*> fields = path.record->AllFields();
    if (fields.empty()) {
      out << "No keys.\n";
      continue;
    }
    const auto defaults = RecordDefaults(path, fresh);
    out << "| key | value | default |\n|---|---|---|\n";
    for (const FieldInfo* f : fields) {
      auto it = defaults.find(f->name);
      out << "| `" << f->name << "` | " << Cell(ValueKind(*f)) << " | "
          << Cell(it == defaults.end() ? std::string() : JsonText(it->second, *f)) << " |\n";
    }
  }
  return out.str();
}

int TypesCommand(std::ostream& out) {
  out << ComponentReference();
  return 0;
}

}  // namespace ombrix
