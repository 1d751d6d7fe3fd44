/*
 * Follows the start-up component from its creation to its first frames. Creating it runs the
 * start-up steps in order: the settings record is installed in App, the managers are made, and the
 * object is made persistent before the screen's sleep setting is changed. Frames run by the engine
 * then bring up the script host and step the scheduler. The tests read the outcome from App, the
 * device and the managers, which are shared state that the fixture partly resets.
 */
#include "core/launch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/asset_manager.h"
#include "content/pool_manager.h"
#include "core/app.h"
#include "core/debugger.h"
#include "core/lua_host.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/field.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "events/schedule.h"

namespace {

class LaunchTest : public ::testing::Test {
 protected:
  // The engine is a member and so outlives this body, which puts the shared settings back while it
  // is still there.
  ~LaunchTest() override {
    App::Reset();
    Framework::Debugger::Reset();
    engine::Device::Reset();
    engine::Log::SetEnabled(true);
  }

  // The start-up has already finished or failed when this returns, without a frame having run.
  // Callers check StartedUp() to learn which.
  engine::Ref<Launch> Wake(engine::Ref<AppInfo> record) {
    return Launch::CreateStartupObject(std::move(record), "Boot");
  }

  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::LogCapture log;
};

TEST_F(LaunchTest, StartUpInstallsTheRecordWithBundleModesForcedOn) {
  auto record = engine::MakeRef<AppInfo>();
  record->m_url = "10.0.0.1:9000";
  record->m_logLevel = Framework::Debugger::LogLevel::Warning;
  auto launch = Wake(record);
  ASSERT_TRUE(launch->StartedUp());
  EXPECT_TRUE(App::abMode());
  EXPECT_TRUE(App::abLua());
  // The record is shared, not copied: forcing the modes on changes the caller's own object as well
  // as App.
  EXPECT_TRUE(record->m_abMode);
  EXPECT_TRUE(record->m_abLua);
  EXPECT_EQ(App::address(), "10.0.0.1:9000");
  EXPECT_TRUE(engine::Log::Enabled());
  EXPECT_TRUE(launch->GameObject()->IsPersistent());
  EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::g_neverSleep);
}

TEST_F(LaunchTest, DefaultLevelNoneSwitchesTheLogOff) {
  // The record is left as constructed, so its own default level is what switches the log off.
  auto launch = Wake(engine::MakeRef<AppInfo>());
  ASSERT_TRUE(launch->StartedUp());
  EXPECT_FALSE(App::logEnabled());
  EXPECT_FALSE(engine::Log::Enabled());
}

TEST_F(LaunchTest, RecordAsSerializedField) {
  auto obj = engine::SceneObject::Create("Boot");
  // The object is made inactive before the component is added, so that it does not wake and run
  // the start-up before the test has set its field.
  obj->SetActive(false);
  auto launch = obj->AddComponent<Launch>();
  // The record is filled by field name, and the level is given as text and turned into the
  // enumerator.
  launch->SetField("m_data", engine::ValueRecord{{"m_channel", "beta"}, {"m_logLevel", "Error"}});
  EXPECT_EQ(launch->data()->m_channel, "beta");
  EXPECT_EQ(launch->data()->m_logLevel, Framework::Debugger::LogLevel::Error);
  const engine::Value back = launch->GetField("m_data");
  ASSERT_TRUE(back.AsRecord());
  EXPECT_EQ(*back.AsRecord()->Find("m_channel"), engine::Value("beta"));

  // A name the record does not have is refused, as is text for a true/false field in the next
  // line.
  EXPECT_THROW(launch->SetField("m_data", engine::ValueRecord{{"m_nope", true}}), engine::FieldError);
  EXPECT_THROW(launch->SetField("m_data", engine::ValueRecord{{"m_openGuide", "yes"}}), engine::FieldError);
  EXPECT_EQ(launch->data()->m_channel, "beta");  // a failed set changes nothing
}

TEST_F(LaunchTest, StartsTheManagersAndStepsThemEveryFrame) {
  using Framework::Event::Schedule;
  auto launch = Wake(engine::MakeRef<AppInfo>());
  ASSERT_TRUE(launch->StartedUp());
  EXPECT_EQ(Framework::OmbrixAsset::AssetManager::instance()->maxLoader(), 2);
  EXPECT_FALSE(Lua::hasInstance());  // the script host comes before the first frame update

  int fired = 0;
  // With a scale of 0 the first two frames add nothing to the scheduler's time. At scale 1 the
  // third frame brings it to about 0.017 s, short of the 0.03 s delay, and the fourth to about
  // 0.033 s, so the callback runs then.
  engine::Time::SetTimeScale(0);  // the scheduler steps with the scaled delta
  Schedule::instance().ScheduleOnce(0.03f, [&fired] { ++fired; });
  eng.RunFrame();
  EXPECT_TRUE(Lua::hasInstance());
  eng.RunFrame();
  EXPECT_EQ(fired, 0);
  engine::Time::SetTimeScale(1);
  eng.RunFrame();
  EXPECT_EQ(fired, 0);
  eng.RunFrame();  // 2 / 60 s of scaled time
  EXPECT_EQ(fired, 1);
  Schedule::instance().UnSchedule();
}

TEST_F(LaunchTest, AFilledPlaceRunsBetweenTheStepsAroundIt) {
  // The platform services' place comes after the persistent scene object and
  // before the screen's sleep setting, with every earlier place done.
  std::vector<std::string> seen;
  engine::Ref<Launch> launch;
  // The step belongs to the class, not to one Launch, so it has to be set before the component is
  // created.
  Launch::SetStep(Launch::Step::PlatformServices, [&] {
    seen.push_back("maxLoader " + std::to_string(Framework::OmbrixAsset::AssetManager::instance()->maxLoader()));
    seen.push_back(Framework::Pool::PoolManager::hasInstance() ? "pools" : "no pools");
    seen.push_back(engine::Device::SleepTimeout() == engine::Device::g_neverSleep ? "never sleeps" : "sleeps");
    // Thrown after the observations are stored, so they can still be compared although the
    // start-up ends here.
    throw std::runtime_error("services down");
  });
  // The exception does not reach the caller: creation returns a component whose StartedUp() is
  // false.
  launch = Wake(engine::MakeRef<AppInfo>());
  // The step holds references to this test's locals. Left in place, it would run in a later test's
  // start-up after they are gone.
  Launch::SetStep(Launch::Step::PlatformServices, {});
  EXPECT_EQ(seen, (std::vector<std::string>{"maxLoader 2", "pools", "sleeps"}));
  // A place that throws stops the start-up there, as any step does.
  EXPECT_FALSE(launch->StartedUp());
  EXPECT_TRUE(launch->GameObject()->IsPersistent());
  // The sleep setting comes after the failed step and so was not touched, whereas persistence came
  // before it and stays.
  EXPECT_NE(engine::Device::SleepTimeout(), engine::Device::g_neverSleep);
}

}  // namespace
