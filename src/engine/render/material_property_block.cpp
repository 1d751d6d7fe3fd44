/*
 * Keeps property overrides in three maps keyed by id, one each for floats, vectors and textures.
 * Name overloads first turn the name into an id; setters that take an id go through CheckedId, and
 * getters end in Find, which supplies the value for an unset property. Ints and colours have no
 * map of their own and convert on the way through the float and vector paths.
 */
#include "engine/render/material_property_block.h"

#include <cmath>
#include <stdexcept>

#include "engine/graphics/shader.h"

namespace engine {

namespace {

int Id(const std::string& name) { return Shader::PropertyToID(name); }

// Runs before operator[] is called, so a rejected id throws without leaving an entry behind.
int CheckedId(int id) {
  if (!Shader::PropertyName(id))
    throw std::invalid_argument("MaterialPropertyBlock: no property has the id " + std::to_string(id) +
                                " (ids come from Shader.PropertyToID)");
  return id;
}

template <class Map>
typename Map::mapped_type Find(const Map& map, int id, typename Map::mapped_type none) {
  // Uses find because operator[] would insert the missing id, and HasProperty would then report a
  // property that was not set.
  auto it = map.find(id);
  return it == map.end() ? none : it->second;
}

}  // namespace

void MaterialPropertyBlock::Clear() {
  m_floats.clear();
  m_vectors.clear();
  m_textures.clear();
}

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) { m_floats[Id(name)] = value; }
void MaterialPropertyBlock::SetFloat(int id, float value) { m_floats[CheckedId(id)] = value; }
float MaterialPropertyBlock::GetFloat(const std::string& name) const { return GetFloat(Id(name)); }
float MaterialPropertyBlock::GetFloat(int id) const { return Find(m_floats, id, 0.0f); }

void MaterialPropertyBlock::SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
void MaterialPropertyBlock::SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
int MaterialPropertyBlock::GetInt(const std::string& name) const { return GetInt(Id(name)); }
// Rounds to the nearest integer, halves away from zero, so a stored 2.7 reads as 3 and -2.5 as -3.
int MaterialPropertyBlock::GetInt(int id) const { return static_cast<int>(std::lround(GetFloat(id))); }

void MaterialPropertyBlock::SetColor(const std::string& name, const Color& value) { SetColor(Id(name), value); }
void MaterialPropertyBlock::SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }
Color MaterialPropertyBlock::GetColor(const std::string& name) const { return GetColor(Id(name)); }
Color MaterialPropertyBlock::GetColor(int id) const { return Color(GetVector(id)); }

void MaterialPropertyBlock::SetVector(const std::string& name, const Vector4& value) { m_vectors[Id(name)] = value; }
void MaterialPropertyBlock::SetVector(int id, const Vector4& value) { m_vectors[CheckedId(id)] = value; }
Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const { return GetVector(Id(name)); }
Vector4 MaterialPropertyBlock::GetVector(int id) const { return Find(m_vectors, id, Vector4()); }

void MaterialPropertyBlock::SetTexture(const std::string& name, const Ref<Texture2D>& texture) {
  m_textures[Id(name)] = texture;
}
void MaterialPropertyBlock::SetTexture(int id, const Ref<Texture2D>& texture) { m_textures[CheckedId(id)] = texture; }
Ref<Texture2D> MaterialPropertyBlock::GetTexture(const std::string& name) const { return GetTexture(Id(name)); }
Ref<Texture2D> MaterialPropertyBlock::GetTexture(int id) const {
  Ref<Texture2D> t = Find(m_textures, id, Ref<Texture2D>());
  // A stored reference tests false once its texture is destroyed; callers then get an empty one
  // instead.
  return t ? t : Ref<Texture2D>();
}

bool MaterialPropertyBlock::HasProperty(const std::string& name) const { return HasProperty(Id(name)); }
// Tests for stored keys, not values: a property set to 0 or to a null texture still counts until
// Clear.
bool MaterialPropertyBlock::HasProperty(int id) const {
  return m_floats.count(id) || m_vectors.count(id) || m_textures.count(id);
}

}  // namespace engine
