// Run-time type information of components and serializable records.
//
// Every component class declares its type once, with its base class, and
// lists its serialized fields once:
//
//   // button_ex.h
//   class ButtonEx : public Image {
//     OMBRIX_COMPONENT(ButtonEx, Image)
//    private:
//     std::string m_sound;
//   };
//   // button_ex.cpp (inside the class's namespace)
//   OMBRIX_DEFINE_TYPE(ButtonEx, "Framework.ButtonEx") {
//     t.Field("m_sound", &ButtonEx::m_sound);
//     t.Property("m_interactable", &ButtonEx::Interactable, &ButtonEx::SetInteractable);
//   }
//
// The full name is the name of the class at run time ("Framework.ButtonEx");
// the short name is its last dotted segment ("ButtonEx"). The registry finds
// a type by either. Serializable plain records (launch settings, reference
// entries) use OMBRIX_RECORD(Class) in the same way and convert to and from a
// record Value field by field.
//
// Types register themselves when the program starts (a static initializer in
// the file that holds OMBRIX_DEFINE_TYPE). Because the engine is a static
// library, a class that nothing refers to by code is not linked in; code that
// creates classes only by name (a template loader) must make sure their files
// are linked, e.g. by touching Class::StaticType() in a registration list.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/field.h"

namespace engine {

class Component;

class TypeInfo {
 public:
  enum class Kind { Component, Record };
  using Factory = Ref<Component> (*)();

  TypeInfo(std::string fullName, const TypeInfo* base, Kind kind, Factory factory);

  const std::string& FullName() const noexcept { return m_fullName; }
  const std::string& ShortName() const noexcept { return m_shortName; }
  const TypeInfo* Base() const noexcept { return m_base; }
  Kind GetKind() const noexcept { return m_kind; }

  // True when this type is `other` or derives from it.
  bool IsA(const TypeInfo& other) const noexcept {
    for (const TypeInfo* t = this; t; t = t->m_base)
      if (t == &other) return true;
    return false;
  }

  // Fields declared by this class itself, in declaration order.
  const std::vector<FieldInfo>& OwnFields() const noexcept { return m_fields; }
  // Fields of the base classes first, then this class's own.
  std::vector<const FieldInfo*> AllFields() const;
  // Searches this class and its bases; nullptr when there is no such field.
  const FieldInfo* FindField(std::string_view name) const;

  // Whether Create works: a concrete component class with a default
  // constructor.
  bool CanCreate() const noexcept { return m_factory != nullptr; }
  // A new component of this type, not attached to any object. Throws
  // std::logic_error for types that cannot be created.
  Ref<Component> Create() const;

  void AddField(FieldInfo field) { m_fields.push_back(std::move(field)); }

  // Message receivers: members that code outside the class (the device
  // side's replies, see send_message.h) may call by name with one string.
  // Only the members a class lists here can be reached that way.
  using MessageReceiver = std::function<void(Component&, const std::string&)>;
  void AddMessage(std::string name, MessageReceiver receiver);
  // Searches this class and its bases; nullptr when no class lists the name.
  const MessageReceiver* FindMessage(std::string_view name) const;

 private:
  std::string m_fullName;
  std::string m_shortName;
  const TypeInfo* m_base;
  Kind m_kind;
  Factory m_factory;
  std::vector<FieldInfo> m_fields;
  std::vector<std::pair<std::string, MessageReceiver>> m_messages;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  // By full name; otherwise by short name when exactly one type has it.
  static const TypeInfo* Find(std::string_view name);
  // Every registered type, in registration order.
  static std::vector<const TypeInfo*> All();

  // Creates, describes and registers the TypeInfo of T (used by
  // OMBRIX_DEFINE_TYPE). A second type with the same full name is a
  // programming error: std::logic_error.
  template <class T>
  static const TypeInfo& Define(std::string fullName);

 private:
  static const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
};

// Lists the serialized fields of T while its TypeInfo is built.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

  // A field stored in a data member.
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    return Add<M>(
        std::move(name), [member](const T& obj) -> const M& { return obj.*member; },
        [member](T& obj, M value) { obj.*member = std::move(value); });
  }

  // A field read and written through a getter and a setter: member function
  // pointers (`V (T::*)() const`, `void (T::*)(V)`) or callables taking
  // (const T&) and (T&, V).
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    return Add<V>(
        std::move(name), [getter](const T& obj) -> V { return std::invoke(getter, obj); },
        [setter](T& obj, V value) { std::invoke(setter, obj, std::move(value)); });
  }

  // A message receiver (see TypeInfo::AddMessage): a member taking one string.
  TypeBuilder& Message(std::string name, void (T::*member)(const std::string&)) {
    static_assert(std::is_base_of_v<Component, T>, "only components receive messages");
    m_info.AddMessage(std::move(name), [member](Component& obj, const std::string& argument) {
      (static_cast<T&>(obj).*member)(argument);
    });
    return *this;
  }

 private:
  static const T* Cast(const void* obj) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<const T*>(static_cast<const Component*>(obj));
    else
      return static_cast<const T*>(obj);
  }
  static T* Cast(void* obj) { return const_cast<T*>(Cast(static_cast<const void*>(obj))); }

  template <class V, class Get, class Set>
  TypeBuilder& Add(std::string name, Get get, Set set) {
    FieldInfo field;
    field.name = name;
    field.typeName = &ValueTraits<V>::TypeName;
    if constexpr (NamedEnum<V>) field.enumInfo = &EnumInfoOf(V{});
    field.get = [get](const void* obj) { return ValueTraits<V>::ToValue(get(*Cast(obj))); };
    field.set = [set, name, className = m_info.FullName()](void* obj, const Value& value) {
      V converted;
      try {
        converted = ValueTraits<V>::FromValue(value);
      } catch (const ValueError& e) {
        throw FieldError(FieldErrorText(className, name, e));
      }
      set(*Cast(obj), std::move(converted));
    };
    m_info.AddField(std::move(field));
    return *this;
  }

  TypeInfo& m_info;
};

template <class T>
const TypeInfo& TypeRegistry::Define(std::string fullName) {
  const TypeInfo* base = nullptr;
  if constexpr (requires { typename T::BaseClass; }) base = &T::BaseClass::StaticType();
  TypeInfo::Kind kind = TypeInfo::Kind::Record;
  TypeInfo::Factory factory = nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    kind = TypeInfo::Kind::Component;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      factory = [] { return Ref<Component>(new T()); };
  }
  auto info = std::make_unique<TypeInfo>(std::move(fullName), base, kind, factory);
  TypeBuilder<T> builder(*info);
  T::DescribeFields(builder);
  return Add(std::move(info));
}

// Serializable records convert to a record Value field by field. Reading
// starts from a default-constructed T; a name that is not a field of T is an
// error.
template <class T>
requires(requires { T::StaticType(); } && !std::is_base_of_v<Object, T>) struct ValueTraits<T> {
  static std::string TypeName() { return T::StaticType().FullName(); }
  static Value ToValue(const T& record) {
    ValueRecord out;
    for (const FieldInfo* field : T::StaticType().AllFields()) out.Set(field->name, field->get(&record));
    return Value(std::move(out));
  }
  static T FromValue(const Value& v) {
    const ValueRecord* in = v.AsRecord();
    if (!in) throw ValueError(TypeName(), v);
    T record{};
    for (const auto& [name, value] : in->Entries()) {
      const FieldInfo* field = T::StaticType().FindField(name);
      if (!field) throw ValueError(TypeName(), "got unknown field '" + name + "'");
      try {
        field->set(&record, value);
      } catch (const FieldError& e) {
        throw ValueError(TypeName(), std::string("got a bad field value. ") + e.what());
      }
    }
    return record;
  }
};

}  // namespace engine

// Inside a component class body, first: declares the type's accessors.
// Members after it are public until another access specifier.
#define OMBRIX_COMPONENT(Class, Base)                                      \
 public:                                                                   \
  using BaseClass = Base;                                                  \
  static const ::engine::TypeInfo& StaticType();                           \
  const ::engine::TypeInfo& Type() const override { return StaticType(); } \
  static void DescribeFields(::engine::TypeBuilder<Class>& t);

// Inside a serializable record's body, first.
#define OMBRIX_RECORD(Class)                     \
 public:                                         \
  static const ::engine::TypeInfo& StaticType(); \
  static void DescribeFields(::engine::TypeBuilder<Class>& t);

// In the class's .cpp, inside its namespace, followed by the body that lists
// the fields through `t`.
#define OMBRIX_DEFINE_TYPE(Class, FullName)                                                    \
  const ::engine::TypeInfo& Class::StaticType() {                                              \
    static const ::engine::TypeInfo& g_info = ::engine::TypeRegistry::Define<Class>(FullName); \
    return g_info;                                                                             \
  }                                                                                            \
  [[maybe_unused]] static const ::engine::TypeInfo& g_registered##Class = Class::StaticType(); \
  void Class::DescribeFields([[maybe_unused]] ::engine::TypeBuilder<Class>& t)
