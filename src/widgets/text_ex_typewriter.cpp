// TextEx's typewriter: a routine on the widget that reveals one character of
// the text per interval of game time.
#include "engine/base/utf8.h"
#include "widgets/text_ex.h"

namespace Framework {

namespace {
// The routine's name on the widget, so that a new text stops the old run.
constexpr const char* kTypewriterRoutine = "TypeWriter";
}  // namespace

void TextEx::SetTypewriterText(std::string value) {
  StopRoutine(std::string_view(kTypewriterRoutine));
  StartRoutine(TypewriterRun(std::move(value)), kTypewriterRoutine);
}

engine::Routine TextEx::TypewriterRun(std::string value) {
  const std::string plain = Typewriter::Find(value, m_typewriterList);
  const int count = static_cast<int>(engine::utf8::CodePointCount(plain));
  SetText(std::string());
  std::string shown;
  for (int n = 0;;) {
    if (n >= count) {
      // A text without characters may still hold images: they show at once.
      if (count == 0) {
        Typewriter::TextFor(m_typewriterList, 0, shown);
        SetText(shown);
      }
      m_onTypeWriterComplete.Invoke(shown);
      co_return;
    }
    ++n;
    co_await engine::WaitForSeconds{m_writeIntervalTime};
    Typewriter::TextFor(m_typewriterList, n, shown);
    SetText(shown);
    m_onTypeWriterChange.Invoke(static_cast<float>(n) / static_cast<float>(count), shown);
  }
}

}  // namespace Framework
