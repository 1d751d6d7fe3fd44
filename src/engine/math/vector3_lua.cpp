#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/vector_members.h"

namespace engine {

void BindVector3(lua::LuaState& state) {
  /// @lua class Engine.Vector3
  /// A 3D vector value (positions, scales, Euler angles). Values read from
  /// the host are copies: change one and assign it back
  /// (`t.localPosition = p`). Arguments also take a Vector2 (z = 0), a
  /// Vector4 or a table {x = , y = , z = } / {x, y, z} that gives all three
  /// components. Operators: a + b, a - b, -a, v * n, n * v, v / n; a == b is
  /// true when the difference is shorter than 1e-5; tostring gives
  /// "(x, y, z)".
  lua::ValueBinding<Vector3> binding(state);
  /// @lua Engine.Vector3.New(x: number?, y: number?, z: number?) -> Engine.Vector3
  /// Also called as Engine.Vector3(x, y, z); missing components are 0.
  binding
      .Constructor([](std::optional<float> x, std::optional<float> y, std::optional<float> z) {
        return Vector3(x.value_or(0), y.value_or(0), z.value_or(0));
      })
      /// @lua Engine.Vector3.x: number (RW)
      /// @lua Engine.Vector3.y: number (RW)
      /// @lua Engine.Vector3.z: number (RW)
      /// @lua Engine.Vector3:Set(x: number, y: number, z: number)
      .Method("Set",
              [](Vector3& v, float x, float y, float z) {
                v = {x, y, z};
              })
      /// @lua Engine.Vector3.Cross(a: Engine.Vector3, b: Engine.Vector3) -> Engine.Vector3
      .StaticMethod("Cross", &Vector3::Cross)
      /// @lua Engine.Vector3.Project(v: Engine.Vector3, onNormal: Engine.Vector3) -> Engine.Vector3
      .StaticMethod("Project", &Vector3::Project)
      /// @lua static Engine.Vector3.forward: Engine.Vector3 (R)
      .StaticProperty("forward", [] { return Vector3::Forward(); })
      /// @lua static Engine.Vector3.back: Engine.Vector3 (R)
      .StaticProperty("back", [] { return Vector3::Back(); });
  // The members of every vector:
  /// @lua Engine.Vector3.magnitude: number (R)
  /// @lua Engine.Vector3.sqrMagnitude: number (R)
  /// @lua Engine.Vector3.normalized: Engine.Vector3 (R)
  /// Unit vector in the same direction; zero for a (nearly) zero vector.
  /// @lua Engine.Vector3:Normalize() -> Engine.Vector3
  /// Makes this vector unit length and returns it.
  /// @lua Engine.Vector3.Dot(a: Engine.Vector3, b: Engine.Vector3) -> number
  /// @lua Engine.Vector3.Distance(a: Engine.Vector3, b: Engine.Vector3) -> number
  /// @lua Engine.Vector3.Scale(a: Engine.Vector3, b: Engine.Vector3) -> Engine.Vector3
  /// Component-wise product.
  /// @lua Engine.Vector3.Lerp(a: Engine.Vector3, b: Engine.Vector3, t: number) -> Engine.Vector3
  /// t is clamped to [0, 1].
  /// @lua Engine.Vector3.LerpUnclamped(a: Engine.Vector3, b: Engine.Vector3, t: number) -> Engine.Vector3
  /// @lua static Engine.Vector3.zero: Engine.Vector3 (R)
  /// @lua static Engine.Vector3.one: Engine.Vector3 (R)
  lua::BindVectorMembers(binding);
  // The members of the direction vectors:
  /// @lua Engine.Vector3.Angle(from: Engine.Vector3, to: Engine.Vector3) -> number
  /// Unsigned angle in degrees, 0..180.
  /// @lua Engine.Vector3.Min(a: Engine.Vector3, b: Engine.Vector3) -> Engine.Vector3
  /// @lua Engine.Vector3.Max(a: Engine.Vector3, b: Engine.Vector3) -> Engine.Vector3
  /// @lua Engine.Vector3.MoveTowards(current: Engine.Vector3, target: Engine.Vector3, maxDelta: number) -> Engine.Vector3
  /// @lua static Engine.Vector3.up: Engine.Vector3 (R)
  /// @lua static Engine.Vector3.down: Engine.Vector3 (R)
  /// @lua static Engine.Vector3.left: Engine.Vector3 (R)
  /// @lua static Engine.Vector3.right: Engine.Vector3 (R)
  lua::BindDirectionMembers(binding);
  binding.Register();
}

}  // namespace engine
