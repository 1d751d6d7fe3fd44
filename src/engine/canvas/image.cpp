/*
 * Turns a sprite into the quads, textures and native size a canvas graphic is drawn with. The
 * setters store a value and mark the graphic dirty only when it changed; OnPopulateMesh then
 * clears the mesh and hands the active sprite to the one generator that fits the type, which
 * appends its quads. Mesh, main texture and alpha texture must all come from ActiveSprite, because
 * the UVs are only right for that sprite's texture. Sprite pixels become canvas units by dividing
 * by PixelsPerUnit, and sliced borders and tiles are scaled by the multiplier as well.
 */
#include "engine/canvas/image.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The unnamed argument only selects the overload. The table is built on the first call and shared
// afterwards; its names and numbers are written by hand and must stay in step with the enum in the
// header.
const EnumInfo& EnumInfoOf(ImageType) {
  static const EnumInfo g_info{"Engine.Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}}};
  return g_info;
}

const EnumInfo& EnumInfoOf(ImageFillMethod) {
  static const EnumInfo g_info{
      "Engine.Image.FillMethod",
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}}};
  return g_info;
}

// Writes go through the public setters, so a value set by property name is clamped and dirties the
// graphic just like one set from code. The override sprite is not registered here.
OMBRIX_DEFINE_TYPE(Image, "Engine.Image") {
  t.Property(
      "m_sprite", [](const Image& i) { return i.m_sprite; }, [](Image& i, Ref<engine::Sprite> s) { i.SetSprite(s); });
  t.Property("m_type", &Image::GetType, &Image::SetType);
  t.Property("m_preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
  t.Property("m_fillCenter", &Image::FillCenter, &Image::SetFillCenter);
  t.Property("m_fillMethod", &Image::FillMethod, &Image::SetFillMethod);
  t.Property("m_fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  t.Property("m_fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin);
  t.Property("m_fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise);
  t.Property("m_pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier);
}

Image::Image() = default;
Image::~Image() = default;

// A held reference that tests false is returned as an empty one, so callers need only the one
// check.
Ref<engine::Sprite> Image::Sprite() const { return m_sprite ? m_sprite : Ref<engine::Sprite>(); }
void Image::SetSprite(const Ref<engine::Sprite>& sprite) {
  if (m_sprite == sprite) return;
  m_sprite = sprite;
  // A sprite can change the texture, the UVs and the native size at once, so dirtying the vertices
  // alone would leave the rest stale.
  SetAllDirty();
}
Ref<engine::Sprite> Image::OverrideSprite() const {
  return m_overrideSprite ? m_overrideSprite : Ref<engine::Sprite>();
}
void Image::SetOverrideSprite(const Ref<engine::Sprite>& sprite) {
  if (m_overrideSprite == sprite) return;
  m_overrideSprite = sprite;
  SetAllDirty();
}
// The override wins only while it tests true; otherwise the plain sprite shows again without
// anyone having to reset it.
Ref<engine::Sprite> Image::ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : Sprite(); }

namespace {

// Stores the value; true when it differs from the one before.
template <class T>
bool Assign(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void Image::SetType(ImageType type) {
  if (Assign(m_type, type)) SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
  if (Assign(m_preserveAspect, preserve)) SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
  if (Assign(m_fillCenter, fill)) SetVerticesDirty();
}
void Image::SetFillMethod(ImageFillMethod method) {
  if (Assign(m_fillMethod, method)) SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // Clamping comes before the comparison, so setting 1.5 on an image already at 1 counts as no
  // change and rebuilds nothing.
  if (Assign(m_fillAmount, Clamp01(amount))) SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (Assign(m_fillOrigin, origin)) SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  if (Assign(m_fillClockwise, clockwise)) SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float multiplier) {
  // The floor keeps the multiplier from turning the divisor of borders and tile sizes into zero or
  // a negative number; 0 and -2 both become 0.01.
  if (Assign(m_pixelsPerUnitMultiplier, multiplier < 0.01f ? 0.01f : multiplier)) SetVerticesDirty();
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. A reference of zero or less is replaced by 100 to avoid dividing by it.
float Image::PixelsPerUnit() const {
  float spritePixelsPerUnit = 100.0f;
  if (const Ref<engine::Sprite> sprite = ActiveSprite()) spritePixelsPerUnit = sprite->PixelsPerUnit();
  float reference = 100.0f;
  if (const Ref<engine::Canvas> canvas = Canvas()) reference = canvas->ReferencePixelsPerUnit();
  return reference > 0.0f ? spritePixelsPerUnit / reference : spritePixelsPerUnit / 100.0f;
}

bool Image::HasBorder() const {
  const Ref<engine::Sprite> sprite = ActiveSprite();
  // One non-zero side is enough to count as a border.
  return sprite && sprite->Border().SqrMagnitude() > 0.0f;
}

Ref<Texture2D> Image::MainTexture() const {
  if (const Ref<engine::Sprite> sprite = ActiveSprite()) {
    // A sprite without a texture falls through to the material's texture, just as a missing sprite
    // does.
    if (Ref<Texture2D> texture = sprite->Texture()) return texture;
  }
  return MaterialTextureOrWhite();
}

void Image::SetNativeSize() {
  const Ref<engine::Sprite> sprite = ActiveSprite();
  if (!sprite) return;
  // The multiplier is left out on purpose of size: it affects borders and tiles, not the native
  // size.
  const float ppu = PixelsPerUnit();
  ApplyNativeSize(Vector2(sprite->Rect().width / ppu, sprite->Rect().height / ppu));
}

void Image::UpdateMaterial() {
  MaskableGraphic::UpdateMaterial();
  // Always the present sprite's: a sprite without an alpha texture must not
  // be drawn with the previous sprite's.
  const Ref<engine::Sprite> sprite = ActiveSprite();
  CanvasRendererRef().SetAlphaTexture(sprite ? sprite->AssociatedAlphaSplitTexture() : Ref<Texture2D>());
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  const Ref<engine::Sprite> sprite = ActiveSprite();
  if (!sprite) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  // The generators only append, so without this the quads of an earlier build could remain. The
  // path without a sprite leaves the mesh to the base class.
  vh.Clear();
  switch (m_type) {
    case ImageType::Simple:
      GenerateSimple(vh, *sprite, m_preserveAspect);
      break;
    case ImageType::Sliced:
      GenerateSliced(vh, *sprite);
      break;
    case ImageType::Tiled:
      GenerateTiled(vh, *sprite);
      break;
    case ImageType::Filled:
      GenerateFilled(vh, *sprite);
      break;
  }
}

namespace {

// A UV rectangle is packed with its lower corner in x and y and its upper corner in z and w.
Vector2 UvMin(const Vector4& uv) { return {uv.x, uv.y}; }
Vector2 UvMax(const Vector4& uv) { return {uv.z, uv.w}; }

// The most quads one image builds: a tiled image of a tiny sprite over a big
// rect gets larger tiles instead of an unbounded mesh.
constexpr double kMaxTiles = 16000.0;

}  // namespace

// Shrinks one side of the pixel-adjusted rect to match the sprite's ratio and shares out the freed
// space by the pivot. The size checks keep both divisions away from zero; an empty sprite or rect
// is returned unfitted.
Rect Image::DrawingRect(const engine::Sprite& sprite, bool preserveAspect) const {
  Rect r = GetPixelAdjustedRect();
  const Vector2 size = sprite.Rect().Size();
  if (preserveAspect && size.x > 0.0f && size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
    const Ref<RectTransform> rt = GetRectTransform();
    const Vector2 pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
    const float spriteRatio = size.x / size.y;
    if (spriteRatio > r.width / r.height) {
      const float oldHeight = r.height;
      // The sprite is wider in proportion than the rect, so the width stays. A 200 by 100 sprite
      // in a 100 by 100 rect gets height 50, and a pivot of 0.5 moves it up by 25.
      r.height = r.width / spriteRatio;
      r.y += (oldHeight - r.height) * pivot.y;
    } else {
      const float oldWidth = r.width;
      r.width = r.height * spriteRatio;
      r.x += (oldWidth - r.width) * pivot.x;
    }
  }
  // Sprites are not trimmed (no padding): the sprite covers the whole rect.
  return r;
}

// Border components are left, bottom, right, top, so axis and axis + 2 are the two opposite sides
// of one axis. Each axis is scaled on its own.
Vector4 Image::AdjustedBorders(Vector4 border, const Rect& adjustedRect) const {
  const Ref<RectTransform> rt = GetRectTransform();
  // Without a rect transform the adjusted rect stands for both sizes, which makes the snapping
  // ratio 1.
  const Rect original = rt ? rt->GetRect() : adjustedRect;
  const float originalSize[2] = {original.width, original.height};
  const float adjustedSize[2] = {adjustedRect.width, adjustedRect.height};
  for (int axis = 0; axis < 2; ++axis) {
    // Pixel snapping changed the rect: the border follows.
    if (originalSize[axis] != 0.0f) {
      const float ratio = adjustedSize[axis] / originalSize[axis];
      border[axis] *= ratio;
      border[axis + 2] *= ratio;
    }
    // Borders that do not fit shrink in proportion.
    const float combined = border[axis] + border[axis + 2];
    if (adjustedSize[axis] < combined && combined != 0.0f) {
      // Left and right borders of 30 each in a width of 40 are scaled by 40 / 60 to 20 each, so
      // they meet without overlapping.
      const float ratio = adjustedSize[axis] / combined;
      border[axis] *= ratio;
      border[axis + 2] *= ratio;
    }
  }
  return border;
}

void Image::GenerateSimple(VertexHelper& vh, const engine::Sprite& sprite, bool preserveAspect) const {
  const Rect r = DrawingRect(sprite, preserveAspect);
  const Vector4 uv = sprite.OuterUV();
  AddQuad(vh, r.Min(), r.Max(), Color32(Color()), UvMin(uv), UvMax(uv));
}

void Image::GenerateSliced(VertexHelper& vh, const engine::Sprite& sprite) const {
  if (!HasBorder()) {
    // Aspect is not preserved here even when the image asks for it: a sliced image fills its rect
    // with or without a border.
    GenerateSimple(vh, sprite, false);
    return;
  }
  const Vector4 outer = sprite.OuterUV();
  const Vector4 inner = sprite.InnerUV();
  const Rect rect = GetPixelAdjustedRect();
  const Vector4 border = AdjustedBorders(sprite.Border() / MultipliedPixelsPerUnit(), rect);

  const Vector2 origin = rect.Position();
  // Four points on the diagonal are enough for the whole grid: the loops take x from one point and
  // y from another, giving 16 corners and nine patches. The UV points must keep the same order.
  const Vector2 verts[4] = {origin, origin + Vector2(border.x, border.y),
                            origin + Vector2(rect.width - border.z, rect.height - border.w), origin + rect.Size()};
  const Vector2 uvs[4] = {UvMin(outer), UvMin(inner), UvMax(inner), UvMax(outer)};
  const Color32 color(Color());
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!m_fillCenter && x == 1 && y == 1) continue;
      AddQuad(vh, Vector2(verts[x].x, verts[y].y), Vector2(verts[x + 1].x, verts[y + 1].y), color,
              Vector2(uvs[x].x, uvs[y].y), Vector2(uvs[x + 1].x, uvs[y + 1].y));
    }
  }
}

void Image::GenerateTiled(VertexHelper& vh, const engine::Sprite& sprite) const {
  const Vector4 outer = sprite.OuterUV();
  const Vector4 inner = sprite.InnerUV();
  const Vector4 spriteBorder = sprite.Border();
  const Vector2 spriteSize = sprite.Rect().Size();
  const Rect rect = GetPixelAdjustedRect();
  const float ppu = MultipliedPixelsPerUnit();

  // Only the part inside the border repeats. A 64 pixel wide sprite with borders of 8 on both
  // sides at 2 pixels per unit gives tiles 24 units wide.
  float tileWidth = (spriteSize.x - spriteBorder.x - spriteBorder.z) / ppu;
  float tileHeight = (spriteSize.y - spriteBorder.y - spriteBorder.w) / ppu;
  const Vector4 border = AdjustedBorders(spriteBorder / ppu, rect);
  const Vector2 uvMin = UvMin(inner);
  const Vector2 uvMax = UvMax(inner);

  const float xMin = border.x;
  const float xMax = rect.width - border.z;
  const float yMin = border.y;
  const float yMax = rect.height - border.w;
  // A border that uses up the sprite leaves no centre to repeat, so one tile is stretched over the
  // span. The negated test also catches a NaN size.
  if (!(tileWidth > 0.0f)) tileWidth = xMax - xMin;
  if (!(tileHeight > 0.0f)) tileHeight = yMax - yMin;

  // Tile counts along each axis; tiles grow when there would be too many.
  auto count = [](float span, float tile) {
    // An empty or negative span, or a quotient that is not finite, counts as no tiles, so the
    // result can be used to reserve memory and bound a loop.
    const double n = tile > 0.0f && span > 0.0f ? std::ceil(static_cast<double>(span) / tile) : 0.0;
    return std::isfinite(n) ? n : 0.0;
  };
  double columns = count(xMax - xMin, tileWidth);
  double rows = count(yMax - yMin, tileHeight);
  // Counts the centre tiles plus two edge quads for each row and column. The edges are counted
  // even without a border and the four corners are left out, so the limit is approximate.
  auto cells = [this](double c, double r) { return (m_fillCenter ? c * r : 0.0) + 2.0 * (c + r); };
  // An axis that is down to one tile no longer shrinks with the other, so
  // the tiles keep growing until the count fits.
  for (float grow = static_cast<float>(std::sqrt(cells(columns, rows) / kMaxTiles)) * 1.01f;
       cells(columns, rows) > kMaxTiles; grow = 2.0f) {
    // The first factor is an estimate and rounding up can still miss the limit. 400 by 400 tiles
    // make 161600 cells and a factor of about 3.21, giving 125 by 125 and 16125 cells; doubling
    // once more gives 63 by 63 and 4221.
    tileWidth *= grow;
    tileHeight *= grow;
    columns = count(xMax - xMin, tileWidth);
    rows = count(yMax - yMin, tileHeight);
  }

  const Vector2 origin = rect.Position();
  const Color32 color(Color());
  // Corners are given relative to the rect's lower-left corner; the origin is added here.
  auto quad = [&](float x0, float y0, float x1, float y1, Vector2 uv0, Vector2 uv1) {
    AddQuad(vh, origin + Vector2(x0, y0), origin + Vector2(x1, y1), color, uv0, uv1);
  };
  // The tile spans of one axis: start, end and how much of the tile's UV
  // range it shows (the last one is cut at the edge).
  struct Span {
    float from, to, part;
  };
  auto spans = [](float lo, float hi, float tile, double n) {
    std::vector<Span> out;
    out.reserve(static_cast<std::size_t>(n));
    for (double i = 0; i < n; ++i) {
      // Edges are computed from the index rather than by adding up, so rounding errors do not
      // accumulate and neighbouring tiles share the same edge value.
      const float a = lo + static_cast<float>(i) * tile;
      float b = lo + static_cast<float>(i + 1) * tile;
      float part = 1.0f;
      if (b > hi) {
        // Tiles of 32 over a span from 0 to 100 need four; the last runs from 96 to 128, is cut at
        // 100 and shows 4 / 32 = 0.125 of the tile's UV range. The part must be taken before b is
        // overwritten.
        part = (hi - a) / (b - a);
        b = hi;
      }
      out.push_back({a, b, part});
    }
    return out;
  };
  const std::vector<Span> xs = spans(xMin, xMax, tileWidth, columns);
  const std::vector<Span> ys = spans(yMin, yMax, tileHeight, rows);
  auto cut = [](float a, float b, float part) { return a + (b - a) * part; };

  if (m_fillCenter) {
    for (const Span& y : ys)
      for (const Span& x : xs)
        quad(x.from, y.from, x.to, y.to, uvMin, Vector2(cut(uvMin.x, uvMax.x, x.part), cut(uvMin.y, uvMax.y, y.part)));
  }
  // Without a border the frame quads would have no area.
  if (!HasBorder()) return;
  // Left and right edges repeat along y in step with the centre rows and use the same cut, so the
  // pattern lines up; across x they show the full border once.
  for (const Span& y : ys) {
    const float v1 = cut(uvMin.y, uvMax.y, y.part);
    quad(0.0f, y.from, xMin, y.to, Vector2(outer.x, uvMin.y), Vector2(uvMin.x, v1));
    quad(xMax, y.from, rect.width, y.to, Vector2(uvMax.x, uvMin.y), Vector2(outer.z, v1));
  }
  // Bottom and top edges do the same along x with the centre columns.
  for (const Span& x : xs) {
    const float u1 = cut(uvMin.x, uvMax.x, x.part);
    quad(x.from, 0.0f, x.to, yMin, Vector2(uvMin.x, outer.y), Vector2(u1, uvMin.y));
    quad(x.from, yMax, x.to, rect.height, Vector2(uvMin.x, uvMax.y), Vector2(u1, outer.w));
  }
  // The corners never repeat: each is one quad from the border's corner of the sprite, stretched
  // to the adjusted border size.
  quad(0.0f, 0.0f, xMin, yMin, UvMin(outer), uvMin);
  quad(xMax, 0.0f, rect.width, yMin, Vector2(uvMax.x, outer.y), Vector2(outer.z, uvMin.y));
  quad(0.0f, yMax, xMin, rect.height, Vector2(outer.x, uvMax.y), Vector2(uvMin.x, outer.w));
  quad(xMax, yMax, rect.width, rect.height, uvMax, UvMax(outer));
}

void Image::GenerateFilled(VertexHelper& vh, const engine::Sprite& sprite) const {
  // The mesh is already cleared at this point, so returning leaves the image empty.
  if (m_fillAmount < 0.001f) return;
  bool vertical = m_fillMethod == ImageFillMethod::Vertical;
  if (m_fillMethod != ImageFillMethod::Horizontal && !vertical) {
    // Once per engine; without one (no scene to draw) every time.
    struct RadialFillWarned {
      bool warned = false;
    };
    RadialFillWarned* once = Engine::RunningService<RadialFillWarned>();
    if (!once || !once->warned) {
      if (once) once->warned = true;
      Log::Warning("Image: radial fill methods are drawn as a horizontal fill ('" +
                   (Owner() ? Owner()->Name() : std::string()) + "')");
    }
  }
  // The fill is cut from the fitted rect, so with a preserved aspect the amount is a share of the
  // visible sprite, not of the whole rect.
  const Rect r = DrawingRect(sprite, m_preserveAspect);
  const Vector4 uv = sprite.OuterUV();
  Vector2 posMin = r.Min(), posMax = r.Max();
  Vector2 uvMin = UvMin(uv), uvMax = UvMax(uv);
  const int axis = vertical ? 1 : 0;
  // Origin 1 (Right, Top) fills from the far edge.
  if (m_fillOrigin == 1) {
    // Position and UV are cut by the same share, so the sprite is revealed rather than squeezed.
    // With amount 0.25, a span from 0 to 100 becomes 75 to 100 and UVs from 0 to 1 become 0.75 to
    // 1.
    posMin[axis] = posMax[axis] - (posMax[axis] - posMin[axis]) * m_fillAmount;
    uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * m_fillAmount;
  } else {
    // Any origin other than 1 fills from the near edge; amount 0.25 keeps 0 to 25 of a span from 0
    // to 100.
    posMax[axis] = posMin[axis] + (posMax[axis] - posMin[axis]) * m_fillAmount;
    uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * m_fillAmount;
  }
  AddQuad(vh, posMin, posMax, Color32(Color()), uvMin, uvMax);
}

float Image::MultipliedPixelsPerUnit() const { return PixelsPerUnit() * m_pixelsPerUnitMultiplier; }

}  // namespace engine
