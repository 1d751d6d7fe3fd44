#include "engine/controls/button.h"

#include <functional>

#include "engine/pointer/base_event_data.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/routine.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Button, "Engine.Button") {}

Button::Button() = default;
Button::~Button() = default;

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  m_onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

namespace {
// Holds the Pressed look of a submitted button for `seconds` of real time.
Routine FinishSubmit(double seconds, std::function<void()> done) {
  co_await WaitForSecondsRealtime{seconds};
  done();
}
}  // namespace

void Button::OnSubmit(BaseEventData&) {
  if (!Press()) return;
  // A listener may have disabled or deactivated the button meanwhile.
  if (!IsActiveAndEnabled()) return;
  DoStateTransition(SelectionState::Pressed, false);
  // The routine stops with the button, so `this` outlives it.
  StartRoutine(FinishSubmit(Colors().m_fadeDuration, [this] { DoStateTransition(CurrentSelectionState(), false); }),
               "FinishSubmit");
}

void Button::OnDestroy() {
  // Listeners (Lua closures among them) may refer back to the button.
  m_onClick.RemoveAllListeners();
  Selectable::OnDestroy();
}

}  // namespace engine
