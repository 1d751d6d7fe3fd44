/*
 * Checks how materials, property blocks and shaders store and find their properties, and how a
 * material is read from JSON. A property can be reached by name or by the integer id that Shader
 * gives for it, so the tests often write through one and read through the other. The entry tests
 * hand the reader a lookup function over a small map, from which it fetches textures by asset
 * name. Bad input has to end in an exception, and several checks compare its text too.
 */
#include "engine/graphics/material.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/assets/asset_reader.h"
#include "engine/assets/text_asset.h"
#include "engine/render/material_property_block.h"
#include "engine/support/bundle_fixture.h"

using engine::Color;
using engine::MakeRef;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Object;
using engine::Ref;
using engine::Shader;
using engine::Texture2D;
using engine::Vector4;

namespace {

using bundle_test::Bytes;

TEST(Material, NamesAndIdsReachTheSameProperty) {
  const int tone = Shader::PropertyToID("_TonePower");
  // Asking twice has to give the same id, as callers may keep an id instead of the name.
  EXPECT_EQ(Shader::PropertyToID("_TonePower"), tone);
  EXPECT_NE(Shader::PropertyToID("_PixelPower"), tone);
  ASSERT_TRUE(Shader::PropertyName(tone));
  EXPECT_EQ(*Shader::PropertyName(tone), "_TonePower");

  auto m = MakeRef<Material>("UI/Default");
  auto icon = MakeRef<Texture2D>(2, 2);
  m->SetFloat(tone, 0.5f);
  m->SetInt("_StencilRef", 3);
  m->SetColor(Shader::PropertyToID("_Color"), Color::Red());
  m->SetVector("_Offset", Vector4(1, 2, 3, 4));
  m->SetTexture(Shader::PropertyToID("_MainTex"), icon);
  EXPECT_FLOAT_EQ(m->GetFloat("_TonePower"), 0.5f);
  EXPECT_EQ(m->GetInt(Shader::PropertyToID("_StencilRef")), 3);
  // An int can be read as a float too, so 3 comes back as 3.0.
  EXPECT_FLOAT_EQ(m->GetFloat("_StencilRef"), 3.0f);
  EXPECT_EQ(m->Color(), Color::Red());
  EXPECT_EQ(m->GetVector("_Color"), Color::Red().ToVector4());  // colours and vectors share a store
  EXPECT_EQ(m->GetVector(Shader::PropertyToID("_Offset")), Vector4(1, 2, 3, 4));
  EXPECT_EQ(m->MainTexture(), icon);
  // The texture was set as an object, so there is no asset name to report. A material read from
  // JSON does have one.
  EXPECT_EQ(m->GetTextureName("_MainTex"), "");

  // Set values, and the shader's declared properties, count as present.
  for (const char* name : {"_TonePower", "_StencilRef", "_Offset", "_MainTex", "_Color"}) {
    EXPECT_TRUE(m->HasProperty(name)) << name;
    EXPECT_TRUE(m->HasProperty(Shader::PropertyToID(name))) << name;
  }
  EXPECT_FALSE(m->HasProperty("_Missing"));
  EXPECT_FALSE(m->HasProperty(Shader::PropertyToID("_Missing")));
  // Nothing was set on this material; the property counts because its shader declares it.
  EXPECT_TRUE(MakeRef<Material>("UI/UIEffect")->HasProperty(Shader::PropertyToID("_PixelPower")));

  // An id that no name gave reads as unset and cannot be written.
  const int bogus = 1 << 30;
  // 1 << 30 is 1073741824, far beyond the few ids given out here. Reads fall back to 0 or none,
  // but a write throws.
  EXPECT_FALSE(m->HasProperty(bogus));
  EXPECT_EQ(m->GetFloat(bogus), 0.0f);
  EXPECT_FALSE(m->GetTexture(bogus));
  try {
    m->SetFloat(bogus, 1.0f);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("no property has the id 1073741824"), std::string::npos) << e.what();
  }

  // A destroyed texture reads as none.
  Object::DestroyImmediate(icon.Get());
  EXPECT_FALSE(m->MainTexture());
}

TEST(Material, CopiesTakePropertiesTexturesAndKeywords) {
  auto source = MakeRef<Material>("UI/UIEffect", "Gray");
  auto icon = MakeRef<Texture2D>(1, 1);
  source->SetTexture("_MainTex", icon);
  source->SetFloat("_TonePower", 1.0f);
  source->SetColor("_Color", Color::Blue());
  source->SetRenderQueue(3100);
  source->EnableKeyword("TONE_GRAY");
  source->EnableKeyword("EFFECT_BLUR");
  // Enabled and then disabled again, so it must be missing from the copied keywords.
  source->DisableKeyword("EFFECT_BLUR");

  auto target = MakeRef<Material>("UI/Default", "Plain");
  // A property that source lacks. The copy replaces the whole set instead of merging, so this one
  // is gone afterwards, while the target keeps its own shader and name.
  target->SetFloat("_Old", 2.0f);
  target->CopyPropertiesFromMaterial(*source);
  EXPECT_EQ(target->shaderName(), "UI/Default");
  EXPECT_EQ(target->Name(), "Plain");
  EXPECT_EQ(target->MainTexture(), icon);
  EXPECT_FLOAT_EQ(target->GetFloat("_TonePower"), 1.0f);
  EXPECT_FALSE(target->HasProperty("_Old"));
  EXPECT_EQ(target->Color(), Color::Blue());
  EXPECT_EQ(target->renderQueue(), 3100);
  EXPECT_EQ(target->shaderKeywords(), std::vector<std::string>{"TONE_GRAY"});

  // Unlike CopyPropertiesFromMaterial, the copy constructor takes the shader and the name as well.
  Material copy(*source);
  EXPECT_EQ(copy.shaderName(), "UI/UIEffect");
  EXPECT_EQ(copy.Name(), "Gray");
  EXPECT_EQ(copy.MainTexture(), icon);
  // Copies are independent.
  copy.SetFloat("_TonePower", 0.0f);
  copy.DisableKeyword("TONE_GRAY");
  EXPECT_FLOAT_EQ(source->GetFloat("_TonePower"), 1.0f);
  EXPECT_TRUE(source->IsKeywordEnabled("TONE_GRAY"));
}

TEST(Material, PropertyBlocksTakeNamesAndIdsAlike) {
  MaterialPropertyBlock block;
  EXPECT_TRUE(block.IsEmpty());
  block.SetColor("_Color", Color::Green());
  block.SetInt(Shader::PropertyToID("_StencilRef"), 2);
  auto icon = MakeRef<Texture2D>(1, 1);
  block.SetTexture("_MainTex", icon);
  EXPECT_EQ(block.GetColor(Shader::PropertyToID("_Color")), Color::Green());
  EXPECT_EQ(block.GetInt("_StencilRef"), 2);
  EXPECT_EQ(block.GetTexture(Shader::PropertyToID("_MainTex")), icon);
  EXPECT_TRUE(block.HasProperty("_StencilRef"));
  EXPECT_FALSE(block.HasProperty("_Other"));
  // Blocks follow the same rule as materials: an id that no name gave is refused.
  EXPECT_THROW(block.SetFloat(1 << 30, 1.0f), std::invalid_argument);
  block.Clear();
  EXPECT_TRUE(block.IsEmpty());
}

class MaterialEntries : public ::testing::Test {
 protected:
  // One asset of the right type and one text asset, which lets a texture entry point at something
  // that exists but is no texture.
  MaterialEntries() {
    m_assets["assets/res/tex/icon.png"] = MakeRef<Texture2D>(2, 2);
    m_assets["assets/res/words.txt"] = MakeRef<engine::TextAsset>(Bytes("x"));
  }
  // The third argument is what error messages begin with. The lookup answers an unknown name with
  // an empty Ref, which the reader turns into its "not found" error.
  Ref<Object> Read(const std::string& json) {
    return engine::ReadAsset("assets/res/mat/gray.mat", Bytes(json), "gray.mat", [this](const std::string& name) {
      auto it = m_assets.find(name);
      return it == m_assets.end() ? Ref<Object>() : it->second;
    });
  }
  std::map<std::string, Ref<Object>> m_assets;
};

TEST_F(MaterialEntries, TexturesResolveThroughTheReader) {
  Ref<Material> m = Read(R"({"shader": "UI/UIEffect", "textures": {"_MainTex": "assets/res/tex/icon.png"},
                             "colors": {"_Color": [1, 0, 0]}, "keywords": ["TONE_GRAY"]})")
                        .Cast<Material>();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Name(), "gray");
  EXPECT_EQ(m->MainTexture(), m_assets["assets/res/tex/icon.png"]);
  EXPECT_EQ(m->GetTextureName("_MainTex"), "assets/res/tex/icon.png");
  // The JSON gives three channels, yet the result equals Color::Red(), so the alpha is filled in.
  EXPECT_EQ(m->Color(), Color::Red());
  EXPECT_TRUE(m->IsKeywordEnabled("TONE_GRAY"));
  // References come back sorted and without repeats: _B is listed first and b.png appears twice,
  // yet the result is a.png, then b.png.
  EXPECT_EQ(engine::AssetReferences("assets/a.mat", R"({"shader": "S", "textures": {"_B": "assets/b.png",
                                        "_A": "assets/a.png", "_C": "assets/b.png"}})",
                                    "a.mat"),
            (std::vector<std::string>{"assets/a.png", "assets/b.png"}));
}

TEST_F(MaterialEntries, BadTexturesNameTheEntryAndTheAsset) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"shader": "UI/Default", "textures": {"_MainTex": "assets/res/tex/none.png"}})",
       "gray.mat: \"textures\".\"_MainTex\": asset \"assets/res/tex/none.png\" not found"},
      {R"({"shader": "UI/Default", "textures": {"_MainTex": "assets/res/words.txt"}})",
       "gray.mat: \"textures\".\"_MainTex\": asset \"assets/res/words.txt\" is a TextAsset, not a texture"},
      {R"({"shader": "UI/Default", "textures": {"_MainTex": 3}})",
       "gray.mat: \"textures\".\"_MainTex\" must be a string, got an integer"},
      {R"({"shader": "UI/Default", "textures": []})", "gray.mat: \"textures\" must be an object, got an array"},
  };
  // SCOPED_TRACE adds the JSON to a failure, which tells the cases apart. The message is compared
  // in full, so a changed wording fails here.
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    try {
      Read(json);
      ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  EXPECT_THROW(engine::AssetReferences("assets/a.mat", R"({"textures": {"_A": 1}})", "a.mat"), engine::AssetError);
}

}  // namespace

TEST(Shader, SourceTextIsNamedByItsFirstShaderClause) {
  // Tabs, newlines and even 200000 spaces may stand between the keyword and the quoted name. In
  // the third text the empty name is passed over and the search goes on to B.
  const std::pair<std::string, std::string> named[] = {
      {"// a comment\nShader \"Custom/Glow\" { SubShader { } }", "Custom/Glow"},
      {"Shader\t\n\"A\"", "A"},
      {"Shader \"\" Shader \"B\"", "B"},  // an empty name is no clause
      {"Shader" + std::string(200000, ' ') + "\"C\"", "C"},
  };
  for (const auto& [text, name] : named) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Shader::Parse(text, "x.shader")->Name(), name);
  }
  // Long runs the clause never closes are refused, not a crash.
  for (const std::string& text :
       {"Shader \"" + std::string(300000, 'a'), std::string("Shader Custom"), "Shader" + std::string(300000, ' ')}) {
    // The three texts fail for different reasons: a quote that never closes, a name without
    // quotes, and no name at all. None of them is JSON either, hence the wording of the message.
    try {
      Shader::Parse(text, "x.shader");
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("x.shader: neither a JSON shader description", 0), 0u) << e.what();
    }
  }
}
