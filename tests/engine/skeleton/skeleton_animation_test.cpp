/*
 * Runs a skeleton component inside a live engine and checks its mesh, clock, materials and the
 * fate of its animation state when it is destroyed. Make builds a looping skeleton from the shared
 * figure; the tests then step frames or call the component and read the mesh filter, the mesh
 * renderer or the entry on track 0. The expected numbers follow from the figure's bones, slots and
 * key times, so changing the fixture changes them too.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_filter.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/skeleton/skeleton_fixture.h"

namespace {

using engine::Ref;
using engine::SkeletonAnimation;

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  // A skeleton playing `animation` (looping) on a new object.
  Ref<SkeletonAnimation> Make(const std::string& animation) {
    Ref<engine::SceneObject> obj = engine::SceneObject::Create("Hero");
    // Kept inactive until the asset, animation name and loop flag are set, so that activation
    // finds them all in place.
    obj->SetActive(false);
    Ref<SkeletonAnimation> skeleton = obj->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(skeleton_test::Figure());
    skeleton->SetAnimationName(animation);
    skeleton->SetLoop(true);
    obj->SetActive(true);
    return skeleton;
  }
  static engine::Vector3 Vertex(SkeletonAnimation& s, int i) {
    return s.GetComponent<engine::MeshFilter>()->SharedMesh()->vertices().at(std::size_t(i));
  }

  // An eighth is exact in binary floating point, so four frames add up to 0.5 s without rounding
  // and reach the key and event there.
  engine::Engine eng{engine::EngineConfig{8.0}};  // frames of 1/8 s
};

TEST_F(SkeletonAnimationTest, PosesTheSlotsOnTheBonesEveryFrame) {
  Ref<SkeletonAnimation> hero = Make("walk");
  ASSERT_TRUE(hero->State());
  EXPECT_EQ(hero->State()->GetCurrent(0)->AnimationName(), "walk");
  eng.RunFrame();
  const auto& mesh = *hero->GetComponent<engine::MeshFilter>()->SharedMesh();
  EXPECT_EQ(mesh.vertexCount(), 8);
  EXPECT_EQ(mesh.triangles().size(), 12u);
  // The body (32x64 around the root), its corners bottom-left, top-left, ...
  EXPECT_EQ(Vertex(*hero, 0), engine::Vector3(-16, -32, 0));
  EXPECT_EQ(Vertex(*hero, 2), engine::Vector3(16, 32, 0));
  // The hand slot is tinted by its colour timeline.
  EXPECT_EQ(mesh.colors32().at(4), engine::Color32(255, 0, 0, 255));
  // At 0.5 s the arm has turned 90 degrees: the hand (offset 10 along the
  // arm, 20x10) stands upright above the arm's origin (10, 0).
  for (int i = 0; i < 3; ++i) eng.RunFrame();
  EXPECT_NEAR(hero->State()->GetCurrent(0)->AnimationTime(), 0.5f, 1e-6);
  // Seen from the arm's origin, the unturned hand spans x 0 to 20 and y -5 to 5. A quarter turn
  // maps (x, y) to (-y, x): corner (0, -5) becomes (5, 0), or (15, 0) with the origin added, and
  // corner (20, 5) ends at (5, 20).
  const engine::Vector3 bl = Vertex(*hero, 4), tr = Vertex(*hero, 6);
  EXPECT_NEAR(bl.x, 10 + 5, 1e-4);  // the slot's bottom edge (y -5) turned to x +5
  EXPECT_NEAR(bl.y, 0, 1e-4);
  EXPECT_NEAR(tr.x, 10 - 5, 1e-4);
  EXPECT_NEAR(tr.y, 20, 1e-4);
}

TEST_F(SkeletonAnimationTest, StepsOnScaledGameTimeTimesItsTimeScale) {
  Ref<SkeletonAnimation> hero = Make("idle");
  hero->SetTimeScale(2);
  engine::Time::SetTimeScale(0.5);
  for (int i = 0; i < 4; ++i) eng.RunFrame();
  // 4 frames * 1/8 s * game scale 0.5 * own scale 2 = 0.5 s.
  EXPECT_FLOAT_EQ(hero->State()->GetCurrent(0)->TrackTime(), 0.5f);
  // The game time scale is static, so it is put back for later tests.
  engine::Time::SetTimeScale(1);
}

TEST_F(SkeletonAnimationTest, OverridesReplaceThePrimaryMaterialOnTheRenderer) {
  Ref<SkeletonAnimation> hero = Make("idle");
  Ref<engine::Material> primary = hero->SkeletonMaterial();
  EXPECT_EQ(hero->GetMeshRenderer()->SharedMaterial().Get(), primary.Get());
  auto outline = engine::MakeRef<engine::Material>(SkeletonAnimation::g_outlineShaderName);
  hero->SetOverride(primary, outline);
  EXPECT_EQ(hero->GetMeshRenderer()->SharedMaterial().Get(), outline.Get());
  hero->RemoveOverride(primary.Get());
  EXPECT_EQ(hero->GetMeshRenderer()->SharedMaterial().Get(), primary.Get());
  // An instance the renderer made stays while the choice does not change.
  Ref<engine::Material> own = hero->GetMeshRenderer()->GetMaterial();
  eng.RunFrame();
  EXPECT_EQ(hero->GetMeshRenderer()->SharedMaterial().Get(), own.Get());
}

TEST_F(SkeletonAnimationTest, ItsStateAndEntriesGoWithIt) {
  Ref<SkeletonAnimation> hero = Make("walk");
  Ref<engine::AnimationState> state = hero->State();
  Ref<engine::TrackEntry> entry = state->GetCurrent(0);
  int calls = 0;
  state->Dispose.AddListener([&](Ref<engine::TrackEntry>) { ++calls; });
  engine::Object::DestroyImmediate(hero->Owner());
  // Both refs are still held here, yet they test false once the owner is destroyed.
  EXPECT_FALSE(state);
  EXPECT_FALSE(entry);
  EXPECT_EQ(calls, 0);
}

TEST_F(SkeletonAnimationTest, AListenerMayDestroyTheSkeletonInTheMiddleOfItsCallbacks) {
  Ref<SkeletonAnimation> hero = Make("jump");
  Ref<engine::AnimationState> state = hero->State();
  std::string trace;
  state->Event.AddListener([&](Ref<engine::TrackEntry>, std::string name) {
    trace += name + " ";
    // The event is raised before the completion, so destroying the owner here must keep "complete"
    // out of the trace.
    engine::Object::DestroyImmediate(hero->Owner());
  });
  state->Complete.AddListener([&](Ref<engine::TrackEntry>) { trace += "complete "; });
  for (int i = 0; i < 4; ++i) eng.RunFrame();  // land and complete come in one step
  EXPECT_EQ(trace, "land ") << "the state went with its skeleton and raised nothing more";
  EXPECT_FALSE(state);
}

}  // namespace
