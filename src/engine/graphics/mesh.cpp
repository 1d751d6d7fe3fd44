/*
 * Stores geometry as parallel lists and keeps them consistent by checking input before changing
 * anything, so a rejected list leaves the mesh as it was. Vertices come first, because the other
 * setters measure their input against the current vertex count. Changes to the vertices end in
 * RecalculateBounds, which also raises the version; the other setters raise it themselves.
 */
#include "engine/graphics/mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

// The final call collapses the bounds to the default vector and marks the change.
void Mesh::Clear() {
  m_vertices.clear();
  m_normals.clear();
  m_uv.clear();
  m_colors.clear();
  m_triangles.clear();
  RecalculateBounds();
}

// Zero passes for any vertex count, which lets a caller remove an attribute with an empty list.
void Mesh::CheckLength(const char* what, std::size_t size) const {
  if (size != 0 && size != m_vertices.size())
    throw std::invalid_argument("Mesh '" + Name() + "': " + std::to_string(size) + " " + what + " for " +
                                std::to_string(m_vertices.size()) + " vertices (give one per vertex or none)");
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  // vertexCount() and the triangle indices are int, so a larger count could not be represented.
  if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::invalid_argument("Mesh '" + Name() + "': too many vertices");
  // Compared before the move, while m_vertices still has the old count. With an equal count the
  // old indices stay in range.
  if (vertices.size() != m_vertices.size()) {
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_triangles.clear();
  }
  m_vertices = std::move(vertices);
  RecalculateBounds();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  CheckLength("normals", normals.size());
  m_normals = std::move(normals);
  ++m_version;
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
  CheckLength("texture coordinates", uvs.size());
  m_uv = std::move(uvs);
  ++m_version;
}

void Mesh::SetColors(std::vector<Color32> colors) {
  CheckLength("colours", colors.size());
  m_colors = std::move(colors);
  ++m_version;
}

void Mesh::SetColors(const std::vector<Color>& colors) {
  // The temporary selects the Color32 overload, which does the length check and version step.
  SetColors(std::vector<Color32>(colors.begin(), colors.end()));
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("Mesh '" + Name() + "': " + std::to_string(triangles.size()) +
                                " triangle indices, which is not a multiple of 3");
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    // The negative test must come first: -1 cast to size_t becomes huge. With 4 vertices, 3 passes
    // and 4 throws.
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= m_vertices.size())
      throw std::invalid_argument("Mesh '" + Name() + "': triangle index " + std::to_string(i) + " is " +
                                  std::to_string(triangles[i]) + ", outside the " + std::to_string(m_vertices.size()) +
                                  " vertices");
  }
  m_triangles = std::move(triangles);
  ++m_version;
}

void Mesh::SwapVertexData(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color32>& colors) {
  // Unlike the separate setters, empty lists are refused here unless the vertices are empty too.
  if (uvs.size() != vertices.size() || colors.size() != vertices.size())
    throw std::invalid_argument("Mesh '" + Name() + "': " + std::to_string(uvs.size()) + " texture coordinates and " +
                                std::to_string(colors.size()) + " colours for " + std::to_string(vertices.size()) +
                                " vertices");
  if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw std::invalid_argument("Mesh '" + Name() + "': too many vertices");
  if (vertices.size() != m_vertices.size()) {
    m_normals.clear();
    m_triangles.clear();
  }
  m_vertices.swap(vertices);
  m_uv.swap(uvs);
  m_colors.swap(colors);
  RecalculateBounds();
}

void Mesh::RecalculateBounds() {
  m_boundsMin = m_boundsMax = Vector3();
  // The first vertex seeds both corners, so the origin is not drawn in: x values 2 and 5 give 2 to
  // 5, not 0 to 5.
  for (std::size_t i = 0; i < m_vertices.size(); ++i) {
    const Vector3& v = m_vertices[i];
    m_boundsMin =
        i == 0 ? v : Vector3(std::min(m_boundsMin.x, v.x), std::min(m_boundsMin.y, v.y), std::min(m_boundsMin.z, v.z));
    m_boundsMax =
        i == 0 ? v : Vector3(std::max(m_boundsMax.x, v.x), std::max(m_boundsMax.y, v.y), std::max(m_boundsMax.z, v.z));
  }
  ++m_version;
}

engine::Bounds Mesh::GetBounds() const {
  engine::Bounds b;
  b.SetMinMax(m_boundsMin, m_boundsMax);
  return b;
}

}  // namespace engine
