// A material: a shader (by name), a render queue, named float, colour and
// texture properties, and enabled shader keywords.
//
// A .mat content entry is JSON:
//   {"shader": "UI/Default", "renderQueue": 3000,
//    "floats": {"_TonePower": 0.5}, "colors": {"_Color": [1, 1, 1, 1]},
//    "textures": {"_MainTex": "assets/res/ui/tex/icon.png"},
//    "keywords": ["TONE_GRAY"]}
// with every member optional except "shader"; a member not listed here is
// an error.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/object.h"
#include "engine/shader.h"

namespace engine {

class Material final : public Object {
 public:
  explicit Material(std::string shaderName, std::string name = {});
  explicit Material(const Ref<Shader>& shader);
  // A copy of another material's shader, queue, properties and keywords
  // (named like it).
  explicit Material(const Material& source);
  const char* KindName() const override { return "Material"; }

  const std::string& shaderName() const { return m_shaderName; }
  void SetShaderName(std::string name) { m_shaderName = std::move(name); }
  // The shader found by name (Shader::Find); null when there is none.
  Ref<Shader> shader() const;

  // -1 means the shader's queue (3000 without a shader).
  int renderQueue() const;
  void SetRenderQueue(int queue) { m_renderQueue = queue; }

  bool HasProperty(const std::string& name) const;
  float GetFloat(const std::string& name) const;  // 0 when unset
  void SetFloat(const std::string& name, float value);
  Color GetColor(const std::string& name) const;  // clear when unset
  void SetColor(const std::string& name, Color value);
  const std::string& GetTextureName(const std::string& name) const;  // "" when unset
  void SetTextureName(const std::string& name, std::string assetName);

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  // Sorted.
  std::vector<std::string> shaderKeywords() const;

  // Takes over every property of the other material (keeps own shader).
  void CopyPropertiesFromMaterial(const Material& other);

  // Reads a .mat entry; `where` names it in messages. Throws
  // std::runtime_error naming `where` and the member that is wrong.
  static Ref<Material> Parse(std::string_view json, const std::string& where);

  const std::map<std::string, float>& floats() const { return m_floats; }
  const std::map<std::string, Color>& colors() const { return m_colors; }
  const std::map<std::string, std::string>& textureNames() const { return m_textures; }

 private:
  std::string m_shaderName;
  int m_renderQueue = -1;
  std::map<std::string, float> m_floats;
  std::map<std::string, Color> m_colors;
  std::map<std::string, std::string> m_textures;
  std::set<std::string> m_keywords;
};

}  // namespace engine
