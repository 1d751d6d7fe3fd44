// Binding an enumeration to Lua.
//
//   EnumBinding<LogLevel>(state, "Framework.Debugger.LogLevel")
//       .Value("Debug", LogLevel::Debug)
//       .Value("None", LogLevel::None)
//       .Register();
//
// Scripts get a table at the dotted name holding each member as an integer
// (Framework.Debugger.LogLevel.None == 5) and IntToEnum(n), which returns the
// integer n (enumeration values are plain integers in Lua). Parameters of the
// enumeration's type accept an integer or a member name; results are pushed
// as integers. Integers that name no member are passed on unchanged (flag
// combinations stay possible).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine::lua {

class LuaState;

namespace detail {

struct EnumRecord;
class StateCore;

class EnumBuilder {
 public:
  EnumBuilder(LuaState& state, std::string name, std::type_index type);
  ~EnumBuilder();
  EnumBuilder(const EnumBuilder&) = delete;
  EnumBuilder& operator=(const EnumBuilder&) = delete;

  // Throws std::logic_error for a name given twice.
  void Add(std::string name, std::int64_t value);
  // Publishes the table and records the enumeration; throws std::logic_error
  // when it is bound already or the name is taken.
  void Register();

 private:
  StateCore& m_core;
  std::unique_ptr<EnumRecord> m_record;
};

}  // namespace detail

template <class E>
class EnumBinding {
  static_assert(std::is_enum_v<E>, "EnumBinding takes an enumeration");

 public:
  EnumBinding(LuaState& state, std::string name) : m_builder(state, std::move(name), typeid(E)) {}
  EnumBinding& Value(std::string name, E value) {
    m_builder.Add(std::move(name), static_cast<std::int64_t>(value));
    return *this;
  }
  void Register() { m_builder.Register(); }

 private:
  detail::EnumBuilder m_builder;
};

}  // namespace engine::lua
