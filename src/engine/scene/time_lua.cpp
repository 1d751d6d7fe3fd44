#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/scene/time.h"

namespace engine {

void BindTime(lua::LuaState& state) {
  /// @lua class Engine.Time
  /// Frame time of the running engine, in seconds.
  lua::ClassBinding<Time>(state, "Engine.Time")
      /// @lua static Engine.Time.deltaTime: number (R)
      /// The frame's scaled delta (inside a fixed step: the fixed delta).
      .StaticProperty("deltaTime", &Time::DeltaTime)
      /// @lua static Engine.Time.unscaledDeltaTime: number (R)
      .StaticProperty("unscaledDeltaTime", &Time::UnscaledDeltaTime)
      /// @lua static Engine.Time.time: number (R)
      /// Scaled time since start-up, at the start of the frame.
      .StaticProperty("time", &Time::TimeSinceStart)
      /// @lua static Engine.Time.unscaledTime: number (R)
      .StaticProperty("unscaledTime", &Time::UnscaledTime)
      /// @lua static Engine.Time.fixedTime: number (R)
      .StaticProperty("fixedTime", &Time::FixedTime)
      /// @lua static Engine.Time.realtimeSinceStartup: number (R)
      /// Real time since start-up, read now.
      .StaticProperty("realtimeSinceStartup", &Time::RealtimeSinceStartup)
      /// @lua static Engine.Time.frameCount: integer (R)
      /// 1 in the first frame.
      .StaticProperty("frameCount", &Time::FrameCount)
      /// @lua static Engine.Time.timeScale: number (RW)
      /// 0 stops scaled time; a negative value is an error.
      .StaticProperty("timeScale", &Time::TimeScale, &Time::SetTimeScale)
      /// @lua static Engine.Time.fixedDeltaTime: number (RW)
      /// Must be above 0.
      .StaticProperty("fixedDeltaTime", &Time::FixedDeltaTime, &Time::SetFixedDeltaTime)
      /// @lua static Engine.Time.maximumDeltaTime: number (RW)
      .StaticProperty("maximumDeltaTime", &Time::MaximumDeltaTime, &Time::SetMaximumDeltaTime)
      .Register();
}

}  // namespace engine
