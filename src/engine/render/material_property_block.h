// Per-renderer property values laid over its material's when drawing, so
// that renderers can share one material and still differ (a tint, a
// texture). Properties by name or by Shader::PropertyToID id, as on
// materials: ints are kept as floats and colours and vectors share a store.
#pragma once

#include <map>
#include <string>

#include "engine/graphics/texture2d.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace engine {

class MaterialPropertyBlock {
 public:
  bool IsEmpty() const { return m_floats.empty() && m_vectors.empty() && m_textures.empty(); }
  void Clear();

  // Ids PropertyToID never gave throw std::invalid_argument when set and
  // read as unset.
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetInt(const std::string& name, int value);
  void SetInt(int id, int value);
  int GetInt(const std::string& name) const;
  int GetInt(int id) const;
  void SetColor(const std::string& name, const Color& value);
  void SetColor(int id, const Color& value);
  Color GetColor(const std::string& name) const;
  Color GetColor(int id) const;
  void SetVector(const std::string& name, const Vector4& value);
  void SetVector(int id, const Vector4& value);
  Vector4 GetVector(const std::string& name) const;
  Vector4 GetVector(int id) const;
  void SetTexture(const std::string& name, const Ref<Texture2D>& texture);
  void SetTexture(int id, const Ref<Texture2D>& texture);
  // A destroyed texture reads as none.
  Ref<Texture2D> GetTexture(const std::string& name) const;
  Ref<Texture2D> GetTexture(int id) const;

  // Whether the block sets the property (of any kind).
  bool HasProperty(const std::string& name) const;
  bool HasProperty(int id) const;

  // By property id.
  const std::map<int, float>& floats() const { return m_floats; }
  const std::map<int, Vector4>& vectors() const { return m_vectors; }
  const std::map<int, Ref<Texture2D>>& textures() const { return m_textures; }

 private:
  std::map<int, float> m_floats;
  std::map<int, Vector4> m_vectors;
  std::map<int, Ref<Texture2D>> m_textures;
};

}  // namespace engine
