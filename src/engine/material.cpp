#include "engine/material.h"

#include <stdexcept>

namespace engine {

Material::Material(std::string shaderName, std::string name) : Object(std::move(name)), m_shaderName(std::move(shaderName)) {}
Material::Material(const Ref<Shader>& shader) : Material(shader.Raw() ? shader.Raw()->Name() : std::string()) {}
Material::Material(const Material& source) : Object(source.Name()) {}
Ref<Shader> Material::shader() const { return nullptr; }
int Material::renderQueue() const { return m_renderQueue; }
bool Material::HasProperty(const std::string&) const { return false; }
float Material::GetFloat(const std::string&) const { return 0; }
void Material::SetFloat(const std::string&, float) {}
Color Material::GetColor(const std::string&) const { return {}; }
void Material::SetColor(const std::string&, Color) {}
const std::string& Material::GetTextureName(const std::string&) const { return m_shaderName; }
void Material::SetTextureName(const std::string&, std::string) {}
void Material::EnableKeyword(const std::string&) {}
void Material::DisableKeyword(const std::string&) {}
bool Material::IsKeywordEnabled(const std::string&) const { return false; }
std::vector<std::string> Material::shaderKeywords() const { return {}; }
void Material::CopyPropertiesFromMaterial(const Material&) {}
Ref<Material> Material::Parse(std::string_view, const std::string& where) { throw std::runtime_error(where + ": not built yet"); }

}  // namespace engine
