/*
 * Draws the underlines and inline images of a text widget as quads over its text and reports
 * clicks on its links. Init chooses the image set and SetMarkInfo then binds the source widget,
 * because image names are looked up in the set at that moment. The marks stay owned by the source,
 * and its generation number is compared before each use, so drawing, animation and clicks do
 * nothing once the source has repopulated. LateUpdate steps the image frames and asks for new
 * vertices only when one changed.
 */
#include "widgets/text_mark.h"

#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "widgets/text_ex.h"

namespace Framework {

namespace {

// Gives -1 for anything but a hexadecimal digit; ParseHtmlColor rejects those before it computes a
// channel.
int MarkHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#" and 3, 4, 6 or 8 hexadecimal digits (RGB or RGBA, one or two digits
// a channel); false for anything else.
bool ParseHtmlColor(std::string_view text, engine::Color& out) {
  if (text.size() < 4 || text[0] != '#') return false;
  const std::string_view hex = text.substr(1);
  for (char c : hex)
    if (MarkHexDigit(c) < 0) return false;
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  // "#f80" has one digit a channel: 15 * 17 = 255, 8 * 17 = 136 and 0, so a short digit counts as
  // if doubled. "#ff8000" has two: 8 * 16 + 0 = 128 for green. Alpha stays 1 when no digits give
  // it.
  const std::size_t width = n <= 4 ? 1 : 2, channels = n / width;
  float v[4] = {1, 1, 1, 1};
  for (std::size_t ch = 0; ch < channels; ++ch) {
    int value = MarkHexDigit(hex[ch * width]);
    value = width == 1 ? value * 17 : value * 16 + MarkHexDigit(hex[ch * width + 1]);
    v[ch] = static_cast<float>(value) / 255.0f;
  }
  out = engine::Color(v[0], v[1], v[2], v[3]);
  return true;
}

// Both vectors are ordered left, bottom, right, top in x, y, z, w. Colours are left alone, so
// callers set them on the quad beforehand.
void SetMarkQuad(std::array<engine::UIVertex, 4>& q, engine::Vector4 pos, engine::Vector4 uv) {
  // Corners top-left, top-right, bottom-right, bottom-left.
  q[0].position = engine::Vector3(pos.x, pos.w, 0);
  q[1].position = engine::Vector3(pos.z, pos.w, 0);
  q[2].position = engine::Vector3(pos.z, pos.y, 0);
  q[3].position = engine::Vector3(pos.x, pos.y, 0);
  q[0].uv0 = engine::Vector4(uv.x, uv.w, 0, 0);
  q[1].uv0 = engine::Vector4(uv.z, uv.w, 0, 0);
  q[2].uv0 = engine::Vector4(uv.z, uv.y, 0, 0);
  q[3].uv0 = engine::Vector4(uv.x, uv.y, 0, 0);
}

}  // namespace

OMBRIX_DEFINE_TYPE(TextMark, "Framework.TextMark") {}

TextMark::TextMark() = default;
TextMark::~TextMark() = default;

double TextMark::realtimeSinceStartup() { return engine::Time::RealtimeSinceStartup(); }

void TextMark::Init(const engine::Ref<MarkImg>& markImg) {
  m_markImg = markImg;
  m_Sprite = {};
  if (m_markImg)
    if (const MarkImgEntry* line = m_markImg->Get("_")) m_Sprite = line->mainSprite();
  SetMaterialDirty();
}

// Null once the source is gone or has repopulated: its marks have gone back to the pool by then,
// and indexes in m_imgList no longer fit the list.
const MarkList* TextMark::Marks() const {
  if (!m_source || m_source->MarkGeneration() != m_generation) return nullptr;
  return &m_source->markList();
}

void TextMark::SetMarkInfo(const engine::Ref<TextEx>& source, bool raycast) {
  m_source = source;
  // Taken before Marks() is called below, which would otherwise see an old generation and return
  // null.
  m_generation = source ? source->MarkGeneration() : 0;
  SetRaycastTarget(raycast);
  m_imgList.clear();
  const MarkImg* set = m_markImg && m_markImg.IsAlive() ? m_markImg.Get() : nullptr;
  if (const MarkList* marks = Marks()) {
    const double now = realtimeSinceStartup();
    for (std::size_t i = 0; i < marks->size(); ++i) {
      TextExMark& mark = *(*marks)[i];
      if (mark.markType != MarkType::Img) continue;
      // Pooled marks keep these fields from their last use, so the animation state and entry are
      // set afresh here.
      mark.imgIndex = 0;
      mark.imgPlayTime = now;
      mark.img = set ? set->Get(mark.imgName) : nullptr;
      m_imgList.push_back(i);
    }
  }
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

engine::Ref<engine::Texture2D> TextMark::MainTexture() const {
  if (m_Sprite)
    if (engine::Ref<engine::Texture2D> texture = m_Sprite->Texture()) return texture;
  return MaterialTextureOrWhite();
}

void TextMark::UpdateMaterial() {
  MaskableGraphic::UpdateMaterial();
  if (!m_Sprite) {
    CanvasRendererRef().SetAlphaTexture({});
  } else if (engine::Ref<engine::Texture2D> alpha = m_Sprite->AssociatedAlphaSplitTexture()) {
    CanvasRendererRef().SetAlphaTexture(alpha);
  }
}

// Keeps the box's width and centre and derives the height from the sprite's proportions. With
// extents (8, 10) and a 64 by 32 sprite, half is 8 * 32 / 64 = 4, giving a 16 by 8 image. Without
// a sprite or width the box height stays.
engine::Vector4 TextMark::GetDrawingDimensions(const engine::Sprite* sprite, engine::Vector2 c, engine::Vector2 e) {
  float half = e.y;
  if (sprite && sprite->Rect().width > 0) half = e.x * (sprite->Rect().height / sprite->Rect().width);
  return engine::Vector4(c.x - e.x, c.y - half, c.x + e.x, c.y + half);
}

void TextMark::TrySetMarkImg(engine::VertexHelper& vh, const TextExMark& mark, const engine::Bounds& box) {
  // The set must still be the one the entry came from.
  if (!mark.img || !m_markImg || !m_markImg.IsAlive()) return;
  // Also covers an entry without frames, where index 0 is already out of range.
  if (mark.imgIndex < 0 || static_cast<std::size_t>(mark.imgIndex) >= mark.img->m_sprite.size()) return;
  const engine::Sprite* frame = mark.img->m_sprite[static_cast<std::size_t>(mark.imgIndex)].Get();
  // The overlay draws with one texture: a frame on another is left out.
  if (!frame || !frame->Texture() || frame->Texture().Get() != MainTexture().Get()) return;
  const engine::Vector4 r = GetDrawingDimensions(frame, engine::Vector2(box.center.x, box.center.y),
                                                 engine::Vector2(box.extents.x, box.extents.y));
  SetMarkQuad(m_TempVertsImg, r, frame->OuterUV());
  vh.AddUIVertexQuad(m_TempVertsImg);
}

void TextMark::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const MarkList* marks = Marks();
  if (!marks || marks->empty()) return;
  const engine::Vector4 lineUV = m_Sprite ? m_Sprite->OuterUV() : engine::Vector4();
  const engine::Color32 own(Color());
  for (engine::UIVertex& v : m_TempVertsImg) v.color = own;
  for (const auto& mark : *marks) {
    switch (mark->markType) {
      case MarkType::U:
      case MarkType::Url: {
        engine::Color parsed;
        // The parsed colour replaces the one taken from the text and is stored in the mark; one
        // that does not parse leaves the text's colour.
        if (mark->colorString && ParseHtmlColor(*mark->colorString, parsed)) mark->color = parsed;
        const engine::Color32 color(mark->color);
        for (engine::UIVertex& v : m_TempVerts) v.color = color;
        for (const engine::Bounds& b : mark->bounds) {
          const engine::Vector3 lo = b.Min(), hi = b.Max();
          const float h = hi.y - lo.y;
          // Along the bottom of the line box: from one unit above its
          // bottom edge to a tenth of the line height above it.
          SetMarkQuad(m_TempVerts, engine::Vector4(lo.x, lo.y + 1.0f, hi.x, lo.y + 0.1f * h), lineUV);
          vh.AddUIVertexQuad(m_TempVerts);
        }
        break;
      }
      case MarkType::Img:
        for (const engine::Bounds& b : mark->bounds) TrySetMarkImg(vh, *mark, b);
        break;
    }
  }
}

bool TextMark::AdvanceImages(double now) {
  m_imgUpdate = false;
  const MarkList* marks = Marks();
  if (!marks) return false;
  for (std::size_t index : m_imgList) {
    TextExMark& mark = *(*marks)[index];
    if (!mark.img) continue;
    const int n = static_cast<int>(mark.img->m_sprite.size());
    // An image that does not loop stays on its last frame.
    if (!mark.img->m_loop && mark.imgIndex >= n - 1) continue;
    if (!(now > mark.imgPlayTime + mark.img->m_intervalTime)) continue;
    ++mark.imgIndex;
    // Restarts from now, so a long pause moves an image on by one frame and missed frames are not
    // caught up.
    mark.imgPlayTime = now;
    // Dating the last frame ahead holds it longer: with an interval of 0.1 and a loop interval of
    // 1 it shows for 1.1 seconds before the index wraps to 0.
    if (mark.imgIndex == n - 1)
      mark.imgPlayTime += mark.img->m_loopIntervalTime;
    else if (mark.imgIndex >= n)
      mark.imgIndex = 0;
    m_imgUpdate = true;
  }
  return m_imgUpdate;
}

void TextMark::LateUpdate() {
  MaskableGraphic::LateUpdate();
  if (AdvanceImages(realtimeSinceStartup())) SetVerticesDirty();
}

void TextMark::OnPointerClick(engine::PointerEventData& eventData) {
  const MarkList* marks = Marks();
  const engine::Ref<engine::RectTransform> rt = GetRectTransform();
  if (!marks || !rt) return;
  const engine::Ref<engine::Camera> camera = eventData.pressEventCamera();
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, eventData.position, camera.Get(), local))
    return;
  // The mark boxes are in the same local space, so the click is tested at z 0 without further
  // conversion.
  const engine::Vector3 point(local.x, local.y, 0);
  for (const auto& mark : *marks) {
    if (mark->markType != MarkType::Url || !mark->href) continue;
    for (const engine::Bounds& b : mark->bounds)
      if (b.Contains(point)) {
        // Copied first: a listener may change the text and so the marks.
        const std::string href = *mark->href;
        // Must be followed by the return, as the loops may be walking marks the listener has just
        // invalidated. The first box hit wins.
        m_source->onHrefClick().Invoke(href);
        return;
      }
  }
}

}  // namespace Framework
