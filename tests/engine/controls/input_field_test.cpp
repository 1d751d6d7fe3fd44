// Input fields: the text as stored and shown, the placeholder, focus and
// the edit events.
#include "engine/controls/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pointer/input.h"
#include "engine/support/event_fixture.h"
#include "engine/text/text.h"

using engine::InputContentType;
using engine::InputField;
using engine::Ref;
using engine::SceneObject;

namespace {

// Holds one input field with its text and placeholder, and logs both of its events as strings in a
// single list, so tests can check their order as well as their content.
class InputFields : public event_test::EventTest {
 protected:
  InputFields() {
    Ref<SceneObject> obj = Box("Name", {100, 100}, {300, 60});
    Ref<SceneObject> textObj = Box("Text", obj.Get(), {0, 0}, {300, 60}, false);
    Ref<SceneObject> hintObj = Box("Placeholder", obj.Get(), {0, 0}, {300, 60}, false);
    label = textObj->AddComponent<engine::Text>();
    hint = hintObj->AddComponent<engine::Text>();
    field = obj->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    // The listeners come after the text component and placeholder are set, so nothing those
    // setters might raise gets into the log.
    field->OnValueChanged().AddListener([this](std::string s) { events.push_back("changed " + s); });
    field->OnEndEdit().AddListener([this](std::string s) { events.push_back("end " + s); });
  }
  // Hands over the log and leaves it empty, so each check covers just the steps since the previous
  // call.
  std::vector<std::string> Events() { return std::exchange(events, {}); }

  Ref<InputField> field;
  Ref<engine::Text> label, hint;
  std::vector<std::string> events;
};

TEST_F(InputFields, TextIsCleanedByLineTypeContentTypeAndLimit) {
  struct Case {
    InputContentType type;
    int limit;
    const char* in;
    const char* stored;
    const char* shown;
  };
  // A limit of 0 leaves the length alone. The number types keep a leading minus or the first point
  // and drop later ones: "-12-3a4" becomes "-1234", "3.1.4" becomes "3.14". Masking counts code
  // points, so "pä55" shows four stars although it takes five bytes in UTF-8.
  const Case cases[] = {
      {InputContentType::Standard, 0, "a\tb\nc", "abc", "abc"},         // single line
      {InputContentType::Standard, 3, "你好世界", "你好世", "你好世"},  // code points, not bytes
      {InputContentType::IntegerNumber, 0, "-12-3a4", "-1234", "-1234"},
      {InputContentType::DecimalNumber, 0, "3.1.4", "3.14", "3.14"},
      {InputContentType::Alphanumeric, 0, "ab_1 é", "ab1", "ab1"},
      {InputContentType::EmailAddress, 0, "a..b@@c d", "a.b@cd", "a.b@cd"},
      {InputContentType::Name, 0, "  Ann  O''Neil", "Ann O'Neil", "Ann O'Neil"},
      {InputContentType::Password, 0, "pä55", "pä55", "****"},
      {InputContentType::Pin, 4, "12345", "1234", "****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    // Empties the field under the row's own type and limit, so the previous row's text plays no
    // part in the result.
    field->SetTextWithoutNotify("");
    field->SetText(c.in);
    EXPECT_EQ(field->text(), c.stored);
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_FALSE(hint->Enabled());
  }
  // Discards the changes logged by the table; the last check expects only the two that follow.
  Events();

  field->SetContentType(InputContentType::Standard);
  field->SetCharacterLimit(0);
  field->SetLineType(engine::InputLineType::MultiLineNewline);
  field->SetText("one\ntwo");
  EXPECT_EQ(field->text(), "one\ntwo");
  field->SetText("");
  EXPECT_TRUE(hint->Enabled()) << "the placeholder shows while the text is empty";
  EXPECT_EQ(Events(), (std::vector<std::string>{"changed one\ntwo", "changed "}));
}

TEST_F(InputFields, FocusFromATapEndsWithTheEndEditEvent) {
  // The field spans x 100 to 400 and y 100 to 160, so this touch lands on it and the later one at
  // (700, 500) misses it.
  engine::Input::PressTouch(0, {150, 120});
  Frame();
  engine::Input::ReleaseTouch(0);
  Frame();
  EXPECT_TRUE(field->IsFocused());
  field->SetText("Kai");
  EXPECT_EQ(Events(), std::vector<std::string>{"changed Kai"});

  // A press elsewhere deselects the field, which ends the edit.
  engine::Input::PressTouch(0, {700, 500});
  Frame();
  engine::Input::ReleaseTouch(0);
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(Events(), std::vector<std::string>{"end Kai"});

  field->SetInteractable(false);
  // The field has already lost focus here, so this checks that a direct call can't focus a field
  // that is not interactable.
  field->ActivateInputField();
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
