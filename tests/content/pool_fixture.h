// Test support for the pools and the sprite loader: content directories with
// one bundle (an object template, an image and a text), the launch settings
// installed, an engine on a simulated clock of 4 frames per second (every
// game time a whole number of quarter seconds, so exact) and the scheduler
// stepped every frame as the start-up component steps it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/manifest_mapping_config.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/log.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/texture2d.h"
#include "engine/platform/application.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "events/schedule.h"
#include "support/temp_dir.h"

namespace pool_test {

inline const char* const kSpark = "res/fx/spark.prefab";
inline const char* const kIcon = "res/ui/tex/icon.png";
inline const char* const kNote = "res/fx/note.txt";
inline const char* const kMissing = "res/fx/missing.prefab";

class ScheduleStepper : public engine::Behaviour {
  OMBRIX_COMPONENT(ScheduleStepper, engine::Behaviour)

 protected:
  void Update() override {
    Framework::Event::Schedule::instance().Update(static_cast<float>(engine::Time::DeltaTime()));
  }
};

class PoolTest : public ::testing::Test {
 protected:
  static constexpr double kFps = 4.0;

  PoolTest() {
    Framework::Event::Schedule::instance().UnSchedule();
    Framework::Event::Schedule::instance().Start();
    std::filesystem::create_directories(m_dir / "content" / "res");
    engine::Application::Configure({(m_dir / "content").string(), (m_dir / "data").string()});
    App::Init(engine::MakeRef<AppInfo>());

    engine::Texture2D icon(8, 4);
    engine::BundleWriter writer("res/fx.ombrix");
    writer.Add("assets/res/fx/spark.prefab", Bytes(R"({"name": "Spark"})"));
    writer.Add("assets/res/ui/tex/icon.png", engine::EncodeToPNG(icon));
    writer.Add("assets/res/fx/note.txt", Bytes("note"));
    const std::vector<std::uint8_t> bundle = writer.Finish();
    std::ofstream(m_dir / "content" / "res" / "fx.ombrix", std::ios::binary)
        .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    App::SetManifestMapping(Framework::IO::ManifestMappingConfig::Parse(R"({"data": {
        "res/fx/spark.prefab": "res/fx.ombrix", "res/ui/tex/icon.png": "res/fx.ombrix",
        "res/fx/note.txt": "res/fx.ombrix"}})"));
    engine::SceneObject::Create("Stepper")->AddComponent<ScheduleStepper>();
  }
  ~PoolTest() override {
    Framework::Event::Schedule::instance().UnSchedule();
    App::Reset();
    engine::Application::Reset();
  }

  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) m_engine.RunFrame();
  }
  // Runs frames until the game time reaches `seconds`.
  void RunUntil(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds) m_engine.RunFrame();
  }

  testing_support::TempDir m_dir;
  engine::Engine m_engine{engine::EngineConfig{kFps}};
  engine::LogCapture m_log;
};

}  // namespace pool_test
