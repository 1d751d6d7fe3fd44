// Shortcut tweens of transforms, rect transforms and graphics: each makes a
// tweener (Varlo::To) of one property to `endValue` over `duration` seconds,
// with the element as its target, so that destroying the element ends the
// tween quietly and Varlo::KillTarget finds it. The per-axis forms change
// only their axis and read the others anew at every step.
#pragma once

#include "engine/canvas/graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweener.h"

namespace engine {

Ref<TweenerOf<Vector3>> DOMove(Transform& target, Vector3 endValue, float duration);
Ref<TweenerOf<float>> DOMoveX(Transform& target, float endValue, float duration);
Ref<TweenerOf<float>> DOMoveY(Transform& target, float endValue, float duration);
Ref<TweenerOf<float>> DOMoveZ(Transform& target, float endValue, float duration);
Ref<TweenerOf<Vector3>> DOLocalMove(Transform& target, Vector3 endValue, float duration);
Ref<TweenerOf<float>> DOLocalMoveX(Transform& target, float endValue, float duration);
Ref<TweenerOf<float>> DOLocalMoveY(Transform& target, float endValue, float duration);
Ref<TweenerOf<float>> DOLocalMoveZ(Transform& target, float endValue, float duration);
Ref<TweenerOf<Vector3>> DOScale(Transform& target, Vector3 endValue, float duration);
// Euler angles in degrees, world or local.
Ref<TweenerOf<Vector3>> DORotate(Transform& target, Vector3 endValue, float duration);
Ref<TweenerOf<Vector3>> DOLocalRotate(Transform& target, Vector3 endValue, float duration);

Ref<TweenerOf<Vector2>> DOAnchorPos(RectTransform& target, Vector2 endValue, float duration);
Ref<TweenerOf<float>> DOAnchorPosX(RectTransform& target, float endValue, float duration);
Ref<TweenerOf<float>> DOAnchorPosY(RectTransform& target, float endValue, float duration);
Ref<TweenerOf<Vector2>> DOSizeDelta(RectTransform& target, Vector2 endValue, float duration);

Ref<TweenerOf<Color>> DOColor(Graphic& target, Color endValue, float duration);
Ref<TweenerOf<float>> DOFade(Graphic& target, float endValue, float duration);

}  // namespace engine
