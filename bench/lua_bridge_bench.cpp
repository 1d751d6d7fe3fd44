// What the Lua bridge costs against the same operation written by hand with
// the Lua C API. Each benchmark runs both versions alternately, in batches,
// and reports hand_ns and bridge_ns per operation and their ratio; for calls
// made from Lua the time of an empty Lua loop is subtracted from both.
//
//   update_call     host calls a Lua function of four numbers (the per-frame Update)
//   static_call     Lua calls a static host function (one number in, one out)
//   method_call     Lua calls a method on a host object (obj:Add(1))
//   property_read   Lua reads a property of a host object (obj.value)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>

#include "engine/base/ref_counted.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/lua_state.h"

namespace {

using engine::lua::LuaFunction;
using engine::lua::LuaState;
using engine::lua::LuaValue;

// Operations per timed batch. The clock is read once before and once after a batch, so its own
// cost is spread over 1000 operations.
constexpr int kBatch = 1000;

// Both versions end in these same methods, so the measured difference lies in the way from Lua to
// them. Add returns the new total: at 5, Add(1) gives 6.
struct Counter : engine::RefCounted {
  std::int64_t value = 0;
  std::int64_t Add(std::int64_t n) { return value += n; }
  std::int64_t Value() const { return value; }
};

// Has no members; it only gives ClassBinding a type under which to register the static function.
struct BenchStatics {};

// Expects the error message on top of the stack. It does not return, so callers need not restore
// the stack after a failure.
[[noreturn]] void Fail(lua_State* L) {
  std::cerr << "benchmark chunk failed: " << lua_tostring(L, -1) << "\n";
  std::abort();
}

// ---- hand-written versions ----

int HandTraceback(lua_State* L) {
  // As a message handler this receives the error at index 1 and returns it with the traceback
  // appended. Level 1 leaves the handler itself out of the trace.
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
  return 1;
}

int HandAddOne(lua_State* L) {
  lua_pushnumber(L, luaL_checknumber(L, 1) + 1);
  return 1;
}

int HandCounterAdd(lua_State* L) {
  // The userdata holds a pointer to the Counter, not the Counter, hence the second dereference.
  // luaL_checkudata raises a Lua error if the value does not carry this metatable.
  auto* counter = *static_cast<Counter**>(luaL_checkudata(L, 1, "HandCounter"));
  lua_pushinteger(L, counter->Add(luaL_checkinteger(L, 2)));
  return 1;
}

// Used as an __index function, so each property read enters C and compares the key; an unknown key
// reads as nil.
int HandCounterIndex(lua_State* L) {
  auto* counter = *static_cast<Counter**>(luaL_checkudata(L, 1, "HandCounterProperty"));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0)
    lua_pushinteger(L, counter->Value());
  else
    lua_pushnil(L);
  return 1;
}

void PushHandCounter(lua_State* L, Counter* counter, const char* metatable) {
  *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = counter;
  // The userdata takes no reference on the counter, so the caller must keep it alive. The
  // metatable must already be registered under this name, and the new userdata stays on the stack
  // for the caller.
  luaL_setmetatable(L, metatable);
}

// Sets up the hand-written types in the state.
void InstallHandTypes(lua_State* L) {
  lua_register(L, "HandAddOne", &HandAddOne);
  luaL_newmetatable(L, "HandCounter");
  lua_newtable(L);
  lua_pushcfunction(L, &HandCounterAdd);
  lua_setfield(L, -2, "Add");
  // The method table is on top and the metatable below it. This stores the table as __index and
  // pops it, so Lua finds Add by a table lookup without calling C.
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
  luaL_newmetatable(L, "HandCounterProperty");
  lua_pushcfunction(L, &HandCounterIndex);
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
}

void BindBridgeTypes(LuaState& lua) {
  engine::lua::ClassBinding<BenchStatics>(lua, "Bench")
      .StaticMethod("AddOne", [](double x) { return x + 1; })
      .Register();
  engine::lua::ClassBinding<Counter>(lua, "Bench.Counter")
      .Method("Add", &Counter::Add)
      .Property("value", &Counter::Value)
      .Register();
}

// ---- timing ----

using Clock = std::chrono::steady_clock;

// Nanoseconds summed over all batches. ops counts the operations of one version, and loop stays 0
// where there is no Lua loop to subtract.
struct Totals {
  double hand = 0, bridge = 0, loop = 0;
  std::int64_t ops = 0;
};

template <class F>
double Time(F&& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// With hand 50000, bridge 80000, loop 10000 and 1000 ops, this reports 40 and 70 ns and a ratio of
// 1.75. At least one batch must have run, since ops is a divisor.
void Report(benchmark::State& state, const Totals& t) {
  const double ops = static_cast<double>(t.ops);
  const double hand = (t.hand - t.loop) / ops, bridge = (t.bridge - t.loop) / ops;
  state.counters["hand_ns"] = hand;
  state.counters["bridge_ns"] = bridge;
  state.counters["ratio"] = bridge / hand;
  // Doubled because each counted operation was run once by hand and once through the bridge.
  state.SetItemsProcessed(t.ops * 2);
}

void BM_LuaBridge_UpdateCall(benchmark::State& state) {
  LuaState lua;
  lua_State* L = lua.Raw();
  const LuaFunction update =
      lua.DoString("local total = 0\nreturn function(t, frame, dt, unscaled) total = total + dt end")
          .front()
          .AsFunction();
  // Both versions call the same Lua function. luaL_ref pops the pushed copy and returns the
  // registry key by which the hand-written version fetches it.
  update.Push(L);
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  const engine::lua::LuaCallback<void(double, int, double, double)> callback(update);

  Totals totals;
  int frame = 0;
  for (auto _ : state) {
    totals.hand += Time([&] {
      for (int i = 0; i < kBatch; ++i) {
        lua_pushcfunction(L, &HandTraceback);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnumber(L, 1.5);
        lua_pushinteger(L, ++frame);
        lua_pushnumber(L, 0.016);
        lua_pushnumber(L, 0.016);
        // From the top, the four arguments are at -1 to -4, the function at -5 and the handler at
        // -6. The call removes the function and arguments but leaves the handler, which the next
        // line pops; otherwise the stack would grow with every call.
        if (lua_pcall(L, 4, 0, -6) != LUA_OK) Fail(L);
        lua_pop(L, 1);
      }
    });
    totals.bridge += Time([&] {
      for (int i = 0; i < kBatch; ++i) callback(1.5, ++frame, 0.016, 0.016);
    });
    totals.ops += kBatch;
  }
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
  Report(state, totals);
}
BENCHMARK(BM_LuaBridge_UpdateCall);

// Runs Lua loops of kBatch iterations: `empty`, `hand` and `bridge` are
// function bodies over `i`, run as `for i = 1, n do <body> end`.
void RunLuaLoops(benchmark::State& state, LuaState& lua, const char* setup, const char* hand, const char* bridge) {
  lua_State* L = lua.Raw();
  // Each body is an expression assigned to sink: "hand(i)" becomes "sink = hand(i)". The locals
  // declared by setup are upvalues of the loops, and the empty loop makes the same kind of
  // assignment, so subtracting it leaves the operation.
  const std::string source = std::string(setup) +
                             "\nlocal sink\n"
                             "return function(n) for i = 1, n do sink = i end end,\n"
                             "  function(n) for i = 1, n do sink = " +
                             hand +
                             " end end,\n"
                             "  function(n) for i = 1, n do sink = " +
                             bridge + " end end";
  if (luaL_loadstring(L, source.c_str()) != LUA_OK || lua_pcall(L, 0, 3, 0) != LUA_OK) Fail(L);
  // The chunk leaves its three functions on the stack, the bridge loop on top. On an empty stack
  // they sit at 1, 2 and 3. These absolute indices stay valid while run pushes more values above
  // them.
  const int bridgeLoop = lua_gettop(L), handLoop = bridgeLoop - 1, emptyLoop = bridgeLoop - 2;
  auto run = [&](int loop) {
    return Time([&] {
      // Pushes a copy, because lua_pcall consumes the function it calls and the loop is needed
      // again in the next batch.
      lua_pushvalue(L, loop);
      lua_pushinteger(L, kBatch);
      if (lua_pcall(L, 1, 0, 0) != LUA_OK) Fail(L);
    });
  };
  Totals totals;
  for (auto _ : state) {
    totals.loop += run(emptyLoop);
    totals.hand += run(handLoop);
    totals.bridge += run(bridgeLoop);
    totals.ops += kBatch;
  }
  // Drops the three loop functions and brings the stack back to its height before the chunk was
  // loaded.
  lua_settop(L, emptyLoop - 1);
  Report(state, totals);
}

void BM_LuaBridge_StaticCall(benchmark::State& state) {
  LuaState lua;
  InstallHandTypes(lua.Raw());
  BindBridgeTypes(lua);
  // Both functions are fetched into locals once, so the loops time the call and not the lookup of
  // Bench.AddOne.
  RunLuaLoops(state, lua, "local hand, bridge = HandAddOne, Bench.AddOne", "hand(i)", "bridge(i)");
}
BENCHMARK(BM_LuaBridge_StaticCall);

// Each version has its own counter, so neither adds to the other's total. The hand reference is
// what keeps the object behind the bare pointer in handCounter alive.
struct CounterFixture {
  LuaState lua;
  engine::Ref<Counter> hand = engine::MakeRef<Counter>();
  engine::Ref<Counter> bridge = engine::MakeRef<Counter>();
  explicit CounterFixture(const char* handMetatable) {
    InstallHandTypes(lua.Raw());
    BindBridgeTypes(lua);
    // The types must be installed before this, as the metatable is looked up by name.
    // lua_setglobal then pops the userdata.
    PushHandCounter(lua.Raw(), hand.Get(), handMetatable);
    lua_setglobal(lua.Raw(), "handCounter");
    lua.Global().RawSet("bridgeCounter", LuaValue(bridge));
  }
};

void BM_LuaBridge_MethodCall(benchmark::State& state) {
  CounterFixture f("HandCounter");
  RunLuaLoops(state, f.lua, "local hand, bridge = handCounter, bridgeCounter", "hand:Add(1)", "bridge:Add(1)");
}
BENCHMARK(BM_LuaBridge_MethodCall);

void BM_LuaBridge_PropertyRead(benchmark::State& state) {
  // The metatable with the __index function is needed here: the method table of HandCounter has no
  // "value" entry, so the read would give nil. The bridge uses one class for both benchmarks.
  CounterFixture f("HandCounterProperty");
  RunLuaLoops(state, f.lua, "local hand, bridge = handCounter, bridgeCounter", "hand.value", "bridge.value");
}
BENCHMARK(BM_LuaBridge_PropertyRead);

}  // namespace
