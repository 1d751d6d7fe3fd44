/*
 * Checks copying of object trees and the reflected fields of components. Instantiate copies an
 * object with its children and components, points references within the tree at their copies and
 * then wakes what is live. Probe components hold fields of several kinds and log their callbacks
 * to a journal, which TakeJournal returns and empties, so a test clears it before the step it
 * watches. The later tests write fields through SetField, check the conversions and error texts,
 * and look types up by name.
 */
#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "engine/support/probe.h"

using engine::FieldError;
using engine::Ref;
using engine::SceneObject;
using engine::Value;
using engine::ValueList;
using engine::ValueRecord;
using engine::Vector3;
using probe::Mode;
using probe::Probe;

namespace {

class Instantiate : public probe::EngineTest {};

// The original tree is built so that its references point down to a child, up to the root, into a
// nested record and out of the tree. The copy must redirect the inner ones and keep the outer one.
TEST_F(Instantiate, DeepCopyRemapsReferencesInsideTheTree) {
  Ref<SceneObject> outside = Make("Outside");
  // A template isn't woken and isn't among the scene's roots, so building it has no effect on the
  // live scene.
  Ref<SceneObject> tmpl = SceneObject::CreateTemplate("Window");
  tmpl->SetLayer(5);
  tmpl->SetTag("Popup");
  Ref<SceneObject> button = Make("Button", tmpl.Get());
  Ref<SceneObject> hidden = Make("Hidden", tmpl.Get());
  hidden->SetActive(false);
  Ref<Probe> rootProbe = tmpl->AddComponent<Probe>();
  Ref<Probe> buttonProbe = button->AddComponent<Probe>();
  hidden->AddComponent<Probe>();
  // Disabled on an active object, unlike the probe on the hidden child. The two cases wake
  // differently in the copy.
  buttonProbe->SetEnabled(false);
  rootProbe->m_count = 7;
  rootProbe->m_mode = Mode::Fast;
  rootProbe->m_target = button;
  rootProbe->m_peer = buttonProbe;
  // One list holds an object of the tree, an object outside it and a component of the tree, so
  // each item needs its own decision.
  rootProbe->m_list = {Ref<engine::Object>(button), Ref<engine::Object>(outside),
                       Ref<engine::Object>(&button->GetTransform())};
  rootProbe->m_entry.m_target = Ref<engine::Object>(rootProbe);
  rootProbe->m_entry.m_name = "entry";
  // Together with the root's m_peer this makes a cycle. Neither side can be finished before the
  // other's copy exists.
  buttonProbe->m_peer = rootProbe;
  // Drops whatever the setup has logged, so the next journal holds only the callbacks of the copy.
  TakeJournal();

  Ref<SceneObject> copy = engine::Instantiate(*tmpl);
  // Only live behaviours are woken, parent first; the disabled one wakes
  // without enabling, the one on the inactive child not at all.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Window(Clone):Awake", "Window(Clone):OnEnable", "Button:Awake"}));
  EXPECT_EQ(copy->Name(), "Window(Clone)");
  EXPECT_FALSE(copy->IsTemplate());
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->Tag(), "Popup");
  ASSERT_EQ(copy->ChildCount(), 2u);
  Ref<SceneObject> copyButton = copy->Child(0);
  EXPECT_EQ(copyButton->Name(), "Button");
  // The hidden child is copied along with its inactive state; it is skipped only when waking.
  EXPECT_FALSE(copy->Child(1)->ActiveSelf());

  Ref<Probe> p = copy->GetComponent<Probe>();
  Ref<Probe> pb = copyButton->GetComponent<Probe>();
  EXPECT_NE(p, rootProbe);
  EXPECT_EQ(p->m_count, 7);
  EXPECT_EQ(p->m_mode, Mode::Fast);
  EXPECT_EQ(p->m_target, copyButton);
  EXPECT_EQ(p->m_peer, pb);
  // Both directions of the cycle end at the copies, not at the originals.
  EXPECT_EQ(pb->m_peer, p);
  EXPECT_FALSE(pb->Enabled());
  ASSERT_EQ(p->m_list.size(), 3u);
  EXPECT_EQ(p->m_list[0].Raw(), copyButton.Raw());
  EXPECT_EQ(p->m_list[1].Raw(), outside.Raw());  // outside the tree: kept
  EXPECT_EQ(p->m_list[2].Raw(), &copyButton->GetTransform());
  EXPECT_EQ(p->m_entry.m_target.Raw(), p.Raw());  // inside a nested record
  EXPECT_EQ(p->m_entry.m_name, "entry");

  // The template is untouched and a second copy is independent.
  EXPECT_EQ(rootProbe->m_target, button);
  EXPECT_EQ(engine::Instantiate(*tmpl)->Name(), "Window(Clone)");
  // The roots are Outside and the two copies. The second copy counts although no reference to it
  // was kept, because the scene holds it; the template does not count.
  EXPECT_EQ(m_engine.GetScene().Roots().size(), 3u);
}

// Passing a parent keeps the local position, while leaving it out keeps the world position. The
// item sits at (1, 2, 3) under a parent at x = 100, so its copy is at (1, 2, 3) in the first case
// and at (101, 2, 3) in the second.
TEST_F(Instantiate, PlacementAndComponentCopies) {
  Ref<SceneObject> parent = Make("Parent");
  parent->GetTransform().SetLocalPosition({100, 0, 0});
  Ref<SceneObject> item = Make("Item", parent.Get());
  item->GetTransform().SetLocalPosition({1, 2, 3});
  Ref<Probe> itemProbe = item->AddComponent<Probe>();

  // Under a parent the local placement is kept.
  Ref<SceneObject> under = engine::Instantiate(*item, parent.Get());
  EXPECT_EQ(under->Parent(), parent);
  EXPECT_EQ(under->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  // At the root the copy stands where the original stands in the world.
  Ref<SceneObject> root = engine::Instantiate(*item);
  EXPECT_FALSE(root->Parent());
  EXPECT_EQ(root->GetTransform().Position(), Vector3(101, 2, 3));

  // Copying a component copies its object and returns the counterpart.
  Ref<Probe> copy = engine::Instantiate(*itemProbe);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, itemProbe);
  // The whole object was copied, so the name gets its suffix although only a component was passed.
  EXPECT_EQ(copy->GameObject()->Name(), "Item(Clone)");

  Ref<SceneObject> gone = Make("Gone");
  engine::Object::DestroyImmediate(gone.Get());
  // Raw still reaches the destroyed object, so it is Instantiate itself that has to notice the
  // state and throw.
  EXPECT_THROW(engine::Instantiate(*gone.Raw()), engine::DestroyedObjectError);
}

// Destroys its own object as soon as it wakes.
class SelfDestroying : public engine::Behaviour {
  OMBRIX_COMPONENT(SelfDestroying, engine::Behaviour)

 protected:
  void Awake() override { engine::Object::DestroyImmediate(Owner()); }
};
OMBRIX_DEFINE_TYPE(SelfDestroying, "Tests.SelfDestroying") {}

// The component destroys its object while Instantiate is still waking the copy. The call must then
// return an empty reference rather than a pointer to a dead transform. The template survives until
// then because it is never woken.
TEST_F(Instantiate, ComponentCopyDestroyedWhileWakingIsAbsent) {
  Ref<SceneObject> tmpl = SceneObject::CreateTemplate("Bomb");
  tmpl->AddComponent<SelfDestroying>();
  Ref<engine::Transform> copy = engine::Instantiate(tmpl->GetTransform());
  EXPECT_FALSE(copy);
  EXPECT_TRUE(m_engine.GetScene().Roots().empty());
}

// Writes go through a conversion to the field's type. Enums accept a member name or its number,
// integers accept doubles without a fraction, and anything else throws a FieldError that names the
// field, the expected type and the value given.
TEST_F(Instantiate, FieldsConvertAndNameWhatWasWrong) {
  Ref<SceneObject> a = Make("A");
  Ref<Probe> p = a->AddComponent<Probe>();

  p->SetField("m_mode", Value("Slow"));
  EXPECT_EQ(p->m_mode, Mode::Slow);
  p->SetField("m_mode", Value(2));
  EXPECT_EQ(p->m_mode, Mode::Fast);
  p->SetField("m_count", Value(3.0));  // whole doubles are integers
  EXPECT_EQ(p->m_count, 3);
  p->SetField("m_text", Value());  // null is an empty string
  EXPECT_EQ(p->m_text, "");
  p->SetField("m_peer", Value());
  EXPECT_FALSE(p->m_peer);
  p->SetField("m_enabled", Value(false));  // the enabled flag is a field of every behaviour
  EXPECT_FALSE(p->Enabled());

  // A value that the named field must refuse, with the exact error text.
  struct Bad {
    const char* field;
    Value value;
    const char* message;
  };
  const std::vector<Bad> bad = {
      {"m_count", Value("x"), "Field 'm_count' of Tests.Probe: expected int, got string \"x\""},
      {"m_count", Value(3.5), "Field 'm_count' of Tests.Probe: expected int, got double 3.500000"},
      {"m_count", Value(std::int64_t{1} << 40),
       "Field 'm_count' of Tests.Probe: expected int, got int 1099511627776, out of range"},
      {"m_mode", Value("Turbo"),
       "Field 'm_mode' of Tests.Probe: expected Probe.Mode (a number or a member name), got string \"Turbo\", which is "
       "no member of Probe.Mode"},
      {"m_peer", Value(Ref<engine::Object>(a)),
       "Field 'm_peer' of Tests.Probe: expected reference to Probe, got reference to GameObject 'A'"},
      {"m_list", Value(ValueList{Value(Ref<engine::Object>(a)), Value(1)}),
       "Field 'm_list' of Tests.Probe: expected list of object reference, item 1: expected object reference, got int "
       "1"},
      {"m_entry", Value(ValueRecord{{"m_nope", Value(1)}}),
       "Field 'm_entry' of Tests.Probe: expected Probe.Entry, got unknown field 'm_nope'"},
      {"m_nope", Value(1), "Tests.Probe has no field 'm_nope'"},
  };
  // Whole messages are compared, so the wording is part of the contract. List items are counted
  // from zero: "item 1" is the integer after a valid reference.
  for (const Bad& b : bad) {
    try {
      p->SetField(b.field, b.value);
      ADD_FAILURE() << b.field << " accepted " << b.value.Describe();
    } catch (const FieldError& e) {
      EXPECT_EQ(std::string(e.what()), b.message);
    }
  }
  // The three bad writes to m_count, among them 1 << 40, which doesn't fit an int, must leave the
  // 3 from above in place.
  EXPECT_EQ(p->m_count, 3);  // failed writes change nothing

  // Records read back as ordered records.
  p->m_entry.m_name = "n";
  Value entry = p->GetField("m_entry");
  ASSERT_TRUE(entry.AsRecord());
  // The order is part of the comparison, and untouched members appear with their current values:
  // an empty reference and a weight of 1.0.
  EXPECT_EQ(entry, Value(ValueRecord{{"m_name", Value("n")}, {"m_target", Value()}, {"m_weight", Value(1.0)}}));
  // Math values are field values too.
  a->GetTransform().SetField("m_localPosition", Value(Vector3(1, 2, 3)));
  EXPECT_EQ(a->GetTransform().GetField("m_localPosition"), Value(Vector3(1, 2, 3)));
  // A single number isn't spread over the three axes; a vector field takes only a vector.
  EXPECT_THROW(a->GetTransform().SetField("m_localScale", Value(1.0)), FieldError);
}

// Both spellings must lead to the same type object, and an unknown name gives null instead of
// throwing. IsA holds for a derived type against its base, not the other way round.
TEST(TypeRegistry, FindsByFullOrUniqueShortName) {
  EXPECT_EQ(engine::TypeRegistry::Find("Tests.Probe"), &Probe::StaticType());
  EXPECT_EQ(engine::TypeRegistry::Find("Probe"), &Probe::StaticType());
  EXPECT_EQ(engine::TypeRegistry::Find("Transform"), &engine::Transform::StaticType());
  EXPECT_EQ(engine::TypeRegistry::Find("Nope"), nullptr);
  EXPECT_TRUE(probe::SubProbe::StaticType().IsA(engine::Behaviour::StaticType()));
  EXPECT_FALSE(Probe::StaticType().IsA(probe::SubProbe::StaticType()));
  // Base fields first, then the class's own.
  std::vector<const engine::FieldInfo*> fields = probe::SubProbe::StaticType().AllFields();
  ASSERT_GE(fields.size(), 2u);
  EXPECT_EQ(fields[0]->name, "m_enabled");
  EXPECT_EQ(fields[1]->name, "m_count");
  EXPECT_EQ(fields[1]->typeName(), "int");
}

}  // namespace
