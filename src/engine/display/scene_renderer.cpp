/*
 * Turns the active scene into a recorded list of clears and triangles, which Render replays into a
 * frame buffer and which a caller may also replay itself. Record walks the hierarchy for renderers
 * and a depth-first index, gathers canvases and renderers into batches and sorts them once, then
 * goes through that order for each camera and a last time for the overlay. DrawGraphic and
 * DrawRenderer fill the shared arrays m_verts, m_ok and m_indices, and Submit reads them straight
 * after, so nothing may refill them in between. Without an engine the recording holds only the
 * black clear.
 */
#include "engine/display/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_renderer.h"
#include "engine/canvas/graphic.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

// One sorted unit of drawing: a canvas that sorts on its own, or a renderer.
struct SceneRenderer::Batch {
  // Record sets either canvas or renderer and leaves the other null; DrawBatch tells the two kinds
  // of batch apart by that.
  Ref<Canvas> canvas;
  Ref<Renderer> renderer;
  int sortingLayer = 0;
  int sortingOrder = 0;
  std::size_t sequence = 0;  // hierarchy order
  int layer = 0;             // of the batch's own scene object
};

// World to screen pixels: through a camera, or unchanged (overlay).
struct SceneRenderer::Projector {
  const Camera* camera = nullptr;

  // False marks a vertex that must not be drawn: not finite or, with a camera, nearer than the
  // near plane. x and y are written even then, so callers have to keep the result beside the
  // vertex.
  bool Project(const Vector3& world, float& x, float& y) const {
    if (!camera) {
      x = world.x;
      y = world.y;
      return std::isfinite(x) && std::isfinite(y);
    }
    const Vector3 p = camera->WorldToScreenPoint(world);
    x = p.x;
    y = p.y;
    return p.z >= camera->NearClipPlane() && std::isfinite(x) && std::isfinite(y);
  }
};

namespace {

PixelRect ToPixels(const Rect& r) {
  // Pixels whose centres lie inside.
  auto edge = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e9f, 1e9f) - 0.5f)); };
  return {edge(r.XMin()), edge(r.YMin()), edge(r.XMax()), edge(r.YMax())};
}

// The tint is clamped to 0..1 before the multiplication, so it can darken but not brighten: 200
// with a tint of 0.5 gives 100, with a tint of 2 it stays 200.
Color32 Tint(Color32 c, const Color& tint) {
  auto ch = [](std::uint8_t v, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * std::clamp(t, 0.0f, 1.0f)), 0L, 255L));
  };
  return {ch(c.r, tint.r), ch(c.g, tint.g), ch(c.b, tint.b), ch(c.a, tint.a)};
}

// Every object active in the hierarchy, depth first, with its index.
void Walk(SceneObject& obj, std::unordered_map<const SceneObject*, std::size_t>& order,
          std::vector<Ref<Renderer>>& renderers) {
  // Stopping here skips the whole subtree: its objects get no index and its renderers are not
  // collected.
  if (!obj.ActiveInHierarchy()) return;
  // The map's size before the insertion is the index: the first active root gets 0, its first
  // active child 1, and that child's descendants come before its next sibling.
  order.emplace(&obj, order.size());
  for (const Ref<Renderer>& r : obj.GetComponents<Renderer>())
    if (r && r->IsActiveAndEnabled()) renderers.push_back(r);
  for (const Ref<SceneObject>& child : obj.Children())
    if (child) Walk(*child, order, renderers);
}

// The shader names an engine has warned of.
struct UnknownShaders {
  std::set<std::string> reported;
};

// A material whose shader is not loaded draws as the default UI shader
// would; the engine's first draw of each such shader name says so (without
// an engine, every draw).
void WarnOfUnknownShader(const Material& material) {
  if (material.shaderName().empty() || material.shader()) return;
  UnknownShaders* unknown = Engine::RunningService<UnknownShaders>();
  if (unknown && !unknown->reported.insert(material.shaderName()).second) return;
  Log::Warning("Material '" + material.Name() + "' uses the shader '" + material.shaderName() +
               "', which is not loaded; it draws as UI/Default");
}

}  // namespace

void SceneRenderer::Notify(DrawEvent::Kind kind, const Object* object) const {
  // The observer is optional, and calling an empty std::function would throw.
  if (m_observer) m_observer({kind, object});
}

void SceneRenderer::Render(FrameBuffer& target) {
  Record(target.Width(), target.Height());
  m_list.Replay(target);
}

void SceneRenderer::Record(int width, int height) {
  const Color32 black(0, 0, 0, 255);
  const PixelRect bounds{0, 0, width, height};
  // The old recording goes before the texture cache is trimmed, because its draws were given
  // textures from m_textures.View.
  m_list.Reset();
  m_textures.Trim();
  // Clears go through the rasterizer, which writes them only where the
  // first thing drawn does not hide them.
  m_list.Clear(black, bounds);
  if (!Engine::Exists()) return;

  std::unordered_map<const SceneObject*, std::size_t> order;
  std::vector<Ref<Renderer>> renderers;
  for (const Ref<SceneObject>& root : Engine::Current().GetScene().Roots())
    if (root) Walk(*root, order, renderers);
  // An object the walk did not reach gets the number of indexed objects, so it sorts after those
  // that were reached: with indices 0 to 4 given out, it gets 5.
  auto sequence = [&](const SceneObject* obj) {
    const auto it = order.find(obj);
    return it == order.end() ? order.size() : it->second;
  };

  std::vector<Batch> batches;
  for (const Ref<Canvas>& c : Canvas::AllCanvases()) {
    if (!c || !c->SortsOnItsOwn() || !c->Owner()) continue;
    batches.push_back({c, nullptr, c->SortingLayerID(), c->SortingOrder(), sequence(c->Owner()), c->Owner()->Layer()});
  }
  for (const Ref<Renderer>& r : renderers)
    batches.push_back({nullptr, r, r->SortingLayerID(), r->SortingOrder(), sequence(r->Owner()), r->Owner()->Layer()});
  // Pointers into batches are taken only once it has stopped growing; a later push_back could move
  // its elements and leave them dangling.
  std::vector<const Batch*> sorted;
  for (const Batch& b : batches) sorted.push_back(&b);
  // Batches equal in all three keys keep their order of insertion, so a canvas is drawn before a
  // renderer on the same object.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Batch* a, const Batch* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence < b->sequence;
  });

  // Whether a batch belongs to the overlay pass (no camera draws it).
  auto overlay = [](const Batch& b) {
    // Renderers always need a camera, so a scene without one shows none of them.
    if (!b.canvas) return false;
    const RenderMode mode = b.canvas->RenderMode();
    return mode == RenderMode::ScreenSpaceOverlay ||
           (mode == RenderMode::ScreenSpaceCamera && !b.canvas->WorldCamera());
  };

  for (const Ref<Camera>& cam : Camera::AllCameras()) {
    if (!cam || !cam->Owner()) continue;
    const PixelRect viewport = ToPixels(cam->PixelRect()).Intersect(bounds);
    if (cam->ClearFlags() == CameraClearFlags::SolidColor || cam->ClearFlags() == CameraClearFlags::Skybox) {
      m_list.Clear(Color32(cam->BackgroundColor()), viewport);
      // The observer hears of this clear but not of the black one at the start, which belongs to
      // no camera.
      Notify(DrawEvent::Kind::Clear, cam.Get());
    }
    const Projector proj{cam.Get()};
    for (const Batch* b : sorted) {
      if (overlay(*b) || !cam->DrawsLayer(b->layer)) continue;
      // A screen-space-camera canvas is recorded for its own camera alone, while world-space
      // canvases and renderers are recorded again for each camera that draws their layer.
      if (b->canvas && b->canvas->RenderMode() == RenderMode::ScreenSpaceCamera &&
          b->canvas->WorldCamera().Get() != cam.Get())
        continue;
      DrawBatch(*b, proj, viewport);
    }
  }
  const Projector screen{};
  for (const Batch* b : sorted)
    if (overlay(*b)) DrawBatch(*b, screen, bounds);
}

void SceneRenderer::DrawBatch(const Batch& batch, const Projector& proj, const PixelRect& viewport) {
  if (batch.renderer) {
    if (batch.renderer.IsAlive()) DrawRenderer(*batch.renderer, proj, viewport);
    return;
  }
  if (!batch.canvas) return;
  const SceneObject* batchObject = batch.canvas->Owner();
  // With a camera, Canvas::DrawnBy decides for each graphic. The overlay pass has no culling mask
  // to test, so it skips that question.
  for (const Ref<Graphic>& g : batch.canvas->GraphicsInDrawOrder())
    if (g && (!proj.camera || !batchObject || Canvas::DrawnBy(*g->Owner(), *batchObject, *proj.camera, false)))
      DrawGraphic(*g, proj, viewport);
}

void SceneRenderer::DrawGraphic(const Graphic& g, const Projector& proj, const PixelRect& viewport) {
  const CanvasRenderer& cr = g.CanvasRendererRef();
  if (!cr.HasMesh() || cr.Cull()) return;
  const Matrix4x4 toWorld = g.GetTransform().LocalToWorldMatrix();
  const Color tint = cr.GetColor();
  m_verts.clear();
  m_ok.clear();
  for (const UIVertex& v : cr.Vertices()) {
    RasterVertex out;
    // A vertex that fails to project still takes its place in m_verts, with its mark at the same
    // position in m_ok. Dropping it would shift the vertices after it away from their indices.
    m_ok.push_back(proj.Project(toWorld.MultiplyPoint3x4(v.position), out.x, out.y));
    out.u = v.uv0.x;
    out.v = v.uv0.y;
    out.color = Tint(v.color, tint);
    m_verts.push_back(out);
  }
  m_indices.assign(cr.Indices().begin(), cr.Indices().end());

  PixelRect clip = viewport;
  if (cr.HasRectClipping()) {
    // The box starts inside out, so the first projected corner sets all four sides.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool any = false;
    for (const Vector3& corner : cr.ClipCorners()) {
      float x, y;
      if (!proj.Project(corner, x, y)) continue;
      any = true;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    // With no corner projected the box is still inside out, so the graphic is left out before the
    // observer hears of it.
    if (!any) return;
    clip = clip.Intersect(ToPixels(Rect::MinMaxRect(x0, y0, x1, y1)));
  }
  Notify(DrawEvent::Kind::Graphic, &g);
  const Ref<Texture2D> main = cr.MainTexture();
  const Ref<Texture2D> alpha = cr.AlphaTexture();
  const Ref<Material> material = cr.GetMaterial();
  Submit(main.Get(), alpha.Get(), material.Get(), clip);
}

void SceneRenderer::DrawRenderer(const Renderer& renderer, const Projector& proj, const PixelRect& viewport) {
  WorldMesh mesh;
  if (!renderer.BuildWorldMesh(mesh)) return;
  m_verts.clear();
  m_ok.clear();
  // The positions go to the projector without a transform, unlike a graphic's vertices, since the
  // mesh is already in world space.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    RasterVertex out;
    m_ok.push_back(proj.Project(mesh.positions[i], out.x, out.y));
    // uvs and colors may be shorter than positions; vertices beyond their end keep the defaults of
    // RasterVertex.
    if (i < mesh.uvs.size()) {
      out.u = mesh.uvs[i].x;
      out.v = mesh.uvs[i].y;
    }
    if (i < mesh.colors.size()) out.color = mesh.colors[i];
    m_verts.push_back(out);
  }
  m_indices = mesh.indices;
  Notify(DrawEvent::Kind::Renderer, &renderer);
  Submit(mesh.texture.Get(), nullptr, mesh.material.Get(), viewport, &mesh.outline);
}

void SceneRenderer::Submit(const Texture2D* texture, const Texture2D* alpha, const Material* material,
                           const PixelRect& clip, const OutlineEffect* outline) {
  // Triangles with a vertex that could not be projected are left out.
  m_kept.clear();
  // The bound k + 2 leaves out an incomplete triangle at the end: 7 indices give two triangles.
  for (std::size_t k = 0; k + 2 < m_indices.size(); k += 3) {
    bool ok = true;
    for (std::size_t j = k; j < k + 3; ++j) {
      const int i = m_indices[j];
      if (i >= 0 && std::size_t(i) < m_ok.size() && !m_ok[std::size_t(i)]) ok = false;
    }
    if (ok)
      m_kept.insert(m_kept.end(), m_indices.begin() + std::ptrdiff_t(k), m_indices.begin() + std::ptrdiff_t(k + 3));
  }
  if (material) WarnOfUnknownShader(*material);
  const UIEffect fx = UIEffectOf(material);
  DrawParams params;
  params.clip = clip;
  params.grayPower = fx.grayPower;
  // Without a readable main texture, params.texture keeps its default and the alpha texture goes
  // unused too. An unreadable alpha texture alone is dropped, and the main one is still drawn.
  if (texture && texture->isReadable()) {
    if (alpha && !alpha->isReadable()) alpha = nullptr;
    params.texture = m_textures.View(*texture, alpha, fx);
  }
  // The outline is recorded first so that the mesh's own triangles land on top of it.
  if (outline && outline->Radius() > 0) m_outlines.Draw(m_list, m_verts, m_kept, params, *outline);
  m_list.DrawTriangles(m_verts, m_kept, params);
}

}  // namespace engine
