#include "engine/lua/class_binding.h"
#include "widgets/raw_image_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::RawImageEx;

void BindRawImageEx(engine::lua::LuaState& state) {
  /// @lua class Framework.RawImageEx : Engine.RawImage
  /// The game's raw image.
  engine::lua::ClassBinding<RawImageEx>(state, "Framework.RawImageEx")
      .Base<engine::RawImage>()
      /// @lua Framework.RawImageEx:SetTexture(res: string, setNativeSize: boolean)
      /// Shows the texture at the content path once it is loaded.
      .Method("SetTexture", [](RawImageEx& i, const std::string& res, bool native) { i.SetTexture(res, native); })
      /// @lua Framework.RawImageEx:SetSprite(res: string, setNativeSize: boolean)
      /// The same as SetTexture.
      .Method("SetSprite", &RawImageEx::SetSprite)
      /// @lua Framework.RawImageEx:SetGray(enable: boolean, power: number)
      .Method("SetGray", &RawImageEx::SetGray)
      .Register();
}

}  // namespace widgets
