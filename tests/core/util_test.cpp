#include "core/util.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "core/app.h"
#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/base/log.h"
#include "engine/platform/preferences.h"
#include "support/temp_dir.h"

namespace {

using Framework::Bytes;
using Framework::Util;

// Every bit is inverted, so 0x7F becomes 0x80 and a second pass restores the input. The returned
// reference is the argument itself, not a copy.
TEST(Util, ByteScrambleComplementsInPlace) {
  Bytes bytes = {0x00, 0x7F, 0xFF};
  Bytes& same = Util::SimpleEncrypt(bytes);
  EXPECT_EQ(&same, &bytes);
  EXPECT_EQ(bytes, (Bytes{0xFF, 0x80, 0x00}));
  Util::SimpleDecrypt(bytes);
  EXPECT_EQ(bytes, (Bytes{0x00, 0x7F, 0xFF}));
}

TEST(Util, TextScrambleGoesThroughUtf16) {
  struct Case {
    std::string input;
    std::string once;   // "" when not checked
    std::string twice;  // the input, unless an unpaired surrogate was replaced
  };
  for (const Case& c : {
           Case{"A", "\uFFBE", "A"}, Case{"", "", ""}, Case{"中文 text", "", "中文 text"},
           Case{"\U0001F600", "", "\U0001F600"},                // a pair becomes two plain units and back
           Case{"\u27FF\u2000", "\U000103FF", "\u27FF\u2000"},  // two units that become a valid pair
           Case{"\u2000", "\uFFFD", "\x02"},                    // a lone surrogate: U+FFFD, then ~U+FFFD
           Case{"a\u2400", "\uFF9E\uFFFD", "a\x02"}, Case{"\xFF", "\x02", "\uFFFD"},  // invalid UTF-8 reads as U+FFFD
       }) {
    SCOPED_TRACE(c.input);
    std::string once = Util::SimpleEncrypt(c.input);
    if (!c.once.empty()) {
      EXPECT_EQ(once, c.once);
    }
    EXPECT_EQ(Util::SimpleDecrypt(once), c.twice);
  }
}

TEST(Util, BlankText) {
  for (const char* blank : {"", " ", "\t\r\n", "\u3000\u00A0", "\u2003 "})
    EXPECT_TRUE(Framework::IsBlank(blank)) << blank;
  for (const char* text : {"a", " x ", "\u200B", "\xFF"}) EXPECT_FALSE(Framework::IsBlank(text)) << text;
}

// Empty text gives an empty digest, while an empty byte array gives the real MD5 of no data. A
// string passed to GetMD5 is a path, and a missing file yields an empty result.
TEST(Util, Digests) {
  EXPECT_EQ(Util::GetTextMD5(""), "");
  EXPECT_EQ(Util::GetTextMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::GetMD5(Bytes{'a', 'b', 'c'}), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Util::GetMD5(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
  testing_support::TempDir dir;
  EXPECT_EQ(Util::GetMD5((dir / "none").string()), "");
  Util::WriteAllText((dir / "f.txt").string(), "abc");
  EXPECT_EQ(Util::GetMD5((dir / "f.txt").string()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Util, FileWritingCreatesDirectoriesAndReplaces) {
  testing_support::TempDir dir;
  const std::string path = (dir / "a/b/c.bin").string();
  Util::WriteAllBytes(path, Bytes{1, 2, 3, 0});
  // The length is given because the data ends in a zero byte, where a plain literal would stop.
  EXPECT_EQ(engine::FileSystem::ReadFile(path), std::string("\x01\x02\x03\x00", 4));
  // An existing file is deleted first: a link at the path is replaced, its
  // target left alone.
  engine::FileSystem::WriteFile(dir / "target", "keep");
  std::filesystem::create_symlink(dir / "target", dir / "link");
  Util::WriteAllText((dir / "link").string(), "中文");
  EXPECT_EQ(engine::FileSystem::ReadFile(dir / "link"), "中文");  // UTF-8, no byte order mark
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_EQ(engine::FileSystem::ReadFile(dir / "target"), "keep");
}

// Failures surface as exceptions, not as a silent return, so callers must be ready for them.
TEST(Util, FileWritingErrorsReachTheCaller) {
  testing_support::TempDir dir;
  // No directory part: the directory creation fails, nothing is written.
  EXPECT_THROW(Util::WriteAllText("relative-file.txt", "x"), std::filesystem::filesystem_error);
  EXPECT_FALSE(engine::FileSystem::IsFile("relative-file.txt"));
  // A directory in the way of the file.
  std::filesystem::create_directory(dir / "d");
  try {
    Util::WriteAllBytes((dir / "d").string(), Bytes{1});
    FAIL();
  } catch (const std::filesystem::filesystem_error& e) {
    // The exception names the path that was blocked.
    EXPECT_EQ(e.path1(), dir / "d");
  }
  // A file in the way of the directory.
  engine::FileSystem::WriteFile(dir / "f", "");
  EXPECT_THROW(Util::WriteAllText((dir / "f/x.txt").string(), "x"), std::filesystem::filesystem_error);
}

// TearDown closes the store before the fixture's members are destroyed, so the directory still
// exists at that point.
class UtilPreferences : public ::testing::Test {
 protected:
  void SetUp() override { engine::Preferences::Open(m_dir.Path()); }
  void TearDown() override { engine::Preferences::Close(); }
  testing_support::TempDir m_dir;
};

// A key is replaced by its digest before it reaches the store. Values written under plain keys are
// therefore invisible to these helpers, and the reverse.
TEST_F(UtilPreferences, ValuesLiveUnderTheDigestOfTheKey) {
  Util::SetString("name", "v");
  EXPECT_EQ(engine::Preferences::GetString(Util::GetTextMD5("name")), "v");
  EXPECT_FALSE(engine::Preferences::HasKey("name"));
  engine::Preferences::SetString("plain", "x");
  EXPECT_EQ(Util::GetString("plain", "d"), "d");
  // The empty key's digest text is "" and the value is stored under it.
  Util::SetInt("", 7);
  EXPECT_EQ(engine::Preferences::GetInt(""), 7);
  EXPECT_EQ(Util::GetInt("", 0), 7);
  Util::SetFloat("f", 2.5f);
  EXPECT_EQ(Util::GetFloat("f", 0.0f), 2.5f);
  Util::DeleteKey("f");
  EXPECT_EQ(Util::GetFloat("f", -1.0f), -1.0f);
}

// With no stored value the default is returned. Any stored string other than "True" reads as
// false, even when the default is true, while a stored integer is not a string and leaves the
// default in force.
TEST_F(UtilPreferences, BooleansAreTheStringsTrueAndFalse) {
  EXPECT_TRUE(Util::GetBool("b", true));
  EXPECT_FALSE(Util::GetBool("b", false));
  Util::SetBool("b", true);
  EXPECT_EQ(engine::Preferences::GetString(Util::GetTextMD5("b")), "True");
  EXPECT_TRUE(Util::GetBool("b", false));
  Util::SetBool("b", false);
  EXPECT_EQ(engine::Preferences::GetString(Util::GetTextMD5("b")), "False");
  EXPECT_FALSE(Util::GetBool("b", true));
  Util::SetString("b", "true");  // case matters
  EXPECT_FALSE(Util::GetBool("b", true));
  Util::SetInt("b", 1);  // not a string: the default decides
  EXPECT_TRUE(Util::GetBool("b", true));
}

TEST_F(UtilPreferences, DeleteAllAndSave) {
  Util::SetString("a", "1");
  engine::Preferences::SetString("foreign", "2");
  Util::Save();
  // A second store opened on the same directory sees only what has been written to disk, so this
  // tests Save and not memory.
  EXPECT_EQ(engine::PreferenceStore(m_dir.Path()).GetString(Util::GetTextMD5("a")), "1");
  Util::DeleteAll();
  // DeleteAll clears the whole store, including keys that were not written through these helpers.
  EXPECT_FALSE(engine::Preferences::HasKey("foreign"));
  Util::Save();
  engine::PreferenceStore other(m_dir.Path());
  EXPECT_FALSE(other.HasKey("foreign"));
  EXPECT_FALSE(other.HasKey(Util::GetTextMD5("a")));
}

// An identifier of 32 hex digits is split 8-4-4-4-12. One of 40 characters gives an empty string,
// yet both calls log. App state is shared between tests, hence the reset at both ends.
TEST(Util, DeviceIdentifierForm) {
  App::Reset();
  engine::LogCapture log;
  App::SetDeviceUniqueIdentifier(std::string(40, 'a'));
  EXPECT_EQ(Util::GetDeviceUniqueIdentifier(), "");
  App::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  EXPECT_EQ(Util::GetDeviceUniqueIdentifier(), "01234567-89ab-cdef-0123-456789abcdef");
  EXPECT_EQ(log.Count(engine::LogSeverity::Info, "设备唯一ID： "), 2u);
  App::Reset();
}

TEST(Util, SmallValues) {
  EXPECT_EQ(Util::GetPlatform(), "Android");
  const std::regex hex32("[0-9a-f]{32}");
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(std::regex_match(Util::Get32Random(), hex32));
  EXPECT_NE(Util::Get32Random(), Util::Get32Random());
  EXPECT_EQ(Util::GetStringBuilder({}), "");
  EXPECT_EQ(Util::GetStringBuilder({"a", "", "bc"}), "abc");
  const auto now = static_cast<std::int64_t>(std::time(nullptr));
  // The clock can advance between the two readings, so a small difference is accepted.
  EXPECT_NEAR(Util::Now(), now, 2);
  engine::DateTime date = Util::DateNow();
  EXPECT_FALSE(date.utc);
  EXPECT_GE(date.year, 2024);
}

}  // namespace
