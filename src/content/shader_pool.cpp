#include "content/shader_pool.h"

#include "content/registry_init.h"
#include "core/app.h"
#include "engine/base/log.h"

namespace Framework::Pool {

ShaderPool::ShaderPool() = default;

void ShaderPool::Init(const std::vector<engine::Ref<engine::Object>>& shaders) {
  // The previous entries are gone even when the first object stops the fill.
  FillRegistry(m_pool, shaders, "Shader: ");
}

engine::Ref<engine::Shader> ShaderPool::GetShader(const std::string& name) const {
  if (App::abMode()) {
    auto it = m_pool.find(name);
    if (it != m_pool.end() && it->second) {
      engine::Log::Info("GetShader: " + name);
      return it->second;
    }
  }
  return engine::Shader::Find(name);
}

}  // namespace Framework::Pool
