#include <gtest/gtest.h>

#include "core/app.h"
#include "core/manifest_config.h"
#include "core/manifest_mapping_config.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"

namespace {

using engine::LogSeverity;
using Framework::IO::Manifest;
using Framework::IO::ManifestConfig;
using Framework::IO::ManifestMappingConfig;

// Builds an entry without parsing; the manifest files it under the name set here.
engine::Ref<Manifest> Entry(const std::string& name, std::vector<std::string> dependencies = {}) {
  auto m = engine::MakeRef<Manifest>();
  m->SetName(name);
  m->SetDependencies(std::move(dependencies));
  return m;
}

TEST(ManifestConfigTest, EntriesAndDependencies) {
  ManifestConfig config;
  EXPECT_TRUE(config.GetDependencies("a").empty());
  EXPECT_EQ(&config.GetDependencies("a"), &config.GetDependencies("b"));  // the one shared empty list

  config.Add(Entry("a", {"x"}));
  config.Add(Entry("a", {"y", "z"}));
  EXPECT_EQ(config.data().size(), 1u);
  EXPECT_EQ(config.GetDependencies("a"), (std::vector<std::string>{"y", "z"}));
  EXPECT_EQ(&config.GetDependencies("a"), &config.Get("a")->dependencies());  // the entry's own list
  EXPECT_FALSE(config.Get("A"));                                              // keys compare exactly
  config.Remove("a");
  config.Remove("a");
  EXPECT_FALSE(config.Contains("a"));
}

// The size is 2^53 + 1, which a double cannot hold: read through one, it would come back as
// 9007199254740992. The unknown member "extra" is ignored. An empty entry is kept with default
// values, and its key is not copied into its name.
TEST(ManifestConfigTest, ParsesTheDocument) {
  auto config = ManifestConfig::Parse(R"({"version": "3", "assetVersion": "1.0.7", "extra": 1,
      "data": {"res/ui/login.ombrix": {"name": "res/ui/login.ombrix", "MD5": "ab", "size": 9007199254740993,
                                       "dependencies": ["res/ui/common.ombrix"], "content": "c"},
               "res/ui/common.ombrix": {}}})");
  EXPECT_EQ(config->version(), "3");
  EXPECT_EQ(config->assetVersion(), "1.0.7");
  auto login = config->Get("res/ui/login.ombrix");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->MD5(), "ab");
  EXPECT_EQ(login->size(), 9007199254740993);
  EXPECT_EQ(login->content(), "c");
  EXPECT_EQ(config->GetDependencies("res/ui/login.ombrix"), (std::vector<std::string>{"res/ui/common.ombrix"}));
  auto common = config->Get("res/ui/common.ombrix");
  ASSERT_TRUE(common);
  EXPECT_EQ(common->name(), "");
  EXPECT_EQ(common->size(), 0);
}

TEST(ManifestConfigTest, MalformedDocumentsSayWhatAndWhere) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"version\": \"3\",\n \"data\": {", "Manifest.json:2:"},
      {"[1]", "Manifest.json: the document: expected an object, got an array"},
      {R"({"version": 3})", "Manifest.json: version: expected a string, got an integer"},
      {R"({"data": []})", "Manifest.json: data: expected an object, got an array"},
      {R"({"data": {"a": {"size": "9"}}})", R"(Manifest.json: data["a"]["size"]: expected an integer, got a string)"},
      {R"({"data": {"a": {"size": 1.5}}})", R"(Manifest.json: data["a"]["size"]: expected an integer)"},
      {R"({"data": {"a": {"size": 18446744073709551615}}})", "does not fit a signed 64-bit integer"},
      {R"({"data": {"a": {"dependencies": ["b", 2]}}})",
       R"(Manifest.json: data["a"]["dependencies"][1]: expected a string, got an integer)"},
      {R"({"data": {"a": null}})", R"(Manifest.json: data["a"]: expected an object, got null)"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ManifestConfig::Parse(text);
      // Reached only when the parser accepts the text; without it a missing error would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const engine::JsonError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(ManifestMappingConfigTest, PreparedEntriesAddAndTryAdd) {
  engine::LogCapture log;
  // The flag decides whether the prepared Lua entries are filled in; false gives an empty mapping.
  ManifestMappingConfig mapping(true);
  EXPECT_EQ(mapping.Get("res/lua/main.bytes"), "res/lua/main.ombrix");
  EXPECT_EQ(mapping.Get("res/lua/global.bytes"), "res/lua/global.ombrix");
  EXPECT_EQ(mapping.Get("res/ui/prefab/a.prefab"), "res/ui/prefab/a.prefab");  // unmapped: itself
  EXPECT_TRUE(ManifestMappingConfig(false).data().empty());

  // Add keeps the first bundle and logs the repeated path as an error, whereas TryAdd keeps it
  // silently.
  mapping.Add("res/lua/main.bytes", "other.ombrix");
  EXPECT_EQ(log.Count(LogSeverity::Error, "资源名: res/lua/main.bytes 重复"), 1u);
  mapping.TryAdd("res/lua/main.bytes", "other.ombrix");
  mapping.Add("", "x.ombrix");
  mapping.Add("x", "");
  // Still the one line from the repeated Add: an empty path or bundle name is dropped without a
  // message.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(mapping.Get("res/lua/main.bytes"), "res/lua/main.ombrix");
  EXPECT_FALSE(mapping.Contains("x"));
}

TEST(ManifestMappingConfigTest, ParsedMappingHoldsOnlyItsText) {
  auto mapping = ManifestMappingConfig::Parse(R"({"data": {"res/ui/prefab/login.prefab": "res/ui/login.ombrix"}})");
  EXPECT_EQ(mapping->Get("res/ui/prefab/login.prefab"), "res/ui/login.ombrix");
  // Parsing does not add the prepared entries, so this path is unmapped and comes back unchanged.
  EXPECT_EQ(mapping->Get("res/lua/main.bytes"), "res/lua/main.bytes");
  try {
    ManifestMappingConfig::Parse(R"({"data": {"a": ["b"]}})");
    ADD_FAILURE();
  } catch (const engine::JsonError& e) {
    EXPECT_STREQ(e.what(), R"(ManifestMapping.json: data["a"]: expected a string, got an array)");
  }
}

TEST(ManifestMappingConfigTest, AppStartsWithAnEmptyManifestAndThePreparedMapping) {
  // Drops any state an earlier test left in App, so the starting values are what is measured.
  App::Reset();
  EXPECT_TRUE(App::manifest()->data().empty());
  EXPECT_EQ(App::manifestMapping()->data().size(), 2u);
  // The new mapping replaces the prepared one completely instead of merging with it.
  App::SetManifestMapping(ManifestMappingConfig::Parse(R"({"data": {}})"));
  EXPECT_EQ(App::manifestMapping()->Get("res/lua/main.bytes"), "res/lua/main.bytes");
  EXPECT_THROW(App::SetManifest(nullptr), std::invalid_argument);
  // Restores the prepared mapping, which also keeps the empty one from leaking into later tests.
  App::Reset();
  EXPECT_EQ(App::manifestMapping()->Get("res/lua/main.bytes"), "res/lua/main.ombrix");
}

}  // namespace
