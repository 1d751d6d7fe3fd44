/*
 * Checks what renderers hand over for drawing and how they hold materials and sort values. The
 * drawing tests put components on scene objects, change a setting and call BuildWorldMesh, which
 * fills the caller's WorldMesh with world-space vertices and returns false when there is nothing
 * to draw. One WorldMesh is reused across the calls of a test, so a build must replace whatever
 * the last one left in it. Transforms, meshes and materials are read as they stand at the call,
 * which is why each change is followed by a new build.
 */
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/math/quaternion.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/support/probe.h"

using engine::Color;
using engine::Color32;
using engine::MakeRef;
using engine::Material;
using engine::Mesh;
using engine::Rect;
using engine::Ref;
using engine::SceneObject;
using engine::Sprite;
using engine::Texture2D;
using engine::Value;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using engine::WorldMesh;

namespace {

class Renderers : public probe::EngineTest {};

// The copy is made on the first GetMaterial call and then takes the place of the shared material,
// so SharedMaterial returns the copy as well. With no material set the result is an empty
// reference, not a default material.
TEST_F(Renderers, GetMaterialClonesTheSharedMaterialOnceAndKeepsUsingIt) {
  Ref<SceneObject> obj = Make("Hero");
  auto renderer = obj->AddComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(renderer->GetMaterial());  // nothing to copy

  auto shared = MakeRef<Material>("UI/Default", "Glow");
  shared->SetFloat("_Power", 2.0f);
  renderer->SetSharedMaterial(shared);
  EXPECT_EQ(renderer->SharedMaterial(), shared);

  Ref<Material> own = renderer->GetMaterial();
  ASSERT_TRUE(own);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->Name(), "Glow (Instance)");
  EXPECT_FLOAT_EQ(own->GetFloat("_Power"), 2.0f);
  // References compare by identity here, so a second clone would fail even with equal contents.
  EXPECT_EQ(renderer->GetMaterial(), own);
  EXPECT_EQ(renderer->SharedMaterial(), own);
  // Writing 5 to the copy must leave the shared material at 2; otherwise a change made for one
  // renderer would show on every other user of that material.
  own->SetFloat("_Power", 5.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Power"), 2.0f);

  // Another shared material: the next GetMaterial copies that one.
  auto other = MakeRef<Material>("UI/Default", "Dim");
  // Assigning a shared material has to drop the earlier copy. If it stayed cached, the next call
  // would still return "Glow (Instance)".
  renderer->SetSharedMaterial(other);
  Ref<Material> second = renderer->GetMaterial();
  EXPECT_EQ(second->Name(), "Dim (Instance)");
  EXPECT_NE(second, own);

  // An assigned own material is used as it is.
  renderer->SetMaterial(shared);
  EXPECT_EQ(renderer->GetMaterial(), shared);

  // Every material of the list gets its copy once.
  renderer->SetSharedMaterials({shared, other});
  std::vector<Ref<Material>> all = renderer->Materials();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->Name(), "Dim (Instance)");
  // The second call must hand back the same two copies; cloning on each read would lose changes
  // made through the first list.
  EXPECT_EQ(renderer->Materials(), all);
}

// The order has to survive over the full int range, both through the setter and through the
// reflected field. 40000 and 70000 lie beyond a signed 16-bit value, so narrower storage would
// change them.
TEST_F(Renderers, SortingOrderAndLayerAreStoredAsGiven) {
  auto renderer = Make("A")->AddComponent<engine::MeshRenderer>();
  for (int order : {INT_MIN, -1, 0, 40000, INT_MAX}) {
    renderer->SetSortingOrder(order);
    EXPECT_EQ(renderer->SortingOrder(), order);
    EXPECT_EQ(renderer->GetField("m_sortingOrder"), Value(std::int64_t(order)));
  }
  renderer->SetField("m_sortingOrder", Value(std::int64_t(70000)));
  EXPECT_EQ(renderer->SortingOrder(), 70000);
  // 1 << 31 is 2147483648, one more than INT_MAX. The field write must throw rather than wrap
  // round to a negative order.
  EXPECT_THROW(renderer->SetField("m_sortingOrder", Value(std::int64_t(1) << 31)), engine::FieldError);
  renderer->SetSortingLayerID(12345);
  EXPECT_EQ(renderer->SortingLayerID(), 12345);
  // The base type can't be created by itself; objects get a concrete renderer such as
  // MeshRenderer.
  EXPECT_FALSE(engine::Renderer::StaticType().CanCreate());
}

// The quad is the sprite's rect divided by its pixels per unit, shifted so that the pivot sits on
// the object's position. A flip mirrors the picture about the pivot, not about the quad's centre,
// so an off-centre pivot moves the edges.
TEST_F(Renderers, ASpriteQuadLiesAroundItsPivotAndFlipsMirrorIt) {
  auto atlas = MakeRef<Texture2D>(100, 50);
  // 40 x 20 pixels at 20 per unit: 2 x 1 units, the pivot at the left quarter
  // of the bottom edge.
  Ref<Sprite> sprite = Sprite::Create(atlas, Rect(10, 10, 40, 20), Vector2(0.25f, 0), 20);
  Ref<SceneObject> obj = Make("Ship");
  obj->GetTransform().SetLocalPosition(Vector3(10, 20, 5));
  auto renderer = obj->AddComponent<engine::SpriteRenderer>();
  WorldMesh mesh;
  EXPECT_FALSE(renderer->BuildWorldMesh(mesh));  // no sprite

  renderer->SetSprite(sprite);
  renderer->SetColor(Color(1, 0, 0, 0.5f));
  // Expected edges and texture coordinates for one pair of flip flags.
  struct Case {
    bool flipX, flipY;
    float x0, x1, y0, y1;  // world x of the left and right edge, y of bottom and top
    float uLeft, vBottom;  // texture coordinate at the bottom-left corner
  };
  // The pivot is 0.25 * 2 = 0.5 units from the left edge, so at x = 10 the quad spans 9.5 to 11.5.
  // Flipped in x it reaches 1.5 to the left and 0.5 to the right, 8.5 to 10.5. In texture space
  // the rect runs from 10/100 to 50/100 in u and from 10/50 to 30/50 in v.
  for (const Case& c :
       {Case{false, false, 9.5f, 11.5f, 20, 21, 0.1f, 0.2f}, Case{true, false, 8.5f, 10.5f, 20, 21, 0.5f, 0.2f},
        Case{false, true, 9.5f, 11.5f, 19, 20, 0.1f, 0.6f}}) {
    SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY));
    renderer->SetFlipX(c.flipX);
    renderer->SetFlipY(c.flipY);
    ASSERT_TRUE(renderer->BuildWorldMesh(mesh));
    ASSERT_EQ(mesh.positions.size(), 4u);
    EXPECT_EQ(mesh.positions[0], Vector3(c.x0, c.y0, 5));  // bottom-left
    EXPECT_EQ(mesh.positions[2], Vector3(c.x1, c.y1, 5));  // top-right
    EXPECT_EQ(mesh.uvs[0], Vector2(c.uLeft, c.vBottom));
    // The top-right corner must carry the opposite end of both ranges. The corners keep their
    // places in the vertex list and the flip swaps the coordinates, so the index order stays the
    // same.
    EXPECT_EQ(mesh.uvs[2], Vector2(c.uLeft == 0.1f ? 0.5f : 0.1f, c.vBottom == 0.2f ? 0.6f : 0.2f));
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128.
    EXPECT_EQ(mesh.colors, std::vector<Color32>(4, Color32(255, 0, 0, 128)));
    EXPECT_EQ(mesh.texture, atlas);
  }

  // Through the parent's rotation and scale.
  renderer->SetFlipX(false);
  renderer->SetFlipY(false);
  Ref<SceneObject> parent = Make("Fleet");
  parent->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(Vector3(0, 0, 90)));
  // The ship's own rotation and scale stay at identity and its position is set to zero next, so
  // only the parent's transform acts on the corners.
  obj->GetTransform().SetParent(&parent->GetTransform(), false);
  obj->GetTransform().SetLocalPosition(Vector3());
  ASSERT_TRUE(renderer->BuildWorldMesh(mesh));
  // Scale comes before rotation: (-0.5, 0) doubles to (-1, 0), and a quarter turn counterclockwise
  // makes it (0, -1). Likewise (1.5, 1) becomes (3, 2) and then (-2, 3).
  EXPECT_EQ(mesh.positions[0], Vector3(0, -1, 0));  // local (-0.5, 0)
  EXPECT_EQ(mesh.positions[2], Vector3(-2, 3, 0));  // local (1.5, 1)

  // Nothing to draw once disabled or when the texture is gone.
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->BuildWorldMesh(mesh));
  // A build that returns false also empties the mesh, so stale vertices from the last frame can't
  // be drawn.
  EXPECT_TRUE(mesh.positions.empty());
  renderer->SetEnabled(true);
  // The sprite still exists here; a destroyed texture alone is enough to stop the drawing.
  engine::Object::DestroyImmediate(atlas.Get());
  EXPECT_FALSE(renderer->BuildWorldMesh(mesh));
}

// A mesh needs a filter, vertices and triangles before anything is drawn. Missing attributes are
// filled in: zero texture coordinates, white colours and the white texture, one entry per vertex,
// so the output lists always have matching lengths.
TEST_F(Renderers, AMeshRendererDrawsItsFiltersMeshInWorldSpace) {
  Ref<SceneObject> obj = Make("Floor");
  obj->GetTransform().SetLocalPosition(Vector3(1, 0, 0));
  auto renderer = obj->AddComponent<engine::MeshRenderer>();
  WorldMesh out;
  EXPECT_FALSE(renderer->BuildWorldMesh(out));  // no filter
  auto filter = obj->AddComponent<engine::MeshFilter>();
  auto mesh = MakeRef<Mesh>("tri");
  mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0)});
  filter->SetSharedMesh(mesh);
  EXPECT_FALSE(renderer->BuildWorldMesh(out));  // no triangles
  mesh->SetTriangles({0, 1, 2});
  ASSERT_TRUE(renderer->BuildWorldMesh(out));
  EXPECT_EQ(out.positions, (std::vector<Vector3>{Vector3(1, 0, 0), Vector3(1, 1, 0), Vector3(2, 0, 0)}));
  EXPECT_EQ(out.uvs, std::vector<Vector2>(3));
  EXPECT_EQ(out.colors, std::vector<Color32>(3, Color32(255, 255, 255, 255)));
  EXPECT_EQ(out.indices, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(out.texture, Texture2D::WhiteTexture());

  mesh->SetUVs({Vector2(0, 0), Vector2(0, 1), Vector2(1, 0)});
  mesh->SetColors({Color32(1, 2, 3, 4), Color32(5, 6, 7, 8), Color32(9, 9, 9, 9)});
  auto material = MakeRef<Material>("UI/Default");
  auto tex = MakeRef<Texture2D>(2, 2);
  material->SetMainTexture(tex);
  // With a material set, its main texture replaces the white one and the material itself is passed
  // along. It is the shared material, not a copy: building a mesh must not clone it.
  renderer->SetSharedMaterial(material);
  ASSERT_TRUE(renderer->BuildWorldMesh(out));
  EXPECT_EQ(out.uvs[1], Vector2(0, 1));
  EXPECT_EQ(out.colors[2], Color32(9, 9, 9, 9));
  EXPECT_EQ(out.texture, tex);
  EXPECT_EQ(out.material, material);
}

// Vertices are set first because the other lists are checked against their count. One texture
// coordinate for two vertices is refused, and so are two indices, which make no whole triangle.
TEST(Mesh, ListsMustMatchTheVerticesAndIndicesMustNameThem) {
  Mesh mesh("quad");
  mesh.SetVertices({Vector3(-1, -2, 0), Vector3(3, 1, 4)});
  EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-1, -2, 0));
  EXPECT_EQ(mesh.GetBounds().Max(), Vector3(3, 1, 4));
  EXPECT_THROW(mesh.SetUVs({Vector2()}), std::invalid_argument);
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
  try {
    mesh.SetTriangles({0, 1, 2});
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    // The message gives the position in the list and then the value found there; both happen to be
    // 2. Valid indices for two vertices are 0 and 1.
    EXPECT_EQ(std::string(e.what()), "Mesh 'quad': triangle index 2 is 2, outside the 2 vertices");
  }
  mesh.SetColors({Color32(), Color32()});
  mesh.SetVertices({Vector3(), Vector3()});  // same count: attributes stay
  EXPECT_EQ(mesh.colors32().size(), 2u);
  mesh.SetVertices({Vector3()});  // another count: they go
  EXPECT_TRUE(mesh.colors32().empty());
  mesh.Clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
}

// The system's state decides whether its renderer draws: paused and stopped both give no mesh, and
// Play brings it back after a pause.
TEST_F(Renderers, AParticleQuadShowsOnlyWhileItsSystemPlays) {
  Ref<SceneObject> obj = Make("Spark");
  obj->GetTransform().SetLocalPosition(Vector3(4, 4, 0));
  auto system = obj->AddComponent<engine::ParticleSystem>();
  auto renderer = obj->AddComponent<engine::ParticleSystemRenderer>();
  system->SetStartSize(2);
  system->SetStartColor(Color(0, 1, 0, 1));
  EXPECT_TRUE(system->IsPlaying());  // plays on awake
  WorldMesh out;
  ASSERT_TRUE(renderer->BuildWorldMesh(out));
  // A start size of 2 is the full edge length, so the quad reaches 1 unit to each side of (4, 4).
  EXPECT_EQ(out.positions[0], Vector3(3, 3, 0));
  EXPECT_EQ(out.positions[2], Vector3(5, 5, 0));
  EXPECT_EQ(out.colors[0], Color32(0, 255, 0, 255));
  EXPECT_EQ(out.texture, Texture2D::WhiteTexture());

  system->Pause();
  EXPECT_TRUE(system->IsPaused());
  EXPECT_FALSE(renderer->BuildWorldMesh(out));
  system->Play();
  EXPECT_TRUE(renderer->BuildWorldMesh(out));
  system->Stop();
  EXPECT_TRUE(system->IsStopped());
  EXPECT_FALSE(renderer->BuildWorldMesh(out));

  // Not playing on awake: stays stopped until told.
  Ref<SceneObject> idle = engine::SceneObject::CreateTemplate("Idle");
  auto quiet = idle->AddComponent<engine::ParticleSystem>();
  quiet->SetPlayOnAwake(false);
  idle->AddComponent<engine::ParticleSystemRenderer>();
  EXPECT_FALSE(quiet->IsPlaying());
  engine::Object::DestroyImmediate(idle.Get());
}

}  // namespace
