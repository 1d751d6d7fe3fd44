// Framework.Pool.ShaderPool: shaders by name, a plain singleton that scripts
// fill from loaded content (LuaHelper.InitShader); the material effects and
// scripts look shaders up here (LuaHelper.GetShader).
//
// Init registers the given objects under their names, in order, logging
// "Shader: <name>"; it stops at the first entry that is missing, not a
// shader, or named like one already registered.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"
#include "engine/base/object.h"
#include "engine/graphics/shader.h"

namespace Framework::Pool {

class ShaderPool : public Framework::Singleton::Singleton<ShaderPool> {
 public:
  static constexpr std::string_view g_typeName = "ShaderPool";

  ShaderPool();

  // Empties the registry, then registers the shaders.
  void Init(const std::vector<engine::Ref<engine::Object>>& shaders);
  // In bundle mode (App.abMode) and registered: the registered shader,
  // logging "GetShader: <name>". Otherwise the engine's shader of that name
  // (engine::Shader::Find), none when there is none. A registered shader
  // destroyed since counts as absent.
  engine::Ref<engine::Shader> GetShader(const std::string& name) const;

  const std::unordered_map<std::string, engine::Ref<engine::Shader>>& pool() const noexcept { return m_pool; }

 private:
  std::unordered_map<std::string, engine::Ref<engine::Shader>> m_pool;
};

}  // namespace Framework::Pool
