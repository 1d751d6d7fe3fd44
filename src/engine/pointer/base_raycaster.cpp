#include "engine/pointer/base_raycaster.h"

#include <algorithm>

namespace engine {

namespace {

// Raycasters in the order they were enabled. The list holds references, so
// an entry never dangles; destroyed and disabled ones are dropped on read.
std::vector<Ref<BaseRaycaster>>& Registry() {
  static std::vector<Ref<BaseRaycaster>> list;
  return list;
}

}  // namespace

OMBRIX_DEFINE_TYPE(BaseRaycaster, "Engine.BaseRaycaster") {}

void BaseRaycaster::OnEnable() {
  auto& list = Registry();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(Ref<BaseRaycaster>(this));
}

void BaseRaycaster::OnDisable() {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Ref<BaseRaycaster>> BaseRaycaster::Raycasters() {
  auto& list = Registry();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const Ref<BaseRaycaster>& r) { return !r || !r->IsActiveAndEnabled(); }),
             list.end());
  return list;
}

}  // namespace engine
