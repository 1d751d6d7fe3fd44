#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/text_asset.h"
#include "engine/base/file_system.h"
#include "engine/base/log.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/texture2d.h"
#include "engine/platform/application.h"
#include "engine/support/probe.h"
#include "support/temp_dir.h"

using engine::Application;
using engine::LogSeverity;
using engine::Ref;
using engine::Resources;
using engine::TextAsset;
using engine::Texture2D;

namespace {

class ResourcesTest : public probe::EngineTest {
 protected:
  ResourcesTest() {
    Resources::UnloadAll();
    Application::Configure({m_content.Path().string(), (m_content / "data").string()});
    Put("ui/loading.txt", "please wait");
    Put("ui/loading.json", "{}");  // same stem: ".json" sorts before ".txt"
    Put("ui/window.prefab", R"({"name": "W", "components": [{"type": "Tests.Probe", "m_count": 4}]})");
    std::vector<std::uint8_t> png = engine::EncodeToPNG(Texture2D(3, 2));
    Put("tex/icon.png", std::string(png.begin(), png.end()));
    Put("tex/broken.png", "not an image");
  }
  ~ResourcesTest() override {
    Resources::UnloadAll();
    Application::Reset();
  }
  void Put(const std::string& path, const std::string& bytes) {
    auto file = m_content / ("Resources/" + path);
    engine::FileSystem::CreateDirectories(file.parent_path());
    engine::FileSystem::WriteFile(file, bytes);
  }

  testing_support::TempDir m_content;
  engine::LogCapture m_log;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
  Ref<TextAsset> exact = Resources::Load<TextAsset>("ui/loading.txt");
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->text(), "please wait");
  EXPECT_EQ(exact->Name(), "loading");
  EXPECT_EQ(Resources::Load<TextAsset>("ui/loading")->text(), "{}");
  EXPECT_EQ(Resources::Load("ui/loading.txt"), exact);  // read once

  Ref<Texture2D> icon = Resources::Load<Texture2D>("tex/icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 3);
  EXPECT_FALSE(Resources::Load<Texture2D>("ui/loading"));  // wrong kind
  EXPECT_FALSE(Resources::Load("ui/none"));
  EXPECT_FALSE(Resources::Load("nodir/none"));
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ResourcesTest, ComponentTypeGivesTheTemplateRootsComponent) {
  auto probe = Resources::Load<probe::Probe>("ui/window");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->m_count, 4);
  EXPECT_EQ(Resources::Load("ui/window", probe::Probe::StaticType()), Ref<engine::Object>(probe));
  EXPECT_FALSE(Resources::Load<probe::SubProbe>("ui/window"));
  EXPECT_FALSE(Resources::Load<probe::Probe>("ui/loading"));
}

TEST_F(ResourcesTest, BadFilesAndPathsOutsideTheFolderAreLoggedErrors) {
  EXPECT_FALSE(Resources::Load("tex/broken"));
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "Resources/tex/broken.png"), 1u);
  Put("../outside.txt", "secret");
  for (const char* path : {"../outside.txt", "/etc/passwd", "ui/../../outside", ""}) {
    SCOPED_TRACE(path);
    m_log.Clear();
    EXPECT_FALSE(Resources::Load(path));
    EXPECT_EQ(m_log.Count(LogSeverity::Error, "is not a path inside the Resources folder"), 1u);
  }
}

}  // namespace
