// An image: a sprite drawn into the rect, in one of four ways.
//
//   Simple  the sprite's outer UV over the rect (less the sprite's padding);
//           with preserveAspect the sprite keeps its aspect ratio, centred in
//           the rect by its pivot.
//   Sliced  nine patches from the sprite's border (left, bottom, right, top
//           in sprite pixels), the border drawn at pixelsPerUnit = sprite ppu
//           / canvas referencePixelsPerUnit (times pixelsPerUnitMultiplier);
//           borders wider or taller than the rect shrink proportionally;
//           without fillCenter the middle patch is left out. A sprite without
//           a border draws Simple.
//   Tiled   the sprite repeated at its native size from the lower-left
//           corner, the last row and column cut at the top and right edges
//           (UVs cut to match). A sprite with a border tiles its centre
//           inside a frame of tiled edges and fixed corners. So that the
//           mesh stays bounded, the tiles grow when more than about 16000
//           would be needed.
//   Filled  a part of the sprite: Horizontal (fillOrigin Left 0 / Right 1) or
//           Vertical (Bottom 0 / Top 1) up to fillAmount. The radial methods
//           (Radial90, Radial180, Radial360) are drawn as Horizontal (from
//           the right for origin 1, else from the left), with a warning
//           logged once per process. A fill amount below 0.001 draws nothing.
// Without a sprite the image is a quad over the whole rect in its colour.
//
// MainTexture: the sprite's texture, else the material's main texture, else
// the white texture. The canvas renderer's alpha texture is the sprite's
// associated alpha-split texture.
#pragma once

#include <cstdint>

#include "engine/canvas/maskable_graphic.h"

namespace engine {

class Sprite;
struct EnumInfo;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class ImageFillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin values of the Horizontal and Vertical methods.
enum class ImageOriginHorizontal { Left = 0, Right = 1 };
enum class ImageOriginVertical { Bottom = 0, Top = 1 };

const EnumInfo& EnumInfoOf(ImageType);
const EnumInfo& EnumInfoOf(ImageFillMethod);

class Image : public MaskableGraphic {
  OMBRIX_COMPONENT(Image, MaskableGraphic)
  Image();
  ~Image() override;

  Ref<engine::Sprite> Sprite() const;
  // Dirties vertices and material (and layout) when the sprite changes.
  void SetSprite(const Ref<engine::Sprite>& sprite);
  // Shown instead of Sprite() while set.
  Ref<engine::Sprite> OverrideSprite() const;
  void SetOverrideSprite(const Ref<engine::Sprite>& sprite);
  // OverrideSprite() when set, else Sprite().
  Ref<engine::Sprite> ActiveSprite() const;

  ImageType GetType() const noexcept { return m_type; }
  void SetType(ImageType type);
  bool PreserveAspect() const noexcept { return m_preserveAspect; }
  void SetPreserveAspect(bool preserve);
  bool FillCenter() const noexcept { return m_fillCenter; }
  void SetFillCenter(bool fill);
  ImageFillMethod FillMethod() const noexcept { return m_fillMethod; }
  void SetFillMethod(ImageFillMethod method);
  // Clamped to [0, 1].
  float FillAmount() const noexcept { return m_fillAmount; }
  void SetFillAmount(float amount);
  int FillOrigin() const noexcept { return m_fillOrigin; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const noexcept { return m_fillClockwise; }
  void SetFillClockwise(bool clockwise);
  float PixelsPerUnitMultiplier() const noexcept { return m_pixelsPerUnitMultiplier; }
  // At least 0.01.
  void SetPixelsPerUnitMultiplier(float multiplier);

  // Sprite pixels per canvas unit: sprite ppu / canvas referencePixelsPerUnit
  // (a missing sprite counts as 100 ppu, a missing canvas as reference 100).
  float PixelsPerUnit() const;
  bool HasBorder() const;

  Ref<Texture2D> MainTexture() const override;
  // Rect size = sprite rect size / PixelsPerUnit() (nothing without a
  // sprite).
  void SetNativeSize() override;
  void OnPopulateMesh(VertexHelper& vh) override;
  void UpdateMaterial() override;

 private:
  void GenerateSimple(VertexHelper& vh, const engine::Sprite& sprite, bool preserveAspect) const;
  void GenerateSliced(VertexHelper& vh, const engine::Sprite& sprite) const;
  void GenerateTiled(VertexHelper& vh, const engine::Sprite& sprite) const;
  void GenerateFilled(VertexHelper& vh, const engine::Sprite& sprite) const;
  // The rect the sprite is drawn in (fitted to its aspect when asked).
  Rect DrawingRect(const engine::Sprite& sprite, bool preserveAspect) const;
  // Borders in canvas units, scaled with pixel snapping and shrunk to fit.
  Vector4 AdjustedBorders(Vector4 border, const Rect& adjustedRect) const;
  float MultipliedPixelsPerUnit() const;

  Ref<engine::Sprite> m_sprite;
  Ref<engine::Sprite> m_overrideSprite;
  ImageType m_type = ImageType::Simple;
  bool m_preserveAspect = false;
  bool m_fillCenter = true;
  ImageFillMethod m_fillMethod = ImageFillMethod::Radial360;
  float m_fillAmount = 1.0f;
  int m_fillOrigin = 0;
  bool m_fillClockwise = true;
  float m_pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace engine
