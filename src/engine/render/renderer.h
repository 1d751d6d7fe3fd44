// Renderers: components that draw something of their scene object in world
// space. The base class holds the materials, the sorting layer and order and
// the property block; each kind builds the triangles it draws as a WorldMesh
// for the software renderer.
//
// Materials follow the engine's usual rule: SharedMaterial() is the material
// as assigned (shared with every renderer that has it); GetMaterial() gives
// the renderer its own copy, made on first use from the shared material and
// named "<name> (Instance)", which from then on is also what
// SharedMaterial() returns. Assigning another shared material ends the use
// of the copy (the next GetMaterial copies the new one).
#pragma once

#include <vector>

#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/material_property_block.h"
#include "engine/render/outline_shading.h"
#include "engine/scene/behaviour.h"

namespace engine {

// Triangles in world space: one position, texture coordinate (0..1 of
// `texture`) and colour per vertex, three indices per triangle.
struct WorldMesh {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Color32> colors;
  std::vector<int> indices;
  Ref<Texture2D> texture;
  Ref<Material> material;
  // Drawn under the triangles when its width is positive.
  OutlineEffect outline;

  void Clear();
  // Appends a quad of the corners (bottom-left, top-left, top-right,
  // bottom-right) with their texture coordinates, as triangles 0 1 2, 2 3 0.
  void AddQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4], Color32 colour);
};

class Renderer : public Behaviour {
  OMBRIX_COMPONENT(Renderer, Behaviour)

  // The first material, as assigned (or the instance, see above); null when
  // there is none.
  Ref<Material> SharedMaterial() const;
  // Replaces the first material (adds it when the list is empty).
  void SetSharedMaterial(const Ref<Material>& material);
  const std::vector<Ref<Material>>& SharedMaterials() const { return m_materials; }
  void SetSharedMaterials(std::vector<Ref<Material>> materials);

  // The renderer's own copy of the first material (see above); null when
  // there is no material.
  Ref<Material> GetMaterial();
  // Makes `material` the first material and the renderer's own.
  void SetMaterial(const Ref<Material>& material);
  // Own copies of every material, made as GetMaterial makes the first.
  std::vector<Ref<Material>> Materials();

  int SortingOrder() const noexcept { return m_sortingOrder; }
  void SetSortingOrder(int order) noexcept { m_sortingOrder = order; }
  int SortingLayerID() const noexcept { return m_sortingLayerID; }
  void SetSortingLayerID(int id) noexcept { m_sortingLayerID = id; }

  // Values laid over the materials' when drawing; an empty block removes it.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_propertyBlock; }
  bool HasPropertyBlock() const { return !m_propertyBlock.IsEmpty(); }
  const MaterialPropertyBlock& PropertyBlock() const noexcept { return m_propertyBlock; }

  // The triangles to draw this frame in world space; false when there is
  // nothing to draw. The base class draws nothing.
  virtual bool BuildWorldMesh(WorldMesh& out) const;

 protected:
  Renderer() = default;
  // The main texture of the first material, or the white texture.
  Ref<Texture2D> MaterialTexture() const;
  // Appends the rectangle `local` of the object's plane (z 0) through the
  // object's LocalToWorldMatrix, with texture coordinates from uvMin at its
  // lower-left to uvMax at its upper-right corner.
  void AddLocalQuad(WorldMesh& out, const Rect& local, Vector2 uvMin, Vector2 uvMax, Color32 colour) const;

 private:
  std::vector<Ref<Material>> m_materials;
  std::vector<Ref<Material>> m_instances;  // own copies, by material index
  int m_sortingOrder = 0;
  int m_sortingLayerID = 0;
  MaterialPropertyBlock m_propertyBlock;
};

}  // namespace engine
