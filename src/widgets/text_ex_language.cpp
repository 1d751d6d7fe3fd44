// TextEx's language texts: a string-table id and format arguments, shown
// through the script host's string table.
#include "core/composite_format.h"
#include "core/lua_host.h"
#include "engine/scene/engine.h"
#include "ui/ui_manager.h"
#include "widgets/language_text.h"
#include "widgets/text_ex.h"

namespace Framework {

namespace {

// Checks for the script host before asking for its instance, since a widget may refresh while
// there is none.
std::optional<std::string> ScriptLanguage(int languageId) {
  if (!Lua::hasInstance()) return std::nullopt;
  return Lua::instance()->GetLanguage(languageId);
}

// The window manager's text refresh (a language change) shows every text
// widget's language text again.
[[maybe_unused]] const bool g_textRefresh =
    (UI::UIManager::SetDefaultTextRefresh(
         {&TextEx::StaticType(), [](engine::Component& text) { static_cast<TextEx&>(text).Show(); }}),
     true);

}  // namespace

TextEx& TextEx::SetLanguageId(int languageId) {
  m_languageId = languageId;
  // Arguments added earlier are dropped with the old id, so set the id first and chain the
  // AddFormat calls after it.
  FormatData::GetToPool(m_formatData);
  return *this;
}

TextEx& TextEx::AddFormatLangId(const std::vector<int>& args) {
  for (const int id : args) {
    FormatData record = FormatData::GetFromPool();
    record.SetLanguageId(id);
    m_formatData.push_back(std::move(record));
  }
  return *this;
}

TextEx& TextEx::AddFormatContent(const std::vector<ScriptValue>& args) {
  for (const ScriptValue& value : args) {
    // Skipping closes the gap: 5, none, 7 become arguments 0 and 1, so the format has to count
    // only the values present.
    if (value.IsNone()) continue;
    FormatData record = FormatData::GetFromPool();
    record.SetData(value);
    m_formatData.push_back(std::move(record));
  }
  return *this;
}

void TextEx::Show(const ScriptValue& txt) {
  // Applied first, so with language id 0 this text is the final one, and otherwise the language
  // text replaces it.
  if (!txt.IsNone()) SetText(FormatValue(txt));
  if (m_languageId == 0) return;
  try {
    if (std::optional<std::string> text = LanguageText(m_languageId, m_formatData, &ScriptLanguage))
      SetText(std::move(*text));
  } catch (const CompositeFormatError& e) {
    // Rethrown as the same type, with the widget and id added, so callers can still catch it as a
    // format error.
    throw CompositeFormatError(DebugName() + " language text " + std::to_string(m_languageId) + ": " + e.what());
  }
}

void TextEx::ReturnTypewriterAndFormat() {
  // With no engine left there is nothing to hand back to; the vectors then free their records
  // themselves.
  if (!engine::Engine::Exists()) return;
  Typewriter::GetToPool(m_typewriterList);
  FormatData::GetToPool(m_formatData);
}

}  // namespace Framework
