#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_function.h"
#include "events/event_listener.h"
#include "events/events_lua.h"

namespace events {
namespace {

// A key of the script-facing bus: text, or a number (never NaN; -0 is 0).
struct EventKey {
  std::variant<std::string, double> value;
};

}  // namespace
}  // namespace events

template <>
struct engine::lua::Convert<events::EventKey> {
  static ParamType Param() { return detail::Named("string|number"); }
  static bool Fits(lua_State* L, int i, const ParamType&) {
    const int type = lua_type(L, i);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
  }
  static events::EventKey Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) == LUA_TSTRING) return {std::string(detail::GetString(L, i, param))};
    if (lua_type(L, i) != LUA_TNUMBER) detail::ThrowTypeError(L, i, param);
    const double number = lua_tonumber(L, i);
    if (std::isnan(number)) throw ArgTypeError(i, "the event key is NaN");
    return {number == 0 ? 0.0 : number};
  }
};

namespace events {

using engine::lua::ArgTypeError;
using engine::lua::ClassBinding;
using engine::lua::LuaFunction;
using engine::lua::LuaValue;
using engine::lua::VarArgs;
using Framework::Event::EventCallback;

using TextBus = Framework::Event::EventListener<>;
using NumberBus = Framework::Event::EventListener<double>;

namespace {

constexpr int kFirstListenerArg = 2;  // stack index of the first argument after self
constexpr std::size_t kMaxEventArgs = 4;

// The values a script raises an event with.
struct ScriptArgs {
  std::vector<LuaValue> values;
};

// A script function as a listener: it takes whatever a script raises, and is
// the same listener as another one of the same function.
class ScriptListener final : public EventCallback::TypedTarget<ScriptArgs> {
 public:
  explicit ScriptListener(LuaFunction function) : m_function(std::move(function)) {}

  void Invoke(const ScriptArgs& args) const override {
    if (m_function.IsValid()) m_function.Call(args.values);
  }
  bool Equals(const Target& other) const noexcept override {
    const auto* same = dynamic_cast<const ScriptListener*>(&other);
    return same && same->m_function == m_function;
  }
  std::string Describe() const override { return "a script function"; }
  const LuaFunction& Function() const noexcept { return m_function; }

 private:
  LuaFunction m_function;
};

EventCallback ScriptCallback(LuaFunction function) {
  return EventCallback(std::make_shared<const ScriptListener>(std::move(function)));
}

// Calls f(bus, key) with the bus of the key's kind: text keys on the bound
// text bus, number keys on the number bus.
template <class F>
decltype(auto) OnBus(TextBus& self, const EventKey& key, F&& f) {
  if (const auto* text = std::get_if<std::string>(&key.value)) return f(self, *text);
  return f(NumberBus::instance(), std::get<double>(key.value));
}

}  // namespace

void BindEventListener(engine::lua::LuaState& state) {
  /// @lua class Framework.Event.EventListener
  /// The event bus (a plain singleton: Framework.Event.EventListener.instance):
  /// listeners are functions filed under a key, a string or a number (5 and
  /// "5" are different keys); raising an event calls the key's listeners,
  /// the newest first, with the values given. A key's list is made the first
  /// time any operation names the key and stays until Clear(). An error in a
  /// listener ends the dispatch (older listeners are not called) and reaches
  /// the caller of OnEvent, as does reaching a listener the host filed with
  /// typed arguments.
  auto binding = ClassBinding<TextBus>(state, "Framework.Event.EventListener");
  core::BindSingletonStatics(binding);
  binding
      /// @lua Framework.Event.EventListener:GetEventList(key: string|number) -> function[]
      /// The key's script listeners, oldest first.
      .Method("GetEventList",
              [](TextBus& self, const EventKey& key) {
                return OnBus(self, key, [](auto& bus, const auto& k) {
                  std::vector<LuaValue> functions;
                  for (const EventCallback& callback : bus.GetEventList(k)) {
                    if (const auto* listener = dynamic_cast<const ScriptListener*>(callback.GetTarget()))
                      functions.emplace_back(listener->Function());
                  }
                  return functions;
                });
              })
      /// @lua Framework.Event.EventListener:AddEvent(key: string|number, action: function)
      /// Adds the listener unless the same function is already filed under the key.
      .Method("AddEvent",
              [](TextBus& self, const EventKey& key, LuaFunction action) {
                OnBus(self, key, [&](auto& bus, const auto& k) { bus.AddEvent(k, ScriptCallback(std::move(action))); });
              })
      /// @lua Framework.Event.EventListener:RemoveEvent(key: string|number, action: function) -> boolean
      /// Removes the function from the key's listeners; whether it was there.
      .Method("RemoveEvent",
              [](TextBus& self, const EventKey& key, LuaFunction action) {
                return OnBus(self, key, [&](auto& bus, const auto& k) {
                  return bus.RemoveEvent(k, ScriptCallback(std::move(action)));
                });
              })
      /// @lua Framework.Event.EventListener:Contains(key: string|number, action: function|nil) -> boolean
      .Method("Contains",
              [](TextBus& self, const EventKey& key, std::optional<LuaFunction> action) {
                return OnBus(self, key, [&](auto& bus, const auto& k) {
                  return bus.Contains(k, action ? ScriptCallback(std::move(*action)) : EventCallback());
                });
              })
      /// @lua Framework.Event.EventListener:OnEvent(key: string|number, ...)
      /// Raises the event with up to four values: every listener of the key
      /// is called with them, the newest first.
      .Method("OnEvent",
              [](TextBus& self, const EventKey& key, VarArgs rest) {
                if (rest.values.size() > kMaxEventArgs) {
                  throw ArgTypeError(kFirstListenerArg + 1 + static_cast<int>(kMaxEventArgs),
                                     "an event carries at most 4 values, got " + std::to_string(rest.values.size()));
                }
                const ScriptArgs args{std::move(rest.values)};
                OnBus(self, key, [&](auto& bus, const auto& k) {
                  const auto describe = [&] {
                    return "a script's " + EventCallback::DescribeArity(args.values.size());
                  };
                  bus.Dispatch(k, typeid(void(ScriptArgs)), describe, [&](const EventCallback::Target& target) {
                    static_cast<const EventCallback::TypedTarget<ScriptArgs>&>(target).Invoke(args);
                  });
                });
              })
      /// @lua Framework.Event.EventListener:Count() -> integer
      /// The number of keys (string and number keys together).
      .Method("Count", [](TextBus& self) { return self.Count() + NumberBus::instance().Count(); })
      /// @lua Framework.Event.EventListener:Count(key: string|number) -> integer
      /// The number of listeners under the key.
      .Method("Count",
              [](TextBus& self, const EventKey& key) {
                return OnBus(self, key, [](auto& bus, const auto& k) { return bus.Count(k); });
              })
      /// @lua Framework.Event.EventListener:Clear()
      /// Removes every key and its listeners.
      .Method("Clear",
              [](TextBus& self) {
                self.Clear();
                NumberBus::instance().Clear();
              })
      /// @lua Framework.Event.EventListener:Clear(key: string|number)
      /// Removes the key's listeners; the key stays.
      .Method("Clear", [](TextBus& self,
                          const EventKey& key) { OnBus(self, key, [](auto& bus, const auto& k) { bus.Clear(k); }); })
      /// @lua Framework.Event.EventListener.count: integer (R)
      /// The number of keys, as Count().
      .Property("count", [](const TextBus& self) { return self.count() + NumberBus::instance().count(); })
      .Register();
}

}  // namespace events
