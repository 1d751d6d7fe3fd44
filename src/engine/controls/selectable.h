// The base of the UI widgets a finger works: button, toggle, slider, input
// field. A selectable keeps which state it is in and shows it on its target
// graphic.
//
// States, first that applies:
//   Disabled     not interactable (IsInteractable() false)
//   Pressed      a pointer went down on it and is not up yet
//   Selected     it is the event system's selected object
//   Highlighted  a pointer is over it
//   Normal       otherwise
// Transitions show a state change:
//   None         nothing
//   ColorTint    the target graphic cross-fades (unscaled time, over the
//                colour block's fadeDuration) to the state's colour times the
//                colour multiplier; a graphic is tinted through its canvas
//                renderer, its own colour stays
//   SpriteSwap   the target graphic, when it is an Image, shows the state's
//                sprite of the sprite state as its override sprite (the
//                normal state: none)
// Enabling shows the current state at once; disabling clears the pointer and
// selection flags and shows Normal at once.
//
// Pointer down selects the object (through the current event system) when
// the selectable is interactable and its navigation mode is not None.
// Move events navigate: to the selectable found in the move's direction
// (Automatic: the nearest enabled, interactable selectable whose centre lies
// in that direction; Horizontal and Vertical only on their axis; Explicit:
// the named ones), which is then selected.
#pragma once

#include <vector>

#include "engine/controls/color_block.h"
#include "engine/math/vector3.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;
class Selectable;
class Sprite;

enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

const EnumInfo& EnumInfoOf(SelectableTransition);
const EnumInfo& EnumInfoOf(SelectionState);
const EnumInfo& EnumInfoOf(NavigationMode);

// The sprites of the SpriteSwap transition.
struct SpriteState {
  OMBRIX_RECORD(SpriteState)
  Ref<Sprite> m_highlightedSprite;
  Ref<Sprite> m_pressedSprite;
  Ref<Sprite> m_selectedSprite;
  Ref<Sprite> m_disabledSprite;
};

// Where move events lead from a selectable.
struct Navigation {
  OMBRIX_RECORD(Navigation)
  NavigationMode m_mode = NavigationMode::Automatic;
  // Explicit mode only.
  Ref<Selectable> m_selectOnUp;
  Ref<Selectable> m_selectOnDown;
  Ref<Selectable> m_selectOnLeft;
  Ref<Selectable> m_selectOnRight;
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  OMBRIX_COMPONENT(Selectable, Behaviour)
  Selectable();
  ~Selectable() override;

  // The selectables that are active and enabled, in the order they were
  // enabled.
  static std::vector<Ref<Selectable>> AllSelectables();

  bool Interactable() const noexcept { return m_interactable; }
  // Not interactable: a selected selectable is deselected; the state is shown.
  virtual void SetInteractable(bool interactable);
  // Interactable and nothing above it forbids interaction.
  virtual bool IsInteractable() const;

  SelectableTransition Transition() const noexcept { return m_transition; }
  void SetTransition(SelectableTransition transition);
  const ColorBlock& Colors() const noexcept { return m_colors; }
  void SetColors(const ColorBlock& colors);
  const engine::SpriteState& GetSpriteState() const noexcept { return m_spriteState; }
  void SetSpriteState(const engine::SpriteState& state);
  const engine::Navigation& GetNavigation() const noexcept { return m_navigation; }
  void SetNavigation(const engine::Navigation& navigation);

  // The graphic the transitions act on; on awaking, the object's first
  // graphic when none is set.
  Ref<Graphic> TargetGraphic() const;
  void SetTargetGraphic(const Ref<Graphic>& graphic);
  // The target graphic when it is an Image.
  Ref<engine::Image> Image() const;
  void SetImage(const Ref<engine::Image>& image);

  SelectionState CurrentSelectionState() const;
  bool IsPointerInside() const noexcept { return m_pointerInside; }
  bool IsPointerDown() const noexcept { return m_pointerDown; }
  bool HasSelection() const noexcept { return m_hasSelection; }

  // Makes this the event system's selected object (nothing without a current
  // event system, or while it is already sending a selection).
  virtual void Select();

  // The selectable a move in `direction` (world space) leads to, by the
  // Automatic rule; none when there is none.
  Ref<Selectable> FindSelectable(Vector3 direction) const;
  // The selectable of the navigation for each direction.
  virtual Ref<Selectable> FindSelectableOnLeft() const;
  virtual Ref<Selectable> FindSelectableOnRight() const;
  virtual Ref<Selectable> FindSelectableOnUp() const;
  virtual Ref<Selectable> FindSelectableOnDown() const;

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows `state` on the target graphic (nothing while the object is
  // inactive).
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Shows the current state, fading.
  void EvaluateAndTransitionToSelectionState();
  // Clears the pointer and selection flags and shows Normal at once.
  virtual void InstantClearState();

 private:
  void StartColorTween(const Color& target, bool instant);
  void DoSpriteSwap(const Ref<Sprite>& sprite);
  void Navigate(AxisEventData& eventData, const Ref<Selectable>& target);
  Ref<SceneObject> SelectedObject() const;

  Navigation m_navigation;
  SelectableTransition m_transition = SelectableTransition::ColorTint;
  ColorBlock m_colors;
  engine::SpriteState m_spriteState;
  bool m_interactable = true;
  Ref<Graphic> m_targetGraphic;

  bool m_pointerInside = false;
  bool m_pointerDown = false;
  bool m_hasSelection = false;
  bool m_listed = false;
};

}  // namespace engine
