/*
 * Holds a shader's name with the property values, textures and keywords set for it, and builds
 * such a material from JSON. Values are stored under property names; the overloads taking an id
 * translate it to a name first, so both ways reach the same entry. Reading an unset property gives
 * a zero or empty value, while storing under an unknown id throws. Parse fills a material through
 * the same setters, and TextureReferences lists the assets that Parse will ask its resolver for.
 */
#include "engine/graphics/material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/base/json_file.h"

namespace engine {

namespace {

// The name of a property id; throws for an id PropertyToID never gave when
// the caller means to store a value.
const std::string& NameOfId(int id, const Material& m) {
  // Shader::PropertyName gives null for an unknown id; the setters stop here, whereas Lookup
  // answers with its default.
  const std::string* name = Shader::PropertyName(id);
  if (!name)
    throw std::invalid_argument("Material '" + m.Name() + "': no property has the id " + std::to_string(id) +
                                " (ids come from Shader.PropertyToID)");
  return *name;
}

template <class Map>
auto Lookup(const Map& map, int id, typename Map::mapped_type none) {
  const std::string* name = Shader::PropertyName(id);
  if (!name) return none;
  auto it = map.find(*name);
  return it == map.end() ? none : it->second;
}

template <class Map>
auto Lookup(const Map& map, const std::string& name, typename Map::mapped_type none) {
  auto it = map.find(name);
  return it == map.end() ? none : it->second;
}

}  // namespace

// The base is initialized before m_shaderName, so shaderName can still serve as the fallback name
// before it is moved from.
Material::Material(std::string shaderName, std::string name)
    : Object(name.empty() ? shaderName : std::move(name)), m_shaderName(std::move(shaderName)) {}

// A null shader gives a material with an empty shader name and an empty object name.
Material::Material(const Ref<Shader>& shader) : Material(shader.Raw() ? shader.Raw()->Name() : std::string()) {}

// Takes over the object name and shader name here, since CopyPropertiesFromMaterial leaves both
// alone.
Material::Material(const Material& source) : Object(source.Name()), m_shaderName(source.m_shaderName) {
  CopyPropertiesFromMaterial(source);
}

// Looked up by name on each call, so the result may be empty and callers must check it.
Ref<Shader> Material::shader() const { return Shader::Find(m_shaderName); }

int Material::renderQueue() const {
  // A negative value means the material sets no queue of its own. The shader's queue then applies,
  // or 3000 when the shader is not found.
  if (m_renderQueue >= 0) return m_renderQueue;
  Ref<Shader> s = shader();
  return s ? s->renderQueue() : 3000;
}

bool Material::HasProperty(const std::string& name) const {
  // A value stored on the material counts even if the shader does not declare that property.
  if (m_floats.count(name) || m_vectors.count(name) || m_textures.count(name)) return true;
  Ref<Shader> s = shader();
  return s && s->HasProperty(name);
}

bool Material::HasProperty(int id) const {
  const std::string* name = Shader::PropertyName(id);
  return name && HasProperty(*name);
}

float Material::GetFloat(const std::string& name) const { return Lookup(m_floats, name, 0.0f); }
float Material::GetFloat(int id) const { return Lookup(m_floats, id, 0.0f); }
void Material::SetFloat(const std::string& name, float value) { m_floats[name] = value; }
void Material::SetFloat(int id, float value) { SetFloat(NameOfId(id, *this), value); }

// Integers share the float map, so a value set with SetFloat can be read here: 2.6 gives 3, and
// halves round away from zero, so -2.5 gives -3.
int Material::GetInt(const std::string& name) const { return static_cast<int>(std::lround(GetFloat(name))); }
int Material::GetInt(int id) const { return static_cast<int>(std::lround(GetFloat(id))); }
// A float holds every integer exactly only up to 16777216 in magnitude; beyond that the value read
// back may be a neighbouring one.
void Material::SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
void Material::SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }

// Colours and vectors share one map, so SetColor and SetVector on the same name overwrite each
// other.
engine::Color Material::GetColor(const std::string& name) const { return engine::Color(GetVector(name)); }
engine::Color Material::GetColor(int id) const { return engine::Color(GetVector(id)); }
void Material::SetColor(const std::string& name, engine::Color value) { SetVector(name, value.ToVector4()); }
void Material::SetColor(int id, engine::Color value) { SetVector(id, value.ToVector4()); }

Vector4 Material::GetVector(const std::string& name) const { return Lookup(m_vectors, name, Vector4()); }
Vector4 Material::GetVector(int id) const { return Lookup(m_vectors, id, Vector4()); }
void Material::SetVector(const std::string& name, const Vector4& value) { m_vectors[name] = value; }
void Material::SetVector(int id, const Vector4& value) { SetVector(NameOfId(id, *this), value); }

Ref<Texture2D> Material::GetTexture(const std::string& name) const {
  Ref<Texture2D> t = Lookup(m_textures, name, Ref<Texture2D>());
  // A stored reference that tests false is returned as a plain empty one.
  return t ? t : Ref<Texture2D>();
}

Ref<Texture2D> Material::GetTexture(int id) const {
  const std::string* name = Shader::PropertyName(id);
  return name ? GetTexture(*name) : Ref<Texture2D>();
}

void Material::SetTexture(const std::string& name, const Ref<Texture2D>& texture) {
  m_textures[name] = texture;
  // The recorded asset name described the previous texture. Parse depends on this order and
  // records its name after calling SetTexture.
  m_textureNames.erase(name);
}

void Material::SetTexture(int id, const Ref<Texture2D>& texture) { SetTexture(NameOfId(id, *this), texture); }

const std::string& Material::GetTextureName(const std::string& name) const {
  // Static, so that the returned reference stays valid when there is no entry.
  static const std::string kNone;
  auto it = m_textureNames.find(name);
  return it == m_textureNames.end() ? kNone : it->second;
}

void Material::EnableKeyword(const std::string& keyword) { m_keywords.insert(keyword); }
void Material::DisableKeyword(const std::string& keyword) { m_keywords.erase(keyword); }
bool Material::IsKeywordEnabled(const std::string& keyword) const { return m_keywords.count(keyword) != 0; }
std::vector<std::string> Material::shaderKeywords() const { return {m_keywords.begin(), m_keywords.end()}; }

// Replaces all values, so properties set only on this material are lost; the shader stays as it
// was.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  m_renderQueue = other.m_renderQueue;
  m_floats = other.m_floats;
  m_vectors = other.m_vectors;
  m_textures = other.m_textures;
  m_textureNames = other.m_textureNames;
  m_keywords = other.m_keywords;
}

namespace {

// The "textures" member as (property, asset entry name) pairs; throws for a
// malformed one.
std::vector<std::pair<std::string, std::string>> TextureEntries(const nlohmann::json& value, const std::string& where) {
  // Always throws, so the code after a failed check can rely on the condition it tested.
  auto fail = [&](const std::string& why) -> void { throw std::runtime_error(where + ": " + why); };
  if (!value.is_object()) fail("\"textures\" must be an object, got " + JsonTypeName(value));
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, v] : value.items()) {
    if (!v.is_string()) fail("\"textures\".\"" + name + "\" must be a string, got " + JsonTypeName(v));
    out.emplace_back(name, v.get<std::string>());
  }
  return out;
}

nlohmann::json ParseObject(std::string_view json, const std::string& where) {
  nlohmann::json doc = ParseJson(json, where);
  if (!doc.is_object()) throw std::runtime_error(where + ": expected an object, got " + JsonTypeName(doc));
  return doc;
}

}  // namespace

// Loads nothing and looks only at "textures", so it can return names for a document that Parse
// later refuses.
std::vector<std::string> Material::TextureReferences(std::string_view json, const std::string& where) {
  nlohmann::json doc = ParseObject(json, where);
  std::vector<std::string> names;
  if (auto textures = doc.find("textures"); textures != doc.end())
    for (auto& [property, asset] : TextureEntries(*textures, where)) names.push_back(asset);
  // unique removes only adjacent duplicates, hence the sort: "b", "a", "b" becomes "a", "b".
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Throws on the first problem, so a partly filled material is never returned.
Ref<Material> Material::Parse(std::string_view json, const std::string& where, const Resolver& resolve) {
  nlohmann::json doc = ParseObject(json, where);
  auto fail = [&](const std::string& why) -> void { throw std::runtime_error(where + ": " + why); };
  // Read ahead of the loop because the material is constructed from it, wherever it stands in the
  // document.
  auto shader = doc.find("shader");
  if (shader == doc.end() || !shader->is_string() || shader->get<std::string>().empty())
    fail("\"shader\" must be a non-empty string");
  auto material = MakeRef<Material>(shader->get<std::string>());
  // The returned range refers to the value inside doc, which outlives the loops using it.
  auto members = [&](const nlohmann::json& value, const std::string& key) {
    if (!value.is_object()) fail("\"" + key + "\" must be an object, got " + JsonTypeName(value));
    return value.items();
  };
  for (const auto& [key, value] : doc.items()) {
    if (key == "shader") continue;
    if (key == "renderQueue") {
      // The parser keeps non-negative integers unsigned; read as signed, a
      // huge one would wrap into range.
      const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 5000
                                                      : value.is_number_integer() && value.get<std::int64_t>() == -1;
      // Accepts 0 to 5000, and -1 for the shader's own queue; 5001, -2 and 10.0 are refused, the
      // last because it is not stored as an integer.
      if (!inRange) fail("\"renderQueue\" must be an integer from -1 to 5000");
      material->SetRenderQueue(value.get<int>());
    } else if (key == "floats") {
      for (const auto& [name, v] : members(value, key)) {
        if (!v.is_number()) fail("\"floats\".\"" + name + "\" must be a number, got " + JsonTypeName(v));
        // Checked before the conversion, so a number like 1e300 is reported instead of being
        // stored.
        if (!IsJsonFloat(v)) fail("\"floats\".\"" + name + "\": " + v.dump() + " is out of the range of a float");
        material->SetFloat(name, v.get<float>());
      }
    } else if (key == "colors") {
      for (const auto& [name, v] : members(value, key)) {
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        // Once the shape check has failed, ok stays false and the elements are not examined.
        for (const auto& c : v) ok = ok && IsJsonFloat(c);
        if (!ok) fail("\"colors\".\"" + name + "\" must be an array of 3 or 4 numbers within the range of a float");
        // Three numbers mean an opaque colour: [1, 0, 0] is stored as (1, 0, 0, 1).
        material->SetColor(name, engine::Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                               v.size() == 4 ? v[3].get<float>() : 1.0f));
      }
    } else if (key == "textures") {
      for (auto& [name, asset] : TextureEntries(value, where)) {
        const std::string member = "\"textures\".\"" + name + "\": ";
        // Without a resolver any texture entry counts as not found, while a material that lists
        // none still parses.
        Ref<Object> found = resolve ? resolve(asset) : Ref<Object>();
        if (!found) fail(member + "asset \"" + asset + "\" not found");
        Ref<Texture2D> texture = found.Cast<Texture2D>();
        // The missing asset was ruled out above, so found can be asked for its kind here.
        if (!texture) fail(member + "asset \"" + asset + "\" is a " + found->KindName() + ", not a texture");
        material->SetTexture(name, texture);
        // Must follow SetTexture, which erases the name kept for this property.
        material->m_textureNames[name] = asset;
      }
    } else if (key == "keywords") {
      if (!value.is_array()) fail("\"keywords\" must be an array of strings");
      for (const auto& k : value) {
        if (!k.is_string()) fail("\"keywords\" must be an array of strings");
        material->EnableKeyword(k.get<std::string>());
      }
    } else {
      // A misspelled member such as "float" is an error rather than being silently ignored.
      fail("unknown member \"" + key + "\"");
    }
  }
  return material;
}

}  // namespace engine
