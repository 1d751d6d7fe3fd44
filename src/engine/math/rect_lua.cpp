#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/value_binding.h"

namespace engine {

void BindRect(lua::LuaState& state) {
  /// @lua class Engine.Rect
  /// A rectangle value: corner (x, y) and size (width, height). Values read
  /// from the host are copies. Arguments also take a table
  /// {x = , y = , width = , height = } / {x, y, width, height} that gives all
  /// four. a == b compares exactly; tostring gives
  /// "(x:1.00, y:2.00, width:3.00, height:4.00)".
  lua::ValueBinding<Rect> binding(state);
  binding
      /// @lua Engine.Rect.New(x: number, y: number, width: number, height: number) -> Engine.Rect
      /// Also called as Engine.Rect(...); Engine.Rect() is all zero.
      .Constructor([](float x, float y, float width, float height) { return Rect(x, y, width, height); })
      /// @lua Engine.Rect.New(position: Engine.Vector2, size: Engine.Vector2) -> Engine.Rect
      .Constructor([](Vector2 position, Vector2 size) { return Rect(position, size); })
      .Constructor([] { return Rect(); })
      /// @lua Engine.Rect.x: number (RW)
      /// @lua Engine.Rect.y: number (RW)
      /// @lua Engine.Rect.width: number (RW)
      /// @lua Engine.Rect.height: number (RW)
      /// @lua Engine.Rect.xMin: number (RW)
      /// Setting an edge keeps the opposite one (xMin, yMin, xMax, yMax, min, max).
      .Property("xMin", &Rect::XMin, &Rect::SetXMin)
      /// @lua Engine.Rect.yMin: number (RW)
      .Property("yMin", &Rect::YMin, &Rect::SetYMin)
      /// @lua Engine.Rect.xMax: number (RW)
      .Property("xMax", &Rect::XMax, &Rect::SetXMax)
      /// @lua Engine.Rect.yMax: number (RW)
      .Property("yMax", &Rect::YMax, &Rect::SetYMax)
      /// @lua Engine.Rect.min: Engine.Vector2 (RW)
      .Property("min", &Rect::Min, &Rect::SetMin)
      /// @lua Engine.Rect.max: Engine.Vector2 (RW)
      .Property("max", &Rect::Max, &Rect::SetMax)
      /// @lua Engine.Rect.position: Engine.Vector2 (RW)
      /// Setting it keeps the size (so do size and center).
      .Property("position", &Rect::Position, &Rect::SetPosition)
      /// @lua Engine.Rect.size: Engine.Vector2 (RW)
      .Property("size", &Rect::Size, &Rect::SetSize)
      /// @lua Engine.Rect.center: Engine.Vector2 (RW)
      .Property("center", &Rect::Center, &Rect::SetCenter)
      /// @lua Engine.Rect:Contains(point: Engine.Vector2, allowInverse: boolean?) -> boolean
      /// Whether the point lies in [xMin, xMax) x [yMin, yMax); a Vector3's z is ignored.
      .Method("Contains",
              [](const Rect& r, Vector2 point, std::optional<bool> allowInverse) {
                return r.Contains(point, allowInverse.value_or(false));
              })
      /// @lua Engine.Rect:Overlaps(other: Engine.Rect, allowInverse: boolean?) -> boolean
      .Method("Overlaps",
              [](const Rect& r, const Rect& other, std::optional<bool> allowInverse) {
                return r.Overlaps(other, allowInverse.value_or(false));
              })
      /// @lua Engine.Rect.MinMaxRect(xMin: number, yMin: number, xMax: number, yMax: number) -> Engine.Rect
      .StaticMethod("MinMaxRect", &Rect::MinMaxRect)
      /// @lua static Engine.Rect.zero: Engine.Rect (R)
      .StaticProperty("zero", [] { return Rect::Zero(); })
      .Register();
}

}  // namespace engine
