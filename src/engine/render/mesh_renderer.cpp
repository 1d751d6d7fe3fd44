/*
 * Turns the mesh of the MeshFilter beside it into world-space geometry with its texture, material
 * and outline.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

OMBRIX_DEFINE_TYPE(MeshRenderer, "Engine.MeshRenderer") {}

bool MeshRenderer::BuildWorldMesh(WorldMesh& out) const {
  // Comes before the early returns, so a false result leaves no earlier geometry in out.
  out.Clear();
  if (!IsActiveAndEnabled()) return false;
  Ref<MeshFilter> filter = GetComponent<MeshFilter>();
  Ref<Mesh> mesh = filter ? filter->SharedMesh() : Ref<Mesh>();
  if (!mesh || mesh->triangles().empty()) return false;
  const Matrix4x4 toWorld = GetTransform().LocalToWorldMatrix();
  const std::size_t count = mesh->vertices().size();
  out.positions.reserve(count);
  for (const Vector3& v : mesh->vertices()) out.positions.push_back(toWorld.MultiplyPoint3x4(v));
  // Missing uvs or colours get one default per vertex: 4 vertices give 4 uvs and 4 opaque whites.
  out.uvs = mesh->uv().empty() ? std::vector<Vector2>(count) : mesh->uv();
  out.colors = mesh->colors32().empty() ? std::vector<Color32>(count, Color32(255, 255, 255, 255)) : mesh->colors32();
  out.indices = mesh->triangles();
  out.texture = MaterialTexture();
  out.material = SharedMaterial();
  // The property block's values take precedence over the material's here.
  out.outline = OutlineOf(out.material.Get(), &PropertyBlock());
  return true;
}

}  // namespace engine
