#include "widgets/text_ex_language_lua.h"

#include <string>
#include <vector>

#include "core/script_value_lua.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_table.h"
#include "engine/scene/ui_event_lua.h"

namespace widgets {

using Framework::TextEx;

namespace {

// The values after the receiver, or the elements of one table given in
// their place.
std::vector<Framework::ScriptValue> Values(engine::lua::VarArgs args) {
  if (args.values.size() == 1 && args.values.front().GetKind() == engine::lua::LuaValue::Kind::Table)
    args.values = args.values.front().AsTable().ToArray();
  return Framework::ScriptValueOf(args.values);
}

}  // namespace

engine::lua::ClassBinding<TextEx>& BindTextExLanguage(engine::lua::ClassBinding<TextEx>& binding) {
  return binding
      /// @lua Framework.TextEx.typewriterText: string (W)
      /// Stops the widget's running typewriter and reveals this text one
      /// character per writeIntervalTime seconds of game time; every tag
      /// (<u>, <url>, <img>, <color=…>, <size=N>, <b>, <i>) stays whole, so
      /// an image appears at once when the run reaches it. Deactivating the
      /// widget ends the run.
      .WriteOnlyProperty("typewriterText", &TextEx::SetTypewriterText)
      /// @lua Framework.TextEx.writeIntervalTime: number (RW)
      /// Seconds between two revealed characters (0.2 by default), read at every step.
      .Property("writeIntervalTime", &TextEx::writeIntervalTime, &TextEx::SetWriteIntervalTime)
      /// @lua Framework.TextEx.onTypeWriterChange: Engine.UIEvent (R)
      /// Raised after every step with the progress (n / count) and the text shown.
      .Property("onTypeWriterChange",
                [](TextEx& t) { return engine::lua::EventHandle(t, t.onTypeWriterChange(), "onTypeWriterChange"); })
      /// @lua Framework.TextEx.onTypeWriterComplete: Engine.UIEvent (R)
      /// Raised with the final text right after the last step (at once for a
      /// text without characters).
      .Property("onTypeWriterComplete",
                [](TextEx& t) { return engine::lua::EventHandle(t, t.onTypeWriterComplete(), "onTypeWriterComplete"); })
      /// @lua Framework.TextEx:SetLanguageId(languageId: integer) -> Framework.TextEx
      /// Sets the string-table id (0: none) and drops the format arguments;
      /// the text changes at the next Show or RefreshText.
      .Method("SetLanguageId", [](TextEx& t, int id) { return engine::Ref<TextEx>(&t.SetLanguageId(id)); })
      /// @lua Framework.TextEx:AddFormatLangId(args: integer[]) -> Framework.TextEx
      /// Appends one format argument per id, looked up in the string table at
      /// every Show ("" for an id without text).
      .Method("AddFormatLangId",
              [](TextEx& t, const std::vector<int>& ids) { return engine::Ref<TextEx>(&t.AddFormatLangId(ids)); })
      /// @lua Framework.TextEx:AddFormatContent(...) -> Framework.TextEx
      /// Appends one format argument per value (the values, or the elements of
      /// one table); nil values are skipped, so later ones move up a place.
      .Method("AddFormatContent",
              [](TextEx& t, engine::lua::VarArgs args) {
                return engine::Ref<TextEx>(&t.AddFormatContent(Values(std::move(args))));
              })
      /// @lua Framework.TextEx:Show(txt: any?)
      /// Shows txt (its text form) when given; with a language id, shows the
      /// string table's text for it instead, formatted as LuaHelper.TextFormat
      /// with the format arguments and every "/n" turned into a line break.
      /// A failing format is an error naming it; the text then stays.
      .Method("Show",
              [](TextEx& t, engine::lua::VarArgs txt) {
                t.Show(txt.values.empty() ? Framework::ScriptValue() : Framework::ScriptValueOf(txt.values.front()));
              })
      /// @lua Framework.TextEx:RefreshText()
      /// Show with no text: the language text again, in the current language.
      .Method("RefreshText", &TextEx::RefreshText);
}

}  // namespace widgets
