#include "engine/bindings/engine_lua.h"
#include "engine/lua/value_binding.h"

namespace engine {

void BindQuaternion(lua::LuaState& state) {
  /// @lua class Engine.Quaternion
  /// A rotation value (x, y, z, w); angles are in degrees. Values read from
  /// the host are copies. Arguments also take a table
  /// {x = , y = , z = , w = } / {x, y, z, w} that gives x, y and z (w 1 when
  /// left out). Operators: a * b (rotate by b, then a), q * v
  /// (rotates a Vector3); a == b when the rotations agree within about 0.16
  /// degrees; tostring gives "(x, y, z, w)".
  lua::ValueBinding<Quaternion> binding(state);
  binding
      /// @lua Engine.Quaternion.New(x: number, y: number, z: number, w: number) -> Engine.Quaternion
      /// Also called as Engine.Quaternion(...); Engine.Quaternion() is the identity.
      .Constructor([](float x, float y, float z, float w) { return Quaternion(x, y, z, w); })
      .Constructor([] { return Quaternion(); })
      /// @lua Engine.Quaternion.x: number (RW)
      /// @lua Engine.Quaternion.y: number (RW)
      /// @lua Engine.Quaternion.z: number (RW)
      /// @lua Engine.Quaternion.w: number (RW)
      /// @lua Engine.Quaternion.eulerAngles: Engine.Vector3 (RW)
      /// Each angle in [0, 360).
      .Property("eulerAngles", &Quaternion::EulerAngles,
                [](Quaternion& q, const Vector3& degrees) { q = Quaternion::Euler(degrees); })
      /// @lua Engine.Quaternion.normalized: Engine.Quaternion (R)
      .Property("normalized", &Quaternion::Normalized)
      /// @lua Engine.Quaternion:Normalize() -> Engine.Quaternion
      .Method("Normalize",
              [](Quaternion& q) {
                q.Normalize();
                return q;
              })
      /// @lua Engine.Quaternion:Set(x: number, y: number, z: number, w: number)
      .Method("Set",
              [](Quaternion& q, float x, float y, float z, float w) {
                q = {x, y, z, w};
              })
      /// @lua Engine.Quaternion.Euler(x: number, y: number, z: number) -> Engine.Quaternion
      /// Rotates about z, then x, then y.
      .StaticMethod("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
      /// @lua Engine.Quaternion.Euler(degrees: Engine.Vector3) -> Engine.Quaternion
      .StaticMethod("Euler", [](const Vector3& degrees) { return Quaternion::Euler(degrees); })
      /// @lua Engine.Quaternion.AngleAxis(angle: number, axis: Engine.Vector3) -> Engine.Quaternion
      .StaticMethod("AngleAxis", &Quaternion::AngleAxis)
      /// @lua Engine.Quaternion.Inverse(q: Engine.Quaternion) -> Engine.Quaternion
      .StaticMethod("Inverse", &Quaternion::Inverse)
      /// @lua Engine.Quaternion.Angle(a: Engine.Quaternion, b: Engine.Quaternion) -> number
      .StaticMethod("Angle", &Quaternion::Angle)
      /// @lua Engine.Quaternion.Dot(a: Engine.Quaternion, b: Engine.Quaternion) -> number
      .StaticMethod("Dot", &Quaternion::Dot)
      /// @lua Engine.Quaternion.Slerp(a: Engine.Quaternion, b: Engine.Quaternion, t: number) -> Engine.Quaternion
      .StaticMethod("Slerp", &Quaternion::Slerp)
      /// @lua Engine.Quaternion.Lerp(a: Engine.Quaternion, b: Engine.Quaternion, t: number) -> Engine.Quaternion
      .StaticMethod("Lerp", &Quaternion::Lerp)
      /// @lua static Engine.Quaternion.identity: Engine.Quaternion (R)
      .StaticProperty("identity", [] { return Quaternion::Identity(); })
      .Metamethod("__mul",
                  [](lua::CallContext& context) {
                    const Quaternion q = context.Arg<Quaternion>(1);
                    if (lua::detail::ToValueData(context.L(), 2, lua::ValueKind::Quaternion))
                      return context.Return(q * context.Arg<Quaternion>(2));
                    return context.Return(q * context.Arg<Vector3>(2));
                  })
      .Register();
}

}  // namespace engine
