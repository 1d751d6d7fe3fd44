#include "engine/bindings/engine_lua.h"
#include "engine/canvas/image.h"
#include "engine/graphics/sprite.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"

namespace engine {

void BindImage(lua::LuaState& state) {
  /// @lua class Engine.Image : Engine.MaskableGraphic
  /// Draws a sprite: simple, sliced by its border, tiled or filled.
  lua::ClassBinding<Image>(state, "Engine.Image")
      .Base<MaskableGraphic>()
      /// @lua Engine.Image.sprite: Engine.Sprite|nil (RW)
      .Property("sprite", &Image::Sprite, &Image::SetSprite)
      /// @lua Engine.Image.overrideSprite: Engine.Sprite|nil (RW)
      /// Drawn in place of sprite while set.
      .Property("overrideSprite", &Image::OverrideSprite, &Image::SetOverrideSprite)
      /// @lua Engine.Image.type: Engine.Image.Type (RW)
      .Property("type", &Image::GetType, &Image::SetType)
      /// @lua Engine.Image.preserveAspect: boolean (RW)
      .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
      /// @lua Engine.Image.fillCenter: boolean (RW)
      .Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter)
      /// @lua Engine.Image.fillMethod: Engine.Image.FillMethod (RW)
      .Property("fillMethod", &Image::FillMethod, &Image::SetFillMethod)
      /// @lua Engine.Image.fillAmount: number (RW)
      /// Clamped to 0..1.
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      /// @lua Engine.Image.fillOrigin: integer (RW)
      .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
      /// @lua Engine.Image.fillClockwise: boolean (RW)
      .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise)
      /// @lua Engine.Image.pixelsPerUnitMultiplier: number (RW)
      .Property("pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier)
      /// @lua Engine.Image.pixelsPerUnit: number (R)
      /// The sprite's pixels per unit over the canvas's reference pixels per unit.
      .Property("pixelsPerUnit", &Image::PixelsPerUnit)
      /// @lua Engine.Image.hasBorder: boolean (R)
      .Property("hasBorder", &Image::HasBorder)
      .Register();

  /// @lua enum Engine.Image.Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 }
  lua::EnumBinding<ImageType>(state, "Engine.Image.Type")
      .Value("Simple", ImageType::Simple)
      .Value("Sliced", ImageType::Sliced)
      .Value("Tiled", ImageType::Tiled)
      .Value("Filled", ImageType::Filled)
      .Register();
  /// @lua enum Engine.Image.FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 }
  lua::EnumBinding<ImageFillMethod>(state, "Engine.Image.FillMethod")
      .Value("Horizontal", ImageFillMethod::Horizontal)
      .Value("Vertical", ImageFillMethod::Vertical)
      .Value("Radial90", ImageFillMethod::Radial90)
      .Value("Radial180", ImageFillMethod::Radial180)
      .Value("Radial360", ImageFillMethod::Radial360)
      .Register();
  /// @lua enum Engine.Image.OriginHorizontal { Left = 0, Right = 1 }
  lua::EnumBinding<ImageOriginHorizontal>(state, "Engine.Image.OriginHorizontal")
      .Value("Left", ImageOriginHorizontal::Left)
      .Value("Right", ImageOriginHorizontal::Right)
      .Register();
  /// @lua enum Engine.Image.OriginVertical { Bottom = 0, Top = 1 }
  lua::EnumBinding<ImageOriginVertical>(state, "Engine.Image.OriginVertical")
      .Value("Bottom", ImageOriginVertical::Bottom)
      .Value("Top", ImageOriginVertical::Top)
      .Register();
}

}  // namespace engine
