/*
 * Exercises both ways in which a component singleton comes to exist: made on first use through
 * instance(), or already sitting in a scene and taken over when it wakes. Manager goes through the
 * base class's Awake and Create, while OwnStep overrides Awake and so skips that path. The tests
 * tell the two apart by the object's name, its persistence and the creation line in the log. They
 * need the fixture's running engine, since an instance lives on a scene object.
 */
#include "core/component_singleton.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace {

using engine::LogSeverity;

class Manager : public Framework::Singleton::ComponentSingleton<Manager> {
  OMBRIX_COMPONENT(Manager, engine::Behaviour)
  int creates = 0;
  void Create() override {
    ++creates;
    ComponentSingleton::Create();
  }
};
OMBRIX_DEFINE_TYPE(Manager, "Framework.Test.Manager") {}

// Replaces the base creation step, as the script host does.
class OwnStep : public Framework::Singleton::ComponentSingleton<OwnStep> {
  OMBRIX_COMPONENT(OwnStep, engine::Behaviour)
  bool registeredDuringAwake = true;

 protected:
  // The base Awake is not called, so waking does none of its work. The flag starts out true, so a
  // false reading proves that this method ran and found no instance registered yet.
  void Awake() override { registeredDuringAwake = hasInstance(); }
};
OMBRIX_DEFINE_TYPE(OwnStep, "OwnStep") {}

class ComponentSingletonTest : public ::testing::Test {
 protected:
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::LogCapture log;
};

TEST_F(ComponentSingletonTest, FirstUseMakesOnePersistentObjectNamedAfterTheClass) {
  EXPECT_FALSE(Manager::hasInstance());
  engine::Ref<Manager> a = Manager::instance();
  engine::Ref<Manager> b = Manager::instance();
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(Manager::hasInstance());
  EXPECT_EQ(a->GameObject()->Name(), "Manager");
  EXPECT_TRUE(a->GameObject()->IsPersistent());
  // A single root after two calls to instance() shows that the second call made no further object.
  EXPECT_EQ(eng.GetScene().Roots().size(), 1u);
  EXPECT_EQ(log.Count(LogSeverity::Info, "单例 Manager 实例化"), 1u);
}

TEST_F(ComponentSingletonTest, DestroyedInstanceCountsAsAbsentAndIsMadeAfresh) {
  engine::Ref<Manager> first = Manager::instance();
  engine::Object::DestroyImmediate(first->GameObject().Get());
  EXPECT_FALSE(Manager::hasInstance());
  engine::Ref<Manager> second = Manager::instance();
  EXPECT_TRUE(second);
  // The first reference still points at the destroyed component, so inequality proves that a new
  // one was made rather than the old one handed back.
  EXPECT_NE(first, second);
  EXPECT_EQ(log.Count(LogSeverity::Info, "单例 Manager 实例化"), 2u);
}

TEST_F(ComponentSingletonTest, ComponentInTheSceneBecomesTheInstanceWhenItWakes) {
  auto holder = engine::SceneObject::Create("Managers");
  engine::Ref<Manager> placed = holder->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance(), placed);
  EXPECT_EQ(holder->Name(), "Manager");
  EXPECT_TRUE(holder->IsPersistent());

  // A second one keeps its own object and is not registered, but its Create runs.
  auto other = engine::SceneObject::Create("Other");
  engine::Ref<Manager> second = other->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance(), placed);
  EXPECT_EQ(other->Name(), "Other");
  EXPECT_FALSE(other->IsPersistent());
  EXPECT_EQ(second->creates, 1);
  // Two components woke and one was registered, so the log line counts creations, not
  // registrations.
  EXPECT_EQ(log.Count(LogSeverity::Info, "单例 Manager 实例化"), 2u);
}

TEST_F(ComponentSingletonTest, OwnCreationStepIsRegisteredOnlyAfterItReturns) {
  engine::Ref<OwnStep> made = OwnStep::instance();
  EXPECT_FALSE(made->registeredDuringAwake);
  EXPECT_TRUE(OwnStep::hasInstance());
  EXPECT_EQ(made->GameObject()->Name(), "OwnStep");
  EXPECT_TRUE(made->GameObject()->IsPersistent());
  EXPECT_FALSE(log.Contains(LogSeverity::Info, "实例化"));

  // Placed in the scene, it is neither renamed nor registered by waking.
  engine::Object::DestroyImmediate(made->GameObject().Get());
  auto holder = engine::SceneObject::Create("Placed");
  holder->AddComponent<OwnStep>();
  // The earlier instance had to be destroyed first, or it would still count here and hide whether
  // waking registers the placed component.
  EXPECT_FALSE(OwnStep::hasInstance());
  EXPECT_EQ(holder->Name(), "Placed");
}

}  // namespace
