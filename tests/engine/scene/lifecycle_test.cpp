/*
 * Checks when the engine calls a behaviour's lifecycle methods and in which order, through probes
 * that append "<object>:<call>" lines to one shared journal. A table of small scene changes is
 * compared with the complete journal of each; the frame tests empty the journal after their setup,
 * run frames and compare what those frames added. Later tests cover exceptions thrown from calls,
 * application pause, a subclass that overrides the creation step, and the end of the engine
 * itself. The journal outlives the objects that write to it, so a test has to empty it before the
 * part it measures.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/support/probe.h"

using engine::Ref;
using engine::SceneObject;
using probe::Probe;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public probe::EngineTest {};

// Each case builds or changes objects; the journal must read exactly so.
struct Case {
  // Printed when the case fails, since the cases share one EXPECT and its location alone would not
  // tell them apart.
  const char* what;
  std::function<void()> act;
  // The whole journal in order, not a subset; an empty list demands that no call was made.
  Journal expected;
};

TEST_F(Lifecycle, ActivationRules) {
  const std::vector<Case> cases = {
      {"added to an active object: creation step and enable at once",
       [] { SceneObject::Create("A")->AddComponent<Probe>(); },
       {"A:Awake", "A:OnEnable"}},
      {"added to an inactive object: nothing until it is activated",
       [] {
         Ref<SceneObject> a = SceneObject::Create("A");
         a->SetActive(false);
         a->AddComponent<Probe>();
         // A marker pushed by the test itself. With "--" as the first expected line, adding the
         // probe is shown to have made no call.
         Probe::Journal().push_back("--");
         a->SetActive(true);
       },
       {"--", "A:Awake", "A:OnEnable"}},
      {"disabled before the first activation: creation step only, enable later",
       [] {
         Ref<SceneObject> a = SceneObject::Create("A");
         a->SetActive(false);
         Ref<Probe> p = a->AddComponent<Probe>();
         // Awake depends on the object being active, OnEnable also on this flag. That is why
         // activation gives "A:Awake" alone and the later SetEnabled(true) gives "A:OnEnable".
         p->SetEnabled(false);
         a->SetActive(true);
         Probe::Journal().push_back("--");
         p->SetEnabled(true);
       },
       {"A:Awake", "--", "A:OnEnable"}},
      {"active child under an inactive parent waits for the parent",
       [] {
         Ref<SceneObject> p = SceneObject::Create("P");
         p->SetActive(false);
         // C is active by its own flag but not in the hierarchy. Its probe is added before P's,
         // yet P's calls are expected first: activation goes from the parent down, not by the
         // order of adding.
         SceneObject::Create("C", p.Get())->AddComponent<Probe>();
         p->AddComponent<Probe>();
         Probe::Journal().push_back("--");
         p->SetActive(true);
       },
       {"--", "P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}},
      {"deactivating and reactivating: disable and enable, no second creation step",
       [] {
         Ref<SceneObject> p = SceneObject::Create("P");
         SceneObject::Create("C", p.Get())->AddComponent<Probe>();
         // Both objects are active while the probes are added, so the calls follow the order of
         // adding, C before P. The two SetActive calls below then go parent first.
         p->AddComponent<Probe>();
         p->SetActive(false);
         p->SetActive(true);
       },
       {"C:Awake", "C:OnEnable", "P:Awake", "P:OnEnable", "P:OnDisable", "C:OnDisable", "P:OnEnable", "C:OnEnable"}},
      {"an inactive child stays out when its parent activates",
       [] {
         Ref<SceneObject> p = SceneObject::Create("P");
         p->SetActive(false);
         Ref<SceneObject> c = SceneObject::Create("C", p.Get());
         // The child's own flag is off, so activating P does not make it active in the hierarchy
         // and the probe is not even awoken.
         c->SetActive(false);
         c->AddComponent<Probe>();
         p->SetActive(true);
       },
       {}},
      {"destroying a live tree: all disable calls, then destruction calls parent first",
       [] {
         Ref<SceneObject> p = SceneObject::Create("P");
         p->AddComponent<Probe>();
         SceneObject::Create("C", p.Get())->AddComponent<Probe>();
         // Removes the Awake and OnEnable lines of the setup, so that the list holds the
         // destruction alone.
         Probe::Journal().clear();
         engine::Object::DestroyImmediate(p.Get());
       },
       {"P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}},
      {"a destruction call cannot hang new objects under the dying object",
       [] {
         Ref<SceneObject> p = SceneObject::Create("P");
         Ref<Probe> probe = p->AddComponent<Probe>();
         // Runs inside DestroyImmediate. The macros catch the exceptions within the hook, so none
         // of them reaches the engine. Creating a child is refused as a bad argument, while adding
         // a component or instantiating under the owner is refused as use of a destroyed object.
         probe->hooks["OnDestroy"] = [](Probe& self) {
           Ref<SceneObject> owner = self.GameObject();
           EXPECT_THROW(SceneObject::Create("Late", owner.Get()), std::invalid_argument);
           EXPECT_THROW(owner->AddComponent<Probe>(), engine::DestroyedObjectError);
           Ref<SceneObject> tmpl = SceneObject::CreateTemplate("Item");
           EXPECT_THROW(engine::Instantiate(*tmpl, owner.Get()), engine::DestroyedObjectError);
         };
         Probe::Journal().clear();
         engine::Object::DestroyImmediate(p.Get());
       },
       {"P:OnDisable", "P:OnDestroy"}},
      {"destroying a never-activated behaviour makes no calls",
       [] {
         Ref<SceneObject> a = SceneObject::Create("A");
         a->SetActive(false);
         a->AddComponent<Probe>();
         // OnDestroy answers to Awake and OnDisable to OnEnable. This probe had neither, so its
         // destruction is silent.
         engine::Object::DestroyImmediate(a.Get());
       },
       {}},
      {"destroying an inactive but awoken behaviour: destruction call only",
       [] {
         Ref<SceneObject> a = SceneObject::Create("A");
         a->AddComponent<Probe>();
         // OnDisable is called here and then cleared from the journal; the destruction below must
         // not repeat it.
         a->SetActive(false);
         Probe::Journal().clear();
         engine::Object::DestroyImmediate(a.Get());
       },
       {"A:OnDestroy"}},
      {"a reparented object follows its new parent's activation",
       [] {
         Ref<SceneObject> off = SceneObject::Create("Off");
         off->SetActive(false);
         Ref<SceneObject> a = SceneObject::Create("A");
         a->AddComponent<Probe>();
         // SetActive is never called on A. Moving it under an inactive parent disables the probe,
         // and moving it back to the root enables it again without a second Awake.
         a->SetParent(off.Get());
         a->SetParent(nullptr);
       },
       {"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable"}},
  };
  for (const Case& c : cases) {
    Probe::Journal().clear();
    c.act();
    // EXPECT_EQ does not stop the test, so one failing case still lets the rest of the table run.
    EXPECT_EQ(Probe::Journal(), c.expected) << c.what;
    // Drops the objects of this case, or their probes would live on into the next one. Calls made
    // by this cleanup are wiped by the clear at the top of the loop.
    m_engine.GetScene().Change();
  }
}

TEST_F(Lifecycle, FrameOrderAndStartBeforeFirstUpdate) {
  Ref<SceneObject> a = Make("A");
  a->AddComponent<Probe>();
  Make("B")->AddComponent<Probe>();
  // Drops the Awake and OnEnable lines from adding the probes.
  TakeJournal();
  m_engine.RunFrame();  // t = 1/60: no fixed step yet
  // Calls are grouped by phase, not by object: both probes finish Start before either gets Update.
  EXPECT_EQ(TakeJournal(), (Journal{"A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
  m_engine.RunFrame();  // t = 2/60 > 0.02: one fixed step
  EXPECT_EQ(TakeJournal(),
            (Journal{"A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(Lifecycle, DisabledAndInactiveGetNoFrameCalls) {
  Ref<Probe> disabled = Make("D")->AddComponent<Probe>();
  disabled->SetEnabled(false);
  Ref<SceneObject> inactive = Make("I");
  inactive->AddComponent<Probe>();
  // The probe was added while its object was active, so it is awoken and enabled first and
  // disabled here. TakeJournal then removes those lines.
  inactive->SetActive(false);
  TakeJournal();
  for (int i = 0; i < 3; ++i) m_engine.RunFrame();
  EXPECT_TRUE(TakeJournal().empty());

  // Start waits until the behaviour is enabled, and then runs once.
  disabled->SetEnabled(true);
  m_engine.RunFrame();
  disabled->SetEnabled(false);
  disabled->SetEnabled(true);
  m_engine.RunFrame();
  // Covers both frames and the toggling between them, so a second Start after the re-enable would
  // raise the count to 2.
  Journal j = TakeJournal();
  EXPECT_EQ(std::count(j.begin(), j.end(), "D:Start"), 1);
  EXPECT_EQ(j.front(), "D:OnEnable");
  EXPECT_EQ(j[1], "D:Start");
}

TEST_F(Lifecycle, AddedDuringUpdateStartsNextFrame) {
  Ref<SceneObject> a = Make("A");
  Ref<Probe> spawner = a->AddComponent<Probe>();
  // The hook removes itself, so one object is spawned and not another in the second frame.
  spawner->hooks["Update"] = [](Probe& self) {
    self.hooks.erase("Update");
    SceneObject::Create("New")->AddComponent<Probe>();
  };
  TakeJournal();
  m_engine.RunFrame();
  // The new probe is awoken and enabled at once, inside A's Update, but gets no LateUpdate in this
  // frame because it has not started yet.
  EXPECT_EQ(TakeJournal(), (Journal{"A:Start", "A:Update", "New:Awake", "New:OnEnable", "A:LateUpdate"}));
  m_engine.RunFrame();
  Journal j = TakeJournal();
  // This is the second frame, which also has a fixed step. Start in front shows that the start
  // pass comes before FixedUpdate.
  EXPECT_EQ(j.front(), "New:Start");
}

TEST_F(Lifecycle, EnabledDuringStartPassStartsInThatPass) {
  Ref<Probe> later = Make("Later")->AddComponent<Probe>();
  later->SetEnabled(false);
  Ref<Probe> first = Make("First")->AddComponent<Probe>();
  // Enables a behaviour while the start pass is running. Later must be picked up by the same pass,
  // or it would miss Update in this frame.
  first->hooks["Start"] = [later](Probe&) { later->SetEnabled(true); };
  TakeJournal();
  m_engine.RunFrame();
  // Later starts second but updates first, because its probe was added first: the update order
  // follows adding, not starting.
  EXPECT_EQ(TakeJournal(), (Journal{"First:Start", "Later:OnEnable", "Later:Start", "Later:Update", "First:Update",
                                    "Later:LateUpdate", "First:LateUpdate"}));
}

TEST_F(Lifecycle, ExceptionInACallIsLoggedAndTheLoopGoesOn) {
  // Must exist before the frames run, since the checks below read the messages it has collected.
  engine::LogCapture log;
  Ref<Probe> bad = Make("Bad")->AddComponent<Probe>();
  bad->hooks["Update"] = [](Probe&) { throw std::runtime_error("main.lua:3: attempt to index a nil value"); };
  bad->hooks["Awake"] = [](Probe&) { throw std::runtime_error("awake failed"); };
  Make("Good")->AddComponent<Probe>();
  TakeJournal();
  m_engine.RunFrame();
  m_engine.RunFrame();
  // The second frame's error repeats the first one's: it is counted, not written.
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "main.lua:3: attempt to index a nil value"), 1u);
  // The repeat count is held back until it is flushed; two equal errors give one written line and
  // "1 more time".
  engine::Log::FlushRepeats();
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "(the message above was repeated 1 more time)"), 1u);
  Journal j = TakeJournal();
  EXPECT_EQ(std::count(j.begin(), j.end(), "Good:Update"), 2);
  // The throwing Update costs Bad nothing but that call: it still gets LateUpdate in both frames
  // and is not disabled.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Bad:LateUpdate"), 2);

  // An exception in the creation step does not undo the add.
  Ref<SceneObject> d = Make("D");
  // Keeps Awake from running inside AddComponent, which leaves time to set the hook before
  // SetActive(true) triggers it.
  d->SetActive(false);
  Ref<Probe> q = d->AddComponent<Probe>();
  q->hooks["Awake"] = [](Probe&) { throw std::runtime_error("awake failed"); };
  d->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "awake failed"));
  EXPECT_TRUE(q->IsActiveAndEnabled());
}

TEST_F(Lifecycle, ApplicationPauseReachesEnabledActiveBehaviours) {
  Make("A")->AddComponent<Probe>();
  // Added while enabled, then switched off; neither the pause nor the resume may reach it.
  Make("Off")->AddComponent<Probe>()->SetEnabled(false);
  TakeJournal();
  m_engine.SendApplicationPause(true);
  m_engine.SendApplicationPause(false);
  EXPECT_EQ(TakeJournal(), (Journal{"A:Pause", "A:Resume"}));
}

// A subclass replaces the base class's creation step by not calling it.
class Base : public engine::Behaviour {
  OMBRIX_COMPONENT(Base, engine::Behaviour)
  Base() = default;
  // Shared by all instances and kept between tests, so the test sets it to 0 before counting.
  static inline int g_baseSteps = 0;

 protected:
  void Awake() override { ++g_baseSteps; }
};
class Replacing : public Base {
  OMBRIX_COMPONENT(Replacing, Base)
  Replacing() = default;
  bool m_ownStep = false;

 protected:
  void Awake() override { m_ownStep = true; }
};
OMBRIX_DEFINE_TYPE(Base, "Tests.Base") {}
OMBRIX_DEFINE_TYPE(Replacing, "Tests.Replacing") {}

TEST_F(Lifecycle, SubclassReplacesTheCreationStep) {
  Base::g_baseSteps = 0;
  Ref<Replacing> r = Make("R")->AddComponent<Replacing>();
  EXPECT_TRUE(r->m_ownStep);
  // Awake is dispatched to the most derived override, and Replacing does not call Base::Awake, so
  // the counter stays at 0.
  EXPECT_EQ(Base::g_baseSteps, 0);
  Make("B")->AddComponent<Base>();
  EXPECT_EQ(Base::g_baseSteps, 1);
}

// Uses TEST without the fixture, because it builds its own engine and a second one is refused
// while another exists. The Refs are declared outside the inner block so that they outlive the
// engine and can be seen to turn empty.
TEST(EngineEnd, DestroysEveryObjectWithItsCalls) {
  Probe::Journal().clear();
  Ref<Probe> kept;
  Ref<SceneObject> tmpl;
  {
    engine::Engine engine(engine::EngineConfig{30.0});
    EXPECT_THROW(engine::Engine{}, std::logic_error);
    kept = SceneObject::Create("Kept")->AddComponent<Probe>();
    // Persistence protects against a scene change, not against the end of the engine: Kept still
    // gets its disable and destruction calls.
    engine::DontDestroyOnLoad(kept.Get());
    tmpl = SceneObject::CreateTemplate("Template");
    tmpl->AddComponent<Probe>();
    engine.RunFrame();
    Probe::Journal().clear();
  }
  // The template's probe leaves no line here, since it was never awoken.
  EXPECT_EQ(Probe::Journal(), (Journal{"Kept:OnDisable", "Kept:OnDestroy"}));
  EXPECT_FALSE(kept);
  EXPECT_FALSE(tmpl);
  EXPECT_FALSE(engine::Engine::Exists());
  EXPECT_THROW(SceneObject::Create("NoEngine"), std::logic_error);
  Probe::Journal().clear();
}

}  // namespace
