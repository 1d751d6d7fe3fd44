#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/scene/ui_event_lua.h"
#include "engine/skeleton/animation_state.h"

namespace engine {

namespace {

// The six callbacks, on the state and on each entry alike.
template <class T>
void BindCallbacks(lua::ClassBinding<T>& binding) {
  binding.Property("Start", [](T& o) { return lua::EventHandle(o, o.Start, "Start"); })
      .Property("Interrupt", [](T& o) { return lua::EventHandle(o, o.Interrupt, "Interrupt"); })
      .Property("End", [](T& o) { return lua::EventHandle(o, o.End, "End"); })
      .Property("Dispose", [](T& o) { return lua::EventHandle(o, o.Dispose, "Dispose"); })
      .Property("Complete", [](T& o) { return lua::EventHandle(o, o.Complete, "Complete"); })
      .Property("Event", [](T& o) { return lua::EventHandle(o, o.Event, "Event"); });
}

}  // namespace

void BindAnimationState(lua::LuaState& state) {
  /// @lua class Engine.SkeletonData : Engine.Object
  /// A figure of the skeletal-animation runtime (a ".skeleton" content entry).
  lua::ClassBinding<SkeletonData>(state, "Engine.SkeletonData")
      .Base<Object>()
      /// @lua Engine.SkeletonData:FindAnimation(name: string) -> boolean
      /// Whether the figure has an animation of that name.
      .Method("FindAnimation",
              [](SkeletonData& d, const std::string& name) { return d.FindAnimation(name) != nullptr; })
      /// @lua Engine.SkeletonData:GetDuration(name: string) -> number
      /// The animation's duration in seconds; 0 for an unknown name.
      .Method("GetDuration",
              [](SkeletonData& d, const std::string& name) {
                const SkeletonClip* clip = d.FindAnimation(name);
                return clip ? clip->duration : 0.0f;
              })
      .Register();

  /// @lua class Engine.TrackEntry : Engine.Object
  /// One animation playing or queued on a track. Its callbacks Start,
  /// Interrupt, End, Dispose, Complete (listeners take the entry) and Event
  /// (the entry and the event's name) are Engine.UIEvent; after Dispose the
  /// entry is destroyed.
  lua::ClassBinding<TrackEntry> entry(state, "Engine.TrackEntry");
  entry
      .Base<Object>()
      /// @lua Engine.TrackEntry.TrackIndex: integer (R)
      .Property("TrackIndex", &TrackEntry::TrackIndex)
      /// @lua Engine.TrackEntry.AnimationName: string (R)
      .Property("AnimationName", &TrackEntry::AnimationName)
      /// @lua Engine.TrackEntry.AnimationEnd: number (R)
      /// The animation's duration in seconds.
      .Property("AnimationEnd", &TrackEntry::AnimationEnd)
      /// @lua Engine.TrackEntry.AnimationTime: number (R)
      .Property("AnimationTime", &TrackEntry::AnimationTime)
      /// @lua Engine.TrackEntry.TrackTime: number (R)
      .Property("TrackTime", &TrackEntry::TrackTime)
      /// @lua Engine.TrackEntry.Delay: number (R)
      .Property("Delay", &TrackEntry::Delay)
      /// @lua Engine.TrackEntry.Loop: boolean (RW)
      .Property("Loop", &TrackEntry::Loop, &TrackEntry::SetLoop)
      /// @lua Engine.TrackEntry.TimeScale: number (RW)
      .Property("TimeScale", &TrackEntry::TimeScale, &TrackEntry::SetTimeScale)
      /// @lua Engine.TrackEntry.Next: Engine.TrackEntry|nil (R)
      .Property("Next", &TrackEntry::Next);
  /// @lua Engine.TrackEntry.Start: Engine.UIEvent (R)
  /// @lua Engine.TrackEntry.Interrupt: Engine.UIEvent (R)
  /// @lua Engine.TrackEntry.End: Engine.UIEvent (R)
  /// @lua Engine.TrackEntry.Dispose: Engine.UIEvent (R)
  /// @lua Engine.TrackEntry.Complete: Engine.UIEvent (R)
  /// @lua Engine.TrackEntry.Event: Engine.UIEvent (R)
  BindCallbacks(entry);
  entry.Register();

  /// @lua class Engine.AnimationState : Engine.Object
  /// The tracks of a skeleton animation (no mixing: a new animation
  /// replaces the old one at once). Callbacks as Engine.TrackEntry's, raised
  /// for every entry: the entry's listeners first, then the state's.
  lua::ClassBinding<AnimationState> binding(state, "Engine.AnimationState");
  binding
      .Base<Object>()
      /// @lua Engine.AnimationState:SetAnimation(track: integer, name: string, loop: boolean) -> Engine.TrackEntry
      /// Plays it now: Interrupt, End, Dispose of the current entry, then
      /// Start. An unknown name is an error "Animation not found: <name>".
      .Method("SetAnimation", &AnimationState::SetAnimation)
      /// @lua Engine.AnimationState:AddAnimation(track: integer, name: string, loop: boolean, delay: number) -> Engine.TrackEntry
      /// Queues it after the track's last entry, `delay` seconds after that
      /// one started (<= 0: from its end).
      .Method("AddAnimation", &AnimationState::AddAnimation)
      /// @lua Engine.AnimationState:ClearTrack(track: integer)
      .Method("ClearTrack", &AnimationState::ClearTrack)
      /// @lua Engine.AnimationState:ClearTracks()
      .Method("ClearTracks", &AnimationState::ClearTracks)
      /// @lua Engine.AnimationState:GetCurrent(track: integer) -> Engine.TrackEntry|nil
      .Method("GetCurrent", &AnimationState::GetCurrent)
      /// @lua Engine.AnimationState:Update(delta: number)
      /// Advances every track (the skeleton does it every frame).
      .Method("Update", &AnimationState::Update)
      /// @lua Engine.AnimationState.TimeScale: number (RW)
      .Property("TimeScale", &AnimationState::TimeScale, &AnimationState::SetTimeScale);
  /// @lua Engine.AnimationState.Start: Engine.UIEvent (R)
  /// @lua Engine.AnimationState.Interrupt: Engine.UIEvent (R)
  /// @lua Engine.AnimationState.End: Engine.UIEvent (R)
  /// @lua Engine.AnimationState.Dispose: Engine.UIEvent (R)
  /// @lua Engine.AnimationState.Complete: Engine.UIEvent (R)
  /// @lua Engine.AnimationState.Event: Engine.UIEvent (R)
  BindCallbacks(binding);
  binding.Register();
}

}  // namespace engine
