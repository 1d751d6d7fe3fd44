// A material: a shader (by name), a render queue, float, int, colour,
// vector and texture properties, and enabled shader keywords.
//
// Properties are reached by name ("_Color") or by the id Shader::PropertyToID
// gives for the name; both reach the same property. Ints are kept as floats
// (GetInt rounds), and colours and vectors share one store, so a colour reads
// back as a vector and the other way round. Reading a property that was
// never set gives 0, clear, the zero vector or no texture.
//
// A .mat content entry is JSON:
//   {"shader": "UI/Default", "renderQueue": 3000,
//    "floats": {"_TonePower": 0.5}, "colors": {"_Color": [1, 1, 1, 1]},
//    "textures": {"_MainTex": "assets/res/ui/tex/icon.png"},
//    "keywords": ["TONE_GRAY"]}
// with every member optional except "shader"; a member not listed here is
// an error. Textures are asset entry names, found through the reader's asset
// resolver; an asset that is missing or not a texture is an error.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace engine {

class Material final : public Object {
 public:
  static constexpr const char* g_kindName = "Material";
  // Finds an asset by its entry name (the template reader's AssetResolver).
  using Resolver = std::function<Ref<Object>(const std::string& assetName)>;

  explicit Material(std::string shaderName, std::string name = {});
  explicit Material(const Ref<Shader>& shader);
  // A copy of another material's shader, queue, properties, textures and
  // keywords (named like it).
  explicit Material(const Material& source);
  const char* KindName() const override { return g_kindName; }

  const std::string& shaderName() const { return m_shaderName; }
  void SetShaderName(std::string name) { m_shaderName = std::move(name); }
  // The shader found by name (Shader::Find); null when there is none.
  Ref<Shader> shader() const;

  // -1 means the shader's queue (3000 without a shader).
  int renderQueue() const;
  void SetRenderQueue(int queue) { m_renderQueue = queue; }

  // Whether the material holds a value of the property or its shader
  // declares it. An id PropertyToID never gave has no property.
  bool HasProperty(const std::string& name) const;
  bool HasProperty(int id) const;

  float GetFloat(const std::string& name) const;
  float GetFloat(int id) const;
  void SetFloat(const std::string& name, float value);
  void SetFloat(int id, float value);
  int GetInt(const std::string& name) const;
  int GetInt(int id) const;
  void SetInt(const std::string& name, int value);
  void SetInt(int id, int value);
  engine::Color GetColor(const std::string& name) const;
  engine::Color GetColor(int id) const;
  void SetColor(const std::string& name, engine::Color value);
  void SetColor(int id, engine::Color value);
  Vector4 GetVector(const std::string& name) const;
  Vector4 GetVector(int id) const;
  void SetVector(const std::string& name, const Vector4& value);
  void SetVector(int id, const Vector4& value);
  // A destroyed texture reads as none.
  Ref<Texture2D> GetTexture(const std::string& name) const;
  Ref<Texture2D> GetTexture(int id) const;
  void SetTexture(const std::string& name, const Ref<Texture2D>& texture);
  void SetTexture(int id, const Ref<Texture2D>& texture);

  // "_Color" and "_MainTex".
  engine::Color Color() const { return GetColor(g_colorName); }
  void SetColor(engine::Color value) { SetColor(g_colorName, value); }
  Ref<Texture2D> MainTexture() const { return GetTexture(g_mainTexName); }
  void SetMainTexture(const Ref<Texture2D>& texture) { SetTexture(g_mainTexName, texture); }

  // The asset entry name a .mat entry gave for a texture property; "" when
  // the texture did not come from one.
  const std::string& GetTextureName(const std::string& name) const;

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  // Sorted.
  std::vector<std::string> shaderKeywords() const;

  // Takes over every property, texture and keyword of the other material and
  // its render queue (keeps its own shader and name).
  void CopyPropertiesFromMaterial(const Material& other);

  // Reads a .mat entry; `where` names it in messages. Throws
  // std::runtime_error naming `where` and the member that is wrong.
  static Ref<Material> Parse(std::string_view json, const std::string& where, const Resolver& resolve);
  // The asset entry names of the entry's "textures", sorted and unique.
  // Throws std::runtime_error for a document that does not parse or whose
  // "textures" member is malformed.
  static std::vector<std::string> TextureReferences(std::string_view json, const std::string& where);

  const std::map<std::string, float>& floats() const { return m_floats; }
  // Colours and vectors.
  const std::map<std::string, Vector4>& vectors() const { return m_vectors; }
  const std::map<std::string, Ref<Texture2D>>& textures() const { return m_textures; }

  static constexpr const char* g_colorName = "_Color";
  static constexpr const char* g_mainTexName = "_MainTex";

 private:
  std::string m_shaderName;
  int m_renderQueue = -1;
  std::map<std::string, float> m_floats;
  std::map<std::string, Vector4> m_vectors;
  std::map<std::string, Ref<Texture2D>> m_textures;
  std::map<std::string, std::string> m_textureNames;
  std::set<std::string> m_keywords;
};

}  // namespace engine
