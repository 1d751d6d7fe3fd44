// Graphic rebuilds as a window screen makes them: many images rebuilt in one
// canvas update, a text-sized mesh through an outline, and a tiled image.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/outline.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/sprite.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace {

using engine::Ref;

// The engine is declared first, so it exists before the scene objects are created and is destroyed
// after their references are dropped.
struct Screen {
  engine::Engine engine{engine::EngineConfig{60.0}};
  Ref<engine::SceneObject> root = engine::SceneObject::Create("Canvas");
  Ref<engine::Texture2D> texture = engine::MakeRef<engine::Texture2D>(64, 64);
  Ref<engine::Sprite> sprite =
      engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f, {8, 8, 8, 8});

  Screen() { root->AddComponent<engine::Canvas>(); }

  // Gives each image its own child object under the canvas root; the images of one Screen share
  // its single sprite.
  Ref<engine::Image> AddImage(engine::Vector2 size, engine::ImageType type) {
    Ref<engine::SceneObject> obj = engine::SceneObject::Create("Image", root.Get());
    obj->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    Ref<engine::Image> image = obj->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(type);
    return image;
  }
};

// Every image of the screen changes colour and is rebuilt in one update.
void BM_RebuildSlicedImages(benchmark::State& state) {
  Screen screen;
  std::vector<Ref<engine::Image>> images;
  for (int i = 0; i < state.range(0); ++i) images.push_back(screen.AddImage({120, 80}, engine::ImageType::Sliced));
  // The first build of the meshes happens here, outside the timing, so the loop measures repeated
  // rebuilds only.
  engine::Canvas::ForceUpdateCanvases();
  float shade = 0.0f;
  for (auto _ : state) {
    // Climbs by 0.01 until it passes 0.5, then returns to 0, so each iteration sets a colour that
    // differs from the one before.
    shade = shade > 0.5f ? 0.0f : shade + 0.01f;
    for (const Ref<engine::Image>& image : images) image->SetColor(engine::Color(shade, 1, 1, 1));
    engine::Canvas::ForceUpdateCanvases();
  }
  // Items are images, not updates: with the argument 200, one iteration counts as 200.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RebuildSlicedImages)->Arg(200)->Unit(benchmark::kMicrosecond);

// A mesh of 500 glyph quads through an outline (five times the vertices).
void BM_OutlineGlyphMesh(benchmark::State& state) {
  Screen screen;
  Ref<engine::Image> image = screen.AddImage({100, 100}, engine::ImageType::Simple);
  // The outline is called directly below, without a canvas update, so only the mesh step is timed.
  Ref<engine::Outline> outline = image->GameObject()->AddComponent<engine::Outline>();
  engine::VertexHelper glyphs;
  for (int g = 0; g < 500; ++g) {
    std::array<engine::UIVertex, 4> quad;
    // Glyph g starts at x = g * 10 and is 8 wide: c / 2 is 0 for the first two corners and 1 for
    // the last two, so glyph 3 spans 30 to 38.
    for (int c = 0; c < 4; ++c) quad[c].position = engine::Vector3(float(g * 10 + (c / 2) * 8), float(c % 3), 0);
    glyphs.AddUIVertexQuad(quad);
  }
  engine::VertexHelper vh;
  for (auto _ : state) {
    // ModifyMesh works on the mesh in place, so each iteration starts from a fresh copy. Without
    // it the outline would be applied to its own output and the mesh would keep growing. The copy
    // is part of the measured time.
    vh = glyphs;
    outline->ModifyMesh(vh);
    benchmark::DoNotOptimize(vh.Vertices().data());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_OutlineGlyphMesh)->Unit(benchmark::kMicrosecond);

// A full-screen tiled background of a small sprite.
void BM_TiledBackground(benchmark::State& state) {
  Screen screen;
  Ref<engine::Image> image = screen.AddImage({1080, 1920}, engine::ImageType::Tiled);
  engine::Canvas::ForceUpdateCanvases();
  for (auto _ : state) {
    // Nothing about the image changes between iterations, so it is marked by hand to give the
    // update something to rebuild.
    image->SetVerticesDirty();
    engine::Canvas::ForceUpdateCanvases();
  }
  // A quad has four vertices; the count is taken from the mesh of the last update.
  state.counters["quads"] = static_cast<double>(image->CanvasRendererRef().Vertices().size() / 4);
}
BENCHMARK(BM_TiledBackground)->Unit(benchmark::kMicrosecond);

}  // namespace
