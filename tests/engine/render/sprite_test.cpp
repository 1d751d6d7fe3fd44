/*
 * Checks how sprites describe a part of a texture and how they are read from asset data. The first
 * tests call Sprite::Create directly and compare the derived pivot, texture coordinates and
 * bounds, or the refusal of values that don't fit. The SpriteEntries tests go through ReadAsset
 * and ReadTemplate, with a small map of assets standing behind the lookup function that resolves
 * names. Errors must carry enough text to find the faulty entry, so the tests compare messages and
 * not just exception types.
 */
#include "engine/graphics/sprite.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/assets/asset_reader.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/text_asset.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/support/bundle_fixture.h"
#include "engine/support/probe.h"

using engine::MakeRef;
using engine::Object;
using engine::Rect;
using engine::Ref;
using engine::Sprite;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

using bundle_test::Bytes;

// The 200x100 size and the name are part of the expected results below: the size sets the texture
// coordinates and rect limits, and the name appears in error messages.
Ref<Texture2D> Atlas() {
  auto t = MakeRef<Texture2D>(200, 100);
  t->SetName("atlas");
  return t;
}

// Rects are in pixels, texture coordinates are fractions of the texture and bounds are in world
// units. A border is given as left, bottom, right, top.
TEST(Sprite, UvsBoundsAndBorderFollowTheRect) {
  Ref<Texture2D> atlas = Atlas();
  Ref<Sprite> s = Sprite::Create(atlas, Rect(20, 10, 100, 50), Vector2(0.25f, 0.5f), 50, Vector4(10, 5, 30, 15));
  EXPECT_EQ(s->Texture(), atlas);
  EXPECT_EQ(s->Rect(), Rect(20, 10, 100, 50));
  EXPECT_EQ(s->TextureRect(), Rect(20, 10, 100, 50));
  // The pivot is passed as a fraction of the rect but read back in pixels from the rect's corner:
  // 0.25 * 100 and 0.5 * 50 are both 25.
  EXPECT_EQ(s->Pivot(), Vector2(25, 25));
  // The values are left, bottom, right, top: 20/200, 10/100, 120/200 and 60/100.
  EXPECT_EQ(s->OuterUV(), Vector4(0.1f, 0.1f, 0.6f, 0.6f));
  // The border moves each edge inward: left 20 + 10 = 30, bottom 10 + 5 = 15, right 120 - 30 = 90,
  // top 60 - 15 = 45.
  EXPECT_EQ(s->InnerUV(), Vector4(30 / 200.0f, 15 / 100.0f, 90 / 200.0f, 45 / 100.0f));
  EXPECT_EQ(s->Padding(), Vector4());
  // 2 x 1 world units, the pivot a quarter in from the left.
  EXPECT_EQ(s->Bounds().Min(), Vector3(-0.5f, -0.5f, 0));
  EXPECT_EQ(s->Bounds().Max(), Vector3(1.5f, 0.5f, 0));
  EXPECT_FALSE(s->AssociatedAlphaSplitTexture());

  // The sprite keeps its texture in memory; destroyed, the texture is absent.
  Texture2D* raw = atlas.Get();
  // After this the sprite's own reference is the one that must keep the texture, and raw is kept
  // to show that it is still the same object.
  atlas.Reset();
  EXPECT_EQ(s->Texture().Get(), raw);
  Object::DestroyImmediate(raw);
  EXPECT_FALSE(s->Texture());
  // Without a texture there is no size to divide by, so the coordinates are all zero.
  EXPECT_EQ(s->OuterUV(), Vector4());
}

// Each case breaks one rule. A rect fails when it starts below zero, has no size or runs past an
// edge, as 150 + 60 = 210 does over 200. Opposite borders are added together: 6 + 5 = 11 doesn't
// fit a width of 10, though either one alone would.
TEST(Sprite, CreateRefusesWhatDoesNotFitWithTheNumbers) {
  struct Case {
    Rect rect;
    float ppu;
    Vector4 border;
    const char* message;
  };
  const Case cases[] = {
      {Rect(150, 0, 60, 10),
       100,
       {},
       "rect (150, 0, 60, 10) must have a positive size and lie inside the texture (200x100)"},
      {Rect(-1, 0, 10, 10), 100, {}, "rect (-1, 0, 10, 10)"},
      {Rect(0, 0, 0, 10), 100, {}, "rect (0, 0, 0, 10)"},
      {Rect(0, 95, 10, 10), 100, {}, "rect (0, 95, 10, 10)"},
      {Rect(0, 0, 10, 10), 0, {}, "pixelsPerUnit must be positive, got 0"},
      {Rect(0, 0, 10, 10), -2, {}, "pixelsPerUnit must be positive, got -2"},
      {Rect(0, 0, 10, 10), 100, Vector4(-1, 0, 0, 0), "border (-1, 0, 0, 0)"},
      {Rect(0, 0, 10, 10), 100, Vector4(6, 0, 5, 0),
       "border (6, 0, 5, 0) (left, bottom, right, top) must be non-negative and fit the rect's 10x10"},
      {Rect(0, 0, 10, 10), 100, Vector4(0, 11, 0, 0), "border (0, 11, 0, 0)"},
  };
  Ref<Texture2D> atlas = Atlas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      Sprite::Create(atlas, c.rect, Vector2(0.5f, 0.5f), c.ppu, c.border);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      // Every message starts with the operation and the texture's name, followed by the offending
      // numbers as they were passed.
      EXPECT_NE(std::string(e.what()).find("Sprite.Create of texture 'atlas': "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A null texture is refused with the same exception type as a bad number.
  EXPECT_THROW(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), std::invalid_argument);
  // A rect touching the far edges, and borders that meet, fit.
  EXPECT_NO_THROW(Sprite::Create(atlas, Rect(0, 0, 200, 100), Vector2(0, 0), 1, Vector4(100, 50, 100, 50)));
}

// Reads sprite entries against a fixed set of assets: the atlas, and a text asset that serves as a
// reference of the wrong kind.
class SpriteEntries : public probe::EngineTest {
 protected:
  SpriteEntries() {
    m_assets["assets/res/ui/tex/atlas.png"] = Atlas();
    m_assets["assets/res/ui/words.txt"] = MakeRef<engine::TextAsset>(Bytes("x"));
  }
  // Parses one entry from JSON text. The lookup uses find and returns an empty reference for an
  // unknown name, which the reader must turn into its own "not found" error.
  Ref<Object> Read(const std::string& entry, const std::string& json) {
    return engine::ReadAsset(entry, Bytes(json), entry, [this](const std::string& name) {
      auto it = m_assets.find(name);
      return it == m_assets.end() ? Ref<Object>() : it->second;
    });
  }
  // Keyed by full asset name, exactly as the JSON refers to it.
  std::map<std::string, Ref<Object>> m_assets;
};

// The name is the file name without folder and extension. A pivot of [0, 1] is a fraction, so on a
// 40x20 rect it reads back as (0, 20) pixels.
TEST_F(SpriteEntries, ReadAsSpritesOfTheirTexture) {
  Ref<Sprite> s = Read("assets/res/ui/sprite/star.sprite", R"({"texture": "assets/res/ui/tex/atlas.png",
      "rect": [0, 0, 40, 20], "pivot": [0, 1], "border": [1, 2, 3, 4], "pixelsPerUnit": 20})")
                      .Cast<Sprite>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Name(), "star");
  EXPECT_EQ(s->Texture(), m_assets["assets/res/ui/tex/atlas.png"]);
  EXPECT_EQ(s->Rect(), Rect(0, 0, 40, 20));
  EXPECT_EQ(s->Pivot(), Vector2(0, 20));
  EXPECT_EQ(s->Border(), Vector4(1, 2, 3, 4));
  EXPECT_EQ(s->PixelsPerUnit(), 20);

  // With only a texture given, the defaults are the whole texture as the rect, the pivot at its
  // centre and 100 pixels per unit.
  Ref<Sprite> whole =
      Read("assets/res/ui/sprite/all.sprite", R"({"texture": "assets/res/ui/tex/atlas.png"})").Cast<Sprite>();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Rect(), Rect(0, 0, 200, 100));
  EXPECT_EQ(whole->Pivot(), Vector2(100, 50));
  EXPECT_EQ(whole->PixelsPerUnit(), 100);

  // References are found from the text alone; no lookup function is passed, so the texture need
  // not be loaded.
  EXPECT_EQ(engine::AssetReferences("assets/a.sprite", R"({"texture": "assets/res/ui/tex/atlas.png"})", "a"),
            std::vector<std::string>{"assets/res/ui/tex/atlas.png"});
}

// Covers wrong JSON shapes, references that are missing or of another kind, and numbers that
// Sprite::Create refuses. Those last ones must arrive as AssetError too. Unknown members are
// errors, so a misspelt "boarder" is reported instead of silently leaving the border out.
TEST_F(SpriteEntries, BadEntriesNameTheEntryAndTheFault) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([1])", "expected an object, got an array"},
      {R"({"rect": [0, 0, 1, 1]})", "\"texture\" must be the asset name of a texture"},
      {R"({"texture": "assets/res/ui/tex/none.png"})", "\"texture\": asset \"assets/res/ui/tex/none.png\" not found"},
      {R"({"texture": "assets/res/ui/words.txt"})", "asset \"assets/res/ui/words.txt\" is a TextAsset, not a texture"},
      {R"({"texture": "assets/res/ui/tex/atlas.png", "rect": [0, 0, 1]})",
       "\"rect\" must be an array of 4 numbers, got [0,0,1]"},
      {R"({"texture": "assets/res/ui/tex/atlas.png", "pivot": ["a", 0]})", "\"pivot\" must be an array of 2 numbers"},
      {R"({"texture": "assets/res/ui/tex/atlas.png", "pixelsPerUnit": "x"})",
       "\"pixelsPerUnit\" must be a number, got \"x\""},
      {R"({"texture": "assets/res/ui/tex/atlas.png", "rect": [0, 0, 300, 10]})",
       "rect (0, 0, 300, 10) must have a positive size and lie inside the texture (200x100)"},
      {R"({"texture": "assets/res/ui/tex/atlas.png", "pixelsPerUnit": 0})", "pixelsPerUnit must be positive"},
      {R"({"texture": "assets/res/ui/tex/atlas.png", "boarder": [0, 0, 0, 0]})", "unknown member \"boarder\""},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    try {
      Read("assets/res/ui/sprite/bad.sprite", json);
      ADD_FAILURE() << "no error";
    } catch (const engine::AssetError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can only match at the very start, so this checks that
      // the entry's name is the prefix.
      EXPECT_EQ(what.rfind("assets/res/ui/sprite/bad.sprite: ", 0), 0u) << what;
      EXPECT_NE(what.find(message), std::string::npos) << what;
    }
  }
}

// A texture named where a sprite is expected becomes a sprite with the same defaults as an entry
// that gives only a texture: full rect, centred pivot, 100 pixels per unit.
TEST_F(SpriteEntries, ASpriteFieldTakesATextureAssetAsTheWholeTexture) {
  Ref<engine::SceneObject> root = engine::ReadTemplate(
      R"({"name": "Icon", "components": [{"type": "Engine.SpriteRenderer",
          "m_sprite": {"asset": "assets/res/ui/tex/atlas.png"}}]})",
      "icon.prefab", [this](const std::string& name) { return m_assets.count(name) ? m_assets[name] : Ref<Object>(); });
  Ref<Sprite> s = root->GetComponent<engine::SpriteRenderer>()->Sprite();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Texture(), m_assets["assets/res/ui/tex/atlas.png"]);
  EXPECT_EQ(s->Rect(), Rect(0, 0, 200, 100));
  EXPECT_EQ(s->Pivot(), Vector2(100, 50));
  EXPECT_EQ(s->PixelsPerUnit(), 100);

  // Other kinds are still refused with the field's type.
  try {
    // Only textures are converted. The text asset is found, so the error is about its kind and not
    // about a missing name.
    engine::ReadTemplate(R"({"components": [{"type": "Engine.SpriteRenderer",
        "m_sprite": {"asset": "assets/res/ui/words.txt"}}]})",
                         "bad.prefab", [this](const std::string& name) { return m_assets[name]; });
    ADD_FAILURE() << "no error";
  } catch (const engine::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("reference to Sprite"), std::string::npos) << e.what();
  }
  Object::DestroyImmediate(root.Get());
}

}  // namespace
