// LuaHelper's members over scene objects and the engine: the log viewer,
// the frame rate, cloning and placing, destroying, sorting orders,
// coordinate conversions and the tween shortcuts.
#include "core/log_viewer.h"
#include "core/util.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/varlo.h"
#include "script_api/lua_helper.h"

using engine::Ref;

void LuaHelper::ShowVesko() { Framework::LogViewer::Current().Show(); }

int LuaHelper::targetFrameRate() { return engine::Time::TargetFrameRate(); }
void LuaHelper::SetTargetFrameRate(int fps) { engine::Time::SetTargetFrameRate(fps); }

// --- scene objects ---

Ref<engine::SceneObject> LuaHelper::Instantiate(const Ref<engine::SceneObject>& go, const std::string& name,
                                                const Ref<engine::Transform>& parent, bool worldPositionStays) {
  Ref<engine::SceneObject> result = go.IsAlive() ? engine::Instantiate(*go) : engine::SceneObject::Create();
  if (!Framework::IsBlank(name)) result->SetName(name);
  if (parent.IsAlive()) result->GetTransform().SetParent(parent.Get(), worldPositionStays);
  return result;
}

void LuaHelper::EntityIdentity(const Ref<engine::SceneObject>& go, const std::string& name,
                               const Ref<engine::Transform>& parent, bool worldPositionStays) {
  if (!go.IsAlive()) return;
  if (!Framework::IsBlank(name)) go->SetName(name);
  engine::Transform& t = go->GetTransform();
  t.SetParent(parent.Get(), worldPositionStays);
  if (!worldPositionStays) t.SetLocalPosition(engine::Vector3::Zero());
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3::One());
}

void LuaHelper::Destroy(const Ref<engine::Object>& obj) { engine::Destroy(obj.Get()); }
void LuaHelper::DestroyImmediate(const Ref<engine::Object>& obj) { engine::Object::DestroyImmediate(obj.Get()); }
void LuaHelper::DontDestroyOnLoad(const Ref<engine::SceneObject>& go) {
  if (go.IsAlive()) engine::DontDestroyOnLoad(go.Get());
}

// --- sorting orders ---

void LuaHelper::SetParticleSortingOrder(const Ref<engine::SceneObject>& go, int sortingOrder) {
  if (!go.IsAlive()) return;
  for (const Ref<engine::Renderer>& r : go->GetComponentsInChildren<engine::Renderer>(true))
    r->SetSortingOrder(sortingOrder);
}

void LuaHelper::SetKelvoSortingOrder(const Ref<engine::SceneObject>& go, int sortingOrder) {
  SetParticleSortingOrder(go, sortingOrder);
}

void LuaHelper::SetUISortingOrder(const Ref<engine::SceneObject>& go, int sortingOrder, bool addCanvas,
                                  bool addRaycaster) {
  if (!go.IsAlive()) return;
  Ref<engine::Canvas> canvas = go->GetComponent<engine::Canvas>();
  if (!canvas && addCanvas) canvas = go->AddComponent<engine::Canvas>();
  if (addRaycaster && canvas && !go->GetComponent<engine::GraphicRaycaster>())
    go->AddComponent<engine::GraphicRaycaster>();
  for (const Ref<engine::Canvas>& c : go->GetComponentsInChildren<engine::Canvas>(true)) {
    c->SetOverrideSorting(true);
    c->SetSortingOrder(sortingOrder);
  }
}

void LuaHelper::RemoveUISortingOrder(const Ref<engine::SceneObject>& go, bool removeRaycaster) {
  if (!go.IsAlive()) return;
  if (removeRaycaster)
    if (Ref<engine::GraphicRaycaster> raycaster = go->GetComponent<engine::GraphicRaycaster>())
      engine::Object::DestroyImmediate(raycaster.Get());
  if (Ref<engine::Canvas> canvas = go->GetComponent<engine::Canvas>()) engine::Object::DestroyImmediate(canvas.Get());
}

// --- coordinates ---

using engine::RectTransformUtility;

engine::Vector3 LuaHelper::ScreenPointToWorldPoint(const Ref<engine::RectTransform>& rect,
                                                   const engine::Vector2& point) {
  return ScreenPointToWorldPointByCamera(rect, point, uiCamera());
}

engine::Vector3 LuaHelper::ScreenPointToWorldPointByCamera(const Ref<engine::RectTransform>& rect,
                                                           const engine::Vector2& point,
                                                           const Ref<engine::Camera>& camera) {
  engine::Vector3 world = engine::Vector3::Zero();
  if (rect.IsAlive() && !RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, point, camera.Get(), world))
    world = engine::Vector3::Zero();
  return world;
}

engine::Vector2 LuaHelper::ScreenPointToUIPoint(const Ref<engine::RectTransform>& rect, const engine::Vector2& point) {
  engine::Vector2 local = engine::Vector2::Zero();
  if (rect.IsAlive() &&
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, point, uiCamera().Get(), local))
    local = engine::Vector2::Zero();
  return local;
}

engine::Vector2 LuaHelper::WorldToScreenPoint(const engine::Vector3& pos) {
  return RectTransformUtility::WorldToScreenPoint(uiCamera().Get(), pos);
}

engine::Vector2 LuaHelper::WorldPosToUiLocalPointIn3DScene(const Ref<engine::Camera>& camera3D,
                                                           const engine::Vector3& worldPos3D,
                                                           const Ref<engine::RectTransform>& uiRectTransform) {
  const engine::Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera3D.Get(), worldPos3D);
  return ScreenPointToUIPoint(uiRectTransform, screen);
}

bool LuaHelper::RectangleContainsScreenPoint(const Ref<engine::RectTransform>& rect, const engine::Vector2& screenPoint,
                                             const Ref<engine::Camera>& camera) {
  return rect.IsAlive() && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera.Get());
}

// --- tweens ---

void LuaHelper::VarloKill(const std::string& varloId, bool complete) {
  if (!Framework::IsBlank(varloId)) engine::Varlo::Kill(varloId, complete);
}

void LuaHelper::DOLocalMoveY(const Ref<engine::Transform>& target, float endValue, float delay, float duration,
                             std::function<void()> complete, const std::string& varloId) {
  if (!target.IsAlive()) return;
  Ref<engine::TweenerOf<float>> tween = engine::DOLocalMoveY(*target, endValue, duration);
  tween->SetDelay(delay);
  if (complete) tween->OnComplete(std::move(complete));
  if (!Framework::IsBlank(varloId)) tween->SetId(varloId);
}

void LuaHelper::ToFloat(float start, float end, float delay, float duration, std::function<void(float)> callBack,
                        std::function<void()> complete) {
  auto value = std::make_shared<float>(start);
  Ref<engine::TweenerOf<float>> tween =
      engine::Varlo::To<float>([value] { return *value; }, [value](const float& v) { *value = v; }, end, duration);
  tween->SetDelay(delay);
  if (callBack) tween->OnUpdate([value, callBack = std::move(callBack)] { callBack(*value); });
  if (complete) tween->OnComplete(std::move(complete));
}
