#include "script_api/screen_capture.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_object.h"
#include "script_api/lua_helper.h"

namespace script_api {

engine::Rect CaptureRect(engine::Vector2 pivotOnScreen, engine::Vector2 rootSize, engine::Vector2 targetSize,
                         engine::Vector2 screenSize) {
  const float w = screenSize.x / rootSize.x * targetSize.x - 1;
  const float h = screenSize.y / rootSize.y * targetSize.y - 1;
  return engine::Rect(pivotOnScreen.x - w / 2 + 0.5f, pivotOnScreen.y - h / 2 + 0.5f, w, h);
}

namespace {

// The texture of the element's area, or null (with a warning) when there is
// nothing to read.
engine::Ref<engine::Texture2D> Read(const engine::Ref<engine::RectTransform>& given, bool wasGiven) {
  const engine::Ref<engine::RectTransform> root = LuaHelper::uiRoot();
  const engine::Ref<engine::RectTransform> target = wasGiven ? given : root;
  if (!target.IsAlive() || !root.IsAlive()) {
    engine::Log::Warning(std::string("LuaHelper: no screen capture: ") +
                         (wasGiven ? "the element was destroyed" : "there is no UI root"));
    return {};
  }
  const engine::Vector2 pivot =
      engine::RectTransformUtility::WorldToScreenPoint(LuaHelper::uiCamera().Get(), target->Position());
  const engine::Rect area =
      CaptureRect(pivot, root->Size(), target->Size(),
                  engine::Vector2(float(engine::Device::ScreenWidth()), float(engine::Device::ScreenHeight())));
  const double w = std::trunc(double(area.width)), h = std::trunc(double(area.height));
  if (!(w >= 1 && h >= 1)) {
    engine::Log::Warning("LuaHelper: no screen capture of '" +
                         (target->Owner() ? target->Owner()->Name() : std::string()) + "': its area is " +
                         std::to_string(area.width) + "x" + std::to_string(area.height) + " pixels");
    return {};
  }
  engine::Ref<engine::Texture2D> texture =
      engine::MakeRef<engine::Texture2D>(int(w), int(h), engine::TextureFormat::RGB24, false);
  texture->ReadPixels(area, 0, 0, false);
  texture->Apply(false);
  return texture;
}

}  // namespace

engine::Routine ScreenCaptureRoutine(engine::Ref<engine::RectTransform> target, CaptureReport report) {
  const bool wasGiven = target.Raw() != nullptr;
  // Find sees objects active in the hierarchy only: an inactive one stays so.
  const engine::Ref<engine::SceneObject> touchEffect = engine::SceneObject::Find(g_touchEffectObjectName);
  if (touchEffect.IsAlive()) touchEffect->SetActive(false);
  co_await engine::WaitForEndOfFrame{};
  struct ShowAgain {
    const engine::Ref<engine::SceneObject>& object;
    ~ShowAgain() {
      if (object.IsAlive()) object->SetActive(true);
    }
  } showAgain{touchEffect};
  const engine::Ref<engine::Texture2D> texture = Read(target, wasGiven);
  if (report) report(texture);
}

}  // namespace script_api
