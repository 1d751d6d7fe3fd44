#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/vector_members.h"

namespace engine {

void BindColor(lua::LuaState& state) {
  /// @lua class Engine.Color
  /// A colour value with channels r, g, b, a (nominally 0..1). Values read
  /// from the host are copies: change one and assign it back
  /// (`image.color = c`). Arguments also take a Vector4 or a table
  /// {r = , g = , b = , a = } / {r, g, b, a} that gives r, g and b (alpha 1
  /// when left out).
  /// Operators: a + b, a - b, a * b (per channel), c * n, n * c, c / n;
  /// a == b within 1e-5; tostring gives "RGBA(r, g, b, a)".
  lua::ValueBinding<Color> binding(state);
  /// @lua Engine.Color.New(r: number?, g: number?, b: number?, a: number?) -> Engine.Color
  /// Also called as Engine.Color(r, g, b, a). With r, g and b given, a
  /// missing alpha is 1; Engine.Color() is transparent black.
  binding
      .Constructor([](std::optional<float> r, std::optional<float> g, std::optional<float> b, std::optional<float> a) {
        const bool rgb = r && g && b;
        return Color(r.value_or(0), g.value_or(0), b.value_or(0), a.value_or(rgb ? 1.0f : 0.0f));
      })
      /// @lua Engine.Color.r: number (RW)
      /// @lua Engine.Color.g: number (RW)
      /// @lua Engine.Color.b: number (RW)
      /// @lua Engine.Color.a: number (RW)
      /// @lua Engine.Color.grayscale: number (R)
      /// 0.299 r + 0.587 g + 0.114 b.
      .Property("grayscale", &Color::Grayscale)
      /// @lua Engine.Color.maxColorComponent: number (R)
      .Property("maxColorComponent", &Color::MaxColorComponent)
      /// @lua Engine.Color.Lerp(a: Engine.Color, b: Engine.Color, t: number) -> Engine.Color
      /// t is clamped to [0, 1].
      .StaticMethod("Lerp", &Color::Lerp)
      /// @lua Engine.Color.LerpUnclamped(a: Engine.Color, b: Engine.Color, t: number) -> Engine.Color
      .StaticMethod("LerpUnclamped", &Color::LerpUnclamped)
      /// @lua static Engine.Color.white: Engine.Color (R)
      .StaticProperty("white", [] { return Color::White(); })
      /// @lua static Engine.Color.black: Engine.Color (R)
      .StaticProperty("black", [] { return Color::Black(); })
      /// @lua static Engine.Color.red: Engine.Color (R)
      .StaticProperty("red", [] { return Color::Red(); })
      /// @lua static Engine.Color.green: Engine.Color (R)
      .StaticProperty("green", [] { return Color::Green(); })
      /// @lua static Engine.Color.blue: Engine.Color (R)
      .StaticProperty("blue", [] { return Color::Blue(); })
      /// @lua static Engine.Color.yellow: Engine.Color (R)
      .StaticProperty("yellow", [] { return Color::Yellow(); })
      /// @lua static Engine.Color.cyan: Engine.Color (R)
      .StaticProperty("cyan", [] { return Color::Cyan(); })
      /// @lua static Engine.Color.magenta: Engine.Color (R)
      .StaticProperty("magenta", [] { return Color::Magenta(); })
      /// @lua static Engine.Color.gray: Engine.Color (R)
      .StaticProperty("gray", [] { return Color::Gray(); })
      /// @lua static Engine.Color.grey: Engine.Color (R)
      .StaticProperty("grey", [] { return Color::Grey(); })
      /// @lua static Engine.Color.clear: Engine.Color (R)
      /// Transparent black.
      .StaticProperty("clear", [] { return Color::Clear(); })
      .Metamethod("__add", [](const Color& a, const Color& b) { return a + b; })
      .Metamethod("__sub", [](const Color& a, const Color& b) { return a - b; })
      .Metamethod("__mul",
                  [](lua::CallContext& context) {
                    lua_State* L = context.L();
                    if (lua_type(L, 1) != LUA_TNUMBER && lua_type(L, 2) != LUA_TNUMBER)
                      return context.Return(context.Arg<Color>(1) * context.Arg<Color>(2));
                    return lua::MultiplyByScalar<Color>(context);
                  })
      .Metamethod("__div", [](const Color& c, float s) { return c / s; })
      .Register();
}

}  // namespace engine
