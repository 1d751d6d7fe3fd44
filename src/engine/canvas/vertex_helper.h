// The vertex buffer a graphic fills while it builds its mesh: a list of
// vertices and a list of triangle indices into it.
//
// Quads are added as two triangles, corners 0 1 2 and 2 3 0. The buffer can
// be read as a triangle stream (one vertex per index, GetUIVertexStream) and
// written back from one (AddUIVertexTriangleStream); mesh modifiers do that
// round trip, which gives back exactly the vertices they read.
//
// Indices are checked: a vertex or triangle index outside the buffer throws
// std::out_of_range naming the index and the vertex count.
#pragma once

#include <array>
#include <vector>

#include "engine/canvas/ui_vertex.h"

namespace engine {

class Mesh;

class VertexHelper {
 public:
  VertexHelper() = default;

  // Empties the buffer (keeps the capacity).
  void Clear();
  int CurrentVertCount() const noexcept { return static_cast<int>(m_vertices.size()); }
  int CurrentIndexCount() const noexcept { return static_cast<int>(m_indices.size()); }

  // Reads / replaces vertex i.
  void PopulateUIVertex(UIVertex& vertex, int i) const;
  void SetUIVertex(const UIVertex& vertex, int i);

  void AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1 = {},
               const Vector4& uv2 = {}, const Vector4& uv3 = {}, const Vector3& normal = UIVertex::simpleVert.normal,
               const Vector4& tangent = UIVertex::simpleVert.tangent);
  void AddVert(const UIVertex& vertex);
  // A triangle of three vertices already in the buffer.
  void AddTriangle(int i0, int i1, int i2);
  // Four vertices as the triangles 0 1 2 and 2 3 0.
  void AddUIVertexQuad(const std::array<UIVertex, 4>& verts);
  // Vertices with triangle indices relative to the first of them (index 0 is
  // verts[0] however many vertices the buffer already holds).
  void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);
  // Every three vertices are one triangle: the vertices are added with the
  // indices 0 .. n-1 (relative to the first of them). A count that is not a
  // multiple of three throws std::invalid_argument.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
  // The buffer as a triangle stream: one vertex per index, in index order.
  // Replaces the contents of `stream`.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  // Writes positions, colours, uv0 (x, y), normals and the triangles into
  // the mesh, replacing its contents.
  void FillMesh(Mesh& mesh) const;

  const std::vector<UIVertex>& Vertices() const noexcept { return m_vertices; }
  const std::vector<int>& Indices() const noexcept { return m_indices; }
  void Reserve(int vertices, int indices);

 private:
  void CheckVertexIndex(int i, const char* what) const;

  std::vector<UIVertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace engine
