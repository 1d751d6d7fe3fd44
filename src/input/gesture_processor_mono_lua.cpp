#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/value_types.h"
#include "input/gesture_processor_mono.h"
#include "input/input_lua.h"

namespace input {

namespace {

using engine::Vector2;
using engine::lua::ToHostCallback;
using SingleListener = engine::lua::LuaCallback<void(Vector2)>;
using DoubleListener = engine::lua::LuaCallback<void(Vector2, float)>;
using HookListener = engine::lua::LuaCallback<void()>;

}  // namespace

void BindGestureProcessorMono(engine::lua::LuaState& state) {
  /// @lua class GestureProcessorMono : Engine.Behaviour
  /// One- and two-finger gestures for scripts: attach it to an object
  /// (go:AddComponent(GestureProcessorMono)) and add listeners. Positions
  /// are screen pixels from the lower-left corner; the two-finger events
  /// give the fingers' centre and their distance in viewport units (1 = the
  /// screen's width across, its height upwards). A gesture whose first
  /// finger goes down over a UI element reports nothing until every finger
  /// is lifted (see UIObstacle, allowTag, forbiddenTag). Each Add...Listener
  /// replaces the event's listener (nil removes it); a listener's error is
  /// logged with its traceback.
  engine::lua::ClassBinding<GestureProcessorMono>(state, "GestureProcessorMono")
      .Base<engine::Behaviour>()
      /// @lua GestureProcessorMono:AddSingleTouchBeginListener(call: function(pos: Engine.Vector2)|nil)
      /// One finger went down.
      .Method("AddSingleTouchBeginListener",
              [](GestureProcessorMono& g, SingleListener call) {
                g.AddSingleTouchBeginListener(ToHostCallback(std::move(call)));
              })
      /// @lua GestureProcessorMono:AddSingleMovingListener(call: function(pos: Engine.Vector2)|nil)
      /// One finger moved.
      .Method("AddSingleMovingListener",
              [](GestureProcessorMono& g, SingleListener call) {
                g.AddSingleMovingListener(ToHostCallback(std::move(call)));
              })
      /// @lua GestureProcessorMono:AddSingleTouchEndListener(call: function(pos: Engine.Vector2)|nil)
      /// The finger lifted or was cancelled (only after a delivered begin).
      .Method("AddSingleTouchEndListener",
              [](GestureProcessorMono& g, SingleListener call) {
                g.AddSingleTouchEndListener(ToHostCallback(std::move(call)));
              })
      /// @lua GestureProcessorMono:AddDoubleTouchBeginListener(call: function(centre: Engine.Vector2, dis: number)|nil)
      /// A second finger went down (or both at once).
      .Method("AddDoubleTouchBeginListener",
              [](GestureProcessorMono& g, DoubleListener call) {
                g.AddDoubleTouchBeginListener(ToHostCallback(std::move(call)));
              })
      /// @lua GestureProcessorMono:AddDoubleMovingListener(call: function(centre: Engine.Vector2, dis: number)|nil)
      /// One of the two fingers moved.
      .Method("AddDoubleMovingListener",
              [](GestureProcessorMono& g, DoubleListener call) {
                g.AddDoubleMovingListener(ToHostCallback(std::move(call)));
              })
      /// @lua GestureProcessorMono:AddDoubleTouchEndListener(call: function(pos: Engine.Vector2, dis: number)|nil)
      /// One of the two fingers lifted: pos is the other finger's, dis is 0.
      .Method("AddDoubleTouchEndListener",
              [](GestureProcessorMono& g, DoubleListener call) {
                g.AddDoubleTouchEndListener(ToHostCallback(std::move(call)));
              })
      /// @lua GestureProcessorMono:AddUpdateListener(call: function()|nil)
      /// Called every frame after the gestures of the frame.
      .Method("AddUpdateListener",
              [](GestureProcessorMono& g, HookListener call) { g.AddUpdateListener(ToHostCallback(std::move(call))); })
      /// @lua GestureProcessorMono:AddLateUpdateListener(call: function()|nil)
      /// Called every frame after all frame updates.
      .Method(
          "AddLateUpdateListener",
          [](GestureProcessorMono& g, HookListener call) { g.AddLateUpdateListener(ToHostCallback(std::move(call))); })
      /// @lua GestureProcessorMono.UIObstacle: boolean (RW)
      /// UI elements block gestures that start on them (true).
      .Property("UIObstacle", &GestureProcessorMono::UIObstacle, &GestureProcessorMono::SetUIObstacle)
      /// @lua GestureProcessorMono.allowTag: string (RW)
      /// When set, a gesture started on the UI goes through only when the
      /// selected UI object carries this tag ("" = not set).
      .Property(
          "allowTag", [](const GestureProcessorMono& g) { return g.allowTag(); }, &GestureProcessorMono::SetAllowTag)
      /// @lua GestureProcessorMono.forbiddenTag: string (RW)
      /// When set (and allowTag is not), a gesture started on the UI is
      /// blocked only when the selected UI object carries this tag.
      .Property(
          "forbiddenTag", [](const GestureProcessorMono& g) { return g.forbiddenTag(); },
          &GestureProcessorMono::SetForbiddenTag)
      /// @lua GestureProcessorMono.currentSelectedGameObject: Engine.GameObject|nil (R)
      /// The event system's selected UI object.
      .Property("currentSelectedGameObject", &GestureProcessorMono::currentSelectedGameObject)
      /// @lua GestureProcessorMono:IsObstacleUI() -> boolean
      /// The obstacle test for a gesture that starts over a UI element.
      .Method("IsObstacleUI", &GestureProcessorMono::IsObstacleUI)
      .Register();
}

}  // namespace input
