#include <stdexcept>

#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "example.h"

namespace example {

std::string Settings::g_productName = "Ombrix";
int Settings::g_version = 1;
LogLevel Settings::g_level = LogLevel::Debug;

void Widget::SetWidth(int width) {
  if (width < 0) throw std::invalid_argument("width must not be negative");
  m_width = width;
  if (m_onResize) m_onResize(width);
}

std::string Widget::PlayNamed(const std::string& clip, double speed) const {
  return clip + " at " + std::to_string(speed).substr(0, 3);
}

using engine::lua::ClassBinding;
using engine::lua::EnumBinding;
using engine::lua::LuaValue;
using engine::lua::VarArgs;

void BindExample(engine::lua::LuaState& state) {
  /// @lua enum Example.LogLevel { Debug = 1, Warning = 3, None = 5 }
  /// How much the example logs.
  EnumBinding<LogLevel>(state, "Example.LogLevel")
      .Value("Debug", LogLevel::Debug)
      .Value("Warning", LogLevel::Warning)
      .Value("None", LogLevel::None)
      .Register();

  /// @lua class Example.Widget
  /// A named element of the example scene.
  ClassBinding<Widget>(state, "Example.Widget")
      /// @lua Example.Widget.New(name: string) -> Widget
      /// A new widget; it lives as long as Lua or the host holds it.
      .StaticMethod("New", [](const std::string& name) { return engine::MakeRef<Widget>(name); })
      /// @lua Example.Widget:Describe() -> string
      .Method("Describe", &Widget::Describe)
      /// @lua Example.Widget:Play(index: integer) -> string
      /// Plays the clip with that index.
      .Method("Play", &Widget::PlayIndex)
      /// @lua Example.Widget:Play(clip: string, speed: number) -> string
      .Method("Play", &Widget::PlayNamed)
      /// @lua Example.Widget:Play(other: Widget) -> string
      .Method("Play", &Widget::PlayWith)
      /// @lua Example.Widget:Remember(values: table)
      /// Keeps the array of values (any kinds) on the host side.
      .Method("Remember", &Widget::Remember)
      /// @lua Example.Widget:RememberAll(...)
      .Method("RememberAll", [](Widget& self, const VarArgs& args) { self.Remember(args.values); })
      /// @lua Example.Widget:Recall() -> table
      .Method("Recall", [](const Widget& self) { return self.Remembered(); })
      /// @lua Example.Widget:Destroy()
      /// Destroys the widget at once; afterwards it counts as absent.
      .Method("Destroy", [](Widget& self) { engine::Object::DestroyImmediate(&self); })
      /// @lua Example.Widget.name: string (RW)
      .Property("name", &Widget::Name, &Widget::SetName)
      /// @lua Example.Widget.width: integer (RW)
      /// Raises an error for a negative width; calls onResize.
      .Property("width", &Widget::Width, &Widget::SetWidth)
      /// @lua Example.Widget.parent: Widget (RW)
      .Property("parent", &Widget::Parent, &Widget::SetParent)
      /// @lua Example.Widget.onResize: function(width: integer) (W)
      .WriteOnlyProperty("onResize", &Widget::SetOnResize)
      /// @lua Example.Widget.onClick: LuaEvent (R)
      .Property("onClick", &Widget::OnClick)
      .Register();

  /// @lua class Example.Button : Example.Widget
  ClassBinding<Button>(state, "Example.Button")
      .Base<Widget>()
      /// @lua Example.Button.New(name: string) -> Button
      .StaticMethod("New", [](const std::string& name) { return engine::MakeRef<Button>(name); })
      /// @lua Example.Button.NewToggle(name: string) -> Button
      /// A toggle, whose class has no bindings of its own.
      .StaticMethod("NewToggle", [](const std::string& name) { return engine::MakeRef<ToggleButton>(name); })
      /// @lua Example.Button:Play(label: string) -> string
      /// Overload of the button; the widget's Play overloads stay reachable.
      .Method("Play",
              [](Button& self, const std::string& label) { return "button plays " + label + " as " + self.Label(); })
      /// @lua Example.Button:Click()
      /// Invokes onClick with the label.
      .Method("Click", &Button::Click)
      /// @lua Example.Button.label: string (RW)
      .Property("label", &Button::Label, &Button::SetLabel)
      .Register();

  /// @lua class Settings
  /// Static settings, like App.
  ClassBinding<Settings>(state, "Settings")
      /// @lua static Settings.productName: string (R)
      .StaticProperty("productName", [] { return Settings::g_productName; })
      /// @lua static Settings.version: integer (RW)
      .StaticProperty(
          "version", [] { return Settings::g_version; }, [](int v) { Settings::g_version = v; })
      /// @lua Settings.SetLevel(level: Example.LogLevel)
      .StaticMethod("SetLevel", [](LogLevel level) { Settings::g_level = level; })
      /// @lua Settings.GetLevel() -> Example.LogLevel
      .StaticMethod("GetLevel", [] { return Settings::g_level; })
      .Register();
}

}  // namespace example
