#include "engine/pointer/base_raycaster.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace engine {

namespace {

// The engine's raycasters in the order they were enabled. The list holds
// references, so an entry never dangles; destroyed and disabled ones are
// dropped on read.
struct EnabledRaycasters {
  std::vector<Ref<BaseRaycaster>> list;
};

}  // namespace

OMBRIX_DEFINE_TYPE(BaseRaycaster, "Engine.BaseRaycaster") {}

void BaseRaycaster::OnEnable() {
  auto& list = Engine::CurrentService<EnabledRaycasters>().list;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(Ref<BaseRaycaster>(this));
}

void BaseRaycaster::OnDisable() {
  if (auto* enabled = Engine::FindCurrentService<EnabledRaycasters>()) std::erase(enabled->list, this);
}

std::vector<Ref<BaseRaycaster>> BaseRaycaster::Raycasters() {
  std::vector<Ref<BaseRaycaster>> out;
  Raycasters(out);
  return out;
}

void BaseRaycaster::Raycasters(std::vector<Ref<BaseRaycaster>>& out) {
  out.clear();
  EnabledRaycasters* enabled = Engine::FindCurrentService<EnabledRaycasters>();
  if (!enabled) return;
  auto& list = enabled->list;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Ref<BaseRaycaster>& r) { return !r || !r->IsActiveAndEnabled(); }),
             list.end());
  out.assign(list.begin(), list.end());
}

}  // namespace engine
