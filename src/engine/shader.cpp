/*
 * Builds a shader object from a name, a render queue and lists of properties and keywords, which
 * the constructor takes by value and moves into its members rather than copying again.
 */
#include "engine/shader.h"

#include <stdexcept>

namespace engine {

Shader::Shader(std::string name, int renderQueue, std::vector<std::string> properties, std::vector<std::string> keywords)
    : Object(std::move(name)), m_renderQueue(renderQueue), m_properties(std::move(properties)), m_keywords(std::move(keywords)) {}
bool Shader::HasProperty(const std::string&) const { return false; }
Ref<Shader> Shader::Find(const std::string&) { return nullptr; }
void Shader::Register(const Ref<Shader>&) {}
Ref<Shader> Shader::Parse(std::string_view, const std::string& where) { throw std::runtime_error(where + ": not built yet"); }

}  // namespace engine
