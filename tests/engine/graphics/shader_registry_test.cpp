#include <gtest/gtest.h>

#include "engine/graphics/shader.h"
#include "engine/scene/engine.h"

using engine::MakeRef;
using engine::Shader;

// Shaders loaded during a run are that run's; shaders registered without an
// engine (a module's own, or a tool's) and the built-in ones serve every run.
TEST(ShaderRegistry, LoadedShadersBelongToTheirEngine) {
  Shader::Register(MakeRef<Shader>("Test/Everywhere"));
  {
    engine::Engine first(engine::EngineConfig{60.0});
    Shader::Register(MakeRef<Shader>("Test/FirstRunOnly"));
    EXPECT_TRUE(Shader::Find("Test/FirstRunOnly"));
    EXPECT_TRUE(Shader::Find("Test/Everywhere"));
  }
  engine::Engine second(engine::EngineConfig{60.0});
  EXPECT_FALSE(Shader::Find("Test/FirstRunOnly"));
  EXPECT_TRUE(Shader::Find("Test/Everywhere"));
  EXPECT_TRUE(Shader::Find("UI/Default"));

  // A run's own shader of the same name comes first.
  auto own = MakeRef<Shader>("Test/Everywhere", 2000);
  Shader::Register(own);
  EXPECT_EQ(Shader::Find("Test/Everywhere").Raw(), own.Raw());
}
