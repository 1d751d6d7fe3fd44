/*
 * Checks how a canvas graphic turns its state into what its CanvasRenderer holds: mesh, material,
 * texture and tint. A typical test builds objects under the fixture's canvas, changes a property,
 * calls Update() or m_engine.RunFrame(), and reads the renderer; reads placed before that call
 * check dirty flags or effects that must be immediate. Small components play the part of user
 * code: mesh and material modifiers, a raycast filter, and graphics that count their mesh builds
 * or draw nothing. The mesh modifiers report through one journal shared by the whole process, so
 * the fixture empties it before a test starts.
 */
#include "engine/canvas/graphic.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/base_mesh_effect.h"
#include "engine/canvas/image.h"
#include "engine/canvas/material_modifier.h"
#include "engine/canvas/outline.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/shadow.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/time.h"
#include "engine/support/graphic_fixture.h"

namespace graphic_test {

using engine::Color;
using engine::Color32;
using engine::Graphic;
using engine::Ref;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;

// The list lives as long as the process and is handed out by reference, so entries pile up across
// updates and tests until it is cleared.
std::vector<std::string>& Journal() {
  static std::vector<std::string> g_journal;
  return g_journal;
}

// Notes its name and changes every vertex's x: "double" doubles it, any
// other name adds one, so the result shows the order.
class RecordingModifier : public engine::BaseMeshEffect {
  OMBRIX_COMPONENT(RecordingModifier, engine::BaseMeshEffect)
  std::string label;
  void ModifyMesh(engine::VertexHelper& vh) override {
    // Logged before the vertices are touched, even for an empty mesh, so the journal counts calls
    // and not changed vertices.
    Journal().push_back(label);
    // PopulateUIVertex() fills a local vertex, so a change reaches the mesh only through
    // SetUIVertex() with the same index.
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
      UIVertex v;
      vh.PopulateUIVertex(v, i);
      // The two operations do not commute, which is what makes the order visible: x = -5 gives -9
      // when doubled first and -8 when one is added first.
      v.position.x = label == "double" ? v.position.x * 2 : v.position.x + 1;
      vh.SetUIVertex(v, i);
    }
  }
};
OMBRIX_DEFINE_TYPE(RecordingModifier, "Test.RecordingModifier") {}

// Swaps in its own material and notes which one it was given.
class SwappingMaterial : public engine::Behaviour, public engine::IMaterialModifier {
  OMBRIX_COMPONENT(SwappingMaterial, engine::Behaviour)
  Ref<engine::Material> replacement = engine::MakeRef<engine::Material>("UI/UIEffect");
  Ref<engine::Material> given;
  // The base has no influence on the result. Since every instance makes its own replacement, the
  // material returned tells which modifier spoke last.
  Ref<engine::Material> GetModifiedMaterial(const Ref<engine::Material>& base) override {
    given = base;
    return replacement;
  }
};
OMBRIX_DEFINE_TYPE(SwappingMaterial, "Test.SwappingMaterial") {}

// Refuses every location whatever the point or camera, so a raycast that still succeeds shows that
// this filter was disabled or not reached.
class Refusing : public engine::Behaviour, public engine::ICanvasRaycastFilter {
  OMBRIX_COMPONENT(Refusing, engine::Behaviour)
  bool IsRaycastLocationValid(Vector2, const engine::Camera*) override { return false; }
};
OMBRIX_DEFINE_TYPE(Refusing, "Test.Refusing") {}

// Counts mesh builds, so a test can tell a rebuild that gave the same mesh from no rebuild at all.
// The base call keeps the normal quad, so renderer checks work as for a plain Graphic.
class CountingGraphic : public Graphic {
  OMBRIX_COMPONENT(CountingGraphic, Graphic)
  int populated = 0;
  void OnPopulateMesh(engine::VertexHelper& vh) override {
    ++populated;
    Graphic::OnPopulateMesh(vh);
  }
};
OMBRIX_DEFINE_TYPE(CountingGraphic, "Test.CountingGraphic") {}

// Draws nothing but is there for raycasts (a click blocker).
class BlankGraphic : public Graphic {
  OMBRIX_COMPONENT(BlankGraphic, Graphic)
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};
OMBRIX_DEFINE_TYPE(BlankGraphic, "Test.BlankGraphic") {}

namespace {

class GraphicRebuild : public GraphicTest {
 protected:
  // Google Test constructs a new fixture for each test, so this drops whatever an earlier test's
  // modifiers left in the static journal.
  GraphicRebuild() { Journal().clear(); }
};

TEST_F(GraphicRebuild, PlainGraphicDrawsItsRectAsOneQuad) {
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(100, 50));
  // The pivot is the local origin, so a 100 x 50 rect with pivot (0.25, 0.5) runs from x = -25 to
  // 75 and from y = -25 to 25.
  g->GetRectTransform()->SetPivot(Vector2(0.25f, 0.5f));
  g->SetColor(Color(1, 0, 0, 0.5f));
  Update();

  const engine::CanvasRenderer& cr = g->CanvasRendererRef();
  ASSERT_TRUE(cr.HasMesh());
  ASSERT_EQ(cr.Vertices().size(), 4u);
  // Corners go bottom-left, top-left, top-right, bottom-right; the two triangles share the
  // diagonal from corner 0 to corner 2.
  EXPECT_EQ(cr.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  const Vector2 corners[4] = {{-25, -25}, {-25, 25}, {75, 25}, {75, -25}};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    const UIVertex& v = cr.Vertices()[i];
    EXPECT_TRUE(v.position.Equals(Vector3(corners[i].x, corners[i].y, 0))) << i << " " << v.position.ToString();
    EXPECT_TRUE(Vector2(v.uv0.x, v.uv0.y).Equals(uvs[i])) << i;
    // An alpha of 0.5 is 127.5 on the byte scale and is expected to round up to 128.
    EXPECT_EQ(v.color, Color32(255, 0, 0, 128));
  }
  EXPECT_EQ(cr.GetMaterial(), Graphic::DefaultGraphicMaterial());
  EXPECT_EQ(cr.GetMaterial()->shaderName(), "UI/Default");
  EXPECT_EQ(cr.MainTexture(), engine::Texture2D::WhiteTexture());
}

// A graphic lays its mesh out in a rect: on a plain transform it brings its
// own RectTransform, also when it comes from a template.
TEST_F(GraphicRebuild, GraphicOnAPlainTransformGetsARectTransform) {
  const engine::TypeInfo* types[] = {&Graphic::StaticType(), &engine::Image::StaticType(),
                                     &engine::RawImage::StaticType()};
  for (const engine::TypeInfo* type : types) {
    Ref<engine::SceneObject> obj = Make("Plain", m_canvasObject.Get());
    // A position other than zero shows that replacing the plain transform with a RectTransform
    // carries the placement over.
    obj->GetTransform().SetLocalPosition(Vector3(3, 4, 0));
    Ref<Graphic> g(dynamic_cast<Graphic*>(obj->AddComponent(*type).Raw()));
    ASSERT_TRUE(g->GetRectTransform()) << type->FullName();
    EXPECT_EQ(g->GetRectTransform()->LocalPosition(), Vector3(3, 4, 0)) << type->FullName();
    Update();
    EXPECT_TRUE(g->CanvasRendererRef().HasMesh()) << type->FullName();
    // Depth is -1 for a graphic the canvas does not count, so zero or more shows that this one was
    // taken into the batch.
    EXPECT_GE(g->Depth(), 0) << type->FullName();
  }

  Ref<engine::SceneObject> tmpl = engine::SceneObject::CreateTemplate("Icon");
  tmpl->AddComponent<engine::Image>();
  // The cast gives null for a plain transform. The template must keep that one; the RectTransform
  // has to appear only in the copy made by Instantiate().
  EXPECT_FALSE(dynamic_cast<engine::RectTransform*>(&tmpl->GetTransform())) << "templates run no behaviour";
  Ref<engine::SceneObject> copy = engine::Instantiate(*tmpl, m_canvasObject.Get());
  EXPECT_TRUE(copy->GetComponent<engine::Image>()->GetRectTransform());
}

// Depth counts every live, enabled graphic of the canvas batch, drawn or
// not; only the drawn ones are in the renderer's list.
TEST_F(GraphicRebuild, DepthCountsGraphicsWithoutAMesh) {
  Ref<Graphic> a = AddGraphic<Graphic>("A", Vector2(10, 10));
  Ref<BlankGraphic> blank = AddGraphic<BlankGraphic>("Blank", Vector2(10, 10));
  Ref<Graphic> off = AddGraphic<Graphic>("Off", Vector2(10, 10));
  // Disabled before the first update, so this graphic must take no number: C gets depth 2, not 3,
  // while the blank one still uses up 1.
  off->SetEnabled(false);
  Ref<Graphic> c = AddGraphic<Graphic>("C", Vector2(10, 10));
  Update();
  ASSERT_FALSE(blank->CanvasRendererRef().HasMesh());
  EXPECT_EQ(a->Depth(), 0);
  EXPECT_EQ(blank->Depth(), 1);
  EXPECT_EQ(off->Depth(), -1);
  EXPECT_EQ(c->Depth(), 2);
  EXPECT_EQ(m_canvas->GraphicsInDrawOrder(), (std::vector<Ref<Graphic>>{a, c}));
}

TEST_F(GraphicRebuild, MeshModifiersRunInComponentOrderWhileEnabled) {
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(10, 10));
  Ref<RecordingModifier> first = g->GameObject()->AddComponent<RecordingModifier>();
  // Labels are set before Update(), since the modifiers read them while the mesh is being built.
  first->label = "double";
  Ref<RecordingModifier> second = g->GameObject()->AddComponent<RecordingModifier>();
  second->label = "plus";
  Update();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"double", "plus"}));
  // x of the bottom-left corner: (-5 * 2) + 1.
  EXPECT_FLOAT_EQ(g->CanvasRendererRef().Vertices()[0].position.x, -9.0f);

  // Disabling an effect rebuilds the graphic without it.
  Journal().clear();
  // The journal was emptied first, so it holds only the calls of the next rebuild. The corner then
  // lies at -5 + 1 = -4.
  first->SetEnabled(false);
  Update();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"plus"}));
  EXPECT_FLOAT_EQ(g->CanvasRendererRef().Vertices()[0].position.x, -4.0f);
}

TEST_F(GraphicRebuild, MaterialModifiersChainInComponentOrder) {
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(10, 10));
  // A material other than the default shows that the chain starts at the graphic's own material.
  Ref<engine::Material> own = engine::MakeRef<engine::Material>("UI/Default", "own");
  g->SetMaterial(own);
  Ref<SwappingMaterial> a = g->GameObject()->AddComponent<SwappingMaterial>();
  Ref<SwappingMaterial> b = g->GameObject()->AddComponent<SwappingMaterial>();
  Update();
  EXPECT_EQ(a->given, own);
  EXPECT_EQ(b->given, a->replacement);
  EXPECT_EQ(g->CanvasRendererRef().GetMaterial(), b->replacement);
  // Modifiers affect only what is rendered. The assigned material must stay as set, or a rebuild
  // would feed its own result back into the chain.
  EXPECT_EQ(g->Material(), own);

  b->SetEnabled(false);
  // Asked without an Update() in between, so the disabled modifier must be skipped at the time of
  // the call.
  EXPECT_EQ(g->MaterialForRendering(), a->replacement);
}

TEST_F(GraphicRebuild, DirtyFlagsFollowWhatChanged) {
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(10, 10));
  Update();
  // The flags must be down first, otherwise a later true could be left over from creation.
  ASSERT_FALSE(g->IsVerticesDirty() || g->IsMaterialDirty() || g->IsLayoutDirty());

  g->SetColor(Color(0, 1, 0, 1));
  // Colour is stored in the vertices, so only they go stale.
  EXPECT_TRUE(g->IsVerticesDirty());
  EXPECT_FALSE(g->IsMaterialDirty());
  Update();
  EXPECT_FALSE(g->IsVerticesDirty());
  EXPECT_EQ(g->CanvasRendererRef().Vertices()[0].color, Color32(0, 255, 0, 255));

  g->SetColor(Color(0, 1, 0, 1));  // the same colour changes nothing
  EXPECT_FALSE(g->IsVerticesDirty());

  // The reverse of the colour case: a new material leaves the vertex data valid.
  g->SetMaterial(engine::MakeRef<engine::Material>("UI/UIEffect"));
  EXPECT_TRUE(g->IsMaterialDirty());
  EXPECT_FALSE(g->IsVerticesDirty());
  Update();

  // A new parent: everything.
  Ref<engine::SceneObject> other = Make("Other", m_canvasObject.Get());
  other->AddComponent<engine::RectTransform>();
  g->GameObject()->SetParent(other.Get(), false);
  // Polls for changes without rebuilding, so the raised flags can be read here; Update() would
  // already have cleared them again.
  Graphic::RefreshChangedGraphics();
  EXPECT_TRUE(g->IsVerticesDirty() && g->IsMaterialDirty() && g->IsLayoutDirty());
  Update();
  EXPECT_FALSE(g->IsVerticesDirty() || g->IsMaterialDirty() || g->IsLayoutDirty());
}

TEST_F(GraphicRebuild, FollowsItsRectAndItsParentsRect) {
  Ref<engine::SceneObject> panel = Make("Panel", m_canvasObject.Get());
  Ref<engine::RectTransform> panelRect = panel->AddComponent<engine::RectTransform>();
  panelRect->SetSizeDelta(Vector2(200, 100));
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(0, 0), panel.Get());
  Ref<engine::RectTransform> rt = g->GetRectTransform();
  // With anchors at opposite corners and a zero size delta the graphic takes its parent's size:
  // 200 wide about its centre, so the right edge is at 100.
  rt->SetAnchorMin(Vector2(0, 0));
  rt->SetAnchorMax(Vector2(1, 1));  // stretched over the panel
  Update();
  EXPECT_FLOAT_EQ(QuadOf(g->CanvasRendererRef(), 0).max.x, 100.0f);

  // Only the parent is touched, yet the child's mesh has to follow: 300 wide puts the right edge
  // at 150.
  panelRect->SetSizeDelta(Vector2(300, 100));
  m_engine.RunFrame();  // the canvas update stage notices the change
  EXPECT_FLOAT_EQ(QuadOf(g->CanvasRendererRef(), 0).max.x, 150.0f);

  rt->SetOffsetMax(Vector2(-50, 0));  // 250 wide, about its centre
  m_engine.RunFrame();
  EXPECT_FLOAT_EQ(QuadOf(g->CanvasRendererRef(), 0).max.x, 125.0f);
}

TEST_F(GraphicRebuild, SettledFramesRebuildNothingUntilASizeChanges) {
  Ref<engine::SceneObject> panel = Make("Panel", m_canvasObject.Get());
  Ref<engine::RectTransform> panelRect = panel->AddComponent<engine::RectTransform>();
  panelRect->SetSizeDelta(Vector2(200, 100));
  Ref<CountingGraphic> g = AddGraphic<CountingGraphic>("G", Vector2(0, 0), panel.Get());
  Ref<engine::RectTransform> rt = g->GetRectTransform();
  rt->SetAnchorMin(Vector2(0, 0));
  rt->SetAnchorMax(Vector2(1, 1));
  m_engine.RunFrame();
  // Baseline taken after a first frame has built the mesh, so a later increase can only come from
  // the steps that follow.
  const int populated = g->populated;

  // Writing the values already held changes nothing; moving changes no size.
  const std::uint64_t placement = engine::Transform::PlacementEpoch();
  // Two counters are watched. A move raises the placement one but must leave the sizing one alone,
  // because the mesh depends on the rect's size and not on where it lies.
  const std::uint64_t sizing = engine::Transform::SizingEpoch();
  panelRect->SetSizeDelta(Vector2(200, 100));
  // Writes back the value just read, so a setter that did not compare old and new would raise the
  // counter here.
  panelRect->SetLocalScale(panelRect->LocalScale());
  panelRect->SetLocalRotation(panelRect->LocalRotation());
  EXPECT_EQ(engine::Transform::PlacementEpoch(), placement);
  panelRect->SetAnchoredPosition(Vector2(5, 0));
  EXPECT_GT(engine::Transform::PlacementEpoch(), placement);
  // Several frames, so that a rebuild delayed by a frame would also show up in the count.
  for (int i = 0; i < 3; ++i) m_engine.RunFrame();
  EXPECT_EQ(engine::Transform::SizingEpoch(), sizing);
  EXPECT_EQ(g->populated, populated);

  // A size change after settled frames is still seen below.
  panelRect->SetSizeDelta(Vector2(300, 100));
  m_engine.RunFrame();
  // Exactly one more build: the change must be noticed after idle frames, and within the frame the
  // mesh must not be built twice.
  EXPECT_EQ(g->populated, populated + 1);
  EXPECT_FLOAT_EQ(QuadOf(g->CanvasRendererRef(), 0).max.x, 150.0f);
}

TEST_F(GraphicRebuild, DisabledOrInactiveGraphicsDrawNothing) {
  Ref<CountingGraphic> g = AddGraphic<CountingGraphic>("G", Vector2(10, 10));
  Update();
  ASSERT_TRUE(g->CanvasRendererRef().HasMesh());

  // The mesh has to vanish inside SetEnabled(), before any update runs.
  g->SetEnabled(false);
  EXPECT_FALSE(g->CanvasRendererRef().HasMesh());
  // A change made while disabled must not bring the mesh back, but it must be kept: the blue shows
  // once the graphic is enabled again.
  g->SetColor(Color(0, 0, 1, 1));
  Update();
  EXPECT_FALSE(g->CanvasRendererRef().HasMesh());

  g->SetEnabled(true);
  Update();
  EXPECT_TRUE(g->CanvasRendererRef().HasMesh());
  EXPECT_EQ(g->CanvasRendererRef().Vertices()[0].color, Color32(0, 0, 255, 255));

  // Deactivating the object clears the mesh as disabling does, and the unchanged count shows that
  // the update does not build one to throw away.
  g->GameObject()->SetActive(false);
  EXPECT_FALSE(g->CanvasRendererRef().HasMesh());
  const int populated = g->populated;
  Update();
  EXPECT_EQ(g->populated, populated);
}

TEST_F(GraphicRebuild, GraphicDestroyedWhileDirtyIsNeverRebuilt) {
  Ref<CountingGraphic> a = AddGraphic<CountingGraphic>("A", Vector2(10, 10));
  Ref<CountingGraphic> b = AddGraphic<CountingGraphic>("B", Vector2(10, 10));
  Update();
  // Both graphics are waiting for a rebuild when they are destroyed, one as a component and the
  // other along with its whole object.
  a->SetColor(Color(0, 0, 0, 1));
  b->SetColor(Color(0, 0, 0, 1));
  const int before = a->populated;
  engine::Object::DestroyImmediate(a.Raw());
  engine::Object::DestroyImmediate(b->GameObject().Get());
  m_engine.RunFrame();
  Update();
  // The Ref still holds the destroyed component, so its counter can be read; an unchanged value
  // shows that the pending rebuild was dropped.
  EXPECT_EQ(a.Raw()->populated, before);
  EXPECT_FALSE(a.Raw()->CanvasRendererRef().HasMesh());
  // Polling for rect changes skips them too.
  Graphic::RefreshChangedGraphics();
}

TEST_F(GraphicRebuild, RaycastTestsTheRectAndTheFilters) {
  Ref<engine::SceneObject> panel = Make("Panel", m_canvasObject.Get());
  panel->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(400, 400));
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(100, 40), panel.Get());
  g->SetRaycastPadding(engine::Vector4(10, 0, 0, 5));  // left, bottom, right, top
  m_engine.RunFrame();
  std::array<Vector3, 4> corners;
  g->GetRectTransform()->GetWorldCorners(corners);  // overlay: world = screen
  const Vector2 bl(corners[0].x, corners[0].y);

  struct Case {
    const char* what;
    Vector2 offset;  // from the bottom-left corner
    bool hit;
  };
  // For the 100 x 40 rect the padding leaves x from 10 to 100 and y from 0 to 35. So x = 5 and y =
  // 38 lie inside the rect but miss, while the right edge itself counts as a hit.
  const Case cases[] = {
      {"inside", {50, 20}, true},
      {"on the right edge", {100, 20}, true},
      {"in the left padding", {5, 20}, false},
      {"in the top padding", {50, 38}, false},
      {"beside it", {150, 20}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(g->Raycast(bl + c.offset, nullptr), c.hit) << c.what;

  const Vector2 inside = bl + Vector2(50, 20);
  Ref<Refusing> refusing = panel->AddComponent<Refusing>();
  EXPECT_FALSE(g->Raycast(inside, nullptr)) << "a filter on a parent refuses";
  refusing->SetEnabled(false);
  EXPECT_TRUE(g->Raycast(inside, nullptr)) << "a disabled filter has no say";
  refusing->SetEnabled(true);
  // The canvas goes on the graphic's own object, below the refusing panel, so a walk that stops
  // there does not reach the filter. With override sorting off, the same canvas lets the walk go
  // on and the panel refuses again.
  Ref<engine::Canvas> nested = g->GameObject()->AddComponent<engine::Canvas>();
  nested->SetOverrideSorting(true);
  EXPECT_TRUE(g->Raycast(inside, nullptr)) << "the walk stops at an override-sorting canvas";
  nested->SetOverrideSorting(false);
  EXPECT_FALSE(g->Raycast(inside, nullptr));
  // The panel's filter is silenced so that the one above the root canvas is the only one left to
  // refuse.
  refusing->SetEnabled(false);
  Ref<engine::SceneObject> holder = Make("Holder");
  m_canvasObject->SetParent(holder.Get());
  holder->AddComponent<Refusing>();
  EXPECT_FALSE(g->Raycast(inside, nullptr)) << "a root canvas does not stop the walk";
  holder->GetComponent<Refusing>()->SetEnabled(false);
  refusing->SetEnabled(true);

  g->SetEnabled(false);
  // With both filters off, only the graphic's own disabled state can make the raycast fail.
  refusing->SetEnabled(false);
  EXPECT_FALSE(g->Raycast(inside, nullptr)) << "a disabled graphic takes nothing";
}

TEST_F(GraphicRebuild, CrossFadesTintTheCanvasRenderer) {
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(10, 10));
  // No frame runs after this call, so a zero duration has to set the alpha directly; rgb stays
  // white.
  g->CrossFadeAlpha(0.0f, 0.0f, true);
  EXPECT_FLOAT_EQ(g->CanvasRendererRef().GetAlpha(), 0.0f) << "no duration: at once";
  EXPECT_TRUE(g->CanvasRendererRef().GetColor().Equals(Color(1, 1, 1, 0)));

  // Over one second at 60 frames a second, with the game paused.
  engine::Time::SetTimeScale(0.0);
  g->CrossFadeColor(Color(0, 0, 0, 0), 1.0f, false, false);  // scaled time, rgb only
  for (int i = 0; i < 30; ++i) m_engine.RunFrame();
  EXPECT_FLOAT_EQ(g->CanvasRendererRef().GetColor().r, 1.0f) << "scaled time stands still";

  // The same target on unscaled time. After 29 of 60 frames red is near 1 - 29 / 60 = 0.517, and
  // the tolerance of 0.02 spans roughly one frame around the midpoint.
  g->CrossFadeColor(Color(0, 0, 0, 0), 1.0f, true, false);
  for (int i = 0; i < 29; ++i) m_engine.RunFrame();
  const Color half = g->CanvasRendererRef().GetColor();
  EXPECT_NEAR(half.r, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(half.a, 0.0f) << "rgb only keeps the alpha";
  // With 69 frames in all the fade is past its 60, so this also checks that it stops on the target
  // and does not run beyond it.
  for (int i = 0; i < 40; ++i) m_engine.RunFrame();
  EXPECT_TRUE(g->CanvasRendererRef().GetColor().Equals(Color(0, 0, 0, 0)));
}

// --- shadow and outline ---

UIVertex At(float x, std::uint8_t alpha) {
  UIVertex v;
  v.position = Vector3(x, 0, 0);
  v.color = Color32(200, 100, 50, alpha);
  return v;
}

TEST_F(GraphicRebuild, ShadowStepOverARange) {
  Ref<engine::Shadow> shadow = Make("S")->AddComponent<engine::Shadow>();
  const Color32 effect(10, 20, 30, 128);
  for (bool useAlpha : {true, false}) {
    SCOPED_TRACE(useAlpha ? "with graphic alpha" : "without graphic alpha");
    shadow->SetUseGraphicAlpha(useAlpha);
    std::vector<UIVertex> verts = {At(0, 255), At(1, 100), At(2, 0), At(3, 255)};
    // The range is half open: vertices 1 and 2 are shadowed. The shadows take over their slots,
    // the originals are appended at 4 and 5, and vertex 3 stays where it is.
    shadow->ApplyShadowZeroAlloc(verts, effect, 1, 3, 2.0f, -3.0f);
    ASSERT_EQ(verts.size(), 6u);
    EXPECT_TRUE(verts[0].Equals(At(0, 255)));
    EXPECT_TRUE(verts[3].Equals(At(3, 255)));
    // The copies come after the shadows, unchanged.
    EXPECT_TRUE(verts[4].Equals(At(1, 100)));
    EXPECT_TRUE(verts[5].Equals(At(2, 0)));
    EXPECT_TRUE(verts[1].position.Equals(Vector3(3, -3, 0)));
    EXPECT_TRUE(verts[2].position.Equals(Vector3(4, -3, 0)));
    // With graphic alpha the two alphas multiply in integer arithmetic: 128 * 100 / 255 = 50.
    // Without it the effect's 128 is used even over a fully transparent vertex.
    EXPECT_EQ(verts[1].color, Color32(10, 20, 30, useAlpha ? 128 * 100 / 255 : 128));
    EXPECT_EQ(verts[2].color, Color32(10, 20, 30, useAlpha ? 0 : 128));
  }
  std::vector<UIVertex> verts = {At(0, 255)};
  // The end of 2 lies past the single vertex. The range has to be checked before anything is
  // appended, so that the list is unchanged after the throw.
  EXPECT_THROW(shadow->ApplyShadow(verts, effect, 0, 2, 1, 1), std::out_of_range);
  EXPECT_EQ(verts.size(), 1u);
}

TEST_F(GraphicRebuild, ShadowAndOutlineOnAGraphic) {
  Ref<Graphic> g = AddGraphic<Graphic>("G", Vector2(10, 10));
  Ref<engine::Shadow> shadow = g->GameObject()->AddComponent<engine::Shadow>();
  Update();
  // One quad as a triangle stream (6), shadowed: twice that.
  const engine::CanvasRenderer& cr = g->CanvasRendererRef();
  ASSERT_EQ(cr.Vertices().size(), 12u);
  EXPECT_TRUE(cr.Vertices()[0].position.Equals(Vector3(-4, -6, 0)));  // (-5, -5) + (1, -1)
  EXPECT_EQ(cr.Vertices()[0].color, Color32(0, 0, 0, 128));
  // The original vertices follow the shadow's, so the graphic is drawn on top.
  EXPECT_TRUE(cr.Vertices()[6].position.Equals(Vector3(-5, -5, 0)));

  // Removed first, so the outline works on the plain quad and not on one already shadowed.
  engine::Object::DestroyImmediate(shadow.Raw());
  Ref<engine::Outline> outline = g->GameObject()->AddComponent<engine::Outline>();
  outline->SetEffectDistance(Vector2(2, 3));
  Update();
  ASSERT_EQ(cr.Vertices().size(), 30u);
  // Four diagonal copies and then the original make 5 x 6 = 30 vertices; the original comes last
  // so that it covers the copies.
  const Vector2 offsets[5] = {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}, {0, 0}};
  for (int k = 0; k < 5; ++k) {
    // 6 * k is the first vertex of copy k, the quad's bottom-left corner at (-5, -5) before its
    // offset.
    EXPECT_TRUE(cr.Vertices()[6 * k].position.Equals(Vector3(-5 + offsets[k].x, -5 + offsets[k].y, 0))) << k;
    EXPECT_EQ(cr.Vertices()[6 * k].color.a, k < 4 ? 128 : 255) << k;
  }
}

}  // namespace
}  // namespace graphic_test
