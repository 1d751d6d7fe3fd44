// Test support for graphics: an engine with one screen-space overlay canvas,
// graphics on rect transforms below it, and reading the canvas renderer's
// quads back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/support/probe.h"

namespace graphic_test {

class GraphicTest : public probe::EngineTest {
 protected:
  GraphicTest() {
    m_canvasObject = Make("Canvas");
    m_canvas = m_canvasObject->AddComponent<engine::Canvas>();
  }

  // A graphic of `size` centred in `parent` (the canvas by default).
  template <class G>
  engine::Ref<G> AddGraphic(const std::string& name, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
    engine::Ref<engine::SceneObject> obj = Make(name, parent ? parent : m_canvasObject.Get());
    obj->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return obj->AddComponent<G>();
  }

  static void Update() { engine::Canvas::ForceUpdateCanvases(); }

  engine::Ref<engine::SceneObject> m_canvasObject;
  engine::Ref<engine::Canvas> m_canvas;
};

// Quad q (vertices 4q .. 4q+3) of a canvas renderer: bottom-left position
// and uv, top-right position and uv.
struct Quad {
  engine::Vector2 min, max, uvMin, uvMax;
};

inline Quad QuadOf(const engine::CanvasRenderer& cr, int q) {
  const auto& v = cr.Vertices();
  const engine::UIVertex& bl = v.at(static_cast<std::size_t>(4 * q));
  const engine::UIVertex& tr = v.at(static_cast<std::size_t>(4 * q + 2));
  return {{bl.position.x, bl.position.y}, {tr.position.x, tr.position.y}, {bl.uv0.x, bl.uv0.y}, {tr.uv0.x, tr.uv0.y}};
}

inline std::string Describe(const Quad& q) {
  return q.min.ToString() + "-" + q.max.ToString() + " uv " + q.uvMin.ToString() + "-" + q.uvMax.ToString();
}

inline void ExpectQuad(const Quad& got, const Quad& want) {
  const float tol = 1e-4f;
  const bool same = std::abs(got.min.x - want.min.x) < tol && std::abs(got.min.y - want.min.y) < tol &&
                    std::abs(got.max.x - want.max.x) < tol && std::abs(got.max.y - want.max.y) < tol &&
                    std::abs(got.uvMin.x - want.uvMin.x) < tol && std::abs(got.uvMin.y - want.uvMin.y) < tol &&
                    std::abs(got.uvMax.x - want.uvMax.x) < tol && std::abs(got.uvMax.y - want.uvMax.y) < tol;
  EXPECT_TRUE(same) << "got " << Describe(got) << ", want " << Describe(want);
}

}  // namespace graphic_test
