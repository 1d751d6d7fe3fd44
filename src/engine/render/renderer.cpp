/*
 * Fills WorldMesh batches and keeps two parallel material lists: m_materials holds what is drawn
 * with, m_instances remembers which of those belong to this renderer alone. Reading through
 * GetMaterial or Materials replaces a shared entry with a copy in both lists, so later reads find
 * them equal and copy nothing. The plain shared setters touch just m_materials, and that mismatch
 * is what triggers a fresh copy on the next read. Derived renderers build geometry through
 * AddLocalQuad, which transforms a rectangle and passes it to WorldMesh::AddQuad.
 */
#include "engine/render/renderer.h"

#include "engine/scene/transform.h"

namespace engine {

void WorldMesh::Clear() {
  positions.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  texture.Reset();
  material.Reset();
  outline = {};
}

void WorldMesh::AddQuad(const Vector3 (&corners)[4], const Vector2 (&uv)[4], Color32 colour) {
  // Indices are relative to the vertices already present, so this must be read before the loop
  // appends. A second quad starts at 4 and adds 4 5 6, 6 7 4.
  const int first = static_cast<int>(positions.size());
  for (int i = 0; i < 4; ++i) {
    positions.push_back(corners[i]);
    uvs.push_back(uv[i]);
    colors.push_back(colour);
  }
  for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(first + i);
}

OMBRIX_DEFINE_TYPE(Renderer, "Engine.Renderer") {
  t.Property("m_materials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
  t.Field("m_sortingOrder", &Renderer::m_sortingOrder);
  t.Field("m_sortingLayerID", &Renderer::m_sortingLayerID);
}

Ref<Material> Renderer::SharedMaterial() const {
  // An empty list and a null first entry look the same to callers.
  if (m_materials.empty() || !m_materials.front()) return {};
  return m_materials.front();
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
  if (m_materials.empty()) m_materials.emplace_back();
  m_materials.front() = material;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) { m_materials = std::move(materials); }

namespace {

// The renderer's own copy of `shared` unless `own` is already that.
Ref<Material> OwnCopy(Ref<Material>& shared, Ref<Material>& own) {
  if (!shared) return {};
  if (own == shared) return shared;
  own = MakeRef<Material>(*shared);
  own->SetName(shared->Name() + " (Instance)");
  // Both slots now hold the copy, which makes the equality test above succeed next time.
  shared = own;
  return own;
}

}  // namespace

Ref<Material> Renderer::GetMaterial() {
  if (m_materials.empty()) return {};
  // Keeps both lists the same length before indexing; existing instances stay at their index.
  m_instances.resize(m_materials.size());
  return OwnCopy(m_materials.front(), m_instances.front());
}

void Renderer::SetMaterial(const Ref<Material>& material) {
  SetSharedMaterial(material);
  // Must follow SetSharedMaterial, which grows an empty list to one entry; front() needs that
  // entry.
  m_instances.resize(m_materials.size());
  m_instances.front() = material;
}

std::vector<Ref<Material>> Renderer::Materials() {
  m_instances.resize(m_materials.size());
  std::vector<Ref<Material>> out;
  for (std::size_t i = 0; i < m_materials.size(); ++i) out.push_back(OwnCopy(m_materials[i], m_instances[i]));
  return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { m_propertyBlock = block; }

bool Renderer::BuildWorldMesh(WorldMesh& out) const {
  out.Clear();
  return false;
}

Ref<Texture2D> Renderer::MaterialTexture() const {
  Ref<Material> material = SharedMaterial();
  Ref<Texture2D> texture = material ? material->MainTexture() : Ref<Texture2D>();
  return texture ? texture : Texture2D::WhiteTexture();
}

void Renderer::AddLocalQuad(WorldMesh& out, const Rect& local, Vector2 uvMin, Vector2 uvMax, Color32 colour) const {
  const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
  const Vector3 corners[4] = {toWorld.MultiplyPoint3x4(Vector3(local.XMin(), local.YMin(), 0.0f)),
                              toWorld.MultiplyPoint3x4(Vector3(local.XMin(), local.YMax(), 0.0f)),
                              toWorld.MultiplyPoint3x4(Vector3(local.XMax(), local.YMax(), 0.0f)),
                              toWorld.MultiplyPoint3x4(Vector3(local.XMax(), local.YMin(), 0.0f))};
  // Same order as the corners, starting at the lower left and going up first.
  const Vector2 uv[4] = {uvMin, Vector2(uvMin.x, uvMax.y), uvMax, Vector2(uvMax.x, uvMin.y)};
  out.AddQuad(corners, uv, colour);
}

}  // namespace engine
