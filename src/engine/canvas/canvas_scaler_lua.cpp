#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindCanvasScaler(lua::LuaState& state) {
  /// @lua class Engine.CanvasScaler : Engine.Behaviour
  /// Sets its canvas's scale factor every frame from the screen size.
  lua::ClassBinding<CanvasScaler>(state, "Engine.CanvasScaler")
      .Base<Behaviour>()
      /// @lua Engine.CanvasScaler.uiScaleMode: Engine.CanvasScaler.ScaleMode (RW)
      .Property("uiScaleMode", &CanvasScaler::UiScaleMode, &CanvasScaler::SetUiScaleMode)
      /// @lua Engine.CanvasScaler.referenceResolution: Engine.Vector2 (RW)
      .Property("referenceResolution", &CanvasScaler::ReferenceResolution, &CanvasScaler::SetReferenceResolution)
      /// @lua Engine.CanvasScaler.screenMatchMode: Engine.CanvasScaler.ScreenMatchMode (RW)
      .Property("screenMatchMode", &CanvasScaler::ScreenMatchMode, &CanvasScaler::SetScreenMatchMode)
      /// @lua Engine.CanvasScaler.matchWidthOrHeight: number (RW)
      /// 0 matches the width, 1 the height.
      .Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
      /// @lua Engine.CanvasScaler.scaleFactor: number (RW)
      /// The factor of ConstantPixelSize.
      .Property("scaleFactor", &CanvasScaler::ScaleFactor, &CanvasScaler::SetScaleFactor)
      /// @lua Engine.CanvasScaler.referencePixelsPerUnit: number (RW)
      .Property("referencePixelsPerUnit", &CanvasScaler::ReferencePixelsPerUnit,
                &CanvasScaler::SetReferencePixelsPerUnit)
      .Register();

  /// @lua enum Engine.CanvasScaler.ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 }
  lua::EnumBinding<ScaleMode>(state, "Engine.CanvasScaler.ScaleMode")
      .Value("ConstantPixelSize", ScaleMode::ConstantPixelSize)
      .Value("ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize)
      .Value("ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize)
      .Register();
  /// @lua enum Engine.CanvasScaler.ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 }
  lua::EnumBinding<ScreenMatchMode>(state, "Engine.CanvasScaler.ScreenMatchMode")
      .Value("MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight)
      .Value("Expand", ScreenMatchMode::Expand)
      .Value("Shrink", ScreenMatchMode::Shrink)
      .Register();
}

}  // namespace engine
