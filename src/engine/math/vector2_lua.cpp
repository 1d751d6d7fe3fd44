#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/vector_members.h"

namespace engine {

void BindVector2(lua::LuaState& state) {
  /// @lua class Engine.Vector2
  /// A 2D vector value. Values read from the host are copies: change one and
  /// assign it back (`rt.anchoredPosition = p`). Arguments also take a
  /// Vector3 (z dropped), a Vector4 or a table {x = , y = } / {x, y} that
  /// gives both components.
  /// Operators: a + b, a - b, -a, v * n, n * v, v / n; a == b is true when
  /// the difference is shorter than 1e-5; tostring gives "(x, y)".
  lua::ValueBinding<Vector2> binding(state);
  /// @lua Engine.Vector2.New(x: number?, y: number?) -> Engine.Vector2
  /// Also called as Engine.Vector2(x, y); missing components are 0.
  binding
      .Constructor([](std::optional<float> x, std::optional<float> y) { return Vector2(x.value_or(0), y.value_or(0)); })
      /// @lua Engine.Vector2.x: number (RW)
      /// @lua Engine.Vector2.y: number (RW)
      /// @lua Engine.Vector2:Set(x: number, y: number)
      .Method("Set", [](Vector2& v, float x, float y) {
        v = {x, y};
      });
  // The members of every vector:
  /// @lua Engine.Vector2.magnitude: number (R)
  /// @lua Engine.Vector2.sqrMagnitude: number (R)
  /// @lua Engine.Vector2.normalized: Engine.Vector2 (R)
  /// Unit vector in the same direction; zero for a (nearly) zero vector.
  /// @lua Engine.Vector2:Normalize() -> Engine.Vector2
  /// Makes this vector unit length and returns it.
  /// @lua Engine.Vector2.Dot(a: Engine.Vector2, b: Engine.Vector2) -> number
  /// @lua Engine.Vector2.Distance(a: Engine.Vector2, b: Engine.Vector2) -> number
  /// @lua Engine.Vector2.Scale(a: Engine.Vector2, b: Engine.Vector2) -> Engine.Vector2
  /// Component-wise product.
  /// @lua Engine.Vector2.Lerp(a: Engine.Vector2, b: Engine.Vector2, t: number) -> Engine.Vector2
  /// t is clamped to [0, 1].
  /// @lua Engine.Vector2.LerpUnclamped(a: Engine.Vector2, b: Engine.Vector2, t: number) -> Engine.Vector2
  /// @lua static Engine.Vector2.zero: Engine.Vector2 (R)
  /// @lua static Engine.Vector2.one: Engine.Vector2 (R)
  lua::BindVectorMembers(binding);
  // The members of the direction vectors:
  /// @lua Engine.Vector2.Angle(from: Engine.Vector2, to: Engine.Vector2) -> number
  /// Unsigned angle in degrees, 0..180.
  /// @lua Engine.Vector2.Min(a: Engine.Vector2, b: Engine.Vector2) -> Engine.Vector2
  /// @lua Engine.Vector2.Max(a: Engine.Vector2, b: Engine.Vector2) -> Engine.Vector2
  /// @lua Engine.Vector2.MoveTowards(current: Engine.Vector2, target: Engine.Vector2, maxDelta: number) -> Engine.Vector2
  /// @lua static Engine.Vector2.up: Engine.Vector2 (R)
  /// @lua static Engine.Vector2.down: Engine.Vector2 (R)
  /// @lua static Engine.Vector2.left: Engine.Vector2 (R)
  /// @lua static Engine.Vector2.right: Engine.Vector2 (R)
  lua::BindDirectionMembers(binding);
  binding.Register();
}

}  // namespace engine
