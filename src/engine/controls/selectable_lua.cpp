#include <optional>
#include <utility>

#include "engine/bindings/engine_lua.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/controls/selectable.h"
#include "engine/graphics/sprite.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/stack_guard.h"
#include "engine/lua/value_types.h"
#include "engine/scene/scene_object.h"

namespace engine::lua {

// A colour block crosses as a plain table {normalColor = ..., highlightedColor
// = ..., pressedColor, selectedColor, disabledColor, colorMultiplier,
// fadeDuration}; a table read back may leave members out (they keep the
// default block's values).
template <>
struct Convert<ColorBlock> {
  struct Member {
    const char* name;
    Color ColorBlock::*color;
    float ColorBlock::*number;
  };
  static constexpr Member kMembers[] = {
      {"normalColor", &ColorBlock::m_normalColor, nullptr},
      {"highlightedColor", &ColorBlock::m_highlightedColor, nullptr},
      {"pressedColor", &ColorBlock::m_pressedColor, nullptr},
      {"selectedColor", &ColorBlock::m_selectedColor, nullptr},
      {"disabledColor", &ColorBlock::m_disabledColor, nullptr},
      {"colorMultiplier", nullptr, &ColorBlock::m_colorMultiplier},
      {"fadeDuration", nullptr, &ColorBlock::m_fadeDuration},
  };

  static ParamType Param() { return detail::Named("Engine.ColorBlock"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LUA_TTABLE; }
  static ColorBlock Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) != LUA_TTABLE) detail::ThrowTypeError(L, i, param);
    const int table = lua_absindex(L, i);
    ColorBlock block;
    for (const Member& m : kMembers) {
      StackGuard guard(L);
      lua_pushstring(L, m.name);
      lua_rawget(L, table);
      if (lua_isnil(L, -1)) continue;
      try {
        if (m.color)
          block.*m.color = Check<Color>(L, -1);
        else
          block.*m.number = Check<float>(L, -1);
      } catch (const ArgTypeError& e) {
        throw ArgTypeError(i, std::string("Engine.ColorBlock member '") + m.name + "': " + e.what());
      }
    }
    return block;
  }
  static void Push(lua_State* L, const ColorBlock& block) {
    lua_createtable(L, 0, static_cast<int>(std::size(kMembers)));
    for (const Member& m : kMembers) {
      if (m.color)
        lua::Push(L, block.*m.color);
      else
        lua::Push(L, block.*m.number);
      lua_setfield(L, -2, m.name);
    }
  }
};

}  // namespace engine::lua

namespace engine {

void BindSelectable(lua::LuaState& state) {
  /// @lua class Engine.Selectable : Engine.Behaviour
  /// The base of the widgets a finger works (button, toggle, slider, input
  /// field): interactable or not, and its state (normal, highlighted,
  /// pressed, selected, disabled) shown on the target graphic by a colour
  /// tint or a sprite swap.
  lua::ClassBinding<Selectable>(state, "Engine.Selectable")
      .Base<Behaviour>()
      /// @lua static Engine.Selectable.allSelectablesArray: Engine.Selectable[] (R)
      /// The active and enabled selectables.
      .StaticProperty("allSelectablesArray", &Selectable::AllSelectables)
      /// @lua static Engine.Selectable.allSelectableCount: integer (R)
      .StaticProperty("allSelectableCount", [] { return Selectable::AllSelectables().size(); })
      /// @lua Engine.Selectable.interactable: boolean (RW)
      .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      /// @lua Engine.Selectable.transition: Engine.Selectable.Transition (RW)
      .Property("transition", &Selectable::Transition, &Selectable::SetTransition)
      /// @lua Engine.Selectable.colors: Engine.ColorBlock (RW)
      /// A table {normalColor, highlightedColor, pressedColor, selectedColor,
      /// disabledColor (Engine.Color), colorMultiplier, fadeDuration
      /// (number)}; a copy: change it and assign it back. Members left out
      /// of an assigned table take the default block's values.
      .Property("colors", &Selectable::Colors, &Selectable::SetColors)
      /// @lua Engine.Selectable.targetGraphic: Engine.Graphic|nil (RW)
      .Property("targetGraphic", &Selectable::TargetGraphic, &Selectable::SetTargetGraphic)
      /// @lua Engine.Selectable.image: Engine.Image|nil (RW)
      /// The target graphic when it is an image.
      .Property("image", &Selectable::Image, &Selectable::SetImage)
      /// @lua Engine.Selectable:IsInteractable() -> boolean
      .Method("IsInteractable", &Selectable::IsInteractable)
      /// @lua Engine.Selectable:Select()
      /// Makes it the event system's selected object.
      .Method("Select", &Selectable::Select)
      /// @lua Engine.Selectable:FindSelectableOnLeft() -> Engine.Selectable|nil
      .Method("FindSelectableOnLeft", &Selectable::FindSelectableOnLeft)
      /// @lua Engine.Selectable:FindSelectableOnRight() -> Engine.Selectable|nil
      .Method("FindSelectableOnRight", &Selectable::FindSelectableOnRight)
      /// @lua Engine.Selectable:FindSelectableOnUp() -> Engine.Selectable|nil
      .Method("FindSelectableOnUp", &Selectable::FindSelectableOnUp)
      /// @lua Engine.Selectable:FindSelectableOnDown() -> Engine.Selectable|nil
      .Method("FindSelectableOnDown", &Selectable::FindSelectableOnDown)
      .Register();

  /// @lua enum Engine.Selectable.Transition { None = 0, ColorTint = 1, SpriteSwap = 2 }
  lua::EnumBinding<SelectableTransition>(state, "Engine.Selectable.Transition")
      .Value("None", SelectableTransition::None)
      .Value("ColorTint", SelectableTransition::ColorTint)
      .Value("SpriteSwap", SelectableTransition::SpriteSwap)
      .Register();
}

}  // namespace engine
