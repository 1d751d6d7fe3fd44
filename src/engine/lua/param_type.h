// What one parameter of a bound function accepts: used to choose among
// overloads and to word argument errors.
#pragma once

#include <string>
#include <typeinfo>

namespace engine::lua {

struct ParamType {
  // Expected kind for messages: "string", "integer", "number", ... For host
  // types the bound name is used instead; while a host class has no binding,
  // this holds its engine kind name (or is empty: its demangled C++ name).
  std::string name;
  // Bound class or enumeration the parameter takes, if any; its record is
  // looked up in the state on first use, so classes may be bound in any order.
  const std::type_info* hostType = nullptr;
  mutable const void* record = nullptr;
  bool enumeration = false;  // hostType is an enumeration, record an EnumRecord
  bool optional = false;     // may be absent or nil
  bool rest = false;         // takes all remaining arguments
};

}  // namespace engine::lua
