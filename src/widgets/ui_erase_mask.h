// UIEraseMask: a scratch card. A raw image (m_uiTex) shows a cover picture
// that the player rubs away with a finger; the fraction of erased pixels is
// the progress, reported after every change, and at the progress limit
// (m_progress, 0.6) erasing stops so the script can reveal the rest.
//
// Pictures. When it awakes it takes the raw image's texture as the cover
// (m_orginTex2D, which must keep its pixels readable) and shows a working
// copy of the same size instead (m_tex2D, ARGB32, no mipmaps), which starts
// as a copy of the cover. StartErase() copies the cover into it again and
// forgets every erased pixel. An erased pixel keeps its colour and gets
// alpha 0.
//
// Positions. Screen points become points of the raw image's rectangle
// through the window manager's UI camera (without a window manager, the
// camera the event was seen through), measured from the rectangle's centre;
// one unit is one pixel of the picture, so the raw image is meant to be
// shown at the picture's size. Pixel (px, py) lies at (px - hw, py - hh)
// with the integer half sizes hw = width / 2, hh = height / 2.
//
// Strokes. Pointer down starts a stroke at its point (and, with
// m_pointerDownEraser, erases there at once). Each drag adds its point; once
// three points are gathered and the newest is m_distance (23) or more from
// the end of the last stamped curve, the quadratic Bezier curve from the
// first gathered point through the middle one to the newest is stamped at
// distance / m_radius (6) points, 1 to 28 of them; the points strictly inside
// the picture are erased, each a disc of m_brushRadius (36) pixels: the
// pixels (i, j) of the 2r x 2r square from (cx - r, cy - r), c the point
// truncated, whose (i - x)^2 + (j - y)^2 <= r^2. Stamping stops at the
// point that reaches the limit.
//
// The hot path. Each pixel counts once: a flag per pixel says whether it is
// erased and the count grows as flags are set, so the progress needs no
// scan. Pixels change in a copy in memory; after a curve (or a pointer-down
// erase) only the rows that changed are written to the working texture, and
// onProgressUpdate hears the progress when something changed. A stamp
// visits only the disc's span on each row; nothing is allocated per drag.
//
// States: not started (pointer events ignored until StartErase), idle,
// stroking, suspended (StopErase or the limit: pointer events are ignored;
// UpdateProgressLimit above the current limit resumes). The progress is
// not reset by StartErase; the next erase works it out again.
//
// Bad input: a missing raw image, a raw image without a texture, a cover
// that cannot be read (or that later changes size or is destroyed) is one
// error naming the eraser, at creation and at every StartErase that cannot
// run; the eraser then erases nothing. Points that are not finite are
// ignored. An exception of onProgressUpdate (a script error) leaves the
// pointer handler that raised it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/canvas/raw_image.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/vector2.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/scene/behaviour.h"

class UIEraseMask : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
  OMBRIX_COMPONENT(UIEraseMask, engine::Behaviour)
  UIEraseMask();
  ~UIEraseMask() override;

  static constexpr int kMaxStamps = 28;
  // Brushes larger than this are taken as this (no picture is wider).
  static constexpr int kMaxBrushRadius = engine::Texture2D::kMaxSide;

  void StartErase();
  void StopErase() noexcept { m_stopErase = true; }
  // A limit above the current one resumes erasing; then it is the limit.
  void UpdateProgressLimit(float progress);

  const std::function<void(float)>& onProgressUpdate() const noexcept { return m_progressUpdate; }
  void SetOnProgressUpdate(std::function<void(float)> callback) { m_progressUpdate = std::move(callback); }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  // One stamp of the brush at a point of the picture (see above), then the
  // progress and the limit; with `upload` the changed rows are written and
  // onProgressUpdate hears the progress.
  void Erase(engine::Vector2 local, bool upload);

  // The stamps of a curve of length `distance` at `spacing`: 1 to 28.
  static int StampCount(float distance, float spacing);
  // Points k = 0 .. segments - 1 of the quadratic curve at t = (k + 1) /
  // segments (the start left out, the end last); segments is taken as 1 to
  // 28.
  static std::array<engine::Vector2, kMaxStamps> Beizier(engine::Vector2 start, engine::Vector2 mid,
                                                         engine::Vector2 end, int segments);

  float progress() const noexcept { return m_eraseProgress; }
  float progressLimit() const noexcept { return m_progress; }
  bool erasing() const noexcept { return m_erasing; }
  bool stopped() const noexcept { return m_stopErase; }
  bool started() const noexcept { return m_init; }
  int erasedCount() const noexcept { return m_erasedCount; }
  // Whether pixel (px, py) of the picture is erased; false outside it.
  bool IsErased(int px, int py) const;
  const engine::Ref<engine::Texture2D>& coverTexture() const noexcept { return m_orginTex2D; }
  const engine::Ref<engine::Texture2D>& workingTexture() const noexcept { return m_tex2D; }

  const engine::Ref<engine::RawImage>& uiTex() const noexcept { return m_uiTex; }
  void SetUiTex(const engine::Ref<engine::RawImage>& image) { m_uiTex = image; }
  void SetStartEraser(bool on) noexcept { m_startEraser = on; }
  void SetPointerDownEraser(bool on) noexcept { m_pointerDownEraser = on; }
  int brushRadius() const noexcept { return m_brushRadius; }
  void SetBrushRadius(int radius) noexcept { m_brushRadius = radius; }
  void SetDistance(float distance) noexcept { m_distance = distance; }
  void SetRadius(float spacing) noexcept { m_radius = spacing; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Why the cover cannot be erased now; empty when it can.
  std::string CoverProblem() const;
  // The event's screen point as a point of the picture; false when it has
  // none (no rectangle, a point that cannot be projected or is not finite).
  bool ToLocal(const engine::PointerEventData& eventData, engine::Vector2& local) const;
  bool StrictlyInside(engine::Vector2 p) const;
  void TryErase(const engine::PointerEventData& eventData);
  // Writes the changed rows to the working texture.
  void Upload();
  void Report();

  engine::Ref<engine::RawImage> m_uiTex;
  // The cover as the raw image first showed it. The name is the game's.
  engine::Ref<engine::Texture2D> m_orginTex2D;
  engine::Ref<engine::Texture2D> m_tex2D;
  int m_width = 0;
  int m_height = 0;
  int m_halfWidth = 0;
  int m_halfHeight = 0;
  int m_maxColorCnt = 0;
  // The working copy's pixels (rows from the bottom up) and one erased flag
  // per pixel, with their count.
  std::vector<engine::Color32> m_pixels;
  std::vector<std::uint8_t> m_erased;
  int m_erasedCount = 0;
  // Rows changed since the last upload (low > high: none).
  static constexpr int kNoRow = std::numeric_limits<int>::max();
  int m_dirtyLow = kNoRow;
  int m_dirtyHigh = -1;

  bool m_erasing = false;
  bool m_stopErase = false;
  bool m_init = false;
  engine::Vector2 m_startPos;
  engine::Vector2 m_lastPos;
  bool m_startEraser = false;
  bool m_pointerDownEraser = false;
  int m_brushRadius = 36;
  float m_distance = 23;
  float m_radius = 6;
  std::vector<engine::Vector2> m_positions;
  float m_progress = 0.6f;
  float m_eraseProgress = 0;
  std::function<void(float)> m_progressUpdate;
};
