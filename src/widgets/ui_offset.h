// UIOffset: a row of tiles that scrolls endlessly (a moving backdrop).
// Before its first frame update it sizes every tile to m_texSize, the
// smallest whole number of tile steps (m_tiledSize) that covers the canvas
// diagonal on each axis (so the row still covers the screen when its parent
// turns), reverses m_list and places tile i at (-m_texSize.x x i, 0): tile 0
// at the origin, the others to its left. Every frame each tile moves by the
// game frame delta x m_offsetSpeed; when tile 0 has passed 1.5 x m_texSize.x
// it jumps behind the last tile and goes to the end of the list, so the row
// shows no gap. Only movement towards positive x wraps.
//
// It needs a window manager with a UI root, at least one tile and a positive
// tile size; without them it logs a warning and stays still.
#pragma once

#include <vector>

#include "engine/layout/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"

class UIOffset : public engine::Behaviour {
  OMBRIX_COMPONENT(UIOffset, engine::Behaviour)
  UIOffset() = default;

  const std::vector<engine::Ref<engine::RectTransform>>& list() const noexcept { return m_list; }
  void SetList(std::vector<engine::Ref<engine::RectTransform>> tiles) { m_list = std::move(tiles); }
  engine::Vector2 offsetSpeed() const noexcept { return m_offsetSpeed; }
  void SetOffsetSpeed(engine::Vector2 speed) noexcept { m_offsetSpeed = speed; }
  engine::Vector2 tiledSize() const noexcept { return m_tiledSize; }
  void SetTiledSize(engine::Vector2 size) noexcept { m_tiledSize = size; }
  engine::Vector2 texSize() const noexcept { return m_texSize; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::RectTransform>> m_list;
  engine::Vector2 m_offsetSpeed;
  engine::Vector2 m_tiledSize;
  engine::Vector2 m_texSize;
  bool m_ready = false;
};
