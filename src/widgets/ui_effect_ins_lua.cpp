#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "widgets/ui_effect_ins.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::UIEffectIns;

void BindUIEffectIns(engine::lua::LuaState& state) {
  /// @lua class Framework.UIEffectIns
  /// The material effects: grey tone, pixelation and blur of the
  /// "UI/UIEffect" shader on a graphic's own material, and the outline of a
  /// skeletal animation. A missing shader logs "Not find shader:<name>".
  engine::lua::ClassBinding<UIEffectIns>(state, "Framework.UIEffectIns")
      /// @lua Framework.UIEffectIns.GetMaterial(shaderPath: string, graphic: Engine.Graphic?) -> Engine.Material|nil
      /// A new material of the shader; with a graphic, the graphic's own
      /// material of that shader (made once).
      .StaticMethod("GetMaterial", [](const std::string& shader) { return UIEffectIns::GetMaterial(shader); })
      .StaticMethod("GetMaterial",
                    [](const std::string& shader, const engine::Ref<engine::Graphic>& graphic) {
                      return graphic ? UIEffectIns::GetMaterial(shader, *graphic) : engine::Ref<engine::Material>();
                    })
      /// @lua Framework.UIEffectIns.SetGrayEffect(graphic: Engine.Graphic, enabled: boolean, power: number)
      .StaticMethod("SetGrayEffect", [](const engine::Ref<engine::Graphic>& g, bool on,
                                        float power) { UIEffectIns::SetGrayEffect(g.Get(), on, power); })
      /// @lua Framework.UIEffectIns.SetPixelEffect(graphic: Engine.Graphic, enabled: boolean, power: number)
      .StaticMethod("SetPixelEffect", [](const engine::Ref<engine::Graphic>& g, bool on,
                                         float power) { UIEffectIns::SetPixelEffect(g.Get(), on, power); })
      /// @lua Framework.UIEffectIns.SetBlurEffect(graphic: Engine.Graphic, enabled: boolean, power: number)
      .StaticMethod("SetBlurEffect", [](const engine::Ref<engine::Graphic>& g, bool on,
                                        float power) { UIEffectIns::SetBlurEffect(g.Get(), on, power); })
      /// @lua Framework.UIEffectIns.SetKelvoOutline(renderer: Engine.SkeletonAnimation, outline: boolean, color: Engine.Color, outlineWidth: number)
      .StaticMethod("SetKelvoOutline", [](const engine::Ref<engine::SkeletonAnimation>& s, bool on, engine::Color color,
                                          float width) { UIEffectIns::SetKelvoOutline(s.Get(), on, color, width); })
      .Register();
}

}  // namespace widgets
