// Framework.Pool.MaterialPool: materials by name, a plain singleton that
// scripts fill from loaded content (LuaHelper.InitMaterial).
//
// Init registers the given objects under their names, in order, logging
// "Material: <name>"; it stops at the first entry that is missing, not a
// material, or named like one already registered. GetMaterial gives a new
// copy of the material each call.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/base/object.h"
#include "engine/graphics/material.h"

namespace Framework::Pool {

class MaterialPool : public Framework::Singleton::Singleton<MaterialPool> {
 public:
  static constexpr std::string_view g_typeName = "MaterialPool";
  // Where materials are looked for outside bundle mode.
  static constexpr std::string_view g_materialPath = "res/material/";

  MaterialPool();

  // Empties the registry, then registers the materials.
  void Init(const std::vector<engine::Ref<engine::Object>>& materials);
  // In bundle mode (App.abMode): a copy of the registered material, logging
  // "GetMaterial: <name>", none when the name is not registered. Otherwise a
  // copy of "res/material/" + name loaded at once through the asset pool,
  // none when that is not a material.
  engine::Ref<engine::Material> GetMaterial(const std::string& name);

  const std::unordered_map<std::string, engine::Ref<engine::Material>>& pool() const noexcept { return m_pool; }

 private:
  std::unordered_map<std::string, engine::Ref<engine::Material>> m_pool;
};

}  // namespace Framework::Pool
