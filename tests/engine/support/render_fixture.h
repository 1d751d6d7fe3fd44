// Test support for drawing: an engine with a small screen, canvases,
// images and cameras made in one call each, and the scene drawn into a
// frame buffer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/raw_image.h"
#include "engine/display/scene_renderer.h"
#include "engine/graphics/frame_buffer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/layer_mask.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/support/probe.h"

namespace render_test {

using namespace engine;

// Public so that tables of scene builders can call them.
class RenderTest : public probe::EngineTest {
 public:
  using probe::EngineTest::Make;
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  RenderTest() { Device::SetScreenSize(kWidth, kHeight); }
  ~RenderTest() override { Device::Reset(); }

  // A root canvas object on the UI layer.
  Ref<Canvas> MakeCanvas(const std::string& name, int order = 0, Camera* camera = nullptr,
                         SceneObject* parent = nullptr) {
    Ref<SceneObject> obj = Make(name, parent);
    obj->SetLayer(LayerMask::g_uiLayer);
    if (parent) obj->AddComponent<RectTransform>();
    Ref<Canvas> canvas = obj->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    if (parent) {
      auto rect = RectOf(*obj);
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetSizeDelta({0, 0});
    }
    if (camera) {
      canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
      canvas->SetWorldCamera(Ref<Camera>(camera));
    }
    return canvas;
  }

  // An orthographic camera over the whole screen, one world unit per pixel,
  // drawing the UI layer.
  Ref<Camera> MakeCamera(const std::string& name, float depth = 0, Color background = {0.1f, 0.1f, 0.1f, 1}) {
    Ref<SceneObject> obj = Make(name);
    obj->GetTransform().SetLocalPosition({0, 0, -100});
    Ref<Camera> cam = obj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(kHeight / 2.0f);
    cam->SetCullingMask(LayerMask::MaskOf(LayerMask::g_uiLayer));
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(background);
    cam->SetDepth(depth);
    return cam;
  }

  // A graphic centred at `pos` (from the parent's centre) of `size`.
  template <class G>
  Ref<G> Add(const std::string& name, SceneObject& parent, Vector2 pos, Vector2 size, Color color = Color::White()) {
    Ref<SceneObject> obj = Make(name, &parent);
    obj->SetLayer(parent.Layer());
    Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(pos);
    rect->SetSizeDelta(size);
    Ref<G> g = obj->AddComponent<G>();
    g->SetColor(color);
    return g;
  }

  static Ref<RectTransform> RectOf(SceneObject& obj) {
    return Ref<RectTransform>(dynamic_cast<RectTransform*>(&obj.GetTransform()));
  }

  // A texture filled by f(x, y).
  template <class F>
  static Ref<Texture2D> MakeTexture(int w, int h, F f) {
    auto t = MakeRef<Texture2D>(w, h);
    std::vector<Color32> px(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[std::size_t(y) * w + x] = f(x, y);
    t->SetPixels32(px);
    return t;
  }
  // 16x16 checks of 4 texels, red and yellow.
  static Ref<Texture2D> Checker() {
    return MakeTexture(16, 16, [](int x, int y) {
      return ((x / 4 + y / 4) % 2) ? Color32(230, 40, 40, 255) : Color32(250, 220, 60, 255);
    });
  }
  static Ref<Material> EffectMaterial(const std::string& keyword, const std::string& property, float power) {
    auto m = MakeRef<Material>("UI/UIEffect");
    m->EnableKeyword(keyword);
    m->SetFloat(property, power);
    return m;
  }

  FrameBuffer Draw(SceneRenderer* renderer = nullptr) {
    Canvas::ForceUpdateCanvases();
    FrameBuffer fb(kWidth, kHeight);
    SceneRenderer local;
    (renderer ? *renderer : local).Render(fb);
    return fb;
  }
};

}  // namespace render_test
