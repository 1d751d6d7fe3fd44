#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/maskable_graphic.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindGraphic(lua::LuaState& state) {
  /// @lua class Engine.Graphic : Engine.Behaviour
  /// Something a canvas draws: a mesh built from its rect transform, a
  /// colour, a material and a main texture. Changes are drawn after the
  /// frame's canvas update.
  lua::ClassBinding<Graphic>(state, "Engine.Graphic")
      .Base<Behaviour>()
      /// @lua static Engine.Graphic.defaultGraphicMaterial: Engine.Material (R)
      /// The shared "UI/Default" material.
      .StaticProperty("defaultGraphicMaterial", &Graphic::DefaultGraphicMaterial)
      /// @lua Engine.Graphic.color: Engine.Color (RW)
      .Property("color", &Graphic::Color, &Graphic::SetColor)
      /// @lua Engine.Graphic.material: Engine.Material (RW)
      /// Its own material, else the default one; nil sets the default.
      .Property("material", &Graphic::Material, &Graphic::SetMaterial)
      /// @lua Engine.Graphic.defaultMaterial: Engine.Material (R)
      .Property("defaultMaterial", &Graphic::DefaultMaterial)
      /// @lua Engine.Graphic.materialForRendering: Engine.Material (R)
      /// The material after the object's material modifiers.
      .Property("materialForRendering", &Graphic::MaterialForRendering)
      /// @lua Engine.Graphic.mainTexture: Engine.Texture2D (R)
      .Property("mainTexture", &Graphic::MainTexture)
      /// @lua Engine.Graphic.raycastTarget: boolean (RW)
      .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget)
      /// @lua Engine.Graphic.raycastPadding: Engine.Vector4 (RW)
      .Property("raycastPadding", &Graphic::RaycastPadding, &Graphic::SetRaycastPadding)
      /// @lua Engine.Graphic.canvas: Engine.Canvas|nil (R)
      /// The nearest enabled canvas of the object or its ancestors.
      .Property("canvas", &Graphic::Canvas)
      /// @lua Engine.Graphic.rectTransform: Engine.RectTransform|nil (R)
      .Property("rectTransform", &Graphic::GetRectTransform)
      /// @lua Engine.Graphic.depth: integer (R)
      /// The draw position in its canvas; -1 when not drawn.
      .Property("depth", &Graphic::Depth)
      /// @lua Engine.Graphic:SetAllDirty()
      .Method("SetAllDirty", &Graphic::SetAllDirty)
      /// @lua Engine.Graphic:SetLayoutDirty()
      .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
      /// @lua Engine.Graphic:SetVerticesDirty()
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      /// @lua Engine.Graphic:SetMaterialDirty()
      .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
      /// @lua Engine.Graphic:SetNativeSize()
      .Method("SetNativeSize", &Graphic::SetNativeSize)
      /// @lua Engine.Graphic:GetPixelAdjustedRect() -> Engine.Rect
      .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect)
      /// @lua Engine.Graphic:PixelAdjustPoint(point: Engine.Vector2) -> Engine.Vector2
      .Method("PixelAdjustPoint", &Graphic::PixelAdjustPoint)
      /// @lua Engine.Graphic:CrossFadeColor(target: Engine.Color, duration: number, ignoreTimeScale: boolean, useAlpha: boolean, useRGB: boolean?)
      .Method("CrossFadeColor",
              [](Graphic& g, const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                 std::optional<bool> useRGB) {
                g.CrossFadeColor(target, duration, ignoreTimeScale, useAlpha, useRGB.value_or(true));
              })
      /// @lua Engine.Graphic:CrossFadeAlpha(alpha: number, duration: number, ignoreTimeScale: boolean)
      .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha)
      .Register();

  /// @lua class Engine.MaskableGraphic : Engine.Graphic
  /// A graphic that masks and rect masks above it clip.
  lua::ClassBinding<MaskableGraphic>(state, "Engine.MaskableGraphic")
      .Base<Graphic>()
      /// @lua Engine.MaskableGraphic.maskable: boolean (RW)
      .Property("maskable", &MaskableGraphic::Maskable, &MaskableGraphic::SetMaskable)
      .Register();
}

}  // namespace engine
