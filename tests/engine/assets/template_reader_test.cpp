#include "engine/assets/template_reader.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/assets/template_writer.h"
#include "engine/base/file_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/support/probe.h"
#include "support/temp_dir.h"

using engine::Color;
using engine::Quaternion;
using engine::Rect;
using engine::Ref;
using engine::SceneObject;
using engine::TemplateError;
using engine::Value;
using engine::ValueList;
using engine::ValueRecord;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using probe::Mode;
using probe::Probe;

namespace {

// An asset as the content loader would hand it out.
class FakeTexture : public engine::Object {
 public:
  using Object::Object;
  static constexpr const char* g_kindName = "Texture2D";
  const char* KindName() const override { return g_kindName; }
};

// Math values, asset references, references typed by component, and a field
// that holds any value.
class Gadget : public engine::Component {
  OMBRIX_COMPONENT(Gadget, engine::Component)
  Gadget() = default;

  Vector2 m_size;
  Vector4 m_margin;
  Color m_tint;
  Rect m_area;
  std::vector<Vector3> m_points;
  Ref<FakeTexture> m_icon;
  Ref<engine::Transform> m_anchor;
  float m_alpha = 1.0f;
  Value m_any;
};
OMBRIX_DEFINE_TYPE(Gadget, "Tests.Template.Gadget") {
  t.Field("m_size", &Gadget::m_size);
  t.Field("m_margin", &Gadget::m_margin);
  t.Field("m_tint", &Gadget::m_tint);
  t.Field("m_area", &Gadget::m_area);
  t.Field("m_points", &Gadget::m_points);
  t.Field("m_icon", &Gadget::m_icon);
  t.Field("m_anchor", &Gadget::m_anchor);
  t.Field("m_alpha", &Gadget::m_alpha);
  t.Field("m_any", &Gadget::m_any);
}

// A transform of its own kind, as rect transforms are.
class PanelTransform : public engine::Transform {
  OMBRIX_COMPONENT(PanelTransform, engine::Transform)
  PanelTransform() = default;
  Vector2 m_pivot{0.5f, 0.5f};
};
OMBRIX_DEFINE_TYPE(PanelTransform, "Tests.Template.PanelTransform") { t.Field("m_pivot", &PanelTransform::m_pivot); }

// Two types with one short name.
class TwinA : public engine::Component {
  OMBRIX_COMPONENT(TwinA, engine::Component)
};
class TwinB : public engine::Component {
  OMBRIX_COMPONENT(TwinB, engine::Component)
};
OMBRIX_DEFINE_TYPE(TwinA, "Tests.A.Twin") {}
OMBRIX_DEFINE_TYPE(TwinB, "Tests.B.Twin") {}

const char* const g_window = R"({
  "name": "Window", "layer": 5, "tag": "Popup",
  "transform": {"m_localPosition": [1, 2, 3], "m_localRotation": {"Quaternion": [0, 0, 0, 1]}},
  "components": [
    {"type": "Tests.Probe", "m_count": 7, "m_mode": "Fast", "m_text": "窗口",
     "m_target": {"ref": "Body/Button"},
     "m_peer": {"ref": "Body/Button"},
     "m_list": [{"ref": "Body"}, {"asset": "Assets/Res/UI/Tex/Icon.png"}, {"ref": "Body/Button", "component": "Transform"}],
     "m_entry": {"m_name": "entry", "m_target": {"ref": ""}, "m_weight": 2}},
    {"type": "Gadget", "m_size": [10, 20.5], "m_margin": {"Vector4": [1, 2, 3, 4]},
     "m_tint": {"Color": [1, 0.5, 0.25, 1]}, "m_area": {"Rect": [0, 0, 100, 50]},
     "m_points": [[0, 0, 0], {"Vector3": [1, 1, 1]}],
     "m_icon": {"asset": "assets/res/ui/tex/icon.png"}, "m_anchor": {"ref": "Body"}, "m_alpha": 0.1}
  ],
  "children": [
    {"name": "Body", "active": false,
     "transform": {"type": "Tests.Template.PanelTransform", "m_pivot": [0, 1]},
     "children": [
       {"name": "Button", "components": [
         {"type": "Tests.Probe", "m_enabled": false, "m_peer": {"ref": "", "component": "Tests.Probe"}},
         {"type": "Tests.Probe", "m_count": 2}]}
     ]}
  ]
})";

class Templates : public probe::EngineTest {
 protected:
  Ref<engine::Object> Texture(const std::string& name) {
    Ref<FakeTexture>& t = m_textures[name];
    if (!t) t = Ref<FakeTexture>(new FakeTexture(name));
    return Ref<engine::Object>(t);
  }
  engine::AssetResolver Resolver() {
    return [this](const std::string& name) { return name.ends_with(".png") ? Texture(name) : Ref<engine::Object>(); };
  }
  engine::AssetNamer Namer() {
    return [](const engine::Object& o) { return dynamic_cast<const FakeTexture*>(&o) ? o.Name() : std::string(); };
  }

  std::map<std::string, Ref<FakeTexture>> m_textures;
};

TEST_F(Templates, ReadTreeInstantiatesWithReferencesRemapped) {
  Ref<SceneObject> tmpl = engine::ReadTemplate(g_window, "ui/window.prefab", Resolver());
  EXPECT_TRUE(TakeJournal().empty());  // a template never runs
  ASSERT_TRUE(tmpl->IsTemplate());

  Ref<SceneObject> copy = engine::Instantiate(*tmpl);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Window(Clone):Awake", "Window(Clone):OnEnable"}));
  EXPECT_EQ(copy->Layer(), 5);
  EXPECT_EQ(copy->Tag(), "Popup");
  EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1, 2, 3));
  Ref<SceneObject> body = copy->FindChild("Body");
  Ref<SceneObject> button = copy->FindChild("Body/Button");
  ASSERT_TRUE(body && button);
  EXPECT_FALSE(body->ActiveSelf());
  ASSERT_TRUE(body->GetComponent<PanelTransform>());
  EXPECT_EQ(body->GetComponent<PanelTransform>()->m_pivot, Vector2(0, 1));

  Ref<Probe> p = copy->GetComponent<Probe>();
  std::vector<Ref<Probe>> buttonProbes = button->GetComponents<Probe>();
  ASSERT_EQ(buttonProbes.size(), 2u);
  EXPECT_EQ(p->m_count, 7);
  EXPECT_EQ(p->m_mode, Mode::Fast);
  EXPECT_EQ(p->m_text, "窗口");
  EXPECT_EQ(p->m_target, button);         // a forward reference, remapped into the copy
  EXPECT_EQ(p->m_peer, buttonProbes[0]);  // {"ref"} of a Probe field is the object's Probe
  EXPECT_EQ(buttonProbes[0]->m_peer, p);  // a reference back to the root's component
  EXPECT_FALSE(buttonProbes[0]->Enabled());
  EXPECT_EQ(buttonProbes[1]->m_count, 2);
  ASSERT_EQ(p->m_list.size(), 3u);
  EXPECT_EQ(p->m_list[0].Raw(), body.Raw());
  EXPECT_EQ(p->m_list[1], Texture("assets/res/ui/tex/icon.png"));  // asset names are read lower-cased
  EXPECT_EQ(p->m_list[2].Raw(), &button->GetTransform());
  EXPECT_EQ(p->m_entry.m_name, "entry");
  EXPECT_EQ(p->m_entry.m_target.Raw(), copy.Raw());
  EXPECT_EQ(p->m_entry.m_weight, 2.0);

  Ref<Gadget> g = copy->GetComponent<Gadget>();
  EXPECT_EQ(g->m_size, Vector2(10, 20.5f));
  EXPECT_EQ(g->m_margin, Vector4(1, 2, 3, 4));
  EXPECT_EQ(g->m_tint, Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(g->m_area, Rect(0, 0, 100, 50));
  EXPECT_EQ(g->m_points, (std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(Ref<engine::Object>(g->m_icon), Texture("assets/res/ui/tex/icon.png"));
  EXPECT_EQ(g->m_anchor.Raw(), &body->GetTransform());
  EXPECT_EQ(g->m_alpha, 0.1f);
}

TEST_F(Templates, WrittenTemplateReadsBackTheSame) {
  Ref<SceneObject> first = engine::ReadTemplate(g_window, "ui/window.prefab", Resolver());
  std::string text = engine::WriteTemplate(first, Namer());
  Ref<SceneObject> second = engine::ReadTemplate(text, "written", Resolver());
  EXPECT_EQ(engine::WriteTemplate(second, Namer()), text);
  EXPECT_NE(text.find("\"m_alpha\": 0.1,"), std::string::npos) << text;  // floats in their short form
  EXPECT_NE(text.find("\"m_localPosition\": {\"Vector3\": [1.0, 2.0, 3.0]}"), std::string::npos) << text;
  // The second of two components of one type is written with its index.
  Ref<Probe> sibling = second->FindChild("Body/Button")->GetComponents<Probe>()[1];
  second->GetComponent<Probe>()->m_peer = sibling;
  Ref<SceneObject> third = engine::ReadTemplate(engine::WriteTemplate(second, Namer()), "written", Resolver());
  EXPECT_EQ(third->GetComponent<Probe>()->m_peer, third->FindChild("Body/Button")->GetComponents<Probe>()[1]);
}

TEST_F(Templates, EveryValueKindRoundTripsThroughAnyValueField) {
  Ref<SceneObject> root = SceneObject::CreateTemplate("Root");
  Ref<SceneObject> child = Make("Child", root.Get());
  Ref<Gadget> gadget = root->AddComponent<Gadget>();
  const std::vector<Value> values = {
      Value(),
      Value(true),
      Value(-42),
      Value(2.5),
      Value(3.0),  // stays a double
      Value("text"),
      Value(ValueList{Value(1), Value("two"), Value(ValueList{})}),
      Value(ValueRecord{{"m_a", Value(1)}, {"m_b", Value(Vector2(1, 2))}}),
      // Records that look like other forms are written escaped.
      Value(ValueRecord{{"ref", Value("x")}, {"n", Value(1)}}),
      Value(ValueRecord{{"Vector3", Value(ValueList{Value(1), Value(2), Value(3)})}}),
      Value(ValueRecord{{"record", Value(ValueRecord{})}}),
      Value(ValueRecord{}),
      Value(Vector3(0.1f, -2, 1e6f)),
      Value(Quaternion::Euler(0, 90, 0)),
      Value(Rect(1, 2, 3, 4)),
      Value(Ref<engine::Object>(child)),
      Value(Ref<engine::Object>(&child->GetTransform())),
      Value(Texture("assets/a.png")),
  };
  for (const Value& v : values) {
    gadget->m_any = v;
    std::string text = engine::WriteTemplate(root, Namer());
    Ref<SceneObject> back = engine::ReadTemplate(text, "any", Resolver());
    Value got = back->GetComponent<Gadget>()->GetField("m_any");
    // References into the tree come back as the new tree's objects.
    if (v == Value(Ref<engine::Object>(child)))
      EXPECT_EQ(got, Value(Ref<engine::Object>(back->Child(0))));
    else if (v.AsObject() && v.AsObject()->Raw() == &child->GetTransform())
      EXPECT_EQ(got, Value(Ref<engine::Object>(&back->Child(0)->GetTransform())));
    else
      EXPECT_EQ(got, v) << v.Describe() << " written as\n" << text;
  }
}

TEST_F(Templates, WriterRefusesWhatCannotBeReadBack) {
  Ref<SceneObject> root = SceneObject::CreateTemplate("Root");
  Ref<SceneObject> a = Make("Twin", root.Get());
  Make("Twin", root.Get());
  Ref<Gadget> gadget = root->AddComponent<Gadget>();
  Ref<SceneObject> outside = Make("Outside");

  gadget->m_any = Value(ValueList{Value(Ref<engine::Object>(root->Child(1)))});
  EXPECT_THROW(
      {
        try {
          engine::WriteTemplate(root, Namer());
        } catch (const TemplateError& e) {
          EXPECT_STREQ(e.what(),
                       "Cannot write the template 'Root': Root: Field 'm_any' of Tests.Template.Gadget: item 0: "
                       "GameObject 'Twin' cannot be named by a path inside the template (\"Twin\" leads to another "
                       "object)");
          throw;
        }
      },
      TemplateError);
  gadget->m_any = Value(Ref<engine::Object>(outside));
  EXPECT_THROW(engine::WriteTemplate(root, Namer()), TemplateError);
  gadget->m_any = Value(Ref<engine::Object>(a));
  EXPECT_NO_THROW(engine::WriteTemplate(root, Namer()));  // the first of the two names is found by its path
}

TEST_F(Templates, ErrorsNameTheTemplateAndThePlace) {
  struct Case {
    std::string json;
    const char* message;
  };
  const std::vector<Case> cases = {
      {R"({"name": "W", "components": [{"type": "Tests.Nope"}]})",
       "w.prefab: W: unknown component type \"Tests.Nope\""},
      {R"({"name": "W", "components": [{"type": "Twin"}]})",
       "w.prefab: W: the component type \"Twin\" is ambiguous: Tests.A.Twin, Tests.B.Twin"},
      {R"({"name": "W", "components": [{"type": "Probe.Entry"}]})",
       "w.prefab: W: \"Probe.Entry\" is not a component type"},
      {R"({"name": "W", "components": [{"m_count": 1}]})", "w.prefab: W: components item 0 has no \"type\""},
      {R"({"name": "W", "components": [{"type": "Engine.Transform"}]})",
       "w.prefab: W: the transform Engine.Transform belongs under \"transform\", not in \"components\""},
      {R"({"name": "W", "transform": {"type": "Tests.Probe"}})", "w.prefab: W: \"transform\" cannot be a Tests.Probe"},
      {R"({"name": "W", "children": [{"name": "C", "components": [{"type": "Probe", "m_nope": 1}]}]})",
       "w.prefab: W/C: Tests.Probe has no field \"m_nope\""},
      {R"({"name": "W", "components": [{"type": "Probe", "m_count": "x"}]})",
       "w.prefab: W: Field 'm_count' of Tests.Probe: expected int, got string \"x\""},
      {R"({"name": "W", "components": [{"type": "Probe", "m_entry": {"m_nope": 1}}]})",
       "w.prefab: W: Field 'm_entry' of Tests.Probe: expected Probe.Entry, got unknown field 'm_nope'"},
      {R"({"name": "W", "transform": {"m_localScale": [1, 2]}})",
       "w.prefab: W: Field 'm_localScale' of Engine.Transform: Vector3 needs an array of 3 numbers, got an array of 2"},
      {R"({"name": "W", "components": [{"type": "Gadget", "m_points": [[0, 0, 0], [0, "y", 0]]}]})",
       "w.prefab: W: Field 'm_points' of Tests.Template.Gadget: item 1: item 1: expected a number, got a string"},
      {R"({"name": "W", "components": [{"type": "Probe", "m_list": [{"ref": "A"}, {"ref": "Gone/B"}]}],
           "children": [{"name": "A"}]})",
       "w.prefab: W: Field 'm_list' of Tests.Probe: item 1: no object \"Gone/B\" in the template"},
      {R"({"name": "W", "components": [{"type": "Probe", "m_peer": {"ref": "A"}}], "children": [{"name": "A"}]})",
       "w.prefab: W: Field 'm_peer' of Tests.Probe: the object \"A\" has 0 Tests.Probe"},
      {R"({"name": "W", "components": [{"type": "Probe", "m_peer": {"ref": "", "component": "Probe", "index": 1}}]})",
       "w.prefab: W: Field 'm_peer' of Tests.Probe: the object \"\" has 1 Tests.Probe, no index 1"},
      {R"({"name": "W", "components": [{"type": "Probe", "m_target": {"ref": "", "component": "Transform"}}]})",
       "w.prefab: W: Field 'm_target' of Tests.Probe: expected reference to GameObject, got reference to Transform "
       "'W'"},
      {R"({"name": "W", "components": [{"type": "Gadget", "m_icon": {"asset": "assets/missing.png.bak"}}]})",
       "w.prefab: W: Field 'm_icon' of Tests.Template.Gadget: asset \"assets/missing.png.bak\" not found"},
      {R"({"name": "W", "components": [{"type": "Gadget", "m_icon": {"asset": "a.png", "ref": ""}}]})",
       "w.prefab: W: Field 'm_icon' of Tests.Template.Gadget: unknown key \"asset\" in a reference"},
      {R"({"name": "W", "components": [{"type": "Gadget", "m_any": 18446744073709551615}]})",
       "w.prefab: W: Field 'm_any' of Tests.Template.Gadget: the integer 18446744073709551615 is out of range"},
      {R"({"name": "W", "components": [{"type": "Gadget", "m_alpha": 1e300}]})",
       "w.prefab: W: Field 'm_alpha' of Tests.Template.Gadget: 1e+300 is out of the range of a float"},
      {R"({"name": "W", "components": [{"type": "Probe", "m_count": 1e999}]})",
       "w.prefab: number overflow parsing '1e999'"},
      {R"({"name": "W", "layer": 32})", "w.prefab: W: \"layer\" must be an integer 0..31, got 32"},
      {R"({"name": "W", "children": [{"name": "C", "colour": 1}]})", "w.prefab: W/C: unknown key \"colour\""},
      {R"({"name": 5})", "w.prefab: \"name\" must be a string, got an integer"},
      {R"({"name": "W", "children": [3]})", "w.prefab: W: children item 0 must be an object, got an integer"},
      {R"({"format": 2, "roots": []})", "w.prefab: \"format\" must be 1, got 2"},
      {R"({"format": 1, "rots": [{"name": "A"}]})",
       "w.prefab: a document with \"format\" lists its objects under \"roots\""},
      {R"({"format": 1, "roots": [{"name": "A"}, {"name": "B"}]})",
       "w.prefab: an object template holds one root, this one has 2"},
      {R"([1])", "w.prefab: the document must be an object, got an array"},
      {R"({"name": "W", "tag": "a", "tag": "b"})", "w.prefab: the key \"tag\" appears twice in one object"},
      {"{\n  \"name\": \"W\",\n  \"layer\": 1,,\n}",
       "w.prefab:3:14: syntax error while parsing object key - unexpected ','; expected string literal"},
      {R"({"name": "W", "components": [{"type": "Gadget", "m_any": )" + std::string(100000, '[') +
           std::string(100000, ']') + "}]}",
       "w.prefab: values are nested more than 100 levels deep"},
  };
  for (const Case& c : cases) {
    try {
      engine::ReadTemplate(c.json, "w.prefab", Resolver());
      ADD_FAILURE() << "accepted " << c.json.substr(0, 200);
    } catch (const TemplateError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.json.substr(0, 200);
    }
    // Nothing of a failed template is left behind.
    EXPECT_TRUE(m_engine.GetScene().Templates().empty()) << c.json.substr(0, 200);
  }
}

TEST_F(Templates, AssetReferencesAreSortedAndUnique) {
  const char* json = R"({"format": 1, "roots": [
    {"name": "A", "components": [{"type": "Unknown.Type", "m_x": [{"asset": "b.png"}, {"rec": {"asset": "A.PNG"}}]}],
     "children": [{"transform": {"m_y": {"asset": "b.png"}}}]},
    {"name": "B", "components": [{"type": "T", "m_ref": {"ref": "Nowhere"}, "m_z": {"record": {"m": {"asset": "c.png"}}}}]}
  ]})";
  EXPECT_EQ(engine::TemplateAssetReferences(json, "s"), (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  EXPECT_EQ(engine::TemplateAssetReferences(g_window, "w"), (std::vector<std::string>{"assets/res/ui/tex/icon.png"}));
  EXPECT_TRUE(engine::TemplateAssetReferences(R"({"name": "Empty"})", "e").empty());
  for (const char* bad :
       {R"({"components": [{"type": "T", "m": {"asset": ""}}]})", R"({"name": "A",)", R"({"children": {}})"}) {
    EXPECT_THROW(engine::TemplateAssetReferences(bad, "bad"), TemplateError) << bad;
  }
  try {
    engine::TemplateAssetReferences(R"({"name": "A", "components": [{"type": "T", "m": {"Rect": [1]}}]})", "r.prefab");
    ADD_FAILURE();
  } catch (const TemplateError& e) {
    EXPECT_STREQ(e.what(), "r.prefab: A: Field 'm' of T: Rect: Rect needs an array of 4 numbers, got an array of 1");
  }
}

TEST_F(Templates, SceneFileBuildsEveryRootBeforeWakingThem) {
  testing_support::TempDir dir;
  engine::FileSystem::WriteFile(dir / "scene.prefab", R"({"format": 1, "roots": [
    {"name": "Launch", "components": [{"type": "Tests.Probe", "m_target": {"ref": "Camera"}}],
     "children": [{"name": "Camera", "components": [{"type": "Tests.Probe", "m_count": 3}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Tests.Probe"}]},
    {"name": "Gadgets", "components": [{"type": "Gadget", "m_icon": {"asset": "assets/icon.png"}}]}
  ]})");
  std::vector<Ref<SceneObject>> roots = engine::LoadSceneFile(dir / "scene.prefab", Resolver());
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(m_engine.GetScene().Roots(), roots);
  EXPECT_TRUE(m_engine.GetScene().Templates().empty());
  // Scene objects keep their names; the inactive root stays asleep.
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"Launch:Awake", "Launch:OnEnable", "Camera:Awake", "Camera:OnEnable"}));
  EXPECT_FALSE(roots[1]->ActiveSelf());
  Ref<SceneObject> camera = roots[0]->FindChild("Camera");
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->m_target, camera);
  EXPECT_EQ(camera->GetComponent<Probe>()->m_count, 3);
  EXPECT_EQ(Ref<engine::Object>(roots[2]->GetComponent<Gadget>()->m_icon), Texture("assets/icon.png"));

  // A failing file leaves nothing in the scene and wakes nothing.
  for (Ref<SceneObject>& root : roots) engine::Object::DestroyImmediate(root.Get());
  TakeJournal();
  engine::FileSystem::WriteFile(dir / "bad.prefab", R"({"format": 1, "roots": [
    {"name": "First", "components": [{"type": "Tests.Probe"}]},
    {"name": "Second", "components": [{"type": "Gadget", "m_icon": {"asset": "assets/missing.txt"}}]}
  ]})");
  try {
    engine::LoadSceneFile(dir / "bad.prefab", Resolver());
    ADD_FAILURE();
  } catch (const TemplateError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "bad.prefab").string() +
                                         ": Second: Field 'm_icon' of Tests.Template.Gadget: asset "
                                         "\"assets/missing.txt\" not found");
  }
  EXPECT_TRUE(m_engine.GetScene().Roots().empty());
  EXPECT_TRUE(TakeJournal().empty());
  try {
    engine::LoadSceneFile(dir / "none.prefab", Resolver());
    ADD_FAILURE();
  } catch (const TemplateError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "none.prefab").string() + ": no such file");
  }
}

}  // namespace
