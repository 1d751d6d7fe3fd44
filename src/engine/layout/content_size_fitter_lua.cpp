#include "engine/bindings/engine_lua.h"
#include "engine/layout/content_size_fitter.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"

namespace engine {

void BindContentSizeFitter(lua::LuaState& state) {
  using F = ContentSizeFitter;
  /// @lua class Engine.ContentSizeFitter : Engine.Behaviour
  /// Sizes its own rect to the min or preferred size of its content (a
  /// layout group or a text on the same object).
  lua::ClassBinding<F>(state, "Engine.ContentSizeFitter")
      .Base<Behaviour>()
      /// @lua Engine.ContentSizeFitter.horizontalFit: Engine.ContentSizeFitter.FitMode (RW)
      .Property("horizontalFit", &F::HorizontalFit, &F::SetHorizontalFit)
      /// @lua Engine.ContentSizeFitter.verticalFit: Engine.ContentSizeFitter.FitMode (RW)
      .Property("verticalFit", &F::VerticalFit, &F::SetVerticalFit)
      /// @lua Engine.ContentSizeFitter:SetDirty()
      .Method("SetDirty", &F::SetDirty)
      .Register();

  /// @lua enum Engine.ContentSizeFitter.FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 }
  lua::EnumBinding<F::FitMode>(state, "Engine.ContentSizeFitter.FitMode")
      .Value("Unconstrained", F::FitMode::Unconstrained)
      .Value("MinSize", F::FitMode::MinSize)
      .Value("PreferredSize", F::FitMode::PreferredSize)
      .Register();
}

}  // namespace engine
