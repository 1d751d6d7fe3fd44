/*
 * Checks the meshes, textures and sizes that Image and RawImage produce from their sprite or
 * texture. The fixture prepares one 200 x 100 texture and two sprites on its left half, so
 * expected positions and UVs can be worked out by hand. The mesh tests set the image type, fill or
 * canvas scale, call Update(), then take quads from the renderer with QuadOf() and compare their
 * corners. The order of the quads matters, since they are picked by index.
 */
#include "engine/canvas/image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/canvas/raw_image.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/support/graphic_fixture.h"

namespace graphic_test {
namespace {

using engine::Image;
using engine::ImageType;
using engine::Ref;
using engine::Vector2;
using engine::Vector4;

class ImageTest : public GraphicTest {
 protected:
  // Both sprites cover 100 of the 200 texels across, which is why a whole sprite ends at u = 0.5
  // in the expectations below.
  ImageTest() {
    m_texture = engine::MakeRef<engine::Texture2D>(200, 100);
    // The left half of the texture; border left 10, bottom 20, right 30, top 40.
    m_bordered = engine::Sprite::Create(m_texture, engine::Rect(0, 0, 100, 100), Vector2(0.5f, 0.5f), 100.0f,
                                        Vector4(10, 20, 30, 40));
    m_plain = engine::Sprite::Create(m_texture, engine::Rect(0, 0, 100, 100));
  }

  Ref<engine::Texture2D> m_texture;
  // Its border cuts the sprite at u = 10 / 200 = 0.05 and 70 / 200 = 0.35, and at v = 20 / 100 =
  // 0.2 and 60 / 100 = 0.6.
  Ref<engine::Sprite> m_bordered;
  Ref<engine::Sprite> m_plain;
};

TEST_F(ImageTest, BuildsItsMeshByType) {
  // The setup runs after the bordered sprite is assigned, so a case can also take it away. Only
  // the listed quads are compared, but the total count is checked for every case.
  struct Case {
    const char* what;
    Vector2 size;
    std::function<void(Image&, engine::Canvas&)> setup;
    int quads;
    std::vector<std::pair<int, Quad>> expected;  // quad index, quad
  };
  // The sprite's UVs: x 0, 0.05, 0.35, 0.5; y 0, 0.2, 0.6, 1.
  const std::vector<Case> cases = {
      {"no sprite: the whole rect",
       {200, 300},
       [](Image& i, engine::Canvas&) { i.SetSprite(nullptr); },
       1,
       {{0, {{-100, -150}, {100, 150}, {0, 0}, {1, 1}}}}},
      {"simple: the outer UV over the rect",
       {200, 300},
       [](Image&, engine::Canvas&) {},
       1,
       {{0, {{-100, -150}, {100, 150}, {0, 0}, {0.5f, 1}}}}},
      {"simple, aspect kept: centred by the pivot",
       {200, 300},
       [](Image& i, engine::Canvas&) { i.SetPreserveAspect(true); },
       1,
       {{0, {{-100, -100}, {100, 100}, {0, 0}, {0.5f, 1}}}}},
      {"sliced: nine patches",
       {200, 300},
       [](Image& i, engine::Canvas&) { i.SetType(ImageType::Sliced); },
       9,
       {{0, {{-100, -150}, {-90, -130}, {0, 0}, {0.05f, 0.2f}}},
        {4, {{-90, -130}, {70, 110}, {0.05f, 0.2f}, {0.35f, 0.6f}}},
        {8, {{70, 110}, {100, 150}, {0.35f, 0.6f}, {0.5f, 1}}}}},
      {"sliced without the centre",
       {200, 300},
       [](Image& i, engine::Canvas&) {
         i.SetType(ImageType::Sliced);
         // Patches go column by column, bottom to top. Without the centre, the top middle patch
         // moves up from index 5 to 4.
         i.SetFillCenter(false);
       },
       8,
       {{4, {{-90, 110}, {70, 150}, {0.05f, 0.6f}, {0.35f, 1}}}}},
      {"sliced, borders wider than the rect shrink in proportion",
       {20, 300},
       [](Image& i, engine::Canvas&) { i.SetType(ImageType::Sliced); },
       9,
       {{4, {{-5, -130}, {-5, 110}, {0.05f, 0.2f}, {0.35f, 0.6f}}}}},
      {"sliced, canvas reference 50 ppu: borders in half the units",
       {200, 300},
       [](Image& i, engine::Canvas& c) {
         i.SetType(ImageType::Sliced);
         // The sprite's 100 pixels per unit over 50 give 2 pixels a unit, so borders 10, 20, 30,
         // 40 become 5, 10, 15, 20 and the centre starts at (-95, -140).
         c.SetReferencePixelsPerUnit(50);
       },
       9,
       {{4, {{-95, -140}, {85, 130}, {0.05f, 0.2f}, {0.35f, 0.6f}}}}},
      {"sliced, multiplier 2: borders in half the units",
       {200, 300},
       [](Image& i, engine::Canvas&) {
         i.SetType(ImageType::Sliced);
         // Here the factor of 2 comes from the image and not the canvas, so the expected quad is
         // the same as in the case before.
         i.SetPixelsPerUnitMultiplier(2);
       },
       9,
       {{4, {{-95, -140}, {85, 130}, {0.05f, 0.2f}, {0.35f, 0.6f}}}}},
      {"filled horizontally from the left",
       {200, 300},
       [](Image& i, engine::Canvas&) {
         i.SetType(ImageType::Filled);
         i.SetFillMethod(engine::ImageFillMethod::Horizontal);
         // Position and UV are cut by the same share: 200 * 0.25 = 50 units and 0.5 * 0.25 = 0.125
         // in u, so the picture is cropped and not squeezed.
         i.SetFillAmount(0.25f);
       },
       1,
       {{0, {{-100, -150}, {-50, 150}, {0, 0}, {0.125f, 1}}}}},
      {"filled horizontally from the right",
       {200, 300},
       [](Image& i, engine::Canvas&) {
         i.SetType(ImageType::Filled);
         i.SetFillMethod(engine::ImageFillMethod::Horizontal);
         // Origin 1 is the right side here, so the low end moves instead: x starts at 100 - 50 and
         // u at 0.5 - 0.125.
         i.SetFillOrigin(1);
         i.SetFillAmount(0.25f);
       },
       1,
       {{0, {{50, -150}, {100, 150}, {0.375f, 0}, {0.5f, 1}}}}},
      {"filled vertically from the top",
       {200, 300},
       [](Image& i, engine::Canvas&) {
         i.SetType(ImageType::Filled);
         i.SetFillMethod(engine::ImageFillMethod::Vertical);
         // For the vertical method origin 1 means the top: the upper half remains, y from 0 to 150
         // and v from 0.5 to 1.
         i.SetFillOrigin(1);
         i.SetFillAmount(0.5f);
       },
       1,
       {{0, {{-100, 0}, {100, 150}, {0, 0.5f}, {0.5f, 1}}}}},
      {"filled with nothing",
       {200, 300},
       [](Image& i, engine::Canvas&) {
         i.SetType(ImageType::Filled);
         // A zero fill must give no quad at all, not one of zero width.
         i.SetFillAmount(0);
       },
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One case changes this value on the shared canvas, so it is set again before each image is
    // built.
    m_canvas->SetReferencePixelsPerUnit(100);
    Ref<Image> image = AddGraphic<Image>("Image", c.size);
    image->SetSprite(m_bordered);
    c.setup(*image, *m_canvas);
    Update();
    const engine::CanvasRenderer& cr = image->CanvasRendererRef();
    // A failed ASSERT leaves the test, so no quad is read from a mesh that has fewer than the
    // table expects.
    ASSERT_EQ(cr.Vertices().size(), static_cast<std::size_t>(4 * c.quads));
    ASSERT_EQ(cr.Indices().size(), static_cast<std::size_t>(6 * c.quads));
    // In the narrow sliced case borders of 10 + 30 must fit into 20 units, so they halve to 5 and
    // 15 and meet at x = -5, leaving a middle column of no width. With the aspect kept, the square
    // sprite takes 200 x 200 of the 200 x 300 rect.
    for (const auto& [index, quad] : c.expected) ExpectQuad(QuadOf(cr, index), quad);
    engine::Object::DestroyImmediate(image->GameObject().Get());
  }
}

TEST_F(ImageTest, TiledRepeatsTheSpriteFromTheLowerLeft) {
  Ref<Image> image = AddGraphic<Image>("Image", Vector2(250, 150));
  image->SetSprite(m_plain);
  image->SetType(ImageType::Tiled);
  Update();
  const engine::CanvasRenderer& cr = image->CanvasRendererRef();
  // Three columns (100, 100, 50) by two rows (100, 50), row by row.
  ASSERT_EQ(cr.Vertices().size(), 6u * 4);
  // Cut tiles lose UV and keep their scale: the last column is 50 of 100 wide and ends at u =
  // 0.25, the top row 50 of 100 high and ends at v = 0.5.
  ExpectQuad(QuadOf(cr, 0), {{-125, -75}, {-25, 25}, {0, 0}, {0.5f, 1}});
  ExpectQuad(QuadOf(cr, 2), {{75, -75}, {125, 25}, {0, 0}, {0.25f, 1}});
  ExpectQuad(QuadOf(cr, 5), {{75, 25}, {125, 75}, {0, 0}, {0.25f, 0.5f}});

  // With a border: centre tiles of the inner part, tiled edges, four corners.
  image->SetSprite(m_bordered);
  Update();
  // Inner part 60 x 40: columns 210 / 60 -> 4, rows 90 / 40 -> 3.
  EXPECT_EQ(cr.Vertices().size(), 4u * (4 * 3 + 2 * 3 + 2 * 4 + 4));
  // The inner area starts at (-125 + 10, -75 + 20) = (-115, -55), and the first tile is a full 60
  // x 40.
  ExpectQuad(QuadOf(cr, 0), {{-115, -55}, {-55, -15}, {0.05f, 0.2f}, {0.35f, 0.6f}});
  // Centre tiles and edges come first, 12 + 6 + 8, so the corners start at quad 26, with the lower
  // left first and the upper right last.
  const int corners = 4 * 3 + 2 * 3 + 2 * 4;
  ExpectQuad(QuadOf(cr, corners), {{-125, -75}, {-115, -55}, {0, 0}, {0.05f, 0.2f}});
  ExpectQuad(QuadOf(cr, corners + 3), {{95, 35}, {125, 75}, {0.35f, 0.6f}, {0.5f, 1}});
}

TEST_F(ImageTest, TiledMeshStaysBoundedForATinySprite) {
  // At one unit a tile the square case would ask for 100000 x 100000 quads, so the image has to
  // cover the rect with far fewer.
  Ref<engine::Sprite> dot = engine::Sprite::Create(m_texture, engine::Rect(0, 0, 1, 1));
  // Square, and long thin rects where one axis needs a single row or column.
  for (const Vector2 size : {Vector2(100000, 100000), Vector2(100000, 1), Vector2(1, 100000)}) {
    SCOPED_TRACE(size.ToString());
    Ref<Image> image = AddGraphic<Image>("Image", size);
    image->SetSprite(dot);
    image->SetType(ImageType::Tiled);
    Update();
    const engine::CanvasRenderer& cr = image->CanvasRendererRef();
    const std::size_t quads = cr.Vertices().size() / 4;
    // The lower bound rules out a single stretched quad; the upper one holds the mesh to 64000
    // vertices.
    EXPECT_GT(quads, 1000u);
    EXPECT_LE(quads, 16000u);
    // Still covering the whole rect.
    EXPECT_FLOAT_EQ(QuadOf(cr, static_cast<int>(quads) - 1).max.x, size.x / 2);
    EXPECT_FLOAT_EQ(QuadOf(cr, static_cast<int>(quads) - 1).max.y, size.y / 2);
  }
}

TEST_F(ImageTest, RadialFillDrawsHorizontallyWithOneWarning) {
  engine::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    Ref<Image> image = AddGraphic<Image>("Image", Vector2(200, 300));
    image->SetSprite(m_plain);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(engine::ImageFillMethod::Radial360);
    image->SetFillAmount(0.5f);
    Update();
    // Half of the 200-wide rect ends at x = 0 and half of the sprite's 0.5 at u = 0.25, just as
    // for a horizontal fill from the left.
    ExpectQuad(QuadOf(image->CanvasRendererRef(), 0), {{-100, -150}, {0, 150}, {0, 0}, {0.25f, 1}});
  }
  // Once per process: one line at most (none when an earlier test warned).
  EXPECT_LE(log.Count(engine::LogSeverity::Warning, "radial"), 1u);
}

TEST_F(ImageTest, NativeSizeFollowsTheCanvasPixelsPerUnit) {
  Ref<Image> image = AddGraphic<Image>("Image", Vector2(10, 10));
  image->SetSprite(engine::Sprite::Create(m_texture, engine::Rect(0, 0, 120, 60)));
  m_canvas->SetReferencePixelsPerUnit(50);  // 100 / 50: 2 sprite pixels a unit
  // The call writes the size to the rect itself, so no Update() is needed: 120 x 60 pixels become
  // 60 x 30 units.
  image->SetNativeSize();
  EXPECT_TRUE(image->GetRectTransform()->Size().Equals(Vector2(60, 30)));

  Ref<engine::RawImage> raw = AddGraphic<engine::RawImage>("Raw", Vector2(10, 10));
  raw->SetTexture(m_texture);
  raw->SetUvRect(engine::Rect(0, 0, 0.5f, 0.25f));
  // The size is the part of the texture that the UV rect shows, 200 * 0.5 by 100 * 0.25. The
  // canvas's 50 pixels per unit, still set here, has no say.
  raw->SetNativeSize();
  EXPECT_TRUE(raw->GetRectTransform()->Size().Equals(Vector2(100, 25)));
}

TEST_F(ImageTest, MainTextureAndAlphaTexture) {
  Ref<engine::Texture2D> materialTexture = engine::MakeRef<engine::Texture2D>(4, 4);
  Ref<engine::Material> material = engine::MakeRef<engine::Material>("UI/Default");
  material->SetMainTexture(materialTexture);
  const Ref<engine::Texture2D> white = engine::Texture2D::WhiteTexture();

  Ref<Image> image = AddGraphic<Image>("Image", Vector2(10, 10));
  // The steps add one source at a time and show the precedence: the sprite or own texture, then
  // the material's, then white.
  EXPECT_EQ(image->MainTexture(), white);
  image->SetMaterial(material);
  EXPECT_EQ(image->MainTexture(), materialTexture);
  image->SetSprite(m_plain);
  EXPECT_EQ(image->MainTexture(), m_texture);

  Ref<engine::RawImage> raw = AddGraphic<engine::RawImage>("Raw", Vector2(10, 10));
  EXPECT_EQ(raw->MainTexture(), white);
  raw->SetMaterial(material);
  EXPECT_EQ(raw->MainTexture(), materialTexture);
  raw->SetTexture(m_texture);
  EXPECT_EQ(raw->MainTexture(), m_texture);

  // The canvas renderer's alpha texture is always the present sprite's.
  Ref<engine::Texture2D> alpha = engine::MakeRef<engine::Texture2D>(200, 100);
  Ref<engine::Sprite> split = engine::Sprite::Create(m_texture, engine::Rect(0, 0, 100, 100));
  split->SetAssociatedAlphaSplitTexture(alpha);
  image->SetSprite(split);
  Update();
  EXPECT_EQ(image->CanvasRendererRef().MainTexture(), m_texture);
  EXPECT_EQ(image->CanvasRendererRef().AlphaTexture(), alpha);
  // A sprite without an alpha texture must clear the old one, or it would be drawn with the other
  // sprite's transparency.
  image->SetSprite(m_plain);
  Update();
  EXPECT_FALSE(image->CanvasRendererRef().AlphaTexture());
}

TEST_F(ImageTest, SpriteChangesDirtyVerticesAndMaterial) {
  Ref<Image> image = AddGraphic<Image>("Image", Vector2(10, 10));
  Update();
  // A sprite can bring new UVs as well as a new texture, so both flags rise. The Update() calls
  // between steps lower them, so that a check does not see a flag left from the step before.
  image->SetSprite(m_plain);
  EXPECT_TRUE(image->IsVerticesDirty());
  EXPECT_TRUE(image->IsMaterialDirty());
  Update();
  image->SetColor(engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(image->IsVerticesDirty());
  EXPECT_FALSE(image->IsMaterialDirty());
  Update();
  Ref<engine::RawImage> raw = AddGraphic<engine::RawImage>("Raw", Vector2(10, 10));
  Update();
  // The texture reaches the renderer with the material, while the UV rect below lives in the
  // vertices and leaves the material alone.
  raw->SetTexture(m_texture);
  EXPECT_TRUE(raw->IsMaterialDirty());
  Update();
  raw->SetUvRect(engine::Rect(0.5f, 0, 0.5f, 1));
  EXPECT_TRUE(raw->IsVerticesDirty());
  EXPECT_FALSE(raw->IsMaterialDirty());
  Update();
  // The UV rect starts at u = 0.5 and is 0.5 wide, so the quad shows the right half of the
  // texture.
  ExpectQuad(QuadOf(raw->CanvasRendererRef(), 0), {{-5, -5}, {5, 5}, {0.5f, 0}, {1, 1}});
}

}  // namespace
}  // namespace graphic_test
