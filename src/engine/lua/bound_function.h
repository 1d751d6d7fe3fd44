// Records of bound functions and properties, and the calls into them
// (internal to src/engine/lua).
//
// A FunctionRecord is one name with one or more overloads. A call with a
// single overload goes straight to it; otherwise the first overload, in
// registration order, that takes the number of arguments and whose parameters
// fit their Lua types is called. When none fits the error lists the
// candidates: "no overload of 'Play' takes (string, boolean); candidates:
// Play(integer), Play(string, integer)".
#pragma once

#include <functional>
#include <lua.hpp>
#include <string>
#include <vector>

#include "engine/lua/param_type.h"

namespace engine::lua {
class CallContext;
// A binding body: reads its arguments through the context, pushes its
// results and returns how many it pushed. It may throw.
using RawBody = std::function<int(CallContext&)>;
}  // namespace engine::lua

namespace engine::lua::detail {

struct ClassRecord;

struct Overload {
  std::vector<ParamType> params;
  int minArgs = 0;
  int maxArgs = -1;  // -1: any number
  // Whether the arguments from stack index `first` fit; nullptr takes any.
  bool (*fits)(lua_State* L, int first, const std::vector<ParamType>& params) = nullptr;
  RawBody invoke;
};

struct FunctionRecord {
  std::string name;                    // as scripts call it, e.g. "ShowUI"
  const ClassRecord* owner = nullptr;  // methods: the class of self; nullptr for static functions
  std::vector<Overload> overloads;
};

struct PropertyRecord {
  std::string name;
  const ClassRecord* owner = nullptr;  // the class that has it
  bool isStatic = false;
  RawBody get;  // pushes the value; empty when write-only
  RawBody set;  // reads the value at the context's first argument; empty when read-only
};

// Pushes the closure that calls `record`; the record must outlive the state.
void PushFunction(lua_State* L, const FunctionRecord& record);

// Reads or writes a property; the object (ignored for static properties) is
// at stack index 1, the value to write at 3. Both may throw.
int GetProperty(lua_State* L, const PropertyRecord& property);
int SetProperty(lua_State* L, const PropertyRecord& property);

// "ShowUI(string, integer?)"
std::string DescribeOverload(lua_State* L, const std::string& name, const Overload& overload);

}  // namespace engine::lua::detail
