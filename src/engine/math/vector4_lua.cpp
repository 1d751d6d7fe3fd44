#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/vector_members.h"

namespace engine {

void BindVector4(lua::LuaState& state) {
  /// @lua class Engine.Vector4
  /// A 4D vector value (shader vectors, sprite UV rectangles). Values read
  /// from the host are copies. Arguments also take a Vector2 or Vector3
  /// (missing components 0), a Color (r g b a as x y z w) or a table
  /// {x = , y = , z = , w = } / {x, y, z, w} that gives all four components.
  /// Operators: a + b, a - b, -a, v * n, n * v, v / n, a == b (within
  /// 1e-5); tostring gives "(x, y, z, w)".
  lua::ValueBinding<Vector4> binding(state);
  /// @lua Engine.Vector4.New(x: number?, y: number?, z: number?, w: number?) -> Engine.Vector4
  /// Also called as Engine.Vector4(x, y, z, w); missing components are 0.
  binding
      .Constructor([](std::optional<float> x, std::optional<float> y, std::optional<float> z, std::optional<float> w) {
        return Vector4(x.value_or(0), y.value_or(0), z.value_or(0), w.value_or(0));
      })
      /// @lua Engine.Vector4.x: number (RW)
      /// @lua Engine.Vector4.y: number (RW)
      /// @lua Engine.Vector4.z: number (RW)
      /// @lua Engine.Vector4.w: number (RW)
      /// @lua Engine.Vector4:Set(x: number, y: number, z: number, w: number)
      .Method("Set", [](Vector4& v, float x, float y, float z, float w) {
        v = {x, y, z, w};
      });
  // The members every vector has:
  /// @lua Engine.Vector4.magnitude: number (R)
  /// @lua Engine.Vector4.sqrMagnitude: number (R)
  /// @lua Engine.Vector4.normalized: Engine.Vector4 (R)
  /// @lua Engine.Vector4:Normalize() -> Engine.Vector4
  /// Makes this vector unit length and returns it.
  /// @lua Engine.Vector4.Dot(a: Engine.Vector4, b: Engine.Vector4) -> number
  /// @lua Engine.Vector4.Distance(a: Engine.Vector4, b: Engine.Vector4) -> number
  /// @lua Engine.Vector4.Scale(a: Engine.Vector4, b: Engine.Vector4) -> Engine.Vector4
  /// @lua Engine.Vector4.Lerp(a: Engine.Vector4, b: Engine.Vector4, t: number) -> Engine.Vector4
  /// @lua Engine.Vector4.LerpUnclamped(a: Engine.Vector4, b: Engine.Vector4, t: number) -> Engine.Vector4
  /// @lua static Engine.Vector4.zero: Engine.Vector4 (R)
  /// @lua static Engine.Vector4.one: Engine.Vector4 (R)
  lua::BindVectorMembers(binding);
  binding.Register();
}

}  // namespace engine
