// A mesh: vertices with optional normals, texture coordinates and colours,
// and triangles as triples of vertex indices.
//
// Per-vertex lists other than the vertices are either empty or as long as
// the vertices; setting one of another length throws std::invalid_argument,
// as do triangles whose count is not a multiple of three or whose indices
// are not vertices. Setting the vertices again keeps the other lists only
// when the vertex count stays; otherwise they and the triangles are
// cleared.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh final : public Object {
 public:
  static constexpr const char* g_kindName = "Mesh";

  explicit Mesh(std::string name = {});
  const char* KindName() const override { return g_kindName; }

  // Drops every vertex, attribute and triangle.
  void Clear();

  int vertexCount() const { return static_cast<int>(m_vertices.size()); }
  const std::vector<Vector3>& vertices() const { return m_vertices; }
  const std::vector<Vector3>& normals() const { return m_normals; }
  const std::vector<Vector2>& uv() const { return m_uv; }
  const std::vector<Color32>& colors32() const { return m_colors; }
  const std::vector<int>& triangles() const { return m_triangles; }

  void SetVertices(std::vector<Vector3> vertices);
  void SetNormals(std::vector<Vector3> normals);
  void SetUVs(std::vector<Vector2> uvs);
  void SetColors(std::vector<Color32> colors);
  void SetColors(const std::vector<Color>& colors);
  void SetTriangles(std::vector<int> triangles);
  // Exchanges the vertices, texture coordinates and colours with the given
  // lists (of one length), so that a mesh rebuilt every frame reuses its
  // buffers: the caller gets the previous lists back. A new vertex count
  // clears the normals and triangles as SetVertices does.
  void SwapVertexData(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color32>& colors);

  // The box around the vertices, as of the last RecalculateBounds (setting
  // vertices recalculates it too).
  void RecalculateBounds();
  engine::Bounds GetBounds() const;

  // Grows whenever anything of the mesh changes.
  std::uint64_t Version() const { return m_version; }

 private:
  void CheckLength(const char* what, std::size_t size) const;

  std::vector<Vector3> m_vertices;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uv;
  std::vector<Color32> m_colors;
  std::vector<int> m_triangles;
  Vector3 m_boundsMin;
  Vector3 m_boundsMax;
  std::uint64_t m_version = 1;
};

}  // namespace engine
