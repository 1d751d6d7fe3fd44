// Binding a host class to Lua.
//
//   ClassBinding<UIManager>(state, "Framework.UI.UIManager")
//       .Base<ComponentSingletonBase>()
//       .StaticMethod("Get", &UIManager::Get)
//       .Method("ShowUI", &UIManager::ShowUI)
//       .Method("ShowUI", [](UIManager& self, const std::string& name, VarArgs args) { ... })
//       .Property("uiCamera", &UIManager::UiCamera, &UIManager::SetUiCamera)
//       .StaticProperty("instance", [] { return UIManager::Instance(); })
//       .Register();
//
// What scripts get:
// - A class table at the dotted name in the global table (nested namespace
//   tables are created; a class without namespace, such as "App", is a global).
//   It holds the static methods, and the instance methods so that
//   Class.Method(obj, ...) works too; static properties are read and written
//   through its metatable. Other fields may be added to it by scripts.
// - Instances as userdata (see host_object.h) with methods (obj:Method(...)),
//   and read/write properties (obj.prop, obj.prop = v). Reading an unknown
//   member gives nil; writing one, assigning to a method or to a read-only
//   property is an error.
// - Inherited members: a class gets the members of its base, which must be
//   bound first. A method bound under a name the base also has tries its own
//   overloads first, then the base's; a property replaces the base's.
// - Overloads: binding one name several times adds overloads (see
//   bound_function.h for the choice).
//
// Method callables: a member function pointer of T (or of a base), or a
// callable whose first parameter is T& / const T&. Static ones: a function
// pointer or a callable. Raw bodies take a CallContext and push their results
// themselves; as overloads they accept any arguments. Parameter and result
// kinds are those of convert.h.
//
// Instance members need T derived from engine::RefCounted (without virtual
// inheritance); a class with only static members may be any type.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/base/ref_counted.h"
#include "engine/lua/bound_function.h"
#include "engine/lua/typed_call.h"

namespace engine::lua {

class LuaState;

namespace detail {

struct ClassRecord;
class StateCore;

// The type-independent part of ClassBinding.
class ClassBuilder {
 public:
  ClassBuilder(LuaState& state, std::string name, std::type_index type, bool (*isInstance)(const RefCounted*));
  ~ClassBuilder();
  ClassBuilder(const ClassBuilder&) = delete;
  ClassBuilder& operator=(const ClassBuilder&) = delete;

  void SetBase(std::type_index base);
  void AddMethod(std::string name, Overload overload, bool isStatic);
  void AddProperty(std::string name, RawBody get, RawBody set, bool isStatic);
  void SetGlobal(bool global);
  // Builds the tables, publishes the class table and records the class in
  // the state. Throws std::logic_error for a class bound twice, a base that
  // is not bound, or a builder registered twice.
  void Register();

 private:
  StateCore& m_core;
  std::unique_ptr<ClassRecord> m_record;
  std::type_index m_base;
  bool m_hasBase = false;
};

}  // namespace detail

template <class T>
class ClassBinding {
 public:
  ClassBinding(LuaState& state, std::string name) : m_builder(state, std::move(name), typeid(T), IsInstanceFn()) {}

  template <class B>
  ClassBinding& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base of the class");
    m_builder.SetBase(typeid(B));
    return *this;
  }

  template <class F>
  ClassBinding& Method(std::string name, F fn) {
    static_assert(std::is_base_of_v<RefCounted, T>, "instance members need a RefCounted class");
    m_builder.AddMethod(std::move(name), detail::MethodOverload<T>(fn), false);
    return *this;
  }
  template <class F>
  ClassBinding& StaticMethod(std::string name, F fn) {
    m_builder.AddMethod(std::move(name), detail::StaticOverload(fn), true);
    return *this;
  }
  ClassBinding& RawMethod(std::string name, RawBody body) {
    static_assert(std::is_base_of_v<RefCounted, T>, "instance members need a RefCounted class");
    m_builder.AddMethod(std::move(name), RawOverload(std::move(body)), false);
    return *this;
  }
  ClassBinding& RawStaticMethod(std::string name, RawBody body) {
    m_builder.AddMethod(std::move(name), RawOverload(std::move(body)), true);
    return *this;
  }

  // Read-only, or read-write with a setter.
  template <class G>
  ClassBinding& Property(std::string name, G getter) {
    static_assert(std::is_base_of_v<RefCounted, T>, "instance members need a RefCounted class");
    m_builder.AddProperty(std::move(name), detail::InstanceGetter<T>(getter), {}, false);
    return *this;
  }
  template <class G, class S>
  ClassBinding& Property(std::string name, G getter, S setter) {
    static_assert(std::is_base_of_v<RefCounted, T>, "instance members need a RefCounted class");
    m_builder.AddProperty(std::move(name), detail::InstanceGetter<T>(getter), detail::InstanceSetter<T>(setter), false);
    return *this;
  }
  template <class G>
  ClassBinding& StaticProperty(std::string name, G getter) {
    m_builder.AddProperty(std::move(name), detail::StaticGetter(getter), {}, true);
    return *this;
  }
  template <class G, class S>
  ClassBinding& StaticProperty(std::string name, G getter, S setter) {
    m_builder.AddProperty(std::move(name), detail::StaticGetter(getter), detail::StaticSetter(setter), true);
    return *this;
  }
  // Write-only.
  template <class S>
  ClassBinding& WriteOnlyProperty(std::string name, S setter) {
    m_builder.AddProperty(std::move(name), {}, detail::InstanceSetter<T>(setter), false);
    return *this;
  }

  // Keeps the class out of the global table (its objects still work).
  ClassBinding& Hidden() {
    m_builder.SetGlobal(false);
    return *this;
  }

  void Register() { m_builder.Register(); }

 private:
  static auto IsInstanceFn() -> bool (*)(const RefCounted*) {
    if constexpr (std::is_base_of_v<RefCounted, T>)
      return [](const RefCounted* obj) { return dynamic_cast<const T*>(obj) != nullptr; };
    else
      return nullptr;
  }
  static detail::Overload RawOverload(RawBody body) {
    detail::Overload overload;
    overload.invoke = std::move(body);
    return overload;
  }

  detail::ClassBuilder m_builder;
};

}  // namespace engine::lua
