// Graphics: the components of the UI canvas that draw. A graphic sits on a
// scene object with a RectTransform under a Canvas and builds its own mesh
// in the rect's local space; its CanvasRenderer holds what the renderer
// draws.
//
// Rebuilding. Changes do not rebuild at once; they mark the graphic dirty:
//   vertices  colour, size (the rect's dimensions), reparenting, enabling,
//             a mesh effect enabled or disabled, SetVerticesDirty;
//   material  material, SetMaterialDirty (subclasses: sprite, texture);
//   layout    SetLayoutDirty (size-relevant changes; for layout groups).
// A graphic that becomes dirty while active and enabled registers with the
// CanvasUpdateRegistry once; the canvas update stage then calls Rebuild(),
// which brings the canvas renderer up to date:
//   vertices dirty: UpdateGeometry() = OnPopulateMesh into a VertexHelper,
//     then ModifyMesh of every enabled IMeshModifier component of the same
//     scene object in component order, then the result into the canvas
//     renderer;
//   material dirty: UpdateMaterial() = MaterialForRendering() (the material
//     through every enabled IMaterialModifier component in component order)
//     and MainTexture() into the canvas renderer.
// Rect dimension changes and reparenting are noticed by polling:
// RefreshChangedGraphics() (called by the canvas update after its layout
// pass, and by Rebuild itself) compares every enabled graphic's
// RectTransform::DimensionsVersion() and parent with what it last saw.
//
// A disabled graphic, or one on an inactive object, draws nothing: disabling
// empties its canvas renderer and takes it out of the rebuild queue; enabling
// marks everything dirty. A destroyed graphic is never left in any queue.
// A graphic builds its mesh in a rect: when it awakes on an object with a
// plain transform it replaces that by a RectTransform (keeping the local
// placement), as a Canvas does; so does a graphic of an object template once
// an instance of it enters the scene.
// A subclass that overrides Awake, OnEnable, OnDisable or OnDestroy calls
// the graphic's own first.
//
// Raycast (below) is the graphic's own test; whether raycasts are tried on
// it at all (RaycastTarget) is the raycaster's decision.
#pragma once

#include <cstdint>

#include "engine/canvas/canvas_renderer.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture2D;
class Transform;
class VertexHelper;

// A component that can refuse raycasts on a graphic below it or on its own
// object (a hole in a mask, an alpha test).
struct ICanvasRaycastFilter {
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

class Graphic : public Behaviour {
  OMBRIX_COMPONENT(Graphic, Behaviour)
  Graphic();
  ~Graphic() override;

  // The shared material of graphics without their own ("UI/Default").
  static Ref<engine::Material> DefaultGraphicMaterial();
  virtual Ref<engine::Material> DefaultMaterial() const;
  // The graphic's own material, or DefaultMaterial() when it has none.
  Ref<engine::Material> Material() const;
  void SetMaterial(const Ref<engine::Material>& material);
  // Material() passed through the IMaterialModifier components.
  Ref<engine::Material> MaterialForRendering() const;
  // The texture drawn with the material: the white texture for a plain
  // graphic.
  virtual Ref<Texture2D> MainTexture() const;

  engine::Color Color() const noexcept { return m_color; }
  // Dirties the vertices (not the material) when the colour changes.
  void SetColor(const engine::Color& color);
  bool RaycastTarget() const noexcept { return m_raycastTarget; }
  void SetRaycastTarget(bool target) { m_raycastTarget = target; }
  // Insets of the raycast area from the rect: left, bottom, right, top.
  Vector4 RaycastPadding() const noexcept { return m_raycastPadding; }
  void SetRaycastPadding(const Vector4& padding) { m_raycastPadding = padding; }

  // The nearest enabled Canvas on the object or its ancestors; empty when
  // there is none.
  Ref<engine::Canvas> Canvas() const;
  // The object's transform as a RectTransform; empty when it has a plain
  // transform.
  Ref<RectTransform> GetRectTransform() const;
  CanvasRenderer& CanvasRendererRef() noexcept { return m_canvasRenderer; }
  const CanvasRenderer& CanvasRendererRef() const noexcept { return m_canvasRenderer; }
  // Position among the live, enabled graphics of its canvas's draw batch in
  // hierarchy order (0 first; see Canvas::GraphicsInHierarchyOrder), whether
  // or not it has a mesh; -1 when it is not in the batch (disabled, no
  // canvas, under a hidden canvas).
  int Depth() const;

  void SetAllDirty();
  void SetLayoutDirty();
  void SetVerticesDirty();
  void SetMaterialDirty();
  bool IsLayoutDirty() const noexcept { return m_layoutDirty; }
  bool IsVerticesDirty() const noexcept { return m_verticesDirty; }
  bool IsMaterialDirty() const noexcept { return m_materialDirty; }

  // Called by the canvas update for a graphic in the rebuild queue.
  virtual void Rebuild();
  virtual void UpdateGeometry();
  virtual void UpdateMaterial();
  // Builds the mesh in the rect's local space. The plain graphic: the
  // pixel-adjusted rect as one quad in the graphic's colour, corners
  // bottom-left, top-left, top-right, bottom-right with uv0 (0,0), (0,1),
  // (1,1), (1,0).
  virtual void OnPopulateMesh(VertexHelper& vh);

  // The rect, snapped to the canvas's pixel grid when the canvas is pixel
  // perfect (otherwise the rect itself). Zero without a RectTransform.
  Rect GetPixelAdjustedRect() const;
  Vector2 PixelAdjustPoint(Vector2 point) const;
  // Sizes the rect to the graphic's content (nothing for a plain graphic).
  virtual void SetNativeSize();

  // True when the screen point lies in the rect (less the raycast padding)
  // as seen by eventCamera (null for screen-space overlay) and every enabled
  // ICanvasRaycastFilter component on the object and its ancestors accepts
  // it; the walk up stops after the first object with an enabled canvas
  // that overrides sorting (a root canvas does not stop it: filters above
  // it still count). False for a graphic that is not active and enabled.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  // Tint of the canvas renderer towards targetColor (alpha only with useAlpha,
  // rgb only with useRGB), at once when duration <= 0 or the graphic is not
  // active, else over `duration` seconds of scaled or, with ignoreTimeScale,
  // unscaled time. A new fade replaces a running one.
  void CrossFadeColor(const engine::Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // Marks every enabled graphic whose rect dimensions or parent changed since
  // it last looked as vertices-dirty (and everything dirty on a new parent).
  static void RefreshChangedGraphics();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Appends the quad posMin..posMax (z 0) with uvMin..uvMax in one colour:
  // corners bottom-left, top-left, top-right, bottom-right, triangles 0 1 2
  // and 2 3 0 relative to the first new vertex.
  static void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax);
  // The material's main texture, else the white texture: what a graphic
  // draws when it has no texture of its own.
  Ref<Texture2D> MaterialTextureOrWhite() const;
  // Gives the rect this size (anchors collapsed to the lower anchor) and
  // marks everything dirty; nothing without a RectTransform.
  void ApplyNativeSize(Vector2 size);

 private:
  void RegisterForRebuild();
  // Compares the rect's dimensions and the parent with what the graphic last
  // saw and sets the dirty flags for a change; true when something changed.
  bool TakeChanges();
  void List();
  void Unlist();
  // The engine's enabled graphics and default material (an engine service).
  struct Graphics;

  Ref<engine::Material> m_material;
  engine::Color m_color = engine::Color::White();
  bool m_raycastTarget = true;
  Vector4 m_raycastPadding;

  CanvasRenderer m_canvasRenderer;
  bool m_verticesDirty = false;
  bool m_materialDirty = false;
  bool m_layoutDirty = false;
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t m_listSlot = kNotListed;  // in the list of enabled graphics
  std::uint64_t m_seenDimensions = 0;
  std::uint64_t m_seenParent = 0;
  RoutineHandle m_fade;
};

}  // namespace engine
