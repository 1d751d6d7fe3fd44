#include "content/material_pool.h"

#include <memory>

#include "content/asset_pool.h"
#include "content/registry_init.h"
#include "core/app.h"
#include "engine/base/log.h"

namespace Framework::Pool {

MaterialPool::MaterialPool() = default;

void MaterialPool::Init(const std::vector<engine::Ref<engine::Object>>& materials) {
  FillRegistry(m_pool, materials, "Material: ");
}

engine::Ref<engine::Material> MaterialPool::GetMaterial(const std::string& name) {
  engine::Ref<engine::Material> found;
  if (App::abMode()) {
    auto it = m_pool.find(name);
    if (it == m_pool.end()) return {};
    engine::Log::Info("GetMaterial: " + name);
    found = it->second;
  } else {
    // A request that the asset manager does not start at once stays waiting
    // in the pool after this call has returned, so its answer goes to a place
    // of its own.
    auto answer = std::make_shared<engine::Ref<engine::Material>>();
    AssetPool::instance()->LoadObjectFromPool(
        std::string(g_materialPath) + name,
        [answer](engine::Ref<engine::Object> loaded) { *answer = loaded.Cast<engine::Material>(); }, false);
    found = *answer;
  }
  if (!found) return {};
  return engine::MakeRef<engine::Material>(*found);
}

}  // namespace Framework::Pool
