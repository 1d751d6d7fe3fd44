#include "engine/bindings/engine_lua.h"
#include "engine/lua/enum_binding.h"
#include "engine/text/text_generation_settings.h"

namespace engine {

void BindTextGenerator(lua::LuaState& state) {
  /// @lua enum Engine.TextAnchor { UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8 }
  /// Where a text block (or a layout group's children) sits in its rect.
  lua::EnumBinding<TextAnchor>(state, "Engine.TextAnchor")
      .Value("UpperLeft", TextAnchor::UpperLeft)
      .Value("UpperCenter", TextAnchor::UpperCenter)
      .Value("UpperRight", TextAnchor::UpperRight)
      .Value("MiddleLeft", TextAnchor::MiddleLeft)
      .Value("MiddleCenter", TextAnchor::MiddleCenter)
      .Value("MiddleRight", TextAnchor::MiddleRight)
      .Value("LowerLeft", TextAnchor::LowerLeft)
      .Value("LowerCenter", TextAnchor::LowerCenter)
      .Value("LowerRight", TextAnchor::LowerRight)
      .Register();
  /// @lua enum Engine.HorizontalWrapMode { Wrap = 0, Overflow = 1 }
  /// Wrap: lines longer than the rect's width break; Overflow: they run on.
  lua::EnumBinding<HorizontalWrapMode>(state, "Engine.HorizontalWrapMode")
      .Value("Wrap", HorizontalWrapMode::Wrap)
      .Value("Overflow", HorizontalWrapMode::Overflow)
      .Register();
  /// @lua enum Engine.VerticalWrapMode { Truncate = 0, Overflow = 1 }
  /// Truncate: lines below the rect's bottom are not drawn; Overflow: they are.
  lua::EnumBinding<VerticalWrapMode>(state, "Engine.VerticalWrapMode")
      .Value("Truncate", VerticalWrapMode::Truncate)
      .Value("Overflow", VerticalWrapMode::Overflow)
      .Register();
}

}  // namespace engine
