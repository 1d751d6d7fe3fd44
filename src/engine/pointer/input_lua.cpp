#include <lua.hpp>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"
#include "engine/pointer/input.h"

namespace engine {

namespace {

// A touch as a plain table: {fingerId, position, deltaPosition, deltaTime,
// tapCount, phase}.
void PushTouch(lua_State* L, const Touch& t) {
  lua_createtable(L, 0, 6);
  lua::Push(L, t.fingerId);
  lua_setfield(L, -2, "fingerId");
  lua::Push(L, t.position);
  lua_setfield(L, -2, "position");
  lua::Push(L, t.deltaPosition);
  lua_setfield(L, -2, "deltaPosition");
  lua::Push(L, static_cast<double>(t.deltaTime));
  lua_setfield(L, -2, "deltaTime");
  lua::Push(L, t.tapCount);
  lua_setfield(L, -2, "tapCount");
  lua::Push(L, t.phase);
  lua_setfield(L, -2, "phase");
}

}  // namespace

void BindInput(lua::LuaState& state) {
  /// @lua enum Engine.TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 }
  lua::EnumBinding<TouchPhase>(state, "Engine.TouchPhase")
      .Value("Began", TouchPhase::Began)
      .Value("Moved", TouchPhase::Moved)
      .Value("Stationary", TouchPhase::Stationary)
      .Value("Ended", TouchPhase::Ended)
      .Value("Canceled", TouchPhase::Canceled)
      .Register();

  /// @lua class Engine.Input
  /// The touches of this frame (screen pixels, origin bottom-left). Touches
  /// fed by code reach the list at the start of the next frame.
  lua::ClassBinding<Input>(state, "Engine.Input")
      /// @lua static Engine.Input.touchCount: integer (R)
      .StaticProperty("touchCount", &Input::TouchCount)
      /// @lua static Engine.Input.touchSupported: boolean (R)
      .StaticProperty("touchSupported", &Input::TouchSupported)
      /// @lua static Engine.Input.multiTouchEnabled: boolean (RW)
      /// Off: only the first finger down is reported.
      .StaticProperty("multiTouchEnabled", &Input::MultiTouchEnabled, &Input::SetMultiTouchEnabled)
      /// @lua Engine.Input.GetTouch(index: integer) -> table
      /// The touch at index (0-based) as {fingerId, position, deltaPosition,
      /// deltaTime, tapCount, phase}; an error outside 0 .. touchCount-1.
      /// phase is a number: compare it with Engine.TouchPhase.Began and
      /// the other members.
      .RawStaticMethod("GetTouch",
                       [](lua::CallContext& context) {
                         const Touch touch = Input::GetTouch(context.Arg<int>(1));
                         PushTouch(context.L(), touch);
                         return 1;
                       })
      /// @lua Engine.Input.PressTouch(fingerId: integer, position: Engine.Vector2)
      /// Feeds a finger going down (seen from the next frame on).
      .StaticMethod("PressTouch", &Input::PressTouch)
      /// @lua Engine.Input.MoveTouch(fingerId: integer, position: Engine.Vector2)
      .StaticMethod("MoveTouch", &Input::MoveTouch)
      /// @lua Engine.Input.ReleaseTouch(fingerId: integer)
      .StaticMethod("ReleaseTouch", &Input::ReleaseTouch)
      /// @lua Engine.Input.CancelTouch(fingerId: integer)
      .StaticMethod("CancelTouch", &Input::CancelTouch)
      .Register();
}

}  // namespace engine
