/*
 * Keeps the table of types that the program registers and looks up by name. TypeRegistry::Define
 * builds a TypeInfo, lets the class list its fields and messages, then hands it to Add, which
 * takes ownership and indexes it under both names. Searches on one TypeInfo follow the base
 * pointers upwards from the most derived class.
 */
#include "engine/scene/type_info.h"

#include <map>
#include <stdexcept>

#include "engine/scene/component.h"

namespace engine {
namespace {

// `types` owns the objects and the maps only point to them. Each TypeInfo is its own heap
// allocation, so those pointers stay valid when the vector grows. std::less<> lets the maps be
// searched with a string_view.
struct Registry {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::map<std::string, const TypeInfo*, std::less<>> byFullName;
  std::map<std::string, std::vector<const TypeInfo*>, std::less<>> byShortName;
};

// Built on first use so that types registering from static initializers of
// any file find it ready; the process's, as it is only read after those.
Registry& TheRegistry() {
  static Registry g_registry;
  return g_registry;
}

// For "Framework.ButtonEx" the last dot is at index 9, so the result starts at index 10:
// "ButtonEx". A name without a dot is its own short name.
std::string ShortNameOf(const std::string& fullName) {
  std::size_t dot = fullName.rfind('.');
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

// The short name is computed from m_fullName because the parameter has already been moved from.
// This needs m_fullName declared before m_shortName in the class.
TypeInfo::TypeInfo(std::string fullName, const TypeInfo* base, Kind kind, Factory factory)
    : m_fullName(std::move(fullName)),
      m_shortName(ShortNameOf(m_fullName)),
      m_base(base),
      m_kind(kind),
      m_factory(factory) {}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->m_base) chain.push_back(t);
  std::vector<const FieldInfo*> fields;
  // The chain runs from derived to base, so walking it backwards puts the root's fields first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->m_fields) fields.push_back(&f);
  return fields;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  // A field of a derived class hides a base's field of the same name here, while AllFields returns
  // both.
  for (const TypeInfo* t = this; t; t = t->m_base)
    for (const FieldInfo& f : t->m_fields)
      if (f.name == name) return &f;
  return nullptr;
}

void TypeInfo::AddMessage(std::string name, MessageReceiver receiver) {
  // Only this class's own list is checked. A derived class may list a name that its base has, and
  // FindMessage then returns the derived receiver.
  for (const auto& [known, _] : m_messages)
    if (known == name) throw std::logic_error("Type " + m_fullName + " lists the message " + name + " twice");
  m_messages.emplace_back(std::move(name), std::move(receiver));
}

const TypeInfo::MessageReceiver* TypeInfo::FindMessage(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->m_base)
    for (const auto& [known, receiver] : t->m_messages)
      if (known == name) return &receiver;
  return nullptr;
}

Ref<Component> TypeInfo::Create() const {
  if (!m_factory) throw std::logic_error("Type " + m_fullName + " cannot be created (abstract or not a component)");
  return m_factory();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = TheRegistry();
  if (auto it = r.byFullName.find(name); it != r.byFullName.end()) return it->second;
  // With "A.Button" and "B.Button" registered, "Button" alone is ambiguous and gives nullptr.
  if (auto it = r.byShortName.find(name); it != r.byShortName.end() && it->second.size() == 1)
    return it->second.front();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& t : TheRegistry().types) all.push_back(t.get());
  return all;
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  Registry& r = TheRegistry();
  // Checked before any container changes, so a rejected duplicate leaves the registry as it was.
  if (r.byFullName.count(info->FullName())) throw std::logic_error("Type " + info->FullName() + " is registered twice");
  const TypeInfo* added = info.get();
  r.byFullName.emplace(added->FullName(), added);
  r.byShortName[added->ShortName()].push_back(added);
  r.types.push_back(std::move(info));
  return *added;
}

}  // namespace engine
