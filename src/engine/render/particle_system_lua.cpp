#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/render/particle_system.h"

namespace engine {

void BindParticleSystem(lua::LuaState& state) {
  /// @lua class Engine.ParticleSystem : Engine.Behaviour
  /// Keeps an effect's play state, start colour and start size; it emits no
  /// particles (its renderer draws one quad of the start size while it plays).
  lua::ClassBinding<ParticleSystem>(state, "Engine.ParticleSystem")
      .Base<Behaviour>()
      /// @lua Engine.ParticleSystem.startColor: Engine.Color (RW)
      .Property("startColor", &ParticleSystem::StartColor, &ParticleSystem::SetStartColor)
      /// @lua Engine.ParticleSystem.startSize: number (RW)
      .Property("startSize", &ParticleSystem::StartSize, &ParticleSystem::SetStartSize)
      /// @lua Engine.ParticleSystem.playOnAwake: boolean (RW)
      /// Plays whenever it is enabled.
      .Property("playOnAwake", &ParticleSystem::PlayOnAwake, &ParticleSystem::SetPlayOnAwake)
      /// @lua Engine.ParticleSystem.isPlaying: boolean (R)
      .Property("isPlaying", &ParticleSystem::IsPlaying)
      /// @lua Engine.ParticleSystem.isPaused: boolean (R)
      .Property("isPaused", &ParticleSystem::IsPaused)
      /// @lua Engine.ParticleSystem.isStopped: boolean (R)
      .Property("isStopped", &ParticleSystem::IsStopped)
      /// @lua Engine.ParticleSystem:Play()
      .Method("Play", &ParticleSystem::Play)
      /// @lua Engine.ParticleSystem:Stop()
      /// Disabling the system stops it too.
      .Method("Stop", &ParticleSystem::Stop)
      /// @lua Engine.ParticleSystem:Pause()
      /// Only a playing system pauses.
      .Method("Pause", &ParticleSystem::Pause)
      /// @lua Engine.ParticleSystem:Clear()
      /// Removes the particles; the play state stays.
      .Method("Clear", &ParticleSystem::Clear)
      .Register();

  /// @lua class Engine.ParticleSystemRenderer : Engine.Renderer
  /// Draws the quad of the ParticleSystem on its object while that plays.
  lua::ClassBinding<ParticleSystemRenderer>(state, "Engine.ParticleSystemRenderer").Base<Renderer>().Register();
}

}  // namespace engine
