/*
 * Draws a coloured frame around a rectangular opening and decides which clicks the mask takes.
 * UpdateTarget and the SetTarget that takes a RectTransform arm m_canRefresh and call RefreshView,
 * which reduces the target to a box in the mask's space; the other SetTarget stores that box and
 * asks for a rebuild, and OnPopulateMesh draws from it. IsRaycastLocationValid looks at the target
 * itself, not the box, so after the target moves the drawn opening waits for UpdateTarget while
 * the click test does not.
 */
#include "widgets/ui_hollow_component.h"

#include <array>

#include "engine/base/log.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/canvas/vertex_helper.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIHollowComponent, "Framework.UI.UIHollowComponent") {
  t.Field("m_target", &UIHollowComponent::m_target);
  t.Field("m_targetMin", &UIHollowComponent::m_targetMin);
  t.Field("m_targetMax", &UIHollowComponent::m_targetMax);
}

UIHollowComponent::UIHollowComponent() = default;
UIHollowComponent::~UIHollowComponent() = default;

void UIHollowComponent::Awake() {
  MaskableGraphic::Awake();
  m_cacheTrans = engine::Ref<engine::Transform>(&GetTransform());
}

void UIHollowComponent::OnDestroy() {
  m_cacheTrans.Reset();
  MaskableGraphic::OnDestroy();
}

void UIHollowComponent::SetTarget(const engine::Ref<engine::RectTransform>& target) {
  m_canRefresh = true;
  m_target = target;
  RefreshView();
}

void UIHollowComponent::SetTarget(const engine::Vector3& targetMin, const engine::Vector3& targetMax) {
  if (targetMin == m_targetMin && targetMax == m_targetMax) return;
  m_targetMin = targetMin;
  m_targetMax = targetMax;
  SetAllDirty();
}

void UIHollowComponent::UpdateTarget() {
  m_canRefresh = true;
  RefreshView();
}

void UIHollowComponent::RefreshView() {
  if (!m_canRefresh) return;
  m_canRefresh = false;
  engine::RectTransform* target = m_target.Get();
  if (!target) {
    engine::Log::Warning(DebugName() +
                         ": no target (none was given, or it is gone); the mask covers its whole "
                         "rectangle and stops every click");
    SetTarget(engine::Vector3::Zero(), engine::Vector3::Zero());
    // Marked here as well, because SetTarget returns early when the box was already zero.
    SetAllDirty();
    return;
  }
  // Measured in the mask's own space, taken when it awoke (its transform
  // until then).
  const engine::Transform& space = m_cacheTrans ? *m_cacheTrans : GetTransform();
  std::array<engine::Vector3, 4> corners;
  target->GetWorldCorners(corners);
  // Both ends start at a real corner; starting at zero would stretch the box to the origin. A
  // turned target gets its enclosing box: a square of side 100 at 45 degrees opens about 141 by
  // 141.
  engine::Vector3 lo = space.InverseTransformPoint(corners[0]);
  engine::Vector3 hi = lo;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const engine::Vector3 p = space.InverseTransformPoint(corners[i]);
    lo = engine::Vector3::Min(lo, p);
    hi = engine::Vector3::Max(hi, p);
  }
  SetTarget(lo, hi);
}

void UIHollowComponent::OnPopulateMesh(engine::VertexHelper& vh) {
  const engine::Vector3 zero = engine::Vector3::Zero();
  // Two zero corners stand for no opening.
  if (m_targetMin == zero && m_targetMax == zero) {
    MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  const engine::Ref<engine::RectTransform> rect = GetRectTransform();
  const engine::Vector2 size = rect ? rect->Size() : engine::Vector2::Zero();
  const engine::Vector2 pivot = rect ? rect->Pivot() : engine::Vector2::Zero();
  // Edges are measured from the pivot: a width of 200 with pivot 0.25 gives left -50 and right
  // 150.
  const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  const engine::Color32 color(Color());
  const engine::Vector4 uv;
  for (const engine::Vector3& p : {
           engine::Vector3{left, top, 0},
           engine::Vector3{right, top, 0},
           engine::Vector3{right, bottom, 0},
           engine::Vector3{left, bottom, 0},
           engine::Vector3{m_targetMin.x, m_targetMax.y, 0},
           engine::Vector3{m_targetMax.x, m_targetMax.y, 0},
           engine::Vector3{m_targetMax.x, m_targetMin.y, 0},
           engine::Vector3{m_targetMin.x, m_targetMin.y, 0},
       })
    vh.AddVert(p, color, uv);
  // Each side of the frame is two triangles between an outer and an inner
  // edge: top (0 1 | 4 5), right (1 2 | 5 6), bottom (2 3 | 6 7), left (3 0 | 7 4).
  for (int side = 0; side < 4; ++side) {
    // The remainder closes the ring: side 3 has outer 3 and 0, inner 7 and 4, giving triangles 7 3
    // 0 and 7 0 4.
    const int outer = side, outerNext = (side + 1) % 4, inner = 4 + side, innerNext = 4 + (side + 1) % 4;
    vh.AddTriangle(inner, outer, outerNext);
    vh.AddTriangle(inner, outerNext, innerNext);
  }
}

// True means the mask takes the click, so the containment test is inverted: a point inside the
// target gives false.
bool UIHollowComponent::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) {
  const engine::RectTransform* target = m_target.Get();
  if (!target) return true;
  return !engine::RectTransformUtility::RectangleContainsScreenPoint(*target, screenPoint, eventCamera);
}

}  // namespace Framework::UI
