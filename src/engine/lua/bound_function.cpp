/*
 * Carries calls from Lua into bound host functions and properties. The closure made by
 * PushFunction finds its record in upvalue 1; CallFunction checks self for instance methods,
 * settles on an overload and hands its body a CallContext. StoreCallException is the handler
 * paired with that path and turns argument errors into text that names the function. Property
 * access has no overloads to choose from and words its errors with the property and class instead.
 */
#include "engine/lua/bound_function.h"

#include <cstring>
#include <stdexcept>

#include "engine/lua/call_context.h"
#include "engine/lua/class_record.h"
#include "engine/lua/convert.h"
#include "engine/lua/guarded_entry.h"
#include "engine/lua/host_object.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {
namespace {

// "bad argument #2 to 'ShowUI' (string expected, got nil)". As in Lua's own
// messages, a call written obj:Method(...) counts the arguments after self,
// and a bad self reads "calling 'ShowUI' on bad self (...)".
[[gnu::cold]] std::string ArgErrorText(lua_State* L, const std::string& name, const ArgTypeError& e) {
  int arg = e.Index();
  lua_Debug ar;
  // Level 0 is the running C function. For obj:Method(...), stack index 2 is reported as #1 and
  // index 1 becomes a bad self; for Class.Method(obj, ...) the indexes stay as they are.
  if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar) && ar.namewhat && std::strcmp(ar.namewhat, "method") == 0) {
    if (--arg == 0) return "calling '" + name + "' on bad self (" + e.what() + ")";
  }
  return "bad argument #" + std::to_string(arg) + " to '" + name + "' (" + e.what() + ")";
}

[[noreturn, gnu::cold]] void ThrowBadSelf(lua_State* L, const ClassRecord& cls) {
  ThrowTypeError(L, 1, Named(cls.name.c_str()));
}

inline RefCounted* CheckSelf(lua_State* L, const ClassRecord& cls) {
  const ObjectBox* box = ToBoxOf(L, 1, &cls, cls.metatable);
  if (!box) [[unlikely]]
    ThrowBadSelf(L, cls);
  return &CheckAlive(*box);
}

std::string ArgumentTypes(lua_State* L, int first) {
  std::string text = "(";
  for (int i = first, top = lua_gettop(L); i <= top; ++i) {
    if (i > first) text += ", ";
    text += TypeNameAt(L, i);
  }
  return text + ")";
}

// Counts arguments from `first`, so self is left out: a stack top of 3 with first = 2 is two
// arguments. The order of record.overloads decides between several that fit, so an overload
// without a fits check hides those after it whose argument counts it also accepts.
[[gnu::noinline]] const Overload& SelectOverload(lua_State* L, const FunctionRecord& record, int first) {
  const int count = lua_gettop(L) - first + 1;
  for (const Overload& overload : record.overloads) {
    if (count < overload.minArgs || (overload.maxArgs >= 0 && count > overload.maxArgs)) continue;
    if (!overload.fits || overload.fits(L, first, overload.params)) return overload;
  }
  std::string text = "no overload of '" + record.name + "' takes " + ArgumentTypes(L, first) + "; candidates: ";
  for (std::size_t i = 0; i < record.overloads.size(); ++i) {
    if (i > 0) text += ", ";
    text += DescribeOverload(L, record.name, record.overloads[i]);
  }
  throw std::runtime_error(text);
}

// Holds only while a closure with the record in upvalue 1 is running, which is why the exception
// handler can use it as well as the call itself.
const FunctionRecord& RecordOfCall(lua_State* L) {
  return *static_cast<const FunctionRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int CallFunction(lua_State* L) {
  const FunctionRecord& record = RecordOfCall(L);
  RefCounted* self = nullptr;
  int first = 1;
  if (record.owner) {
    self = CheckSelf(L, *record.owner);
    first = 2;
  }
  // A lone overload is not checked up front, not even for its argument count. A mismatch then
  // surfaces while an argument is converted and names that argument, instead of listing
  // candidates.
  const Overload& overload = record.overloads.size() == 1 ? record.overloads.front() : SelectOverload(L, record, first);
  CallContext context(L, first, self, &overload.params);
  return overload.invoke(context);
}

// Words an argument error with the function's name; other errors as usual.
void StoreCallException(lua_State* L) noexcept {
  try {
    // Rethrows the exception in flight to sort it by type, so this may run only inside a catch
    // handler.
    throw;
  } catch (const ArgTypeError& e) {
    // Building the text can itself throw, for instance when memory runs out, and an exception
    // leaving this noexcept function would end the program. The inner handler stores the newer
    // exception instead.
    try {
      PendingError& pending = StateCore::From(L).Pending();
      pending.text = ArgErrorText(L, RecordOfCall(L).name, e);
      pending.withPosition = true;
    } catch (...) {
      StoreCurrentException(L);
    }
  } catch (...) {
    StoreCurrentException(L);
  }
}

}  // namespace

void PushFunction(lua_State* L, const FunctionRecord& record) {
  // Only the pointer is stored, with no ownership. MakeClassCallable copies upvalue 1 out of this
  // closure and runs its C function with the same layout, so the record has to stay the first and
  // only upvalue.
  lua_pushlightuserdata(L, const_cast<FunctionRecord*>(&record));
  lua_pushcclosure(L, &GuardedEntry<&CallFunction, &StoreCallException>, 1);
}

int GetProperty(lua_State* L, const PropertyRecord& property) {
  if (!property.get)
    throw std::runtime_error("property '" + property.name + "' of " + property.owner->name + " is write-only");
  RefCounted* self = property.isStatic ? nullptr : CheckSelf(L, *property.owner);
  // With just the object and the key on the stack, ArgCount() is 2 - 3 + 1 = 0, so a getter sees
  // no arguments.
  CallContext context(L, 3, self);
  return property.get(context);
}

int SetProperty(lua_State* L, const PropertyRecord& property) {
  if (!property.set)
    throw std::runtime_error("property '" + property.name + "' of " + property.owner->name + " is read-only");
  RefCounted* self = property.isStatic ? nullptr : CheckSelf(L, *property.owner);
  CallContext context(L, 3, self);
  try {
    property.set(context);
  } catch (const ArgTypeError& e) {
    // The argument index is dropped from the message because the script wrote an assignment, not a
    // call with numbered arguments.
    throw std::runtime_error("bad value for property '" + property.name + "' of " + property.owner->name + " (" +
                             e.what() + ")");
  }
  return 0;
}

void SetArity(Overload& overload) {
  overload.minArgs = 0;
  overload.maxArgs = static_cast<int>(overload.params.size());
  for (std::size_t i = 0; i < overload.params.size(); ++i) {
    if (overload.params[i].rest) overload.maxArgs = -1;
    // The last required parameter sets the minimum, even after optional ones: (string, integer?)
    // gives 1 to 2 arguments, (integer?, string) gives exactly 2.
    if (!overload.params[i].optional) overload.minArgs = static_cast<int>(i) + 1;
  }
}

std::string DescribeOverload(lua_State* L, const std::string& name, const Overload& overload) {
  if (!overload.fits) return name + "(...)";
  std::string text = name + "(";
  for (std::size_t i = 0; i < overload.params.size(); ++i) {
    const ParamType& param = overload.params[i];
    if (i > 0) text += ", ";
    text += ExpectedName(L, param);
    if (param.optional && !param.rest) text += "?";
  }
  return text + ")";
}

}  // namespace engine::lua::detail
