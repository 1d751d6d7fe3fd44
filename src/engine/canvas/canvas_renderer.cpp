/*
 * Stores what a graphic wants drawn and hands it back on request. Mesh changes raise a version
 * number, and references to objects no longer alive are returned as empty.
 */
#include "engine/canvas/canvas_renderer.h"

#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"

namespace engine {

CanvasRenderer::CanvasRenderer() = default;
CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::SetMesh(const VertexHelper& vh) {
  m_vertices = vh.Vertices();
  m_indices = vh.Indices();
  ++m_meshVersion;
}

// Colour, cull flag and clipping stay as they are. The version rises here too, so data cached from
// the old mesh is seen as stale.
void CanvasRenderer::Clear() {
  m_vertices.clear();
  m_indices.clear();
  ++m_meshVersion;
  m_material.Reset();
  m_mainTexture.Reset();
  m_alphaTexture.Reset();
}

// Leaves the alpha texture alone; it has its own setter.
void CanvasRenderer::SetMaterial(const Ref<Material>& material, const Ref<Texture2D>& mainTexture) {
  m_material = material;
  m_mainTexture = mainTexture;
}

Ref<Material> CanvasRenderer::GetMaterial() const { return m_material.IsAlive() ? m_material : Ref<Material>(); }
void CanvasRenderer::SetTexture(const Ref<Texture2D>& texture) { m_mainTexture = texture; }
Ref<Texture2D> CanvasRenderer::MainTexture() const {
  return m_mainTexture.IsAlive() ? m_mainTexture : Ref<Texture2D>();
}
void CanvasRenderer::SetAlphaTexture(const Ref<Texture2D>& texture) { m_alphaTexture = texture; }
Ref<Texture2D> CanvasRenderer::AlphaTexture() const {
  return m_alphaTexture.IsAlive() ? m_alphaTexture : Ref<Texture2D>();
}

// The corners are copied and do not follow later movement of the clipping rect.
void CanvasRenderer::EnableRectClipping(const std::array<Vector3, 4>& worldCorners) {
  m_clipCorners = worldCorners;
  m_hasClip = true;
}

}  // namespace engine
