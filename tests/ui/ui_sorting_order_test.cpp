/*
 * Checks that the parts of a window sort at the window's order plus an offset, and that the mask
 * component prepares materials for the stencil. The fixture gives the window order 4200; parts are
 * mostly built inactive, receive their components and settings, and are then activated, after
 * which Frame runs their first update. Components listed in the window's sortingOrders() take over
 * a new order as soon as it is set. A particle component that had to find its window itself is not
 * listed there, and takes the order only at its start and after being enabled again. The mask
 * tests reuse this fixture and add the App setup.
 */
#include "ui/ui_sorting_order.h"

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/app_info.h"
#include "engine/base/hide_flags.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "ui/ui_base.h"
#include "ui/ui_child_sorting_order.h"
#include "ui/ui_kelvo_mask.h"
#include "ui/ui_kelvo_sorting_order.h"
#include "ui/ui_particle_sorting_order.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using Framework::UI::UIBase;
using Framework::UI::UIChildSortingOrder;
using Framework::UI::UIKelvoMask;
using Framework::UI::UIKelvoSortingOrder;
using Framework::UI::UIParticleSortingOrder;

class SortingOrderTest : public ::testing::Test {
 protected:
  SortingOrderTest() {
    window = SceneObject::Create("@Bag");
    ui = window->AddComponent<UIBase>();
    ui->SetSortingOrder(4200);
  }

  // An inactive child of the window (components added to it are created when
  // it is activated, so fields set before count as set in the editor).
  Ref<SceneObject> Part(const std::string& name, SceneObject* parent = nullptr) {
    Ref<SceneObject> part = SceneObject::Create(name, parent ? parent : window.Get());
    part->SetActive(false);
    return part;
  }
  // A particle renderer on a new child of `parent`.
  static Ref<engine::Renderer> Emitter(SceneObject& parent, const std::string& name, bool active = true) {
    Ref<SceneObject> obj = SceneObject::Create(name, &parent);
    obj->AddComponent<engine::ParticleSystem>();
    // Set before the renderer is added, so with active false the renderer is created on an
    // inactive object.
    obj->SetActive(active);
    return obj->AddComponent<engine::ParticleSystemRenderer>();
  }
  void Frame() { eng.RunFrame(); }

  // Declared first and therefore destroyed last: the references below are released while the
  // engine still exists.
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::LogCapture log;
  Ref<SceneObject> window;
  Ref<UIBase> ui;
};

// Covers the two kinds of part that follow the window: a child canvas, and a particle component
// whose window was set beforehand.
TEST_F(SortingOrderTest, ChildCanvasAndEditorSetParticlesFollowTheWindow) {
  Ref<SceneObject> nested = Part("Nested");
  Ref<UIChildSortingOrder> child = nested->AddComponent<UIChildSortingOrder>();
  Ref<SceneObject> fx = Part("Fx");
  Ref<UIParticleSortingOrder> particles = fx->AddComponent<UIParticleSortingOrder>();
  // Setting the window while the part is inactive is what gets the component registered when it is
  // activated. Without this call it would look for a window itself and not follow later changes.
  particles->SetUi(ui);
  particles->SetOffset(3);
  Ref<engine::Renderer> own = fx->AddComponent<engine::ParticleSystemRenderer>();
  Ref<engine::Renderer> sub = Emitter(*fx, "Spark");
  Ref<engine::Renderer> hidden = Emitter(*fx, "Smoke", /*active=*/false);
  nested->SetActive(true);
  fx->SetActive(true);
  EXPECT_EQ(particles->renders().size(), 3u) << "inactive renderers are collected too";
  EXPECT_EQ(ui->sortingOrders().size(), 1u) << "the editor-set particle component registers on creation";
  Frame();

  ASSERT_TRUE(child->canvas());
  EXPECT_TRUE(child->canvas()->OverrideSorting());
  // No offset was set on this component, so its default of 1 applies: 4200 + 1. The particles use
  // the 3 set above and reach 4203.
  EXPECT_EQ(child->canvas()->SortingOrder(), 4201);
  for (const auto& r : {own, sub, hidden}) EXPECT_EQ(r->SortingOrder(), 4203);
  EXPECT_EQ(ui->sortingOrders().size(), 2u) << "the child canvas registers before its first update";

  // No frame is run after this; registered components must have the new order by the time the call
  // returns.
  ui->SetSortingOrder(4400);
  EXPECT_EQ(child->canvas()->SortingOrder(), 4401);
  for (const auto& r : {own, sub, hidden}) EXPECT_EQ(r->SortingOrder(), 4403);

  // A destroyed renderer is passed over; the others still follow.
  engine::Object::DestroyImmediate(sub.Get());
  ui->SetSortingOrder(4600);
  EXPECT_EQ(own->SortingOrder(), 4603);
  EXPECT_EQ(hidden->SortingOrder(), 4603);

  // A window with a fixed order passes that order.
  ui->SetSortOrder(5000);
  // SetSortOrder fixes the order and SetSortingOrder passes it on. The 4800 given here is
  // overridden by the fixed 5000, hence 5001 and 5003 below, not 4801 and 4803.
  ui->SetSortingOrder(4800);
  EXPECT_EQ(child->canvas()->SortingOrder(), 5001);
  EXPECT_EQ(own->SortingOrder(), 5003);
}

// No SetUi here, so the component has no window until its first frame, when it finds one among its
// ancestors. It then applies 4200 plus the default offset 1, but does not register.
TEST_F(SortingOrderTest, AFoundWindowIsAppliedAtStartAndOnReEnableButNotFollowed) {
  Ref<SceneObject> fx = Part("Fx");
  Ref<UIParticleSortingOrder> particles = fx->AddComponent<UIParticleSortingOrder>();
  Ref<engine::Renderer> r = Emitter(*fx, "Spark");
  fx->SetActive(true);
  EXPECT_FALSE(particles->ui());
  Frame();
  EXPECT_EQ(particles->ui().Raw(), ui.Raw()) << "found among the ancestors before the first update";
  EXPECT_EQ(r->SortingOrder(), 4201);
  EXPECT_TRUE(ui->sortingOrders().empty());

  ui->SetSortingOrder(4400);
  // A whole frame is run to show that an ordinary update does not pick up the new order either.
  Frame();
  EXPECT_EQ(r->SortingOrder(), 4201) << "not registered, so not followed";

  // Re-enabled (a hidden part shown again): the window's order at the end of
  // that frame.
  fx->SetActive(false);
  // Enabling again only schedules the work: the renderer still has 4201 here and gets 4400 + 1
  // during the next frame.
  fx->SetActive(true);
  EXPECT_EQ(r->SortingOrder(), 4201) << "applied at the end of the frame, not at once";
  Frame();
  EXPECT_EQ(r->SortingOrder(), 4401);
}

// The fixture's window exists in this test too, but it is no ancestor of "Loose". The search goes
// up the parents, not through the scene, so it finds nothing.
TEST_F(SortingOrderTest, WithoutAWindowNothingIsApplied) {
  Ref<SceneObject> loose = SceneObject::Create("Loose");
  Ref<UIChildSortingOrder> child = loose->AddComponent<UIChildSortingOrder>();
  Ref<UIParticleSortingOrder> particles =
      SceneObject::Create("Fx", loose.Get())->AddComponent<UIParticleSortingOrder>();
  Frame();
  ASSERT_TRUE(child->canvas()) << "the canvas is added even without a window";
  EXPECT_TRUE(child->canvas()->OverrideSorting());
  // Sorting is overridden, but with no window to take an order from, the canvas stays at 0.
  EXPECT_EQ(child->canvas()->SortingOrder(), 0);
  EXPECT_FALSE(particles->ui());
  EXPECT_TRUE(particles->renders().empty());
}

TEST_F(SortingOrderTest, SkeletonSortingCollectsNewRenderersOnUpdateSorting) {
  Ref<SceneObject> hero = Part("Hero");
  Ref<UIKelvoSortingOrder> kelvo = hero->AddComponent<UIKelvoSortingOrder>();
  kelvo->SetOffset(2);
  hero->AddComponent<engine::SkeletonAnimation>();
  hero->SetActive(true);
  Frame();
  // The test adds no MeshRenderer itself; the one found here came with the SkeletonAnimation.
  Ref<engine::MeshRenderer> body = hero->GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->SortingOrder(), 4202);

  // The script swaps in another skeleton: its renderer joins on UpdateSorting.
  Ref<engine::SkeletonAnimation> weapon =
      SceneObject::Create("Weapon", hero.Get())->AddComponent<engine::SkeletonAnimation>();
  // Added after the component's first frame, so the new renderer has not been collected yet and
  // still has order 0.
  EXPECT_EQ(weapon->SortingOrder(), 0);
  kelvo->UpdateSorting();
  // The second call guards against double registration: the window must still list the component
  // once.
  kelvo->UpdateSorting();
  EXPECT_EQ(weapon->SortingOrder(), 4202);
  EXPECT_EQ(ui->sortingOrders().size(), 1u) << "registered once";
  // Once collected, the weapon follows the window like the body does, with no further
  // UpdateSorting: 4400 + 2.
  ui->SetSortingOrder(4400);
  EXPECT_EQ(body->SortingOrder(), 4402);
  EXPECT_EQ(weapon->SortingOrder(), 4402);
}

// The shader registry reads the launch settings (bundle mode).
class KelvoMaskTest : public SortingOrderTest {
 protected:
  KelvoMaskTest() { App::Init(engine::MakeRef<AppInfo>()); }
  // Runs before the base fixture's members are destroyed, so App is reset while the engine and the
  // window still exist.
  ~KelvoMaskTest() override { App::Reset(); }
};

// The mask gives each renderer below it a material instance of its own and changes only that. Two
// renderers are compared: one whose shader has the stencil property, and an inactive one whose
// shader lacks it.
TEST_F(KelvoMaskTest, WritesTheStencilIntoOwnMaterialInstances) {
  Ref<SceneObject> hero = Part("Hero");
  Ref<engine::SkeletonAnimation> skeleton = hero->AddComponent<engine::SkeletonAnimation>();
  auto shared = engine::MakeRef<engine::Material>(engine::SkeletonAnimation::g_skeletonShaderName, "hero");
  // Differs from the 3000 the mask sets, so a change to the shared material would show.
  shared->SetRenderQueue(2000);
  skeleton->SetSkeletonMaterial(shared);
  Ref<SceneObject> prop = SceneObject::Create("Prop", hero.Get());
  prop->SetActive(false);
  Ref<engine::MeshRenderer> plain = prop->AddComponent<engine::MeshRenderer>();
  plain->SetSharedMaterial(engine::MakeRef<engine::Material>("UI/Default", "prop"));
  Ref<UIKelvoMask> mask = hero->AddComponent<UIKelvoMask>();
  mask->SetStencilRef(2);
  hero->SetActive(true);
  Frame();

  const int stencil = UIKelvoMask::StencilRefId();
  // Read after the frame, when the mask has replaced the renderer's material, so SharedMaterial()
  // now returns the instance and not the object made above.
  Ref<engine::Material> own = hero->GetComponent<engine::MeshRenderer>()->SharedMaterial();
  ASSERT_NE(own.Raw(), shared.Raw()) << "the renderer's own instance is prepared";
  EXPECT_FLOAT_EQ(own->GetFloat(stencil), 2.0f);
  EXPECT_EQ(own->renderQueue(), 3000);
  EXPECT_EQ(own->HideFlagsValue(), 52);
  EXPECT_EQ(shared->renderQueue(), 2000) << "the shared material is left alone";
  EXPECT_FLOAT_EQ(shared->GetFloat(stencil), 0.0f);

  Ref<engine::Material> propMaterial = plain->SharedMaterial();
  EXPECT_FALSE(propMaterial->HasProperty(stencil)) << "no stencil written where the shader has none";
  EXPECT_EQ(propMaterial->renderQueue(), 3000) << "an inactive renderer is prepared too";
  EXPECT_EQ(propMaterial->HideFlagsValue(), 52);
}

TEST_F(KelvoMaskTest, WithoutTheSkeletonShaderNothingIsPrepared) {
  // The shader is looked up by name in a registry that outlives this test, so removing it here
  // affects later tests until it is registered again.
  engine::Object::DestroyImmediate(engine::Shader::Find(engine::SkeletonAnimation::g_skeletonShaderName).Get());
  ASSERT_FALSE(engine::Shader::Find(engine::SkeletonAnimation::g_skeletonShaderName));
  Ref<SceneObject> hero = Part("Hero");
  Ref<engine::MeshRenderer> renderer = hero->AddComponent<engine::MeshRenderer>();
  auto shared = engine::MakeRef<engine::Material>("UI/Default", "hero");
  renderer->SetSharedMaterial(shared);
  hero->AddComponent<UIKelvoMask>();
  hero->SetActive(true);
  Frame();
  // Has to come after the frame, since the mask looks for the shader during activation or its
  // first update and must miss it for this test.
  engine::SkeletonAnimation::RegisterShaders();  // back for the other tests

  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no skeleton shader 'Kelvo/Skeleton'"));
  // The same address means the renderer still uses the material it was given, and the zero flags
  // show that this material was not changed either.
  EXPECT_EQ(renderer->SharedMaterial().Raw(), shared.Raw()) << "no instance made";
  EXPECT_EQ(shared->HideFlagsValue(), 0);

  // Once the shader is back, the next mask finds it.
  log.Clear();
  // A new object with a new mask is used because this part is about a mask that starts once the
  // shader is registered again.
  Ref<SceneObject> other = Part("Other");
  other->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
  other->AddComponent<UIKelvoMask>();
  other->SetActive(true);
  Frame();
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "skeleton shader"));
  EXPECT_EQ(other->GetComponent<engine::MeshRenderer>()->SharedMaterial()->renderQueue(), 3000);
}

}  // namespace
