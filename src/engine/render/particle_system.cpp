/*
 * Runs a three-state play switch driven by calls and by enabling or disabling, and lets the
 * renderer turn the playing state into a single quad.
 */
#include "engine/render/particle_system.h"

#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(ParticleSystem, "Engine.ParticleSystem") {
  t.Field("m_startColor", &ParticleSystem::m_startColor);
  t.Field("m_startSize", &ParticleSystem::m_startSize);
  t.Field("m_playOnAwake", &ParticleSystem::m_playOnAwake);
}

void ParticleSystem::Play() { m_state = State::Playing; }
void ParticleSystem::Stop() { m_state = State::Stopped; }
void ParticleSystem::Pause() {
  // Pausing a stopped system leaves it stopped.
  if (m_state == State::Playing) m_state = State::Paused;
}
void ParticleSystem::Clear() {}

void ParticleSystem::OnEnable() {
  if (m_playOnAwake) Play();
}

// Play state does not survive disabling: without playOnAwake, the system stays stopped when
// enabled again until Play is called.
void ParticleSystem::OnDisable() { Stop(); }

OMBRIX_DEFINE_TYPE(ParticleSystemRenderer, "Engine.ParticleSystemRenderer") {}

bool ParticleSystemRenderer::BuildWorldMesh(WorldMesh& out) const {
  out.Clear();
  if (!IsActiveAndEnabled()) return false;
  Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
  if (!system || !system->IsActiveAndEnabled() || !system->IsPlaying()) return false;
  // Halving centres the quad on the local origin: size 1 spans -0.5 to 0.5.
  const float half = system->StartSize() / 2.0f;
  AddLocalQuad(out, Rect::MinMaxRect(-half, -half, half, half), Vector2(0, 0), Vector2(1, 1),
               Color32(system->StartColor()));
  out.texture = MaterialTexture();
  out.material = SharedMaterial();
  return true;
}

}  // namespace engine
