// An input field: an editable string shown through its text component, with
// a placeholder graphic shown while the string is empty.
//
// The string is set by code (SetText; the bound `text`). Keyboard input needs
// a platform window and an on-screen keyboard, which this host has not: a
// focused field takes no typed characters, and scripts set its text.
//
// Setting the text: NUL characters go; a single-line field drops line feeds
// and tabs; the content type's validation keeps only the characters it
// allows (IntegerNumber and Pin: digits and a leading '-'; DecimalNumber:
// those and one '.'; Alphanumeric: ASCII letters and digits; Name: letters
// and single spaces and apostrophes; EmailAddress: ASCII letters, digits,
// !#$%&'*+-/=?^_`{|}~, one '@' and no two dots in a row); with a character
// limit (> 0) the text is cut after that many code points. onValueChanged
// gets the stored text whenever it changes. The content types other than
// Standard, Autocorrected and Custom are single-line.
// The text component shows the text (Password and Pin: one '*' per code
// point).
//
// Focus: ActivateInputField (also a click on the field, a submit, or being
// selected) focuses an active, enabled, interactable field and remembers the
// text; DeactivateInputField (also deselecting, disabling) ends the edit and
// raises onEndEdit with the text.
#pragma once

#include <string>

#include "engine/controls/selectable.h"
#include "engine/scene/ui_event.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType {
  Standard = 0,
  Autocorrected = 1,
  IntegerNumber = 2,
  DecimalNumber = 3,
  Alphanumeric = 4,
  Name = 5,
  EmailAddress = 6,
  Password = 7,
  Pin = 8,
  Custom = 9,
};
enum class InputLineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
const EnumInfo& EnumInfoOf(InputContentType);
const EnumInfo& EnumInfoOf(InputLineType);

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  OMBRIX_COMPONENT(InputField, Selectable)
  InputField();
  ~InputField() override;

  const std::string& text() const noexcept { return m_text; }
  void SetText(std::string value) { Set(std::move(value), true); }
  void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

  Ref<engine::Text> TextComponent() const;
  void SetTextComponent(const Ref<engine::Text>& text);
  Ref<Graphic> Placeholder() const;
  void SetPlaceholder(const Ref<Graphic>& placeholder);

  InputContentType ContentType() const noexcept { return m_contentType; }
  // Applies the new validation to the current text.
  void SetContentType(InputContentType type);
  InputLineType LineType() const noexcept { return m_lineType; }
  void SetLineType(InputLineType type);
  bool MultiLine() const noexcept { return m_lineType != InputLineType::SingleLine; }
  // 0: no limit. Negative values count as 0. Cuts the current text.
  int CharacterLimit() const noexcept { return m_characterLimit; }
  void SetCharacterLimit(int limit);
  bool ReadOnly() const noexcept { return m_readOnly; }
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

  bool IsFocused() const noexcept { return m_focused; }
  void ActivateInputField();
  void DeactivateInputField();
  // Shows the text on the text component and the placeholder now.
  void ForceLabelUpdate() { UpdateLabel(); }

  UIEvent<std::string>& OnValueChanged() noexcept { return m_onValueChanged; }
  UIEvent<std::string>& OnEndEdit() noexcept { return m_onEndEdit; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void UpdateLabel();

 private:
  void Set(std::string value, bool sendCallback);
  // The text as the field stores it: cleaned, validated, cut.
  std::string Sanitize(std::string_view value) const;

  Ref<engine::Text> m_textComponent;
  Ref<Graphic> m_placeholder;
  InputContentType m_contentType = InputContentType::Standard;
  InputLineType m_lineType = InputLineType::SingleLine;
  int m_characterLimit = 0;
  bool m_readOnly = false;
  std::string m_text;

  bool m_focused = false;
  std::string m_originalText;
  UIEvent<std::string> m_onValueChanged;
  UIEvent<std::string> m_onEndEdit;
};

}  // namespace engine
