/*
 * Steps an image through a list of sprites. Play resets to frame 0 and arms the state, and Update
 * gathers time and advances m_cur while m_active is set. When a pass that does not loop ends,
 * Update hides the image's object and hands control to the stored callback.
 */
#include "widgets/ui_sprite_animation.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

OMBRIX_DEFINE_TYPE(UISpriteAnimation, "UISpriteAnimation") {
  t.Field("m_fps", &UISpriteAnimation::m_fps);
  t.Field("m_loop", &UISpriteAnimation::m_loop);
  t.Field("m_snap", &UISpriteAnimation::m_snap);
  t.Field("m_restart", &UISpriteAnimation::m_restart);
  t.Field("m_image", &UISpriteAnimation::m_image);
  t.Field("m_sprites", &UISpriteAnimation::m_sprites);
}

void UISpriteAnimation::Start() {
  if (m_loop) Play(nullptr);
}

void UISpriteAnimation::OnEnable() {
  if (m_restart) Play(nullptr);
}

bool UISpriteAnimation::CanPlay(const char* operation) const {
  if (m_image.IsAlive() && !m_sprites.empty()) return true;
  engine::Log::Warning(DebugName() + ": " + operation +
                       (m_image.IsAlive() ? " has no frames to show" : " has no image to show its frames on"));
  return false;
}

void UISpriteAnimation::ShowFrame() {
  m_image->SetSprite(m_sprites[std::size_t(m_cur)]);
  if (m_snap) m_image->SetNativeSize();
}

void UISpriteAnimation::ResetImage() {
  if (!CanPlay("ResetImage")) return;
  m_active = false;
  m_cur = 0;
  ShowFrame();
}

void UISpriteAnimation::Play(Action callback) {
  if (!CanPlay("Play")) return;
  ResetImage();
  m_callback = std::move(callback);
  m_active = true;
  // Fixed for this play: a later SetFrames does not change it, which is why Update also checks
  // m_cur against the list's present size.
  m_count = static_cast<int>(m_sprites.size());
  m_image->Owner()->SetActive(true);
}

void UISpriteAnimation::Update() {
  if (!m_active || m_count < 2 || m_fps < 1) return;
  m_delta += static_cast<float>(engine::Time::DeltaTime());
  const float t = 1.0f / static_cast<float>(m_fps);
  if (m_delta <= t) return;
  // Keeps the remainder for the next frame: at 5 fps t is 0.2, so 0.25 gathered leaves 0.05.
  m_delta -= t;
  if (++m_cur >= m_count) {
    m_cur = 0;
    m_active = m_loop;
  }
  // The image or the frames may have gone while playing.
  if (m_active && m_image.IsAlive() && std::size_t(m_cur) < m_sprites.size()) {
    ShowFrame();
    return;
  }
  // Still active here means the image or frame is gone: playing stops without running the
  // callback.
  if (m_active) {
    m_active = false;
    return;
  }
  // Hidden before the callback runs, so a callback that calls Play again leaves the image shown.
  if (m_image.IsAlive()) m_image->Owner()->SetActive(false);
  // Moved to a local first, so a callback that calls Play can store a new one without replacing
  // the function being run.
  if (Action done = std::move(m_callback)) done();
}
