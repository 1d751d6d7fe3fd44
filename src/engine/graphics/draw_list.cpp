/*
 * Records clears and triangle batches into shared vertex and index arrays, then plays them back
 * through a Rasterizer limited to a range of rows. Each command stores offsets rather than
 * pointers, because the arrays may move as they grow.
 */
#include "engine/graphics/draw_list.h"

namespace engine {

void DrawList::Reset() {
  m_commands.clear();
  m_vertices.clear();
  m_indices.clear();
  // The texel buffers themselves stay allocated and are handed out again from the first one.
  m_texelsUsed = 0;
}

void DrawList::Clear(Color32 fill, const PixelRect& area) {
  Command c;
  c.clear = true;
  c.fill = fill;
  c.area = area;
  m_commands.push_back(c);
}

void DrawList::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                             const DrawParams& params) {
  Command c;
  // Taken before the insertions below, so it is where this batch begins.
  c.firstVertex = m_vertices.size();
  c.vertexCount = vertices.size();
  c.firstIndex = m_indices.size();
  c.indexCount = indices.size();
  c.params = params;
  m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
  m_indices.insert(m_indices.end(), indices.begin(), indices.end());
  m_commands.push_back(c);
}

Color32* DrawList::Texels(std::size_t n) {
  if (m_texelsUsed == m_texels.size()) m_texels.emplace_back();
  std::vector<Color32>& texels = m_texels[m_texelsUsed++];
  // A reused buffer keeps its old colours, so the caller must write all n texels.
  texels.resize(n);
  return texels.data();
}

void DrawList::Replay(FrameBuffer& target, int rowBegin, int rowEnd) const {
  Rasterizer r(target, rowBegin, rowEnd);
  const std::span<const RasterVertex> vertices(m_vertices);
  const std::span<const int> indices(m_indices);
  for (const Command& c : m_commands) {
    if (c.clear)
      r.Clear(c.fill, c.area);
    else
      r.DrawTriangles(vertices.subspan(c.firstVertex, c.vertexCount), indices.subspan(c.firstIndex, c.indexCount),
                      c.params);
  }
  r.Flush();
}

}  // namespace engine
