// tools/gen_lua_api.py over the example bindings, and over a broken comment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
  // A set OMBRIX_SOURCE_DIR decides, wherever the test was compiled.
  if (const char* dir = std::getenv("OMBRIX_SOURCE_DIR")) return dir;
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// A name of this process in the temporary folder (ctest runs tests in parallel).
fs::path TempPath(const std::string& name) {
  // Only a name is made, not a file. The same `name` gives the same path throughout a process, so
  // a later Generate reuses the files of an earlier one, which has removed them by then.
  return fs::temp_directory_path() / ("ombrix_gen_lua_api_" + std::to_string(getpid()) + "_" + name);
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `status` is the exit code, or -1 when the shell did not end by a normal exit.
struct Output {
  int status;
  std::string out, err;
};

// Runs the generator on `folder` from the source folder (so paths print relative to it).
Output Generate(const fs::path& folder) {
  const fs::path out = TempPath("out"), err = TempPath("err");
  // The redirections belong to python3 alone: if the cd fails, the generator is not started and
  // neither file is created, so both texts come back empty with a nonzero status. A relative
  // `folder` is resolved after the cd.
  const std::string command = "cd '" + SourceDir().string() + "' && python3 tools/gen_lua_api.py '" + folder.string() +
                              "' > '" + out.string() + "' 2> '" + err.string() + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, which has to be unpacked to get the exit code. Both files
  // must be read here, before they are removed below.
  Output output{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  fs::remove(out);
  fs::remove(err);
  return output;
}

TEST(GenLuaApi, WritesTheReferenceGroupedByClass) {
  if (std::system("python3 -c '' 2> /dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  const Output run = Generate("tests/engine/lua");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string& md = run.out;
  EXPECT_THAT(md, HasSubstr("## Example.Widget\n\nA named element of the example scene.\n"));
  EXPECT_THAT(md, HasSubstr("## Example.Button\n\nDerives from `Example.Widget`"));
  // The match stops at the colon after the path, so the position that follows may change when the
  // bindings are edited.
  EXPECT_THAT(md, HasSubstr("- `Example.Widget:Play(index: integer) -> string` — Plays the clip with that index. "
                            "*(tests/engine/lua/example_lua.cpp:"));
  EXPECT_THAT(md, HasSubstr("- `Example.Widget.New(name: string) -> Widget` — A new widget; it lives as long as "
                            "Lua or the host holds it. *("));
  EXPECT_THAT(md, HasSubstr("| `static Settings.version` | integer | read, write |"));
  EXPECT_THAT(md, HasSubstr("| `Example.Widget.onClick` | LuaEvent | read |"));
  EXPECT_THAT(md, HasSubstr("## Example.LogLevel (enumeration)"));
  EXPECT_THAT(md, HasSubstr("| `None` | 5 |"));
  // Classes in name order, members in source order.
  EXPECT_LT(md.find("## Example.Button"), md.find("## Example.LogLevel"));
  EXPECT_LT(md.find("## Example.Widget"), md.find("## Settings"));
  // The bindings declare Play(index) before Play(clip), while sorting by name would put clip
  // first, so this tells the two orders apart.
  EXPECT_LT(md.find("Example.Widget:Play(index"), md.find("Example.Widget:Play(clip"));
}

TEST(GenLuaApi, ReportsCommentsItCannotReadWithTheirPlace) {
  if (std::system("python3 -c '' 2> /dev/null") != 0) GTEST_SKIP() << "python3 is not installed";
  const fs::path dir = TempPath("bad");
  fs::create_directories(dir);
  std::ofstream(dir / "broken_lua.cpp") << "// bindings\n"
                                           "/// @lua Thing.Open(path: string\n"
                                           "/// @lua Thing.size: integer (RW)\n"
                                           "/// @lua Thing.size: integer (R)\n"
                                           "/// @lua enum Thing.Mode { A = 1, B }\n";
  std::ofstream(dir / "ignored.cpp") << "/// @lua not a binding file\n";
  const Output run = Generate(dir);
  fs::remove_all(dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("broken_lua.cpp:2: cannot read '@lua Thing.Open(path: string'"));
  EXPECT_THAT(run.err, HasSubstr("broken_lua.cpp:4: Thing.size is described twice (first at "));
  EXPECT_THAT(run.err, HasSubstr("broken_lua.cpp:5: enumeration member 'B' is not 'Name = integer'"));
  EXPECT_THAT(run.err, Not(HasSubstr("ignored.cpp")));
  // Of the two descriptions of Thing.size the first one, with RW, is kept.
  EXPECT_THAT(run.out, HasSubstr("| `Thing.size` | integer | read, write |"));  // written as far as it could
}

}  // namespace
