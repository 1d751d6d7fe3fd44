// The material and shader registries that scripts fill from content.
#include <gtest/gtest.h>

#include "content/asset_pool.h"
#include "content/material_pool.h"
#include "content/shader_pool.h"
#include "core/app.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace {

using engine::LogSeverity;
using engine::MakeRef;
using engine::Ref;
using Framework::Pool::MaterialPool;
using Framework::Pool::ShaderPool;

// The constructor body runs after all members exist, so App receives finished launch settings. The
// fixture keeps its own reference to them because tests switch bundle mode after Init and expect
// the pools to notice. The pools themselves are singletons that outlive each test, so tests fill
// them through Init, which empties them first.
class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() { App::Init(m_info); }  // bundle mode
  ~RegistryTest() override { App::Reset(); }
  Ref<AppInfo> m_info = MakeRef<AppInfo>();
  engine::Engine m_engine;
  engine::LogCapture m_log;
};

TEST_F(RegistryTest, InitStopsAtTheFirstRepeatedMissingOrForeignEntry) {
  auto m1 = MakeRef<engine::Material>("UI/Default", "m1");
  auto m2 = MakeRef<engine::Material>("UI/Default", "m2");
  auto m3 = MakeRef<engine::Material>("UI/Default", "m3");
  auto s1 = MakeRef<engine::Shader>("Game/S1");
  auto s2 = MakeRef<engine::Shader>("Game/S2");
  struct Case {
    const char* what;
    // Typed as plain objects so that a list can also hold a shader or null.
    std::vector<Ref<engine::Object>> materials;
    std::vector<std::string> registered;
  };
  // Entries before the offending one stay registered and those after it are never reached: m1, m2,
  // m1, m3 leaves m1 and m2, and m3 is not looked at.
  const std::vector<Case> cases = {
      {"repeated name", {m1, m2, m1, m3}, {"m1", "m2"}},
      {"missing entry", {m3, nullptr, m1}, {"m3"}},
      {"not a material", {m2, s1, m1}, {"m2"}},
      {"all", {m1, m2, m3}, {"m1", "m2", "m3"}},
  };
  auto& materials = MaterialPool::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Materials recur across the cases, so old lines would spoil the count of exactly one per
    // name.
    m_log.Clear();
    materials.Init(c.materials);  // empties the registry first
    // The equal size together with the name checks below proves that nothing else was registered.
    ASSERT_EQ(materials.pool().size(), c.registered.size());
    for (const std::string& name : c.registered) {
      EXPECT_EQ(materials.pool().count(name), 1u) << name;
      EXPECT_EQ(m_log.Count(LogSeverity::Info, "Material: " + name), 1u) << name;
    }
  }

  auto& shaders = ShaderPool::instance();
  // Shaders follow the same rule: the second s1 ends the run at two entries, before Game/S3.
  shaders.Init({s1, s2, s1, MakeRef<engine::Shader>("Game/S3")});
  EXPECT_EQ(shaders.pool().size(), 2u);
  EXPECT_TRUE(m_log.Contains(LogSeverity::Info, "Shader: Game/S2"));
  EXPECT_FALSE(m_log.Contains(LogSeverity::Info, "Shader: Game/S3"));
}

// Copies let a caller change its material without touching the registered one or another caller's.
// Name and property values carry over, and each successful call logs one line.
TEST_F(RegistryTest, GetMaterialGivesACopyEachCall) {
  auto tinted = MakeRef<engine::Material>("UI/Default", "tinted");
  tinted->SetFloat("_Power", 0.5f);
  MaterialPool::instance().Init({tinted});
  Ref<engine::Material> a = MaterialPool::instance().GetMaterial("tinted");
  Ref<engine::Material> b = MaterialPool::instance().GetMaterial("tinted");
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a, tinted);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Name(), "tinted");
  EXPECT_FLOAT_EQ(a->GetFloat("_Power"), 0.5f);
  EXPECT_EQ(m_log.Count(LogSeverity::Info, "GetMaterial: tinted"), 2u);
  EXPECT_FALSE(MaterialPool::instance().GetMaterial("unknown"));
}

TEST_F(RegistryTest, GetShaderPrefersTheRegisteredOneAndFallsBackToTheEngine) {
  auto own = MakeRef<engine::Shader>("UI/Default");  // registered, never entered in the engine's registry
  auto gone = MakeRef<engine::Shader>("Game/Gone");
  ShaderPool::instance().Init({own, gone});
  // Destroyed after registration, so the registry still holds an entry for it, but a dead one.
  engine::Object::DestroyImmediate(gone.Raw());

  EXPECT_EQ(ShaderPool::instance().GetShader("UI/Default"), own);
  EXPECT_TRUE(m_log.Contains(LogSeverity::Info, "GetShader: UI/Default"));
  // Not registered by this test, so the answer comes from the engine's own registry.
  Ref<engine::Shader> builtIn = ShaderPool::instance().GetShader("UI/UIEffect");
  ASSERT_TRUE(builtIn);
  EXPECT_EQ(builtIn->Name(), "UI/UIEffect");
  EXPECT_FALSE(ShaderPool::instance().GetShader("Game/Gone"));  // destroyed: absent
  EXPECT_FALSE(ShaderPool::instance().GetShader("Game/None"));
  EXPECT_FALSE(m_log.Contains(LogSeverity::Info, "GetShader: Game/Gone"));

  m_info->SetAbMode(false);  // outside bundle mode only the engine's registry is asked
  // The pool still holds its shader of this name, so a different result shows that the pool was
  // bypassed.
  EXPECT_NE(ShaderPool::instance().GetShader("UI/Default"), own);
}

// Each call returns null without its request being answered, which leaves that request waiting on
// the path.
TEST_F(RegistryTest, GetMaterialOutsideBundleModeLeavesNothingALaterLoadWritesThrough) {
  m_info->SetAbMode(false);  // the asset manager starts no load: nobody is answered
  EXPECT_FALSE(MaterialPool::instance().GetMaterial("m"));
  EXPECT_FALSE(MaterialPool::instance().GetMaterial("m"));

  // A later load of the path answers whoever waits on it, the earlier
  // GetMaterial requests included: they must not reach into calls that have
  // returned (the sanitizer build run with
  // ASAN_OPTIONS=detect_stack_use_after_return=1 reports such a write).
  m_info->SetAbMode(true);
  int answered = 0;
  // This path is the one GetMaterial("m") asks for, so finishing it also answers the two earlier
  // requests. The counter belongs to this callback alone and must therefore be 1, not 3.
  Framework::Pool::AssetPool::instance()->LoadObjectFromPool(
      "res/material/m", [&answered](Ref<engine::Object>) { ++answered; }, false);
  EXPECT_EQ(answered, 1);
}

}  // namespace
