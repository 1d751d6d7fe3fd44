// Framework.TextMark: the overlay of a text widget (TextEx), on the child
// "TextMark" whose rect is the widget's. From the widget's marks it draws,
// in one mesh with one texture, an underline under every line box of the
// underlines and links and the current frame of every inline image in its
// box; a click on a link box raises the widget's onHrefClick with the href
// (the first link in text order whose box holds the point wins).
//
// The overlay reads the widget's own mark list, never a copy: SetMarkInfo
// notes the widget's mark generation, and once the widget has populated
// again (its marks went back to the pool) the overlay sees no marks until
// the next SetMarkInfo. A destroyed widget counts as no marks.
//
// Images animate on real time (pauses and the time scale do not stop them),
// at most one frame per mark per frame; the mesh is rebuilt only when a
// frame changed. A mark whose image is not in the set, an empty frame slot
// and a frame on another texture than the underline sprite's draw nothing
// for that image; a set without "_" draws its underlines untextured (and
// so no images).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/canvas/maskable_graphic.h"
#include "engine/canvas/ui_vertex.h"
#include "engine/pointer/event_interfaces.h"
#include "widgets/mark_img.h"
#include "widgets/text_ex_mark.h"

namespace Framework {

class TextEx;

class TextMark : public engine::MaskableGraphic, public engine::IPointerClickHandler {
  OMBRIX_COMPONENT(TextMark, engine::MaskableGraphic)
  TextMark();
  ~TextMark() override;

  // Keeps the set; the entry "_" gives the underline sprite.
  void Init(const engine::Ref<MarkImg>& markImg);
  // Takes the widget's current marks (images back to their first frame)
  // and its link event; raycast is the overlay's raycast target.
  void SetMarkInfo(const engine::Ref<TextEx>& source, bool raycast);

  const engine::Ref<engine::Sprite>& activeSprite() const noexcept { return m_Sprite; }
  static double realtimeSinceStartup();
  // The marks as the overlay sees them (empty when they are stale).
  const MarkList* Marks() const;

  engine::Ref<engine::Texture2D> MainTexture() const override;
  void UpdateMaterial() override;
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  // (x min, y min, x max, y max) of a frame drawn in a box of centre c and
  // half size e: the box's width, the frame's aspect ratio, centred.
  static engine::Vector4 GetDrawingDimensions(const engine::Sprite* sprite, engine::Vector2 c, engine::Vector2 e);
  // Advances the images one step at `now` (seconds of real time); true when
  // one changed frame.
  bool AdvanceImages(double now);

 protected:
  void LateUpdate() override;

 private:
  void TrySetMarkImg(engine::VertexHelper& vh, const TextExMark& mark, const engine::Bounds& box);

  std::array<engine::UIVertex, 4> m_TempVerts;
  std::array<engine::UIVertex, 4> m_TempVertsImg;
  engine::Ref<TextEx> m_source;
  std::uint64_t m_generation = 0;
  std::vector<std::size_t> m_imgList;  // indices of the Img marks
  bool m_imgUpdate = false;
  engine::Ref<MarkImg> m_markImg;
  engine::Ref<engine::Sprite> m_Sprite;
};

}  // namespace Framework
