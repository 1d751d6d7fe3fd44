#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/canvas/graphic.h"
#include "engine/controls/input_field.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/scene/ui_event_lua.h"
#include "engine/text/text.h"

namespace engine {

void BindInputField(lua::LuaState& state) {
  /// @lua class Engine.InputField : Engine.Selectable
  /// An editable string shown through its text component, with a
  /// placeholder while empty. There is no keyboard input in this host:
  /// scripts set the text.
  lua::ClassBinding<InputField>(state, "Engine.InputField")
      .Base<Selectable>()
      /// @lua Engine.InputField.text: string (RW)
      /// Stored cleaned: validated by the content type, single-line without
      /// line feeds and tabs, cut at the character limit; a change raises
      /// onValueChanged.
      .Property("text", &InputField::text, [](InputField& f, std::string text) { f.SetText(std::move(text)); })
      /// @lua Engine.InputField.textComponent: Engine.Text|nil (RW)
      .Property("textComponent", &InputField::TextComponent, &InputField::SetTextComponent)
      /// @lua Engine.InputField.placeholder: Engine.Graphic|nil (RW)
      .Property("placeholder", &InputField::Placeholder, &InputField::SetPlaceholder)
      /// @lua Engine.InputField.contentType: Engine.InputField.ContentType (RW)
      .Property("contentType", &InputField::ContentType, &InputField::SetContentType)
      /// @lua Engine.InputField.lineType: Engine.InputField.LineType (RW)
      .Property("lineType", &InputField::LineType, &InputField::SetLineType)
      /// @lua Engine.InputField.multiLine: boolean (R)
      .Property("multiLine", &InputField::MultiLine)
      /// @lua Engine.InputField.characterLimit: integer (RW)
      /// 0 for no limit; counted in characters (code points).
      .Property("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
      /// @lua Engine.InputField.readOnly: boolean (RW)
      .Property("readOnly", &InputField::ReadOnly, &InputField::SetReadOnly)
      /// @lua Engine.InputField.isFocused: boolean (R)
      .Property("isFocused", &InputField::IsFocused)
      /// @lua Engine.InputField.onValueChanged: Engine.UIEvent (R)
      /// Listeners take the new text (string).
      .Property("onValueChanged",
                [](InputField& f) { return lua::EventHandle(f, f.OnValueChanged(), "onValueChanged"); })
      /// @lua Engine.InputField.onEndEdit: Engine.UIEvent (R)
      /// Listeners take the text (string) when the edit ends.
      .Property("onEndEdit", [](InputField& f) { return lua::EventHandle(f, f.OnEndEdit(), "onEndEdit"); })
      /// @lua Engine.InputField:SetTextWithoutNotify(text: string)
      .Method("SetTextWithoutNotify", [](InputField& f, std::string text) { f.SetTextWithoutNotify(std::move(text)); })
      /// @lua Engine.InputField:ActivateInputField()
      .Method("ActivateInputField", &InputField::ActivateInputField)
      /// @lua Engine.InputField:DeactivateInputField()
      /// Ends the edit (raising onEndEdit) when focused.
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      /// @lua Engine.InputField:ForceLabelUpdate()
      .Method("ForceLabelUpdate", &InputField::ForceLabelUpdate)
      .Register();

  /// @lua enum Engine.InputField.ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9 }
  lua::EnumBinding<InputContentType>(state, "Engine.InputField.ContentType")
      .Value("Standard", InputContentType::Standard)
      .Value("Autocorrected", InputContentType::Autocorrected)
      .Value("IntegerNumber", InputContentType::IntegerNumber)
      .Value("DecimalNumber", InputContentType::DecimalNumber)
      .Value("Alphanumeric", InputContentType::Alphanumeric)
      .Value("Name", InputContentType::Name)
      .Value("EmailAddress", InputContentType::EmailAddress)
      .Value("Password", InputContentType::Password)
      .Value("Pin", InputContentType::Pin)
      .Value("Custom", InputContentType::Custom)
      .Register();
  /// @lua enum Engine.InputField.LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 }
  lua::EnumBinding<InputLineType>(state, "Engine.InputField.LineType")
      .Value("SingleLine", InputLineType::SingleLine)
      .Value("MultiLineSubmit", InputLineType::MultiLineSubmit)
      .Value("MultiLineNewline", InputLineType::MultiLineNewline)
      .Register();
}

}  // namespace engine
