#include "engine/lua/class_binding.h"
#include "widgets/image_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::ImageEx;

void BindImageEx(engine::lua::LuaState& state) {
  /// @lua class Framework.ImageEx : Engine.Image
  /// The game's image.
  engine::lua::ClassBinding<ImageEx>(state, "Framework.ImageEx")
      .Base<engine::Image>()
      /// @lua Framework.ImageEx:SetSprite(res: string, setNativeSize: boolean)
      /// Shows the image at the content path once it is loaded.
      .Method("SetSprite", [](ImageEx& i, const std::string& res, bool native) { i.SetSprite(res, native); })
      /// @lua Framework.ImageEx:SetGray(enable: boolean, power: number)
      /// Un-greying reaches only an effect material.
      .Method("SetGray", &ImageEx::SetGray)
      .Register();
}

}  // namespace widgets
