/*
 * Keeps a material's settings in containers sorted by name and reads them from JSON text. The
 * shader is held by name and looked up again on each query, so the queue and property tests follow
 * whichever shader has that name at the time. Getters answer a default for an unset name and
 * insert nothing. Parse fills a new material through the public setters and throws at the first
 * wrong member, so a half-read material is never returned.
 */
#include "engine/material.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/json_file.h"

namespace engine {

namespace {

// A JSON number with a float value; a double beyond a float's range has none
// (converting it would be undefined).
bool IsFloat(const nlohmann::json& v) {
  if (!v.is_number()) return false;
  // 1e39 is finite as a double but above the float limit of about 3.4e38, so it is refused; 0.5
  // passes.
  const double d = v.get<double>();
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

}  // namespace

// The base is initialised before m_shaderName, so an empty name copies shaderName while it is
// still intact; the move out of it comes after.
Material::Material(std::string shaderName, std::string name)
    : Object(name.empty() ? shaderName : std::move(name)), m_shaderName(std::move(shaderName)) {}

// A null shader leaves both the shader name and the object name empty.
Material::Material(const Ref<Shader>& shader) : Material(shader.Raw() ? shader.Raw()->Name() : std::string()) {}

Material::Material(const Material& source)
    : Object(source.Name()),
      m_shaderName(source.m_shaderName),
      m_renderQueue(source.m_renderQueue),
      m_floats(source.m_floats),
      m_colors(source.m_colors),
      m_textures(source.m_textures),
      m_keywords(source.m_keywords) {}

Ref<Shader> Material::shader() const { return Shader::Find(m_shaderName); }

int Material::renderQueue() const {
  // Any negative value defers to the shader, not just -1.
  if (m_renderQueue >= 0) return m_renderQueue;
  Ref<Shader> s = shader();
  return s ? s->renderQueue() : 3000;
}

bool Material::HasProperty(const std::string& name) const {
  // A property the material never set still counts when its shader has it, so true here doesn't
  // mean a getter will find a stored value.
  if (m_floats.count(name) || m_colors.count(name) || m_textures.count(name)) return true;
  Ref<Shader> s = shader();
  return s && s->HasProperty(name);
}

float Material::GetFloat(const std::string& name) const {
  auto it = m_floats.find(name);
  return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& name, float value) { m_floats[name] = value; }

Color Material::GetColor(const std::string& name) const {
  auto it = m_colors.find(name);
  return it == m_colors.end() ? Color::Clear() : it->second;
}

void Material::SetColor(const std::string& name, Color value) { m_colors[name] = value; }

const std::string& Material::GetTextureName(const std::string& name) const {
  // Static because the function returns a reference, which must stay valid after the call when the
  // name is unset.
  static const std::string kNone;
  auto it = m_textures.find(name);
  return it == m_textures.end() ? kNone : it->second;
}

void Material::SetTextureName(const std::string& name, std::string assetName) { m_textures[name] = std::move(assetName); }

void Material::EnableKeyword(const std::string& keyword) { m_keywords.insert(keyword); }
void Material::DisableKeyword(const std::string& keyword) { m_keywords.erase(keyword); }
bool Material::IsKeywordEnabled(const std::string& keyword) const { return m_keywords.count(keyword) != 0; }
std::vector<std::string> Material::shaderKeywords() const { return {m_keywords.begin(), m_keywords.end()}; }

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Whole containers are replaced, not merged: a float set here but absent from the other material
  // is gone afterwards.
  m_renderQueue = other.m_renderQueue;
  m_floats = other.m_floats;
  m_colors = other.m_colors;
  m_textures = other.m_textures;
  m_keywords = other.m_keywords;
}

Ref<Material> Material::Parse(std::string_view json, const std::string& where) {
  nlohmann::json doc = ParseJson(json, where);
  auto fail = [&](const std::string& why) -> void { throw std::runtime_error(where + ": " + why); };
  if (!doc.is_object()) fail("expected an object, got " + JsonTypeName(doc));
  // Looked up ahead of the loop because the constructor needs the shader name before any other
  // member can be stored.
  auto shader = doc.find("shader");
  if (shader == doc.end() || !shader->is_string() || shader->get<std::string>().empty())
    fail("\"shader\" must be a non-empty string");
  auto material = MakeRef<Material>(shader->get<std::string>());
  // items() refers to the object instead of copying it, so the value is taken by reference; doc
  // keeps it alive while the loops run.
  auto members = [&](const nlohmann::json& value, const std::string& key) {
    if (!value.is_object()) fail("\"" + key + "\" must be an object, got " + JsonTypeName(value));
    return value.items();
  };
  for (const auto& [key, value] : doc.items()) {
    if (key == "shader") continue;
    if (key == "renderQueue") {
      // The parser keeps non-negative integers unsigned; read as signed, a
      // huge one would wrap into range.
      const bool inRange = value.is_number_unsigned()
                               ? value.get<std::uint64_t>() <= 5000
                               : value.is_number_integer() && value.get<std::int64_t>() == -1;
      // 3000.0 is refused too, since it is a floating-point number in JSON terms and not an
      // integer.
      if (!inRange)
        fail("\"renderQueue\" must be an integer from -1 to 5000");
      material->SetRenderQueue(value.get<int>());
    } else if (key == "floats") {
      for (const auto& [name, v] : members(value, key)) {
        if (!v.is_number()) fail("\"floats\".\"" + name + "\" must be a number, got " + JsonTypeName(v));
        if (!IsFloat(v)) fail("\"floats\".\"" + name + "\": " + v.dump() + " is out of the range of a float");
        material->SetFloat(name, v.get<float>());
      }
    } else if (key == "colors") {
      for (const auto& [name, v] : members(value, key)) {
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        for (const auto& c : v) ok = ok && IsFloat(c);
        // Throwing here is what makes the indexing below valid: v then has 3 or 4 entries. [1,
        // 0.5, 0] gives alpha 1.
        if (!ok) fail("\"colors\".\"" + name + "\" must be an array of 3 or 4 numbers within the range of a float");
        material->SetColor(name, Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                       v.size() == 4 ? v[3].get<float>() : 1.0f));
      }
    } else if (key == "textures") {
      for (const auto& [name, v] : members(value, key)) {
        if (!v.is_string()) fail("\"textures\".\"" + name + "\" must be a string, got " + JsonTypeName(v));
        material->SetTextureName(name, v.get<std::string>());
      }
    } else if (key == "keywords") {
      if (!value.is_array()) fail("\"keywords\" must be an array of strings");
      for (const auto& k : value) {
        if (!k.is_string()) fail("\"keywords\" must be an array of strings");
        // The keywords are a set, so one listed twice is kept once.
        material->EnableKeyword(k.get<std::string>());
      }
    } else {
      fail("unknown member \"" + key + "\"");
    }
  }
  return material;
}

}  // namespace engine
