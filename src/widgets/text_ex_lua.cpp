#include <string>

#include "engine/lua/class_binding.h"
#include "engine/scene/ui_event_lua.h"
#include "widgets/text_ex.h"
#include "widgets/text_ex_language_lua.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::TextEx;

void BindTextEx(engine::lua::LuaState& state) {
  /// @lua class Framework.TextEx : Engine.Text
  /// The text widget of every window. With its markup on (set on the
  /// window's template) it underlines <u>…</u> and <u color=#rrggbb>…</u>,
  /// links <url href="…">…</url> (also with color=#…, before href), and
  /// shows inline images <img name="…">　</img> (width=N before name sizes
  /// the image while imgSize is 0); attributes go in the order shown.
  engine::lua::ClassBinding<TextEx> binding(state, "Framework.TextEx");
  binding
      .Base<engine::Text>()
      /// @lua Framework.TextEx.text: string (RW)
      /// The text with its markup; the marks follow at the next canvas update.
      .Property("text", &TextEx::text, [](TextEx& t, std::string value) { t.SetTextFromScript(std::move(value)); })
      /// @lua Framework.TextEx.onHrefClick: Engine.UIEvent (R)
      /// Raised with the href of a clicked link: t.onHrefClick:AddListener(function(href) ... end).
      .Property("onHrefClick", [](TextEx& t) { return engine::lua::EventHandle(t, t.onHrefClick(), "onHrefClick"); })
      /// @lua Framework.TextEx.imgSize: integer (RW)
      /// The size of every inline image when above 0 (16 by default); takes
      /// effect at the next rebuild of the text.
      .Property("imgSize", &TextEx::imgSize, &TextEx::SetImgSize)
      /// @lua Framework.TextEx:SetGray(enable: boolean, power: number)
      /// Un-greying reaches only an effect material.
      .Method("SetGray", &TextEx::SetGray);
  BindTextExLanguage(binding).Register();
}

}  // namespace widgets
