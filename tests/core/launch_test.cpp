#include "core/launch.h"

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/debugger.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/field.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace {

class LaunchTest : public ::testing::Test {
 protected:
  ~LaunchTest() override {
    App::Reset();
    Framework::Debugger::Reset();
    engine::Device::Reset();
    engine::Log::SetEnabled(true);
  }

  engine::Ref<Launch> Wake(engine::Ref<AppInfo> record) { return Launch::CreateStartupObject(std::move(record), "Boot"); }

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
  EXPECT_TRUE(record->m_abMode);
  EXPECT_TRUE(record->m_abLua);
  EXPECT_EQ(App::address(), "10.0.0.1:9000");
  EXPECT_TRUE(engine::Log::Enabled());
  EXPECT_TRUE(launch->GameObject()->IsPersistent());
  EXPECT_EQ(engine::Device::SleepTimeout(), engine::Device::g_neverSleep);
}

TEST_F(LaunchTest, DefaultLevelNoneSwitchesTheLogOff) {
  auto launch = Wake(engine::MakeRef<AppInfo>());
  ASSERT_TRUE(launch->StartedUp());
  EXPECT_FALSE(App::logEnabled());
  EXPECT_FALSE(engine::Log::Enabled());
}

TEST_F(LaunchTest, RecordAsSerializedField) {
  auto obj = engine::SceneObject::Create("Boot");
  obj->SetActive(false);
  auto launch = obj->AddComponent<Launch>();
  launch->SetField("m_data", engine::ValueRecord{{"m_channel", "beta"}, {"m_logLevel", "Error"}});
  EXPECT_EQ(launch->data()->m_channel, "beta");
  EXPECT_EQ(launch->data()->m_logLevel, Framework::Debugger::LogLevel::Error);
  const engine::Value back = launch->GetField("m_data");
  ASSERT_TRUE(back.AsRecord());
  EXPECT_EQ(*back.AsRecord()->Find("m_channel"), engine::Value("beta"));

  EXPECT_THROW(launch->SetField("m_data", engine::ValueRecord{{"m_nope", true}}), engine::FieldError);
  EXPECT_THROW(launch->SetField("m_data", engine::ValueRecord{{"m_openGuide", "yes"}}), engine::FieldError);
  EXPECT_EQ(launch->data()->m_channel, "beta");  // a failed set changes nothing
}

}  // namespace
