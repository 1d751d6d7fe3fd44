// Draws the scene into a frame buffer of the screen's size, as the screen
// shows it.
//
// Order: the frame starts opaque black. Cameras (Camera::AllCameras, by
// depth) draw one after another into their viewports: each clears per its
// clear flags (Skybox and SolidColor fill the viewport with the background
// colour; there is no sky; Depth and Nothing keep what is there), then draws
// its batches: the screen-space-camera canvases whose camera it is, the
// world-space canvases and the renderers, each only when the layer of its
// own scene object is in the camera's culling mask (a canvas moved to a
// hidden layer vanishes even though its children keep theirs); inside a
// canvas batch, a nested canvas on a layer outside the mask hides its
// subtree the same way, while the layers of graphics themselves do not
// count. Batches sort by sorting layer id, then sorting order, then
// hierarchy order (depth first over the scene). Last come the screen-space-overlay canvases (and
// screen-space-camera canvases without a live camera) over the whole
// screen, sorted the same way.
//
// A canvas batch draws the graphics of Canvas::GraphicsInDrawOrder, each
// from its CanvasRenderer: vertices from the graphic's local space to world
// space through its transform, then to the screen through the camera (for
// overlay canvases world units are screen pixels); vertex colours times the
// canvas renderer's colour; the main texture (white without one), the
// alpha texture's red channel as alpha when there is one; the "UI/UIEffect"
// keywords of its material (see ui_effect_shading.h); clipped to the
// bounding box of its clip corners on the screen. A renderer batch draws
// Renderer::BuildWorldMesh the same way, over its outline when it has one
// (outline_shading.h). Triangles with a vertex closer
// than the camera's near plane are left out (not clipped). Unreadable
// textures draw as white. A material whose shader is not loaded draws as
// the default UI shader would, with one warning per shader name.
#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/frame_buffer.h"
#include "engine/graphics/rasterizer.h"
#include "engine/render/outline_shading.h"
#include "engine/render/ui_effect_shading.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Material;
class Object;
class Renderer;
class Texture2D;

class SceneRenderer {
 public:
  // What was drawn, in order: a camera's clear (object = the camera), a
  // graphic (the graphic component) or a renderer (the renderer).
  struct DrawEvent {
    enum class Kind { Clear, Graphic, Renderer };
    Kind kind;
    const Object* object;
  };
  using Observer = std::function<void(const DrawEvent&)>;

  void SetObserver(Observer observer) { m_observer = std::move(observer); }
  // Records the frame's drawing for a target of width x height (the
  // observer hears of each thing drawn now). The recording, List(), stays
  // valid until the next Record, while the scene's textures keep their
  // pixels.
  void Record(int width, int height);
  const DrawList& List() const { return m_list; }
  // Records, then draws the whole recording into the target.
  void Render(FrameBuffer& target);

  ShadedTextureCache& Textures() { return m_textures; }

 private:
  struct Batch;
  struct Projector;
  void DrawBatch(const Batch& batch, const Projector& proj, const PixelRect& viewport);
  void DrawGraphic(const Graphic& g, const Projector& proj, const PixelRect& viewport);
  void DrawRenderer(const Renderer& renderer, const Projector& proj, const PixelRect& viewport);
  // Records m_verts / m_indices (vertices not projected marked in m_ok).
  void Submit(const Texture2D* texture, const Texture2D* alpha, const Material* material, const PixelRect& clip,
              const OutlineEffect* outline = nullptr);
  void Notify(DrawEvent::Kind kind, const Object* object) const;

  Observer m_observer;
  DrawList m_list;
  ShadedTextureCache m_textures;
  OutlinePass m_outlines;
  std::vector<RasterVertex> m_verts;
  std::vector<char> m_ok;
  std::vector<int> m_indices;
  std::vector<int> m_kept;
};

}  // namespace engine
