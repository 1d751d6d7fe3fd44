// A button: raises onClick when a pointer clicks it (pressed and released on
// it without dragging away) or when it is submitted, in both cases only
// while it is active, enabled and interactable. A submit shows the Pressed
// state for the colour block's fade duration (unscaled time), then the
// current state again.
#pragma once

#include "engine/controls/selectable.h"
#include "engine/scene/ui_event.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  OMBRIX_COMPONENT(Button, Selectable)
  Button();
  ~Button() override;

  UIEvent<>& OnClick() noexcept { return m_onClick; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  // Raises onClick when the button may be used; false when it may not.
  bool Press();

  UIEvent<> m_onClick;
};

}  // namespace engine
