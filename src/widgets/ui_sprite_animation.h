// UISpriteAnimation: plays a list of sprites on an ordinary image, m_fps
// frames per second of game time.
//
//   Play(callback)  shows frame 0 (ResetImage), activates the image's object
//                   and plays; a play that does not loop shows every frame
//                   for 1 / fps seconds, then deactivates the image's object
//                   and calls the callback once.
//   Exe()           Play with no callback.
//   ResetImage()    stops and shows frame 0.
//
// A frame changes when the time gathered passes 1 / fps (strictly), at most
// one frame per update; with m_snap the image takes each sprite's native
// size. With m_loop the animation also starts before the first frame update,
// with m_restart whenever the component is enabled. Fewer than two frames or
// an fps below 1 never advance. Without an image, or with no frames, Play and
// ResetImage log a warning naming the object and do nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/behaviour.h"

class UISpriteAnimation : public engine::Behaviour {
  OMBRIX_COMPONENT(UISpriteAnimation, engine::Behaviour)
 public:
  using Action = std::function<void()>;

  UISpriteAnimation() = default;

  void Play(Action callback);
  void Exe() { Play(nullptr); }
  void ResetImage();

  void SetFrames(engine::Ref<engine::Image> image, std::vector<engine::Ref<engine::Sprite>> sprites) {
    m_image = std::move(image), m_sprites = std::move(sprites);
  }
  void SetFps(int fps) noexcept { m_fps = fps; }
  void SetLoop(bool loop) noexcept { m_loop = loop; }
  void SetSnap(bool snap) noexcept { m_snap = snap; }
  void SetRestart(bool restart) noexcept { m_restart = restart; }
  bool active() const noexcept { return m_active; }
  int current() const noexcept { return m_cur; }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Shows frame m_cur, snapping the size when asked.
  void ShowFrame();
  bool CanPlay(const char* operation) const;

  int m_fps = 5;
  bool m_loop = false;
  bool m_snap = true;
  bool m_restart = false;
  engine::Ref<engine::Image> m_image;
  std::vector<engine::Ref<engine::Sprite>> m_sprites;
  bool m_active = false;
  float m_delta = 0;
  int m_count = 0;
  int m_cur = 0;
  Action m_callback;
};
