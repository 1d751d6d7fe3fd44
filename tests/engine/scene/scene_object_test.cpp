/*
 * Checks the object tree: sibling order, lookup by name and path, reparenting, component queries,
 * destruction, scene changes and templates. Objects are built through the fixture and held in
 * Refs, which turn empty once their object is destroyed, so plain truth tests on a Ref show what
 * survived. Get() gives null for a destroyed object while Raw() still gives the old pointer, and
 * several tests depend on that difference. Probes serve here as components to look for and as
 * hooks into destruction and frame calls.
 */
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/support/probe.h"

using engine::DestroyedObjectError;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using probe::Probe;
using probe::SubProbe;

namespace {

class Scene : public probe::EngineTest {
 protected:
  // Turns a list of objects into names, so that a failed comparison prints readable text and shows
  // the order.
  static std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& list) {
    std::vector<std::string> names;
    for (const auto& o : list) names.push_back(o->Name());
    return names;
  }
};

TEST_F(Scene, ChildrenOrderSiblingIndexAndFind) {
  Ref<SceneObject> root = Make("Root");
  Ref<SceneObject> a = Make("A", root.Get());
  Ref<SceneObject> b = Make("B", root.Get());
  Ref<SceneObject> c = Make("C", root.Get());
  // Inactive on purpose: the lookups below differ in whether they find it.
  Make("Deep", b.Get())->SetActive(false);
  EXPECT_EQ(Names(root->Children()), (std::vector<std::string>{"A", "B", "C"}));

  a->SetAsLastSibling();
  EXPECT_EQ(Names(root->Children()), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(a->SiblingIndex(), 2);
  a->SetSiblingIndex(-5);  // clamped
  EXPECT_EQ(a->SiblingIndex(), 0);
  // Clamped at the other end: with three children 99 becomes index 2, so C is last again.
  c->SetSiblingIndex(99);
  EXPECT_EQ(Names(root->Children()), (std::vector<std::string>{"A", "B", "C"}));

  EXPECT_EQ(root->FindChild("B"), b);
  EXPECT_TRUE(root->FindChild("B/Deep"));  // inactive children are found
  EXPECT_FALSE(root->FindChild("Deep"));   // only direct children by plain name
  EXPECT_FALSE(root->FindChild("B/Nope"));
  EXPECT_EQ(root->GetTransform().Find("B")->GameObject(), b);

  // The scene-wide search skips inactive objects.
  EXPECT_EQ(SceneObject::Find("C"), c);
  // A path is followed from a root object, a plain name is looked for at any depth, as "C" above
  // shows.
  EXPECT_EQ(SceneObject::Find("Root/B"), b);
  EXPECT_FALSE(SceneObject::Find("Deep"));
  EXPECT_FALSE(SceneObject::Find("Root/B/Deep"));

  // Three children have the indices 0 to 2, so 3 is the first one out of range. Unlike
  // SetSiblingIndex, Child does not clamp.
  EXPECT_THROW(root->Child(3), std::out_of_range);
  EXPECT_THROW(root->SetLayer(32), std::out_of_range);
  // The highest layer allowed, next to the 32 refused above.
  root->SetLayer(31);
  EXPECT_EQ(root->Layer(), 31);
}

TEST_F(Scene, SetParentRejectsCyclesTemplatesAndDestroyedParents) {
  Ref<SceneObject> root = Make("Root");
  Ref<SceneObject> child = Make("Child", root.Get());
  Ref<SceneObject> tmpl = SceneObject::CreateTemplate("T");
  Ref<SceneObject> gone = Make("Gone");
  engine::Object::DestroyImmediate(gone.Get());

  EXPECT_THROW(root->SetParent(child.Get()), std::invalid_argument);
  EXPECT_THROW(root->SetParent(root.Get()), std::invalid_argument);
  EXPECT_THROW(root->SetParent(tmpl.Get()), std::invalid_argument);
  // Raw() is needed here. Get() would give null for the destroyed object, and a null parent is a
  // valid request to move to the root.
  EXPECT_THROW(root->SetParent(gone.Raw()), std::invalid_argument);
  // The refused calls must leave the tree as it was.
  EXPECT_EQ(child->Parent(), root);

  child->SetParent(nullptr);
  EXPECT_EQ(root->ChildCount(), 0u);
  // An object that loses its parent becomes the last of the scene's roots.
  EXPECT_EQ(m_engine.GetScene().Roots().back(), child);
}

TEST_F(Scene, SetParentKeepsWorldOrLocalPlacement) {
  Ref<SceneObject> parent = Make("Parent");
  // Position, scale and rotation are all set to something other than the defaults, so a conversion
  // that leaves one of them out gives a wrong result below.
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));

  Ref<SceneObject> kept = Make("Kept");
  kept->GetTransform().SetLocalPosition({1, 2, 3});
  // With true the world placement is kept and the local one recalculated: under a parent of scale
  // 2 a world scale of 1 needs a local scale of 0.5.
  kept->SetParent(parent.Get(), true);
  EXPECT_EQ(kept->GetTransform().Position(), Vector3(1, 2, 3));
  EXPECT_EQ(kept->GetTransform().LossyScale(), Vector3(1, 1, 1));
  EXPECT_EQ(kept->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

  Ref<SceneObject> local = Make("Local");
  local->GetTransform().SetLocalPosition({1, 0, 0});
  // With false the local numbers stay and the world placement changes. (1,0,0) is scaled to
  // (2,0,0), turned to (0,2,0) and moved to (10,2,0).
  local->SetParent(parent.Get(), false);
  EXPECT_EQ(local->GetTransform().LocalPosition(), Vector3(1, 0, 0));
  // Rotated by 90 degrees about z and scaled by 2, then moved by 10.
  EXPECT_EQ(local->GetTransform().Position(), Vector3(10, 2, 0));
  EXPECT_EQ(parent->GetTransform().InverseTransformPoint({10, 2, 0}), Vector3(1, 0, 0));
}

TEST_F(Scene, ComponentQueriesMatchByIsAAndByExactNames) {
  Ref<SceneObject> root = Make("Root");
  Ref<SceneObject> mid = Make("Mid", root.Get());
  Ref<SceneObject> leaf = Make("Leaf", mid.Get());
  // The tree holds two components that count as Probe: this one at the leaf, by inheritance, and a
  // plain one at the root.
  Ref<SubProbe> sub = leaf->AddComponent<SubProbe>();
  Ref<Probe> top = root->AddComponent<Probe>();

  EXPECT_EQ(sub->Type().ShortName(), "SubProbe");
  EXPECT_EQ(sub->Type().FullName(), "Tests.Deep.SubProbe");
  EXPECT_STREQ(sub->KindName(), "SubProbe");
  EXPECT_EQ(leaf->GetComponent<Probe>(), Ref<Probe>(sub));  // a subclass answers for its base
  EXPECT_FALSE(root->GetComponent<SubProbe>());
  // The short name and the full name must lead to the same component.
  EXPECT_EQ(leaf->GetComponent("SubProbe"), leaf->GetComponent("Tests.Deep.SubProbe"));
  EXPECT_TRUE(leaf->GetComponent("Transform"));
  EXPECT_FALSE(leaf->GetComponent("NoSuchType"));
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), Ref<Probe>(sub));
  // The search starts at the object itself, as the line above shows, and goes up; Mid has no
  // probe, so the root's is found.
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), top);
  EXPECT_EQ(root->GetComponentInChildren<SubProbe>(), sub);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);

  // Inactive objects are passed over unless asked for.
  mid->SetActive(false);
  EXPECT_FALSE(root->GetComponentInChildren<SubProbe>());
  EXPECT_EQ(root->GetComponentInChildren<SubProbe>(true), sub);
  // Leaf is inactive through Mid, so its own probe is passed over and the search goes on to the
  // root. With true the leaf's probe is found first again.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), top);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(true), Ref<Probe>(sub));

  EXPECT_THROW(root->AddComponent("NoSuchType"), std::invalid_argument);
  EXPECT_THROW(root->AddComponent("Behaviour"), std::invalid_argument);  // no default constructor
  // An object has a single Transform: adding another returns the existing one. The count below
  // stays at two, the Transform and the Probe.
  EXPECT_EQ(root->AddComponent<Transform>(), Ref<Transform>(&root->GetTransform()));
  EXPECT_EQ(root->Components().size(), 2u);
}

TEST_F(Scene, DestroyedObjectsAreAbsentEverywhere) {
  Ref<SceneObject> root = Make("Root");
  Ref<SceneObject> login = Make("Login", root.Get());
  Ref<Probe> probe = login->AddComponent<Probe>();
  // A Ref to the transform as well, to show that object, component and transform become absent
  // together.
  Ref<Transform> transform(&login->GetTransform());
  Ref<SceneObject> sibling = Make("Sibling", root.Get());

  engine::Object::DestroyImmediate(login.Get());
  EXPECT_FALSE(login);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(transform);
  EXPECT_EQ(login.Get(), nullptr);
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_EQ(root->Child(0), sibling);
  EXPECT_FALSE(root->GetComponentInChildren<Probe>(true));
  // Raw() reaches the destroyed component, which the Refs held here still refer to. Its links to
  // the owner are cut, so it answers with nothing rather than a stale object.
  EXPECT_FALSE(probe.Raw()->GameObject());
  EXPECT_EQ(probe.Raw()->Owner(), nullptr);
  // A try block instead of EXPECT_THROW, because the text of the message is checked too. FAIL
  // catches the case where nothing is thrown.
  try {
    login->SetActive(true);
    FAIL() << "use of a destroyed object must throw";
  } catch (const DestroyedObjectError& e) {
    EXPECT_STREQ(e.what(), "Use of destroyed GameObject 'Login'");
  }
  try {
    probe->SetEnabled(false);
    FAIL();
  } catch (const DestroyedObjectError& e) {
    // The message still carries the name of the object the component belonged to, although Owner()
    // is already null.
    EXPECT_STREQ(e.what(), "Use of destroyed Probe 'Login'");
  }
  // Destroying again does nothing.
  engine::Object::DestroyImmediate(login.Raw());

  // Destroying a component alone leaves the object; destroying the
  // transform takes the object with it.
  Ref<Probe> p2 = sibling->AddComponent<Probe>();
  engine::Object::DestroyImmediate(p2.Get());
  EXPECT_TRUE(sibling);
  EXPECT_FALSE(sibling->GetComponent<Probe>());
  engine::Object::DestroyImmediate(&sibling->GetTransform());
  EXPECT_FALSE(sibling);
  EXPECT_EQ(root->ChildCount(), 0u);
}

TEST_F(Scene, ChildrenKeepTheirPlacementWhileTheirParentIsDestroyed) {
  Ref<SceneObject> parent = Make("Parent");
  parent->GetTransform().SetLocalPosition({10, 0, 0});
  Ref<SceneObject> child = Make("Child", parent.Get());
  child->GetTransform().SetLocalPosition({1, 0, 0});
  Ref<Probe> probe = child->AddComponent<Probe>();
  Vector3 seen;
  // Captures by reference are fine because the hook runs within DestroyImmediate below, while the
  // test's locals exist.
  probe->hooks["OnDestroy"] = [&](Probe& self) {
    seen = self.GetTransform().Position();
    // Compared through Raw(), so that the result does not depend on whether the parent already
    // counts as destroyed at this moment.
    EXPECT_EQ(self.GetTransform().Parent().Raw(), &parent->GetTransform());
  };
  engine::LogCapture log;
  engine::Object::DestroyImmediate(parent.Get());
  // The parent's 10 plus the child's own 1: the child is still attached when its OnDestroy runs.
  EXPECT_EQ(seen, Vector3(11, 0, 0));
  // Exceptions from a call are logged instead of passed on, so an empty log is what shows that the
  // hook ran through.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Scene, DeferredDestroyWaitsForTheEndOfTheFrame) {
  Ref<SceneObject> a = Make("A");
  Ref<Probe> p = a->AddComponent<Probe>();
  bool aliveInLateUpdate = false;
  // Requested during Update, carried out after LateUpdate: the object still gets its LateUpdate in
  // this frame and is gone when RunFrame returns.
  p->hooks["Update"] = [&](Probe& self) { engine::Destroy(self.GameObject().Get()); };
  p->hooks["LateUpdate"] = [&](Probe&) { aliveInLateUpdate = a.IsAlive(); };
  engine::Destroy(nullptr);  // ignored
  m_engine.RunFrame();
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(a);
  EXPECT_TRUE(m_engine.GetScene().Roots().empty());
}

TEST_F(Scene, SceneChangeKeepsPersistentRoots) {
  engine::LogCapture log;
  Ref<SceneObject> kept = Make("Kept");
  Ref<Probe> keptProbe = Make("KeptChild", kept.Get())->AddComponent<Probe>();
  Ref<SceneObject> byComponent = Make("ByComponent");
  // Marking a component makes its object persistent.
  engine::DontDestroyOnLoad(byComponent->AddComponent<Probe>().Get());
  Ref<SceneObject> gone = Make("Gone");
  Ref<SceneObject> child = Make("Child", gone.Get());
  // Marks the root; KeptChild and its probe survive the scene change with it.
  engine::DontDestroyOnLoad(kept.Get());
  engine::DontDestroyOnLoad(child.Get());  // not a root: warned, no effect
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "GameObject 'Child' has a parent"));

  m_engine.GetScene().Change();
  EXPECT_TRUE(kept);
  EXPECT_TRUE(keptProbe);
  EXPECT_TRUE(byComponent);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(child);
  // The surviving roots keep their order.
  EXPECT_EQ(Names(m_engine.GetScene().Roots()), (std::vector<std::string>{"Kept", "ByComponent"}));
}

TEST_F(Scene, TemplatesGetNoLifecycleCalls) {
  Ref<SceneObject> tmpl = SceneObject::CreateTemplate("Window");
  // Made like an ordinary object; it becomes part of the template through its parent.
  Ref<SceneObject> part = Make("Part", tmpl.Get());
  part->AddComponent<Probe>();
  EXPECT_TRUE(part->IsTemplate());
  m_engine.RunFrame();
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(m_engine.GetScene().Roots().empty());
  // Two objects were made, but the list counts the template's root and not its part.
  EXPECT_EQ(m_engine.GetScene().Templates().size(), 1u);
}

}  // namespace
