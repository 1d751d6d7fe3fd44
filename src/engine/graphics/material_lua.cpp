#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture2d.h"
#include "engine/lua/callable_class.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/property_kind_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

namespace {

// The material holds its properties itself.
template <class V, class Get, class Set>
void BindPropertyKind(lua::ClassBinding<Material>& binding, const std::string& kind, Get get, Set set) {
  lua::BindPropertyKind<V>(
      binding, kind, [](auto& m) -> auto& { return m; }, get, set);
}

}  // namespace

void BindMaterial(lua::LuaState& state) {
  /// @lua class Engine.Material : Engine.Object
  /// A shader with property values (floats, integers, colours, vectors,
  /// textures) and keywords. Every Get/Set pair takes a property name
  /// ("_Color") or its id from Engine.Shader.PropertyToID. Reading a
  /// property the material does not hold gives the shader's default
  /// (0, black, nil).
  lua::ClassBinding<Material> binding(state, "Engine.Material");
  binding.Base<Object>();
  binding
      /// @lua Engine.Material.New(source: Engine.Shader|Engine.Material|string) -> Engine.Material
      /// Also called as Engine.Material(...): a material of the shader (or
      /// the shader name), or a copy of another material's shader and properties.
      .StaticMethod("New",
                    [](const Ref<Shader>& shader) {
                      if (!shader) throw std::invalid_argument("Material: the shader is nil or destroyed");
                      return MakeRef<Material>(shader);
                    })
      .StaticMethod("New", [](const Material& source) { return MakeRef<Material>(source); })
      .StaticMethod("New", [](const std::string& shaderName) { return MakeRef<Material>(shaderName); })
      /// @lua Engine.Material.shader: Engine.Shader|nil (RW)
      /// Nil when no live shader has the material's shader name.
      .Property("shader", &Material::shader, [](Material& m, const Shader& shader) { m.SetShaderName(shader.Name()); })
      /// @lua Engine.Material.color: Engine.Color (RW)
      /// The "_Color" property.
      .Property(
          "color", [](const Material& m) { return m.Color(); }, [](Material& m, const Color& c) { m.SetColor(c); })
      /// @lua Engine.Material.mainTexture: Engine.Texture2D|nil (RW)
      /// The "_MainTex" property.
      .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
      /// @lua Engine.Material.renderQueue: integer (RW)
      /// The shader's queue until set.
      .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
      /// @lua Engine.Material.shaderKeywords: string[] (R)
      .Property("shaderKeywords", &Material::shaderKeywords)
      /// @lua Engine.Material:EnableKeyword(keyword: string)
      .Method("EnableKeyword", &Material::EnableKeyword)
      /// @lua Engine.Material:DisableKeyword(keyword: string)
      .Method("DisableKeyword", &Material::DisableKeyword)
      /// @lua Engine.Material:IsKeywordEnabled(keyword: string) -> boolean
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
      /// @lua Engine.Material:HasProperty(nameOrId: string|integer) -> boolean
      .Method("HasProperty", [](const Material& m, const std::string& name) { return m.HasProperty(name); })
      .Method("HasProperty", [](const Material& m, int id) { return m.HasProperty(id); })
      /// @lua Engine.Material:CopyPropertiesFromMaterial(other: Engine.Material)
      .Method("CopyPropertiesFromMaterial", &Material::CopyPropertiesFromMaterial);
  /// @lua Engine.Material:GetFloat(nameOrId: string|integer) -> number
  /// @lua Engine.Material:SetFloat(nameOrId: string|integer, value: number)
  BindPropertyKind<float>(
      binding, "Float", [](const Material& m, auto key) { return m.GetFloat(key); },
      [](Material& m, auto key, float v) { m.SetFloat(key, v); });
  /// @lua Engine.Material:GetInt(nameOrId: string|integer) -> integer
  /// @lua Engine.Material:SetInt(nameOrId: string|integer, value: integer)
  BindPropertyKind<int>(
      binding, "Int", [](const Material& m, auto key) { return m.GetInt(key); },
      [](Material& m, auto key, int v) { m.SetInt(key, v); });
  /// @lua Engine.Material:GetColor(nameOrId: string|integer) -> Engine.Color
  /// @lua Engine.Material:SetColor(nameOrId: string|integer, value: Engine.Color)
  BindPropertyKind<Color>(
      binding, "Color", [](const Material& m, auto key) { return m.GetColor(key); },
      [](Material& m, auto key, Color v) { m.SetColor(key, v); });
  /// @lua Engine.Material:GetVector(nameOrId: string|integer) -> Engine.Vector4
  /// @lua Engine.Material:SetVector(nameOrId: string|integer, value: Engine.Vector4)
  BindPropertyKind<Vector4>(
      binding, "Vector", [](const Material& m, auto key) { return m.GetVector(key); },
      [](Material& m, auto key, Vector4 v) { m.SetVector(key, v); });
  /// @lua Engine.Material:GetTexture(nameOrId: string|integer) -> Engine.Texture2D|nil
  /// @lua Engine.Material:SetTexture(nameOrId: string|integer, texture: Engine.Texture2D?)
  BindPropertyKind<Ref<Texture2D>>(
      binding, "Texture", [](const Material& m, auto key) { return m.GetTexture(key); },
      [](Material& m, auto key, Ref<Texture2D> v) { m.SetTexture(key, v); });
  binding.Register();
  lua::MakeClassCallable(state, "Engine.Material");
}

}  // namespace engine
