// Small host classes bound to Lua by example_lua.cpp: the fixture of the
// bridge tests, shaped like the engine's own (objects with names that can be
// destroyed, a subclass, a static facade, an enumeration, events).
#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/lua_event.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/lua_value.h"

namespace example {

enum class LogLevel { Debug = 1, Warning = 3, None = 5 };

class Widget : public engine::Object {
 public:
  explicit Widget(std::string name) : Object(std::move(name)) {}
  const char* KindName() const override { return "Widget"; }

  int Width() const { return m_width; }
  void SetWidth(int width);
  virtual std::string Describe() const { return "widget " + Name(); }

  // Overloads of Play, told apart by argument count and Lua types.
  std::string PlayIndex(int index) const { return "index " + std::to_string(index); }
  std::string PlayNamed(const std::string& clip, double speed) const;
  std::string PlayWith(Widget& other) const { return "with " + other.Name(); }

  engine::Ref<Widget> Parent() const { return m_parent; }
  void SetParent(Widget* parent) { m_parent = engine::Ref<Widget>(parent); }

  const engine::lua::LuaCallback<void(int)>& OnResize() const { return m_onResize; }
  void SetOnResize(engine::lua::LuaCallback<void(int)> callback) { m_onResize = std::move(callback); }
  const engine::Ref<engine::lua::LuaEvent<std::string>>& OnClick() const { return m_onClick; }

  // Keeps an object[] argument, as the window manager keeps show arguments.
  void Remember(std::vector<engine::lua::LuaValue> values) { m_remembered = std::move(values); }
  const std::vector<engine::lua::LuaValue>& Remembered() const { return m_remembered; }

 private:
  int m_width = 0;
  engine::Ref<Widget> m_parent;
  engine::lua::LuaCallback<void(int)> m_onResize;
  engine::Ref<engine::lua::LuaEvent<std::string>> m_onClick = engine::MakeRef<engine::lua::LuaEvent<std::string>>();
  std::vector<engine::lua::LuaValue> m_remembered;
};

class Button : public Widget {
 public:
  using Widget::Widget;
  const char* KindName() const override { return "Button"; }
  std::string Describe() const override { return "button " + Name() + " '" + m_label + "'"; }
  const std::string& Label() const { return m_label; }
  void SetLabel(std::string label) { m_label = std::move(label); }
  void Click() { OnClick()->Invoke(m_label); }

 private:
  std::string m_label;
};

// A subclass without bindings of its own: pushed as a Button.
class ToggleButton : public Button {
 public:
  using Button::Button;
};

// A static facade (no instances), like App.
struct Settings {
  static std::string g_productName;
  static int g_version;
  static LogLevel g_level;
};

// Binds everything above: Example.Widget, Example.Button, Settings,
// Example.LogLevel.
void BindExample(engine::lua::LuaState& state);

}  // namespace example
