/*
 * Makes ready-made tweens for the placement, size and colour of scene elements. Each public
 * function chooses a getter and a setter and passes them to Shortcut, which builds the tween
 * through Varlo and names the element as its target. The single-axis versions share helpers that
 * read the whole vector at each step, replace one component and write it back. The tween is
 * returned, so callers can still chain settings such as delay and ease or place it in a sequence.
 */
#include "engine/tween/tween_shortcuts.h"

#include "engine/tween/varlo.h"

namespace engine {

namespace {

// A tween of one property of `target`: get reads it, set writes it, both on
// the element the tween keeps.
template <class T, class E, class Get, class Set>
Ref<TweenerOf<T>> Shortcut(E& target, T endValue, float duration, Get get, Set set) {
  // Both functions below capture this reference instead of the caller's plain one, so they do not
  // depend on the caller's variable after the return.
  Ref<E> element(&target);
  Ref<TweenerOf<T>> tween = Varlo::To<T>([element, get] { return get(*element); },
                                         [element, set](const T& v) { set(*element, v); }, endValue, duration);
  // Naming the target is what lets the tween end quietly once the element is destroyed, and what
  // lets a kill by target find it.
  tween->SetTarget(element);
  return tween;
}

// One axis of a vector property.
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
// Axis 0 is x, 1 is y and any other number z; in the two-component overload, everything but 0 is
// y.
inline float& AxisOf(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
// Taking the vector by value gives AxisOf something it can bind to, since getters such as Position
// return a temporary.
template <class V>
float Axis(V v, int axis) {
  return AxisOf(v, axis);
}
// Works on its own copy: (1, 2, 3) with axis 1 and value 9 returns (1, 9, 3).
template <class V>
V WithAxis(V v, int axis, float value) {
  AxisOf(v, axis) = value;
  return v;
}

// The setter reads the current position at each step instead of remembering the first one, so
// DOMoveX and DOMoveY can run on one transform together without undoing each other.
Ref<TweenerOf<float>> MoveAxis(Transform& t, int axis, float endValue, float duration) {
  return Shortcut<float>(
      t, endValue, duration, [axis](Transform& x) { return Axis(x.Position(), axis); },
      [axis](Transform& x, float v) { x.SetPosition(WithAxis(x.Position(), axis, v)); });
}
// LocalPosition and SetLocalPosition are virtual, so a rect transform passed in here goes through
// its own layout-based versions.
Ref<TweenerOf<float>> LocalMoveAxis(Transform& t, int axis, float endValue, float duration) {
  return Shortcut<float>(
      t, endValue, duration, [axis](Transform& x) { return Axis(x.LocalPosition(), axis); },
      [axis](Transform& x, float v) { x.SetLocalPosition(WithAxis(x.LocalPosition(), axis, v)); });
}
// An anchored position has two components, so only axes 0 and 1 make sense here.
Ref<TweenerOf<float>> AnchorAxis(RectTransform& t, int axis, float endValue, float duration) {
  return Shortcut<float>(
      t, endValue, duration, [axis](RectTransform& x) { return Axis(x.AnchoredPosition(), axis); },
      [axis](RectTransform& x, float v) { x.SetAnchoredPosition(WithAxis(x.AnchoredPosition(), axis, v)); });
}

}  // namespace

// Writes all three world coordinates at each step, so it overwrites what a single-axis move
// stepped earlier in the same frame has set.
Ref<TweenerOf<Vector3>> DOMove(Transform& target, Vector3 endValue, float duration) {
  return Shortcut<Vector3>(
      target, endValue, duration, [](Transform& t) { return t.Position(); },
      [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}
Ref<TweenerOf<float>> DOMoveX(Transform& target, float endValue, float duration) {
  return MoveAxis(target, 0, endValue, duration);
}
Ref<TweenerOf<float>> DOMoveY(Transform& target, float endValue, float duration) {
  return MoveAxis(target, 1, endValue, duration);
}
Ref<TweenerOf<float>> DOMoveZ(Transform& target, float endValue, float duration) {
  return MoveAxis(target, 2, endValue, duration);
}
// The end value is relative to the parent: under an unrotated, unscaled parent at (10, 0, 0), an
// end value of (1, 0, 0) finishes at world (11, 0, 0).
Ref<TweenerOf<Vector3>> DOLocalMove(Transform& target, Vector3 endValue, float duration) {
  return Shortcut<Vector3>(
      target, endValue, duration, [](Transform& t) { return t.LocalPosition(); },
      [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}
Ref<TweenerOf<float>> DOLocalMoveX(Transform& target, float endValue, float duration) {
  return LocalMoveAxis(target, 0, endValue, duration);
}
Ref<TweenerOf<float>> DOLocalMoveY(Transform& target, float endValue, float duration) {
  return LocalMoveAxis(target, 1, endValue, duration);
}
Ref<TweenerOf<float>> DOLocalMoveZ(Transform& target, float endValue, float duration) {
  return LocalMoveAxis(target, 2, endValue, duration);
}
// The end value is the local scale to reach, not a factor: going from 2 to 3 ends at 3, not 6.
Ref<TweenerOf<Vector3>> DOScale(Transform& target, Vector3 endValue, float duration) {
  return Shortcut<Vector3>(
      target, endValue, duration, [](Transform& t) { return t.LocalScale(); },
      [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}
// The tweened value is a set of Euler angles in degrees, from which each step builds a new world
// rotation. The start is read back from a quaternion, and since different angles can describe the
// same rotation, it may differ from the angles last set.
Ref<TweenerOf<Vector3>> DORotate(Transform& target, Vector3 endValue, float duration) {
  return Shortcut<Vector3>(
      target, endValue, duration, [](Transform& t) { return t.Rotation().EulerAngles(); },
      [](Transform& t, const Vector3& v) { t.SetRotation(Quaternion::Euler(v.x, v.y, v.z)); });
}
// Runs on angles as DORotate does, but relative to the parent, so a turning parent still carries
// the object along.
Ref<TweenerOf<Vector3>> DOLocalRotate(Transform& target, Vector3 endValue, float duration) {
  return Shortcut<Vector3>(
      target, endValue, duration, [](Transform& t) { return t.LocalEulerAngles(); },
      [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); });
}

Ref<TweenerOf<Vector2>> DOAnchorPos(RectTransform& target, Vector2 endValue, float duration) {
  return Shortcut<Vector2>(
      target, endValue, duration, [](RectTransform& t) { return t.AnchoredPosition(); },
      [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); });
}
Ref<TweenerOf<float>> DOAnchorPosX(RectTransform& target, float endValue, float duration) {
  return AnchorAxis(target, 0, endValue, duration);
}
Ref<TweenerOf<float>> DOAnchorPosY(RectTransform& target, float endValue, float duration) {
  return AnchorAxis(target, 1, endValue, duration);
}
// Both components are written at each step, so a change made to either of them elsewhere lasts
// only until the next one.
Ref<TweenerOf<Vector2>> DOSizeDelta(RectTransform& target, Vector2 endValue, float duration) {
  return Shortcut<Vector2>(
      target, endValue, duration, [](RectTransform& t) { return t.SizeDelta(); },
      [](RectTransform& t, const Vector2& v) { t.SetSizeDelta(v); });
}

// Alpha is part of the tweened colour, so with a DOFade on the same graphic, whichever is stepped
// later decides the alpha.
Ref<TweenerOf<Color>> DOColor(Graphic& target, Color endValue, float duration) {
  return Shortcut<Color>(
      target, endValue, duration, [](Graphic& g) { return g.Color(); },
      [](Graphic& g, const Color& c) { g.SetColor(c); });
}
Ref<TweenerOf<float>> DOFade(Graphic& target, float endValue, float duration) {
  return Shortcut<float>(
      target, endValue, duration, [](Graphic& g) { return g.Color().a; },
      [](Graphic& g, float a) {
        // Reading the colour afresh keeps changes made to red, green and blue during the fade: (1,
        // 0.5, 0, 1) with alpha 0.25 becomes (1, 0.5, 0, 0.25).
        Color c = g.Color();
        c.a = a;
        g.SetColor(c);
      });
}

}  // namespace engine
