// What a graphic hands to the renderer: its built mesh (vertices in the
// graphic's local space and triangle indices), the material and the main
// texture to draw it with, an alpha texture (split-alpha sprites), a colour
// that tints every vertex colour (cross fades animate it), a cull flag (a
// mask hides the graphic completely) and an optional clip rectangle given
// by its four world corners (bottom-left, top-left, top-right, bottom-right).
//
// Each Graphic owns one (Graphic::CanvasRendererRef()). The software
// renderer draws a graphic only when HasMesh() and !Cull(); it multiplies the
// vertex colours by Color() and clips to ClipCorners() when HasRectClipping().
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/canvas/ui_vertex.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

class Material;
class Texture2D;
class VertexHelper;

class CanvasRenderer {
 public:
  CanvasRenderer();
  ~CanvasRenderer();
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Takes the vertices and indices of the buffer (copied).
  void SetMesh(const VertexHelper& vh);
  // Drops the mesh (nothing to draw) and the material and textures.
  void Clear();
  bool HasMesh() const noexcept { return !m_vertices.empty() && !m_indices.empty(); }
  const std::vector<UIVertex>& Vertices() const noexcept { return m_vertices; }
  const std::vector<int>& Indices() const noexcept { return m_indices; }
  // Grows whenever the mesh changes (renderers may cache what they derive).
  std::uint64_t MeshVersion() const noexcept { return m_meshVersion; }

  void SetMaterial(const Ref<Material>& material, const Ref<Texture2D>& mainTexture);
  Ref<Material> GetMaterial() const;
  void SetTexture(const Ref<Texture2D>& texture);
  Ref<Texture2D> MainTexture() const;
  void SetAlphaTexture(const Ref<Texture2D>& texture);
  Ref<Texture2D> AlphaTexture() const;

  engine::Color GetColor() const noexcept { return m_color; }
  void SetColor(const engine::Color& color) noexcept { m_color = color; }
  float GetAlpha() const noexcept { return m_color.a; }
  void SetAlpha(float alpha) noexcept { m_color.a = alpha; }

  bool Cull() const noexcept { return m_cull; }
  void SetCull(bool cull) noexcept { m_cull = cull; }

  void EnableRectClipping(const std::array<Vector3, 4>& worldCorners);
  void DisableRectClipping() noexcept { m_hasClip = false; }
  bool HasRectClipping() const noexcept { return m_hasClip; }
  // Meaningful only while HasRectClipping().
  const std::array<Vector3, 4>& ClipCorners() const noexcept { return m_clipCorners; }

 private:
  std::vector<UIVertex> m_vertices;
  std::vector<int> m_indices;
  std::uint64_t m_meshVersion = 0;
  Ref<Material> m_material;
  Ref<Texture2D> m_mainTexture;
  Ref<Texture2D> m_alphaTexture;
  engine::Color m_color = engine::Color::White();
  bool m_cull = false;
  bool m_hasClip = false;
  std::array<Vector3, 4> m_clipCorners{};
};

}  // namespace engine
