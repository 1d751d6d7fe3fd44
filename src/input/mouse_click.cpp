/*
 * Shows pooled effects for one-finger gestures. Each Update steps the gesture processor, whose
 * handlers track the touch in m_move, m_startPos and m_movePos and ask the pool for an effect by
 * name. The effect comes through a callback that finds the component again by instance id and
 * places it under this object. Retired effects wait in m_returns with a due time until Update
 * hands them back.
 */
#include "input/mouse_click.h"

#include <cmath>

#include "content/asset_pool.h"
#include "core/constant.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using Framework::Pool::AssetPool;

// Only the settings are listed: m_canvas is found in Awake, and the gesture state is built at run
// time.
OMBRIX_DEFINE_TYPE(MouseClick, "MouseClick") {
  t.Field("m_canvasRoot", &MouseClick::m_canvasRoot);
  t.Field("m_camera", &MouseClick::m_camera);
  t.Field("m_clickName", &MouseClick::m_clickName);
  t.Field("m_openDrag", &MouseClick::m_openDrag);
  t.Field("m_dragName", &MouseClick::m_dragName);
  t.Field("m_dragStartDistance", &MouseClick::m_dragStartDistance);
  t.Field("m_dragDeltaDistance", &MouseClick::m_dragDeltaDistance);
}

namespace {

// The layer of the object and all its children.
void SetLayerRecursively(SceneObject& go, int layer) {
  go.SetLayer(layer);
  for (const Ref<SceneObject>& child : go.Children())
    if (child) SetLayerRecursively(*child, layer);
}

// Gives every renderer in the tree the same order, replacing whatever each one had; IsA lets
// derived renderer types match too.
void SetRendererOrder(SceneObject& go, int order) {
  for (const Ref<engine::Component>& c : go.Components())
    if (c && c->Type().IsA(engine::Renderer::StaticType())) static_cast<engine::Renderer&>(*c).SetSortingOrder(order);
  for (const Ref<SceneObject>& child : go.Children())
    if (child) SetRendererOrder(*child, order);
}

}  // namespace

MouseClick::MouseClick() { m_returns.reserve(8); }

MouseClick::~MouseClick() = default;

void MouseClick::Awake() {
  SetInstance(this);
  // Effects are children of this object but use coordinates measured in the root, so the two
  // scales have to agree.
  if (m_canvasRoot) GetTransform().SetLocalScale(m_canvasRoot->LocalScale());
  if (SceneObject* owner = Owner()) m_canvas = owner->GetComponentInChildren<engine::Canvas>();
}

void MouseClick::Start() {
  // The routine takes its Ref as a parameter, not a capture: parameters are copied into the
  // coroutine's frame, while the lambda itself is gone after this statement.
  StartRoutine(
      [](Ref<MouseClick> self) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        self->MakeProcessor();
      }(Ref<MouseClick>(this)),
      "MakeProcessor");
}

void MouseClick::MakeProcessor() {
  m_gestureProcessor = std::make_unique<GestureProcessor>();
  // The processor belongs to this component, so its callbacks may keep it.
  m_gestureProcessor->onSingleTouchBegin.Add([this](Vector2 pos) { SingleTouchBegin(pos); });
  m_gestureProcessor->onSingleMoving.Add([this](Vector2 pos) { SingleMoving(pos); });
  m_gestureProcessor->onSingleTouchEnd.Add([this](Vector2 pos) { SingleTouchEnd(pos); });
  m_gestureProcessor->SetIsObstacleUI([this] { return IsObstacleUI(); });
}

void MouseClick::Update() {
  // Null until MakeProcessor has run. Stepped before the returns, so effects retired by this
  // frame's handlers are already in the list below.
  if (m_gestureProcessor) m_gestureProcessor->Update();
  const double now = engine::Time::TimeSinceStart();
  for (std::size_t i = 0; i < m_returns.size();) {
    if (m_returns[i].due <= now) {
      Ref<SceneObject> go = std::move(m_returns[i].effect);
      // Erased before it is given back, and i stays put because the next entry slides into its
      // place.
      m_returns.erase(m_returns.begin() + static_cast<std::ptrdiff_t>(i));
      GiveBack(go);
    } else {
      ++i;
    }
  }
}

void MouseClick::OnDestroy() {
  // Unsubscribed rather than freed: this may run inside one of the handlers.
  if (m_gestureProcessor) {
    m_gestureProcessor->onSingleTouchBegin.Clear();
    m_gestureProcessor->onSingleMoving.Clear();
    m_gestureProcessor->onSingleTouchEnd.Clear();
  }
  // Moved to a local list so that nothing GiveBack sets off can change the list being walked.
  std::vector<Return> returns = std::move(m_returns);
  m_returns.clear();
  for (const Return& r : returns) GiveBack(r.effect);
  if (m_dragGo) {
    Ref<SceneObject> drag = std::move(m_dragGo);
    drag->SetActive(false);
    GiveBack(drag);
  }
  m_dragGo = {};
}

Ref<SceneObject> MouseClick::dragEffect() const { return m_dragGo.IsAlive() ? m_dragGo : Ref<SceneObject>(); }

bool MouseClick::TryGetLocalPoint(Vector2 pos, Vector2& local) const {
  if (!m_canvasRoot || !std::isfinite(pos.x) || !std::isfinite(pos.y)) return false;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*m_canvasRoot, pos, m_camera.Get(), local))
    return false;
  const engine::Rect rect = m_canvasRoot->GetRect();
  // Measured from the local origin, so it fits a root whose pivot is its centre. With a width of
  // 1280, x = 639 passes and x = 640 does not.
  return std::abs(local.x) < rect.width / 2 && std::abs(local.y) < rect.height / 2;
}

void MouseClick::SingleTouchBegin(Vector2 pos) {
  m_move = false;
  m_startPos = pos;
  RetireDrag();
}

void MouseClick::SingleMoving(Vector2 pos) {
  if (!m_openDrag) return;
  Vector2 local;
  if (!m_move) {
    // Straight distance from the touch's start, not path length: at 12 pixels, a move of (8, 8) is
    // about 11.3 and still a tap, (9, 9) is about 12.7 and starts the drag.
    if (Vector2::Distance(m_startPos, pos) < m_dragStartDistance) return;
    m_move = true;
    // A drag that starts outside the root still counts as a drag: it gets no effect, and its lift
    // makes no click.
    if (TryGetLocalPoint(pos, local)) CreateMoveEffect(local);
    return;
  }
  if (Vector2::Distance(m_movePos, pos) < m_dragDeltaDistance) return;
  m_movePos = pos;
  if (m_dragGo && TryGetLocalPoint(pos, local)) m_dragGo->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
}

void MouseClick::SingleTouchEnd(Vector2 pos) {
  // If m_openDrag was off for the whole touch, m_move was never set, so even a long slide ends as
  // a click.
  if (m_move) {
    m_move = false;
    RetireDrag();
    return;
  }
  Vector2 local;
  if (TryGetLocalPoint(pos, local)) CreateClickEffect(local);
}

void MouseClick::CreateClickEffect(Vector2 local) {
  // The callback keeps the asking instance's id and the point: small enough
  // to be stored without an allocation, and safe when this component is
  // gone before the effect arrives.
  const std::uint64_t self = InstanceId();
  AssetPool::instance()->LoadFromPool(
      m_clickName, [self, local](Ref<SceneObject> go) { ClickArrived(self, local, std::move(go)); }, true);
}

void MouseClick::CreateMoveEffect(Vector2 local) {
  const std::uint64_t self = InstanceId();
  AssetPool::instance()->LoadFromPool(
      m_dragName, [self, local](Ref<SceneObject> go) { DragArrived(self, local, std::move(go)); }, true);
}

void MouseClick::ClickArrived(std::uint64_t askedBy, Vector2 local, Ref<SceneObject> go) {
  if (!go) return;
  // The id also tells a replacement instance from the one that asked.
  if (!hasInstance() || instance()->InstanceId() != askedBy) return GiveBack(go);
  MouseClick& self = *instance();
  self.Show(*go, local, g_clickOrder);
  // A click effect is retired as soon as it is shown: one arriving at 10.0 s is due at 12.0 s.
  self.UnloadToPool(std::move(go), g_returnDelay);
}

void MouseClick::DragArrived(std::uint64_t askedBy, Vector2 local, Ref<SceneObject> go) {
  if (!go) return;
  if (!hasInstance() || instance()->InstanceId() != askedBy) return GiveBack(go);
  MouseClick& self = *instance();
  // Loads from two quick drags can both arrive during the second; the earlier effect then goes
  // back without the delay.
  if (self.m_dragGo) {
    GiveBack(self.m_dragGo);
    self.m_dragGo = {};
  }
  if (!self.m_move) return GiveBack(go);
  self.m_dragGo = go;
  self.Show(*go, local, g_dragOrder);
}

void MouseClick::Show(SceneObject& go, Vector2 local, int order) {
  SetLayerRecursively(go, engine::LayerMask::NameToLayer(Constant::Layers::UI));
  go.SetParent(Owner(), true);
  engine::Transform& t = go.GetTransform();
  // Set after SetParent, which would otherwise recompute the local values to keep the world
  // placement.
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3::One());
  t.SetLocalPosition({local.x, local.y, 0.0f});
  go.SetActive(true);
  SetSortingOrder(go, order);
}

void MouseClick::SetSortingOrder(SceneObject& go, int order) const {
  // On a canvas of order 100, a click effect sorts at 100 and a drag effect at 101; without a
  // canvas the base is 0.
  SetRendererOrder(go, order + (m_canvas ? m_canvas->SortingOrder() : 0));
}

void MouseClick::RetireDrag() {
  if (!m_dragGo) return;
  // Detached first, so m_dragGo is already empty while the effect is being hidden.
  Ref<SceneObject> drag = std::move(m_dragGo);
  m_dragGo = {};
  drag->SetActive(false);
  UnloadToPool(std::move(drag), g_returnDelay);
}

void MouseClick::UnloadToPool(Ref<SceneObject> go, double time) {
  m_returns.push_back({std::move(go), engine::Time::TimeSinceStart() + time});
}

void MouseClick::GiveBack(const Ref<SceneObject>& go) {
  // The pool may be gone already when the engine ends; nothing to give back to.
  if (go && AssetPool::hasInstance()) AssetPool::instance()->UnloadToPool(go);
}
