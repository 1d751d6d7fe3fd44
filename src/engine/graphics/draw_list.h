// A frame's drawing as the rasterizer's commands, recorded in order and
// replayed into a frame buffer: at once, or in horizontal bands of rows.
//
// Recording copies the vertices and indices; textures are referenced, so
// the texels a command reads must stay unchanged until its last replay.
// Texels made while recording (an outline, say) can live in the list
// itself (Texels). A replay of a band gives every pixel of it exactly what
// a replay of the whole frame does (see Rasterizer), so replays of
// disjoint bands may run at the same time on different threads while
// nobody records.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/graphics/frame_buffer.h"
#include "engine/graphics/rasterizer.h"
#include "engine/math/color.h"

namespace engine {

class DrawList {
 public:
  // Forgets the commands, keeping the storage for the next frame.
  void Reset();

  // As Rasterizer::Clear and Rasterizer::DrawTriangles.
  void Clear(Color32 fill, const PixelRect& area);
  void DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices, const DrawParams& params);

  // Room for n texels that stays put until the next Reset.
  Color32* Texels(std::size_t n);

  // Draws the commands, in order, into rows [rowBegin, rowEnd) of target.
  void Replay(FrameBuffer& target, int rowBegin, int rowEnd) const;
  void Replay(FrameBuffer& target) const { Replay(target, 0, target.Height()); }

 private:
  struct Command {
    bool clear = false;
    Color32 fill;
    PixelRect area;
    std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    DrawParams params;
  };

  std::vector<Command> m_commands;
  std::vector<RasterVertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<std::vector<Color32>> m_texels;
  std::size_t m_texelsUsed = 0;
};

}  // namespace engine
