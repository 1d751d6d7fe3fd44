// A stand-in for a particle system: it keeps the play state and the start
// colour and size that effects are authored with, but emits no particles.
// Its renderer draws one quad of the start size at the object while it
// plays, so that an effect shows where it is.
#pragma once

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

namespace engine {

class ParticleSystem final : public Behaviour {
  OMBRIX_COMPONENT(ParticleSystem, Behaviour)
  ParticleSystem() = default;

  const Color& StartColor() const noexcept { return m_startColor; }
  void SetStartColor(const Color& colour) noexcept { m_startColor = colour; }
  float StartSize() const noexcept { return m_startSize; }
  void SetStartSize(float size) noexcept { m_startSize = size; }
  bool PlayOnAwake() const noexcept { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) noexcept { m_playOnAwake = play; }

  void Play();
  // Stops emitting; the particles are gone (there are none to keep).
  void Stop();
  void Pause();
  // Removes the particles; the play state stays.
  void Clear();
  bool IsPlaying() const noexcept { return m_state == State::Playing; }
  bool IsPaused() const noexcept { return m_state == State::Paused; }
  bool IsStopped() const noexcept { return m_state == State::Stopped; }

 protected:
  // Starts playing when enabled with playOnAwake, as authored effects do.
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  State m_state = State::Stopped;
  Color m_startColor = Color::White();
  float m_startSize = 1.0f;
  bool m_playOnAwake = true;
};

// Draws the quad of the ParticleSystem on its object while that plays, with
// its material's main texture (white without one) in the start colour.
class ParticleSystemRenderer final : public Renderer {
  OMBRIX_COMPONENT(ParticleSystemRenderer, Renderer)
  ParticleSystemRenderer() = default;

  bool BuildWorldMesh(WorldMesh& out) const override;
};

}  // namespace engine
