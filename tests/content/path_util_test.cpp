#include "content/path_util.h"

#include <gtest/gtest.h>

#include "content_fixture.h"

namespace {

using Framework::PathUtil;

TEST(PathUtilText, TableOfPathForms) {
  struct Case {
    std::string (*fn)(const std::string&);
    std::string in, out;
  };
  // Backslashes are replaced one by one, so a run of two becomes two slashes. Only the last
  // extension is cut, giving main.tar from main.tar.gz. A dot in a directory name does not count,
  // and a trailing dot gives no extension.
  const Case cases[] = {
      {&PathUtil::GetPath, "a\\\\b\\c", "a//b/c"},
      {&PathUtil::GetPathName, "res/lua/main.bytes", "main.bytes"},
      {&PathUtil::GetPathName, "res\\lua\\main.bytes", "main.bytes"},
      {&PathUtil::GetPathName, "res/lua/", ""},
      {&PathUtil::GetFileNameWithoutExtension, "res/lua/main.tar.gz", "main.tar"},
      {&PathUtil::GetFileNameWithoutExtension, "res/lua/main", "main"},
      {&PathUtil::GetExtension, "res/lua/main.bytes", ".bytes"},
      {&PathUtil::GetExtension, "res/lua/main", ""},
      {&PathUtil::GetExtension, "res.d/main", ""},
      {&PathUtil::GetExtension, "res/main.", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;

  EXPECT_EQ(PathUtil::Combine("a", "b"), "a/b");
  EXPECT_EQ(PathUtil::Combine("a/", "b"), "a/b");
  EXPECT_EQ(PathUtil::Combine("a\\", "b"), "a\\b");
  // A second part that starts with a slash replaces the first instead of being appended.
  EXPECT_EQ(PathUtil::Combine("a", "/b"), "/b");
  EXPECT_EQ(PathUtil::Combine("", "b"), "b");
  EXPECT_EQ(PathUtil::Combine("a", ""), "a");
  EXPECT_EQ(PathUtil::versionConfigPath(), "Assets/LaunchConfig.asset");
}

class PathUtilTest : public content_test::ContentTest {};

TEST_F(PathUtilTest, RealUrlPrefersTheDownloadedCopy) {
  // GetPath gives the expected base forward slashes, as the resolved locations have.
  const std::string packagedBase = PathUtil::GetPath(packaged().string());
  const std::string persistentBase = PathUtil::GetPath(persistent().string());
  EXPECT_EQ(PathUtil::GetRealUrl("res/lua/main.ombrix"), packagedBase + "/res/lua/main.ombrix");
  // The same name resolves differently right after this write, so the file is looked for on each
  // call.
  WriteFile(persistent() / "res/lua/main.ombrix", content_test::Bytes("x"));
  EXPECT_EQ(PathUtil::GetRealUrl("res/lua/main.ombrix"), persistentBase + "/res/lua/main.ombrix");
  // "assets/" goes wherever it stands; only the lower-case form is removed.
  EXPECT_EQ(PathUtil::GetRealUrl("res/assets/lua/assets/main.ombrix"), persistentBase + "/res/lua/main.ombrix");
  // No such file exists in either directory: the packaged location is returned without checking
  // for it.
  EXPECT_EQ(PathUtil::GetRealUrl("Assets/res/a.ombrix"), packagedBase + "/Assets/res/a.ombrix");
  // Remote addresses of both schemes stay as they are.
  EXPECT_EQ(PathUtil::GetRealUrl("https://cdn/assets/a"), "https://cdn/assets/a");
  EXPECT_EQ(PathUtil::GetRealUrl("http://cdn/a"), "http://cdn/a");
}

TEST_F(PathUtilTest, RealUrlRefusesPathsLeadingOutOfTheContentDirectories) {
  // Names from downloaded mappings and manifests must not reach files beside
  // or above the two directories; the refusal is an empty location.
  const char* const refused[] = {"../outside.ombrix", "res/../../outside.ombrix", "res/lua/..",
                                 "/etc/passwd",       "..assets//etc/passwd",     "res/assets/../../x.ombrix"};
  for (const char* path : refused) EXPECT_EQ(PathUtil::GetRealUrl(path), "") << path;
  // A name that merely contains dots stays inside.
  EXPECT_EQ(PathUtil::GetRealUrl("res/..a/b..ombrix"), PathUtil::GetPath(packaged().string()) + "/res/..a/b..ombrix");
}

TEST_F(PathUtilTest, DirectoriesAndUrls) {
  const std::string persistentBase = PathUtil::GetPath(persistent().string());
  EXPECT_EQ(PathUtil::persistentDataUrl(), "file:///" + persistentBase + "/");
  EXPECT_EQ(PathUtil::streamingAssetsUrl(), "file://" + PathUtil::GetPath(packaged().string()) + "/");
  EXPECT_EQ(PathUtil::manifestConfigPath(), PathUtil::dataPath() + "/Manifest.json");
  EXPECT_EQ(PathUtil::manifestMappingConfigPath(), PathUtil::dataPath() + "/ManifestMapping.json");
  const std::string server = PathUtil::serverDataPath();
  // Seven is the length of "Android", so this compares the end of the path only.
  EXPECT_EQ(server.substr(server.size() - 7), "Android");
}

}  // namespace
