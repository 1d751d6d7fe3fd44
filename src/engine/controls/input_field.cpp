/*
 * Holds an editable line or block of text, filters what may enter it and mirrors it into a label
 * and a placeholder. New text passes through Set, which cleans it with Sanitize, stores it,
 * refreshes the label and then notifies listeners. Focus is a separate state: a click, submit or
 * selection starts an edit, and deselecting or disabling ends it and raises m_onEndEdit.
 */
#include "engine/controls/input_field.h"

#include <algorithm>
#include <string_view>

#include "engine/base/utf8.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"

namespace engine {

const EnumInfo& EnumInfoOf(InputContentType) {
  static const EnumInfo g_info{"Engine.InputField.ContentType",
                               {{"Standard", 0},
                                {"Autocorrected", 1},
                                {"IntegerNumber", 2},
                                {"DecimalNumber", 3},
                                {"Alphanumeric", 4},
                                {"Name", 5},
                                {"EmailAddress", 6},
                                {"Password", 7},
                                {"Pin", 8},
                                {"Custom", 9}}};
  return g_info;
}
const EnumInfo& EnumInfoOf(InputLineType) {
  static const EnumInfo g_info{"Engine.InputField.LineType",
                               {{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(InputField, "Engine.InputField") {
  t.Property(
      "m_textComponent", [](const InputField& f) { return f.m_textComponent; },
      [](InputField& f, Ref<engine::Text> text) { f.SetTextComponent(text); });
  t.Property(
      "m_placeholder", [](const InputField& f) { return f.m_placeholder; },
      [](InputField& f, Ref<Graphic> g) { f.SetPlaceholder(g); });
  // These are assigned through setters, so a new content type, line type or limit filters the
  // current text again.
  t.Property("m_contentType", &InputField::ContentType, &InputField::SetContentType);
  t.Property("m_lineType", &InputField::LineType, &InputField::SetLineType);
  t.Property("m_characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit);
  t.Property("m_readOnly", &InputField::ReadOnly, &InputField::SetReadOnly);
  t.Property(
      "m_text", [](const InputField& f) { return f.m_text; },
      [](InputField& f, std::string text) { f.SetTextWithoutNotify(std::move(text)); });
}

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Whether `c` may follow `before` (the validated text so far).
bool Accepts(InputContentType type, const std::u32string& before, char32_t c) {
  switch (type) {
    case InputContentType::IntegerNumber:
    case InputContentType::Pin:
      // A minus sign counts only as the first kept character: "-12" stays whole, while "1-2"
      // becomes "12".
      return IsDigit(c) || (c == '-' && before.empty());
    case InputContentType::DecimalNumber:
      // One point is allowed, so "1.2.3" becomes "1.23".
      return IsDigit(c) || (c == '-' && before.empty()) || (c == '.' && before.find(U'.') == std::u32string::npos);
    case InputContentType::Alphanumeric:
      return IsAsciiLetter(c) || IsDigit(c);
    case InputContentType::Name:
      // A space or apostrophe needs a kept character before it that is neither of the two, so
      // leading and doubled separators are dropped.
      if (c == ' ' || c == '\'') return !before.empty() && before.back() != ' ' && before.back() != '\'';
      // Every code point from 0x80 up passes, letter or not.
      return IsAsciiLetter(c) || c >= 0x80;
    case InputContentType::EmailAddress: {
      static constexpr std::u32string_view kSpecial = U"!#$%&'*+-/=?^_`{|}~";
      if (IsAsciiLetter(c) || IsDigit(c) || kSpecial.find(c) != std::u32string_view::npos) return true;
      if (c == '@') return before.find(U'@') == std::u32string::npos;
      // A dot may neither lead nor follow another dot: "a..b" becomes "a.b".
      if (c == '.') return !before.empty() && before.back() != '.';
      return false;
    }
    case InputContentType::Standard:
    case InputContentType::Autocorrected:
    case InputContentType::Password:
    case InputContentType::Custom:
      return true;
  }
  return true;
}

bool IsSingleLineType(InputContentType type) {
  return type != InputContentType::Standard && type != InputContentType::Autocorrected &&
         type != InputContentType::Custom;
}

}  // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

Ref<engine::Text> InputField::TextComponent() const { return m_textComponent ? m_textComponent : Ref<engine::Text>(); }
void InputField::SetTextComponent(const Ref<engine::Text>& text) {
  m_textComponent = text;
  UpdateLabel();
}
Ref<Graphic> InputField::Placeholder() const { return m_placeholder ? m_placeholder : Ref<Graphic>(); }
void InputField::SetPlaceholder(const Ref<Graphic>& placeholder) {
  m_placeholder = placeholder;
  UpdateLabel();
}

void InputField::SetContentType(InputContentType type) {
  m_contentType = type;
  // The two setters keep the types compatible: a restricted content type forces a single line, and
  // SetLineType falls back to Standard when several lines are asked for.
  if (IsSingleLineType(type)) m_lineType = InputLineType::SingleLine;
  // Filters the existing text under the new rules; listeners hear of it only if the text changes.
  Set(m_text, true);
}
void InputField::SetLineType(InputLineType type) {
  m_lineType = type;
  if (type != InputLineType::SingleLine && IsSingleLineType(m_contentType)) m_contentType = InputContentType::Standard;
  Set(m_text, true);
}
void InputField::SetCharacterLimit(int limit) {
  // A negative limit becomes 0, which Sanitize treats as no limit.
  m_characterLimit = std::max(limit, 0);
  Set(m_text, true);
}

std::string InputField::Sanitize(std::string_view value) const {
  std::u32string kept;
  for (std::size_t i = 0; i < value.size();) {
    // Decode moves i past the character it reads, which is why the loop header has no increment.
    const char32_t c = utf8::Decode(value, i);
    if (c == 0) continue;
    if (!MultiLine() && (c == '\n' || c == '\t')) continue;
    if (!Accepts(m_contentType, kept, c)) continue;
    // Only kept code points count towards the limit, not bytes or rejected characters: with
    // IntegerNumber and a limit of 3, "1a2b34" gives "123".
    if (m_characterLimit > 0 && kept.size() >= static_cast<std::size_t>(m_characterLimit)) break;
    kept.push_back(c);
  }
  std::string out;
  out.reserve(value.size());
  for (char32_t c : kept) utf8::Append(out, c);
  return out;
}

void InputField::Set(std::string value, bool sendCallback) {
  std::string clean = Sanitize(value);
  if (clean == m_text) {
    // The label is refreshed even for equal text, because a switch to Password changes what is
    // shown but not m_text.
    UpdateLabel();
    return;
  }
  m_text = std::move(clean);
  // The label comes before the callback, so listeners find text and display in step.
  UpdateLabel();
  if (sendCallback) m_onValueChanged.Invoke(m_text);
}

void InputField::UpdateLabel() {
  if (Graphic* placeholder = m_placeholder.Get()) placeholder->SetEnabled(m_text.empty());
  engine::Text* label = m_textComponent.Get();
  if (!label) return;
  if (m_contentType == InputContentType::Password || m_contentType == InputContentType::Pin) {
    std::string stars;
    for (std::size_t i = 0; i < m_text.size();) {
      // The decoded value is ignored; the call only advances i, giving one star per code point
      // rather than per byte.
      utf8::Decode(m_text, i);
      stars.push_back('*');
    }
    label->SetText(std::move(stars));
  } else {
    label->SetText(m_text);
  }
}

void InputField::ActivateInputField() {
  // An edit already under way is left alone, so a click after selection does not overwrite
  // m_originalText, the text as the edit began.
  if (m_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
  m_focused = true;
  m_originalText = m_text;
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!m_focused) return;
  // Cleared before the event, so a listener that deactivates the field again returns at once and
  // m_onEndEdit is raised once per edit.
  m_focused = false;
  UpdateLabel();
  m_onEndEdit.Invoke(m_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit(BaseEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  // Disabling a focused field also ends its edit, so m_onEndEdit is raised here; a deselect that
  // follows finds m_focused false and raises nothing more.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnDestroy() {
  // Callbacks are dropped before the base class tears down, along with whatever they hold.
  m_onValueChanged.RemoveAllListeners();
  m_onEndEdit.RemoveAllListeners();
  Selectable::OnDestroy();
}

}  // namespace engine
