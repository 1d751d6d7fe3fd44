/*
 * Checks how VertexHelper collects vertices and triangle indices, hands them back as a flat
 * triangle stream and writes them to a Mesh. The first and third tests run tables whose rows hold
 * a lambda that acts on a helper made afresh for each row, so no row sees what another added. Vert
 * supplies vertices that differ by x, which shows when one lands in the wrong place. Indices are
 * compared as whole vectors, so their order counts as much as their values.
 */
#include "engine/canvas/vertex_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/graphics/mesh.h"

namespace engine {
namespace {

// Position, uv0 and uv1 all derive from x, so two vertices with different x can't be mistaken for
// each other. Vert(2) has position (2, 2.5, 0.25), uv0 (0.2, 0.8, 0, 0) and uv1 (2, 0, 0, 0).
UIVertex Vert(float x, std::uint8_t alpha = 255) {
  UIVertex v;
  v.position = Vector3(x, x + 0.5f, 0.25f);
  v.color = Color32(10, 20, 30, alpha);
  v.uv0 = Vector4(x / 10, 1 - x / 10, 0, 0);
  v.uv1 = Vector4(x, 0, 0, 0);
  return v;
}

TEST(VertexHelper, BuildsTrianglesRelativeToWhatItHolds) {
  struct Case {
    const char* what;
    std::function<void(VertexHelper&)> build;
    int vertices;
    std::vector<int> indices;
  };
  const std::vector<Case> cases = {
      {"a quad: corners 0 1 2 and 2 3 0",
       [](VertexHelper& vh) {
         vh.AddUIVertexQuad({Vert(0), Vert(1), Vert(2), Vert(3)});
       },
       4,
       {0, 1, 2, 2, 3, 0}},
      {"a quad after a vertex starts at that vertex's successor",
       [](VertexHelper& vh) {
         vh.AddVert(Vert(9));
         vh.AddUIVertexQuad({Vert(0), Vert(1), Vert(2), Vert(3)});
       },
       5,
       {1, 2, 3, 3, 4, 1}},
      {"a stream's indices count from its own first vertex",
       [](VertexHelper& vh) {
         // With two vertices already held, the stream's 2, 1, 0 is shifted by 2 to 4, 3, 2. The
         // descending order also shows that the winding is kept as given.
         vh.AddVert(Vert(8));
         vh.AddVert(Vert(9));
         vh.AddUIVertexStream({Vert(0), Vert(1), Vert(2)}, {2, 1, 0});
       },
       5,
       {4, 3, 2}},
      {"a triangle stream gets the indices 0 .. n-1 after what is there",
       [](VertexHelper& vh) {
         vh.AddVert(Vert(9));
         vh.AddUIVertexTriangleStream({Vert(0), Vert(1), Vert(2), Vert(3), Vert(4), Vert(5)});
       },
       7,
       {1, 2, 3, 4, 5, 6}},
      {"single vertices and a triangle",
       [](VertexHelper& vh) {
         vh.AddVert(Vector3(1, 2, 0), Color32(1, 2, 3, 4), Vector4(0.5f, 0.5f, 0, 0));
         vh.AddVert(Vert(1));
         vh.AddVert(Vert(2));
         // Unlike a stream's indices, these are absolute: they are stored as 2, 0, 1 with no
         // shift.
         vh.AddTriangle(2, 0, 1);
       },
       3,
       {2, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VertexHelper vh;
    c.build(vh);
    EXPECT_EQ(vh.CurrentVertCount(), c.vertices);
    EXPECT_EQ(vh.CurrentIndexCount(), static_cast<int>(c.indices.size()));
    EXPECT_EQ(vh.Indices(), c.indices);
  }
}

TEST(VertexHelper, TriangleStreamRoundTripIsExact) {
  VertexHelper vh;
  vh.AddUIVertexQuad({Vert(0, 1), Vert(1, 2), Vert(2, 3), Vert(3, 4)});
  vh.AddUIVertexQuad({Vert(4, 5), Vert(5, 6), Vert(6, 7), Vert(7, 8)});

  std::vector<UIVertex> stream{Vert(99)};  // replaced, not appended to
  vh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 12u);
  // The stream repeats a vertex for each index that uses it, so 8 vertices become 12 entries:
  // entries 2 and 3 are both vertex 2, entries 0 and 5 both vertex 0.
  const int expectedOrder[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(stream[i].Equals(vh.Vertices()[expectedOrder[i]])) << i;

  vh.Clear();
  EXPECT_EQ(vh.CurrentVertCount(), 0);
  vh.AddUIVertexTriangleStream(stream);
  std::vector<UIVertex> again;
  vh.GetUIVertexStream(again);
  ASSERT_EQ(again.size(), stream.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(again[i].Equals(stream[i])) << i;

  UIVertex read;
  // The helper now holds the 12 unshared vertices of the stream, so vertex 3 is stream entry 3, a
  // copy of the first quad's corner 2.
  vh.PopulateUIVertex(read, 3);
  EXPECT_TRUE(read.Equals(stream[3]));
  vh.SetUIVertex(Vert(42), 3);
  vh.PopulateUIVertex(read, 3);
  EXPECT_TRUE(read.Equals(Vert(42)));
}

TEST(VertexHelper, RefusesIndicesOutsideTheBuffer) {
  struct Case {
    const char* what;
    std::function<void(VertexHelper&)> act;
    std::string needle;
  };
  const std::vector<Case> cases = {
      {"reading past the end",
       [](VertexHelper& vh) {
         UIVertex v;
         vh.PopulateUIVertex(v, 3);
       },
       "vertex index 3"},
      {"writing a negative index", [](VertexHelper& vh) { vh.SetUIVertex(Vert(0), -1); }, "vertex index -1"},
      {"a triangle to a missing vertex", [](VertexHelper& vh) { vh.AddTriangle(0, 1, 9); }, "triangle index 9"},
      {"a stream index beyond its vertices",
       [](VertexHelper& vh) {
         vh.AddUIVertexStream({Vert(0), Vert(1), Vert(2)}, {0, 1, 5});
       },
       "stream index 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VertexHelper vh;
    // Three held vertices make 3 the first index past the end. The stream row's 5 must be judged
    // against that stream's own three vertices; against all six, held and added, it would pass.
    vh.AddVert(Vert(0));
    vh.AddVert(Vert(1));
    vh.AddVert(Vert(2));
    try {
      c.act(vh);
      // Reached only if the call returned normally. The counts below would not reveal a missing
      // throw in the rows that read or write a single vertex.
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
    // Nothing was half added.
    EXPECT_EQ(vh.CurrentVertCount(), 3);
    EXPECT_EQ(vh.CurrentIndexCount(), 0);
  }
  VertexHelper vh;
  // Two vertices can't form a whole triangle. In the next call both indices are valid for their
  // vertices, so it is their number that is refused, with a different exception type from a bad
  // index.
  EXPECT_THROW(vh.AddUIVertexTriangleStream({Vert(0), Vert(1)}), std::invalid_argument);
  EXPECT_THROW(vh.AddUIVertexStream({Vert(0), Vert(1)}, {0, 1}), std::invalid_argument);
}

TEST(VertexHelper, FillsAMesh) {
  VertexHelper vh;
  vh.AddUIVertexQuad({Vert(0), Vert(1), Vert(2), Vert(3)});
  Mesh mesh;
  mesh.SetVertices({Vector3(), Vector3(), Vector3()});  // replaced
  vh.FillMesh(mesh);
  ASSERT_EQ(mesh.vertexCount(), 4);
  EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  for (int i = 0; i < 4; ++i) {
    const UIVertex v = Vert(static_cast<float>(i));
    EXPECT_TRUE(mesh.vertices()[i].Equals(v.position));
    EXPECT_TRUE(mesh.uv()[i].Equals(Vector2(v.uv0.x, v.uv0.y)));
    EXPECT_EQ(mesh.colors32()[i], v.color);
    EXPECT_TRUE(mesh.normals()[i].Equals(Vector3(0, 0, -1)));
  }
}

}  // namespace
}  // namespace engine
