/*
 * Checks MD5 digests of strings and files, version 4 UUIDs, and integer random ranges. Digests are
 * compared with known values, and a file's digest with that of the same bytes in memory. Random
 * results are checked by form and bounds, or by repeating a seed.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/base/random.h"
#include "support/temp_dir.h"

namespace {

using engine::Digest;

TEST(Digest, Md5KnownValues) {
  struct Case {
    std::string input;
    const char* hex;
  };
  // The length 2 is needed for the string with a zero byte, which would otherwise end at that byte
  // and hash as empty.
  for (const Case& c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                        Case{std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
                        Case{std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"}}) {
    EXPECT_EQ(Digest::Md5Hex(c.input), c.hex);
  }
  Digest::Md5Bytes raw = Digest::Md5("abc");
  EXPECT_EQ(raw[0], 0x90);
  EXPECT_EQ(raw[15], 0x72);
}

TEST(Digest, FileDigestReadsInPiecesAndIsAbsentForNoFile) {
  testing_support::TempDir dir;
  std::string big(200000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  engine::FileSystem::WriteFile(dir / "f.bin", big);
  EXPECT_EQ(Digest::Md5HexOfFile(dir / "f.bin"), Digest::Md5Hex(big));
  EXPECT_EQ(Digest::Md5HexOfFile(dir / "none"), std::nullopt);
  EXPECT_EQ(Digest::Md5HexOfFile(dir.Path()), std::nullopt);  // a directory is no file
}

TEST(Random, Uuid4HasTheVersionAndVariantBits) {
  std::set<std::string> seen;
  // The third group starts with the version, 4; the fourth with 8, 9, a or b, whose top two bits
  // are 10.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (int i = 0; i < 200; ++i) {
    std::string id = engine::Random::Uuid4();
    ASSERT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  // The set drops duplicates, so 200 entries mean no repeats.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(Random, RangeStaysInBoundsAndRepeatsAfterSeed) {
  std::set<int> values;
  for (int i = 0; i < 20000; ++i) {
    int v = engine::Random::Range(-32768, 32767);
    ASSERT_GE(v, -32768);
    // The upper bound is exclusive.
    ASSERT_LE(v, 32766);
    values.insert(engine::Random::Range(0, 3));
  }
  EXPECT_EQ(values, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(engine::Random::Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(engine::Random::Range(5, 1), 5);
  engine::Random::Seed(42);
  int a = engine::Random::Range(0, 1000000);
  engine::Random::Seed(42);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

}  // namespace
