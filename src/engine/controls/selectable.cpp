/*
 * Turns pointer, selection and move events into one visible state of a UI widget and finds where a
 * move leads from it. The pointer and selection handlers set a flag and re-evaluate:
 * CurrentSelectionState ranks the flags, and DoStateTransition sends the result to the target
 * graphic as a tint or an override sprite. Setters take the same path, except the one for
 * navigation, which has no look. Enabled instances share a list, filled in OnEnable and emptied in
 * OnDisable, which FindSelectable searches for neighbours.
 */
#include "engine/controls/selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/graphics/sprite.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/quaternion.h"
#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

// The names are paired with the enum's numeric values by hand, so a new or renumbered enumerator
// needs the same change here.
const EnumInfo& EnumInfoOf(SelectableTransition) {
  static const EnumInfo g_info{"Engine.Selectable.Transition", {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}}};
  return g_info;
}
const EnumInfo& EnumInfoOf(SelectionState) {
  static const EnumInfo g_info{"Engine.Selectable.SelectionState",
                               {{"Normal", 0}, {"Highlighted", 1}, {"Pressed", 2}, {"Selected", 3}, {"Disabled", 4}}};
  return g_info;
}
const EnumInfo& EnumInfoOf(NavigationMode) {
  static const EnumInfo g_info{"Engine.Navigation.Mode",
                               {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(ColorBlock, "Engine.ColorBlock") {
  t.Field("m_normalColor", &ColorBlock::m_normalColor);
  t.Field("m_highlightedColor", &ColorBlock::m_highlightedColor);
  t.Field("m_pressedColor", &ColorBlock::m_pressedColor);
  t.Field("m_selectedColor", &ColorBlock::m_selectedColor);
  t.Field("m_disabledColor", &ColorBlock::m_disabledColor);
  t.Field("m_colorMultiplier", &ColorBlock::m_colorMultiplier);
  t.Field("m_fadeDuration", &ColorBlock::m_fadeDuration);
}

OMBRIX_DEFINE_TYPE(SpriteState, "Engine.SpriteState") {
  t.Field("m_highlightedSprite", &SpriteState::m_highlightedSprite);
  t.Field("m_pressedSprite", &SpriteState::m_pressedSprite);
  t.Field("m_selectedSprite", &SpriteState::m_selectedSprite);
  t.Field("m_disabledSprite", &SpriteState::m_disabledSprite);
}

OMBRIX_DEFINE_TYPE(Navigation, "Engine.Navigation") {
  t.Field("m_mode", &Navigation::m_mode);
  t.Field("m_selectOnUp", &Navigation::m_selectOnUp);
  t.Field("m_selectOnDown", &Navigation::m_selectOnDown);
  t.Field("m_selectOnLeft", &Navigation::m_selectOnLeft);
  t.Field("m_selectOnRight", &Navigation::m_selectOnRight);
}

// Described through its setters rather than its fields, so a written value is clamped and shown as
// if set from code.
OMBRIX_DEFINE_TYPE(Selectable, "Engine.Selectable") {
  t.Property("m_navigation", &Selectable::GetNavigation, &Selectable::SetNavigation);
  t.Property("m_transition", &Selectable::Transition, &Selectable::SetTransition);
  t.Property("m_colors", &Selectable::Colors, &Selectable::SetColors);
  t.Property("m_spriteState", &Selectable::GetSpriteState, &Selectable::SetSpriteState);
  t.Property("m_interactable", &Selectable::Interactable, &Selectable::SetInteractable);
  t.Property(
      "m_targetGraphic", [](const Selectable& s) { return s.m_targetGraphic; },
      [](Selectable& s, Ref<Graphic> g) { s.SetTargetGraphic(g); });
}

namespace {

// The engine's enabled selectables; each removes itself when it is disabled
// (which a destroyed enabled behaviour always is first, before its engine
// goes).
struct EnabledSelectables {
  std::vector<Selectable*> list;
};

std::vector<Selectable*>& Listed() { return Engine::CurrentService<EnabledSelectables>().list; }

// The point on the rect's edge in the local direction `dir`.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 dir) {
  if (!rect) return {};
  const float longest = std::max(std::fabs(dir.x), std::fabs(dir.y));
  // Dividing by the larger component stretches dir until it touches the unit square: (0.6, 0.8)
  // becomes (0.75, 1), which on a 100 by 40 rect is 37.5 right of the centre and 20 above it, on
  // the top edge. A zero dir is left alone and gives the centre.
  if (longest > 0.0f) dir = dir / longest;
  const Rect r = rect->GetRect();
  const Vector2 p = r.Center() + Vector2{r.width * dir.x * 0.5f, r.height * dir.y * 0.5f};
  return {p.x, p.y, 0.0f};
}

}  // namespace

Selectable::Selectable() = default;
Selectable::~Selectable() = default;

std::vector<Ref<Selectable>> Selectable::AllSelectables() {
  std::vector<Ref<Selectable>> all;
  // No service means no selectables. The result is a separate vector, so a caller may enable or
  // disable selectables while walking it.
  const EnabledSelectables* enabled = Engine::FindCurrentService<EnabledSelectables>();
  if (!enabled) return all;
  all.reserve(enabled->list.size());
  for (Selectable* s : enabled->list) all.emplace_back(s);
  return all;
}

void Selectable::SetInteractable(bool interactable) {
  if (m_interactable == interactable) return;
  m_interactable = interactable;
  // The flag is already false here, so a state evaluated while the selection is being cleared
  // comes out as Disabled. Another object's selection is left alone.
  if (!m_interactable) {
    EventSystem* system = EventSystem::Current();
    if (system && Owner() && system->CurrentSelectedGameObject().Get() == Owner())
      system->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return m_interactable; }

void Selectable::SetTransition(SelectableTransition transition) {
  if (m_transition == transition) return;
  // The old transition's look goes first.
  InstantClearState();
  // Assigned only after the clear, because InstantClearState chooses what to undo by the current
  // m_transition; the other way round, a swapped sprite would stay on the image after a change to
  // ColorTint.
  m_transition = transition;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& colors) {
  m_colors = colors;
  // The stored block may differ from the given one: a multiplier of 0 is kept as 1, one of 8 as 5,
  // and a negative fade duration as 0.
  m_colors.m_colorMultiplier = std::clamp(m_colors.m_colorMultiplier, 1.0f, 5.0f);
  m_colors.m_fadeDuration = std::max(m_colors.m_fadeDuration, 0.0f);
  EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const engine::SpriteState& state) {
  m_spriteState = state;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::SetNavigation(const engine::Navigation& navigation) { m_navigation = navigation; }

Ref<Graphic> Selectable::TargetGraphic() const { return m_targetGraphic ? m_targetGraphic : Ref<Graphic>(); }

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
  if (m_targetGraphic.Raw() == graphic.Raw()) return;
  m_targetGraphic = graphic;
  EvaluateAndTransitionToSelectionState();
}

Ref<engine::Image> Selectable::Image() const {
  Graphic* g = m_targetGraphic.Get();
  return Ref<engine::Image>(dynamic_cast<engine::Image*>(g));
}

void Selectable::SetImage(const Ref<engine::Image>& image) { SetTargetGraphic(image); }

// The order of the tests is the ranking when several flags are set. With the pointer inside, a
// widget that was selected by the press shows Pressed while held, Selected after release, and
// Highlighted only once the selection has gone.
SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_hasSelection) return SelectionState::Selected;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Ref<SceneObject> Selectable::SelectedObject() const {
  EventSystem* system = EventSystem::Current();
  return system ? system->CurrentSelectedGameObject() : Ref<SceneObject>();
}

void Selectable::Select() {
  EventSystem* system = EventSystem::Current();
  if (!system || system->AlreadySelecting() || !Owner()) return;
  system->SetSelectedGameObject(Owner());
}

void Selectable::Awake() {
  if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  Listed().push_back(this);
  m_listed = true;
  // Disabling cleared the flag, so it is read back from the event system: an object already
  // selected when it is enabled starts as Selected.
  m_hasSelection = Owner() && SelectedObject().Get() == Owner();
  m_pointerDown = false;
  DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
  // m_listed mirrors the push in OnEnable, so a selectable that is not in the list skips the
  // search.
  if (m_listed) {
    if (auto* enabled = Engine::FindCurrentService<EnabledSelectables>()) std::erase(enabled->list, this);
    m_listed = false;
  }
  InstantClearState();
}

// Works on the graphic directly instead of through DoStateTransition, which returns early for an
// inactive object and would leave the last look in place. The tint goes back to white, not to
// m_normalColor, and the override sprite is removed.
void Selectable::InstantClearState() {
  m_pointerInside = false;
  m_pointerDown = false;
  m_hasSelection = false;
  switch (m_transition) {
    case SelectableTransition::ColorTint:
      StartColorTween(Color::White(), true);
      break;
    case SelectableTransition::SpriteSwap:
      DoSpriteSwap(nullptr);
      break;
    case SelectableTransition::None:
      break;
  }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  // While disabled, setters and events only store their values; OnEnable then shows the result at
  // once.
  if (!IsActiveAndEnabled()) return;
  DoStateTransition(CurrentSelectionState(), false);
}

// Picks colour and sprite together, then uses only the one the transition needs. Normal leaves the
// sprite empty, which clears the override; a state whose sprite is unset does the same.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!Owner() || !Owner()->ActiveInHierarchy()) return;
  Color tint = m_colors.m_normalColor;
  Ref<Sprite> sprite;
  switch (state) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      tint = m_colors.m_highlightedColor;
      sprite = m_spriteState.m_highlightedSprite;
      break;
    case SelectionState::Pressed:
      tint = m_colors.m_pressedColor;
      sprite = m_spriteState.m_pressedSprite;
      break;
    case SelectionState::Selected:
      tint = m_colors.m_selectedColor;
      sprite = m_spriteState.m_selectedSprite;
      break;
    case SelectionState::Disabled:
      tint = m_colors.m_disabledColor;
      sprite = m_spriteState.m_disabledSprite;
      break;
  }
  switch (m_transition) {
    case SelectableTransition::ColorTint:
      StartColorTween(tint * m_colors.m_colorMultiplier, instant);
      break;
    case SelectableTransition::SpriteSwap:
      DoSpriteSwap(sprite);
      break;
    case SelectableTransition::None:
      break;
  }
}

void Selectable::StartColorTween(const Color& target, bool instant) {
  // Without a target graphic nothing is shown, though the flags still follow the events.
  if (Graphic* g = m_targetGraphic.Get())
    g->CrossFadeColor(target, instant ? 0.0f : m_colors.m_fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const Ref<Sprite>& sprite) {
  if (Ref<engine::Image> image = Image()) image->SetOverrideSprite(sprite ? sprite : Ref<Sprite>());
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_pointerInside = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  // Selecting comes before m_pointerDown is set, so a Selected look started by OnSelect is
  // replaced by the evaluation at the end, which gives Pressed.
  if (IsInteractable() && m_navigation.m_mode != NavigationMode::None && Owner()) {
    if (EventSystem* system = EventSystem::Current(); system && !system->AlreadySelecting())
      system->SetSelectedGameObject(Owner(), &eventData);
  }
  // Set even when not interactable: the state stays Disabled, but a widget made interactable while
  // still held shows Pressed.
  m_pointerDown = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  m_pointerDown = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  m_hasSelection = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  m_hasSelection = false;
  EvaluateAndTransitionToSelectionState();
}

Ref<Selectable> Selectable::FindSelectable(Vector3 direction) const {
  if (!Owner() || direction.SqrMagnitude() == 0.0f) return {};
  const Transform& self = GetTransform();
  const Vector3 dir = direction.Normalized();
  const Vector3 localDir = Quaternion::Inverse(self.Rotation()) * dir;
  // The direction was turned into local space to find the edge point, which is carried back to
  // world space here, so the widget's own rotation counts.
  const Vector3 from = self.TransformPoint(PointOnRectEdge(self.AsRect(), {localDir.x, localDir.y}));
  float bestScore = -std::numeric_limits<float>::infinity();
  Selectable* best = nullptr;
  for (Selectable* other : Listed()) {
    if (other == this || !other->IsInteractable() || other->m_navigation.m_mode == NavigationMode::None) continue;
    const Transform& t = other->GetTransform();
    Vector3 centre;
    if (const RectTransform* rect = t.AsRect()) {
      const Vector2 c = rect->GetRect().Center();
      centre = {c.x, c.y, 0.0f};
    }
    const Vector3 towards = t.TransformPoint(centre) - from;
    const float along = Vector3::Dot(dir, towards);
    // Drops candidates behind or exactly beside the start. A centre that coincides with it gives 0
    // and leaves here too, before the division by the squared distance.
    if (along <= 0.0f) continue;
    // Equals the cosine of the angle divided by the distance, so alignment and nearness are
    // weighed together. Moving right, a centre 100 straight ahead scores 100 / 10000 = 0.01 and
    // one at (60, 60) scores 60 / 7200 = 0.0083: the first wins although it is further away.
    const float score = along / towards.SqrMagnitude();
    // Strictly greater, so of two equal scores the one enabled earlier stays.
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return Ref<Selectable>(best);
}

namespace {
bool Allows(NavigationMode mode, bool horizontal) {
  return mode == NavigationMode::Automatic ||
         (horizontal ? mode == NavigationMode::Horizontal : mode == NavigationMode::Vertical);
}

// The neighbour named by explicit navigation, else the one found along the
// selectable's rotated local `axis` when its mode allows that axis.
Ref<Selectable> Neighbour(const Selectable& s, const Ref<Selectable>& named, bool horizontal, Vector3 axis) {
  const NavigationMode mode = s.GetNavigation().m_mode;
  // An unset name means no neighbour; there is no fallback to the search.
  if (mode == NavigationMode::Explicit) return named;
  if (!Allows(mode, horizontal) || !s.Owner()) return {};
  // The axis turns with the widget: for one rotated by 180 degrees about z, the right neighbour is
  // searched towards world left.
  return s.FindSelectable(s.GetTransform().Rotation() * axis);
}
}  // namespace

Ref<Selectable> Selectable::FindSelectableOnLeft() const {
  return Neighbour(*this, m_navigation.m_selectOnLeft, true, {-1.0f, 0.0f, 0.0f});
}
Ref<Selectable> Selectable::FindSelectableOnRight() const {
  return Neighbour(*this, m_navigation.m_selectOnRight, true, {1.0f, 0.0f, 0.0f});
}
Ref<Selectable> Selectable::FindSelectableOnUp() const {
  return Neighbour(*this, m_navigation.m_selectOnUp, false, {0.0f, 1.0f, 0.0f});
}
Ref<Selectable> Selectable::FindSelectableOnDown() const {
  return Neighbour(*this, m_navigation.m_selectOnDown, false, {0.0f, -1.0f, 0.0f});
}

void Selectable::OnMove(AxisEventData& eventData) {
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      Navigate(eventData, FindSelectableOnLeft());
      break;
    case MoveDirection::Right:
      Navigate(eventData, FindSelectableOnRight());
      break;
    case MoveDirection::Up:
      Navigate(eventData, FindSelectableOnUp());
      break;
    case MoveDirection::Down:
      Navigate(eventData, FindSelectableOnDown());
      break;
    case MoveDirection::None:
      break;
  }
}

void Selectable::Navigate(AxisEventData& eventData, const Ref<Selectable>& target) {
  Selectable* next = target.Get();
  // A named target may be disabled, and there may be no target at all; the selection then stays
  // where it is.
  if (next && next->IsActiveAndEnabled() && next->Owner()) eventData.SetSelectedObject(next->Owner());
}

}  // namespace engine
