#include <optional>
#include <string>
#include <vector>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/mesh.h"
#include "engine/lua/callable_class.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindMesh(lua::LuaState& state) {
  /// @lua class Engine.Mesh : Engine.Object
  /// Vertices with optional normals, texture coordinates and colours, and
  /// triangles as triples of vertex indices (from 0). Each per-vertex list
  /// is empty or one per vertex; setting vertices of another count clears
  /// the other lists and the triangles, so set the vertices first.
  lua::ClassBinding<Mesh>(state, "Engine.Mesh")
      .Base<Object>()
      /// @lua Engine.Mesh.New(name: string?) -> Engine.Mesh
      /// Also called as Engine.Mesh(...): an empty mesh.
      .StaticMethod("New", [](std::optional<std::string> name) { return MakeRef<Mesh>(name.value_or("")); })
      /// @lua Engine.Mesh.vertexCount: integer (R)
      .Property("vertexCount", &Mesh::vertexCount)
      /// @lua Engine.Mesh.vertices: Engine.Vector3[] (RW)
      .Property("vertices", &Mesh::vertices, &Mesh::SetVertices)
      /// @lua Engine.Mesh.normals: Engine.Vector3[] (RW)
      .Property("normals", &Mesh::normals, &Mesh::SetNormals)
      /// @lua Engine.Mesh.uv: Engine.Vector2[] (RW)
      .Property("uv", &Mesh::uv, &Mesh::SetUVs)
      /// @lua Engine.Mesh.colors: Engine.Color[] (RW)
      /// Kept with one byte per channel.
      .Property(
          "colors", [](const Mesh& m) { return std::vector<Color>(m.colors32().begin(), m.colors32().end()); },
          [](Mesh& m, const std::vector<Color>& colors) { m.SetColors(colors); })
      /// @lua Engine.Mesh.triangles: integer[] (RW)
      /// A multiple of three indices, each of a vertex.
      .Property("triangles", &Mesh::triangles, &Mesh::SetTriangles)
      /// @lua Engine.Mesh:Clear()
      /// Drops every vertex, list and triangle.
      .Method("Clear", &Mesh::Clear)
      /// @lua Engine.Mesh:RecalculateBounds()
      .Method("RecalculateBounds", &Mesh::RecalculateBounds)
      .Register();
  lua::MakeClassCallable(state, "Engine.Mesh");
}

}  // namespace engine
