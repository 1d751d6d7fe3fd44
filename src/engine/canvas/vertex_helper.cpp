/*
 * Collects vertices and triangle indices and copies them into a Mesh at the end. Shapes are
 * appended as single vertices and triangles, quads, indexed lists or flat triangle streams, and
 * the list methods shift their indices by the vertex count found on entry. Vertices are removed
 * only by Clear, which empties the indices too, so every stored index stays valid.
 */
#include "engine/canvas/vertex_helper.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/graphics/mesh.h"

namespace engine {

void VertexHelper::Clear() {
  m_vertices.clear();
  m_indices.clear();
}

void VertexHelper::Reserve(int vertices, int indices) {
  // Zero and negative counts are skipped, because a negative int cast to size_t would ask for a
  // huge capacity.
  if (vertices > 0) m_vertices.reserve(static_cast<std::size_t>(vertices));
  if (indices > 0) m_indices.reserve(static_cast<std::size_t>(indices));
}

void VertexHelper::CheckVertexIndex(int i, const char* what) const {
  if (i < 0 || i >= CurrentVertCount())
    throw std::out_of_range(std::string("VertexHelper: ") + what + " " + std::to_string(i) +
                            " is outside the buffer of " + std::to_string(CurrentVertCount()) + " vertices");
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
  CheckVertexIndex(i, "vertex index");
  vertex = m_vertices[static_cast<std::size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
  CheckVertexIndex(i, "vertex index");
  m_vertices[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, const Vector4& uv0, const Vector4& uv1,
                           const Vector4& uv2, const Vector4& uv3, const Vector3& normal, const Vector4& tangent) {
  m_vertices.push_back(UIVertex{position, normal, tangent, color, uv0, uv1, uv2, uv3});
}

void VertexHelper::AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
  // All three indices are checked before the insert, so a rejected triangle leaves the index list
  // as it was.
  CheckVertexIndex(i0, "triangle index");
  CheckVertexIndex(i1, "triangle index");
  CheckVertexIndex(i2, "triangle index");
  m_indices.insert(m_indices.end(), {i0, i1, i2});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& verts) {
  const int start = CurrentVertCount();
  m_vertices.insert(m_vertices.end(), verts.begin(), verts.end());
  // With 8 vertices already present the new corners are 8 to 11 and the indices are 8 9 10 10 11
  // 8.
  m_indices.insert(m_indices.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("VertexHelper: an index list of " + std::to_string(indices.size()) +
                                " entries is not a list of triangles");
  const int count = static_cast<int>(verts.size());
  // The whole index list is checked before anything is appended, so a bad index throws with the
  // buffer unchanged.
  for (int i : indices) {
    if (i < 0 || i >= count)
      throw std::out_of_range("VertexHelper: stream index " + std::to_string(i) + " is outside the " +
                              std::to_string(count) + " vertices given");
  }
  const int start = CurrentVertCount();
  m_vertices.insert(m_vertices.end(), verts.begin(), verts.end());
  m_indices.reserve(m_indices.size() + indices.size());
  // Stream index 2 added to a buffer that held 10 vertices is stored as 12.
  for (int i : indices) m_indices.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
  if (verts.size() % 3 != 0)
    throw std::invalid_argument("VertexHelper: a triangle stream of " + std::to_string(verts.size()) +
                                " vertices is not a list of triangles");
  const int start = CurrentVertCount();
  m_vertices.insert(m_vertices.end(), verts.begin(), verts.end());
  m_indices.reserve(m_indices.size() + verts.size());
  for (int i = 0; i < static_cast<int>(verts.size()); ++i) m_indices.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(m_indices.size());
  // A vertex shared by several triangles is written once per use, so a quad of 4 vertices yields
  // 6. No range check is needed here, since stored indices are valid.
  for (int i : m_indices) stream.push_back(m_vertices[static_cast<std::size_t>(i)]);
}

void VertexHelper::FillMesh(Mesh& mesh) const {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;
  positions.reserve(m_vertices.size());
  normals.reserve(m_vertices.size());
  uvs.reserve(m_vertices.size());
  colors.reserve(m_vertices.size());
  for (const UIVertex& v : m_vertices) {
    positions.push_back(v.position);
    normals.push_back(v.normal);
    // Only x and y of uv0 are passed on; its z and w, the tangents and uv1 to uv3 stay behind in
    // this buffer.
    uvs.emplace_back(v.uv0.x, v.uv0.y);
    colors.push_back(v.color);
  }
  mesh.Clear();
  mesh.SetVertices(std::move(positions));
  mesh.SetNormals(std::move(normals));
  mesh.SetUVs(std::move(uvs));
  mesh.SetColors(std::move(colors));
  // The indices are passed without a move because this method is const and the helper keeps its
  // contents, unlike the temporary arrays above.
  mesh.SetTriangles(m_indices);
}

}  // namespace engine
