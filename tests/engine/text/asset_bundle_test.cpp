/*
 * Builds small asset bundles in memory, opens them from bytes or from a file, and checks the
 * objects, open-bundle list and log lines that result. Most tests run the same path: MakeBundle
 * packs entries, LoadFromMemory or LoadFromFile opens them, LoadAsset turns an entry into an
 * object, and Unload closes the bundle. The list of open bundles is static state of AssetBundle,
 * so exact counts rely on no bundle being left open beforehand. The last two tests use
 * BundleWriter directly and need neither the fixture nor an open bundle.
 */
#include "engine/assets/asset_bundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/assets/bundle_header.h"
#include "engine/assets/config_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/scene_object.h"
#include "engine/support/bundle_fixture.h"
#include "engine/text/font.h"
#include "support/temp_dir.h"

using bundle_test::Bytes;
using bundle_test::MakeBundle;
using engine::AssetBundle;
using engine::BundleWriter;
using engine::Color32;
using engine::LogSeverity;
using engine::Object;
using engine::Ref;
using engine::TextAsset;
using engine::Texture2D;
using testing_support::TempDir;

namespace {

using Entries = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Binary mode keeps the bytes free of newline translation. The stream closes when the function
// returns, so a load that follows sees the whole file.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sets only the left pixel of a 2x1 image. PNG is lossless, so a test can compare that pixel
// exactly, alpha included.
std::vector<std::uint8_t> TinyPng(Color32 c) {
  Texture2D t(2, 1);
  t.SetPixel(0, 0, c);
  return engine::EncodeToPNG(t);
}

// A TrueType file with just a name table naming the family (UTF-16BE).
std::vector<std::uint8_t> TinyFont(const std::u16string& family) {
  std::vector<std::uint8_t> b;
  // Font files are big-endian, so the high byte goes first: u16(0x409) appends 04 then 09.
  auto u16 = [&](unsigned v) {
    b.push_back(std::uint8_t(v >> 8));
    b.push_back(std::uint8_t(v));
  };
  auto u32 = [&](unsigned v) {
    u16(v >> 16);
    u16(v & 0xffff);
  };
  // The table is a 6-byte header, one 12-byte record and two bytes per UTF-16 unit. "Demo Sans"
  // has 9 units, which gives 6 + 12 + 18 = 36.
  unsigned nameLength = 6 + 12 + 2 * unsigned(family.size());
  u32(0x00010000);
  u16(1);
  u16(16);
  u16(0);
  u16(0);  // sfnt header, one table
  b.insert(b.end(), {'n', 'a', 'm', 'e'});
  u32(0);
  // Offset of the table from the start of the file: the 12-byte sfnt header plus one 16-byte
  // directory record.
  u32(28);
  u32(nameLength);
  u16(0);
  u16(1);
  // The strings start 18 bytes into the table, after the 6-byte header and the single 12-byte
  // record. A second record would move them.
  u16(18);  // name table: one record
  // The record reads: Windows platform, Unicode BMP encoding, US English, name ID 1 (the family).
  // The string's length in bytes and its offset within the string storage follow.
  u16(3);
  u16(1);
  u16(0x409);
  u16(1);
  u16(2 * unsigned(family.size()));
  u16(0);
  for (char16_t c : family) u16(c);
  return b;
}

// GoogleTest constructs a new fixture for each test, so each one has its own m_dir object to write
// bundle files through.
class AssetBundles : public bundle_test::BundleTest {
 protected:
  TempDir m_dir;
};

TEST_F(AssetBundles, OpensFromFileAndMemoryAndListsEntries) {
  auto path = m_dir / "login.ombrix";
  // The entries go in as b, then a, so the sorted list expected below cannot come from insertion
  // order.
  WriteFile(path,
            MakeBundle("ui/login.ombrix", {{"assets/res/ui/b.txt", Bytes("b")}, {"assets/res/ui/a.txt", Bytes("a")}}));
  Ref<AssetBundle> file = AssetBundle::LoadFromFile(path.string());
  // The third argument marks the bundle as holding streamed scenes. It has no entries, and still
  // opens.
  Ref<AssetBundle> memory = AssetBundle::LoadFromMemory(MakeBundle("ui/other.ombrix", {}, true));
  ASSERT_TRUE(file);
  ASSERT_TRUE(memory);
  EXPECT_EQ(file->bundleName(), "ui/login.ombrix");
  EXPECT_FALSE(file->isStreamedSceneAssetBundle());
  EXPECT_TRUE(memory->isStreamedSceneAssetBundle());
  EXPECT_EQ(file->GetAllAssetNames(), (std::vector<std::string>{"assets/res/ui/a.txt", "assets/res/ui/b.txt"}));
  EXPECT_TRUE(file->Contains("assets/res/ui/a.txt"));
  // Lookup ignores case, although the stored names are lower case.
  EXPECT_TRUE(file->Contains("Assets/Res/UI/A.txt"));
  // The header entry is part of the archive but is hidden from callers, as the name list above
  // also shows.
  EXPECT_FALSE(file->Contains(engine::kBundleHeaderEntry));
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(AssetBundles, EntriesBecomeObjectsByExtensionNamedAfterTheirFile) {
  Ref<AssetBundle> b = AssetBundle::LoadFromMemory(MakeBundle(
      "kinds",
      {{"assets/res/lua/main.bytes", Bytes("\x01\x02")},
       {"assets/res/a.txt", Bytes("text")},
       {"assets/res/b.json", Bytes("{\"x\":1}")},
       {"assets/res/c.lua", Bytes("return 1")},
       {"assets/res/d.weird", Bytes("other")},
       {"assets/res/tex/icon.png", TinyPng({10, 20, 30, 40})},
       {"assets/res/mat/grey.mat", Bytes(R"({"shader":"UI/UIEffect","renderQueue":3001,"floats":{"_TonePower":0.5},
           "colors":{"_Color":[1,0,0]},"textures":{"_MainTex":"assets/res/tex/icon.png"},"keywords":["TONE_GRAY"]})")},
       {"assets/res/shader/glow.shader", Bytes("Shader \"Custom/Glow\" { SubShader { } }")},
       {"assets/res/font/main.ttf", TinyFont(u"Demo Sans")},
       {"assets/res/cfg/game.asset", Bytes(R"({"speed": 3})")}}));
  ASSERT_TRUE(b);

  // The unknown extension .weird falls back to a TextAsset, just like the known text kinds.
  for (const char* name : {"assets/res/lua/main.bytes", "assets/res/a.txt", "assets/res/b.json", "assets/res/c.lua",
                           "assets/res/d.weird"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(b->LoadAsset(name).Cast<TextAsset>());
  }
  auto text = b->LoadAsset("assets/res/a.txt").Cast<TextAsset>();
  EXPECT_EQ(text->Name(), "a");
  EXPECT_EQ(text->text(), "text");
  // The raw bytes must survive unchanged, since a .bytes entry need not be text.
  EXPECT_EQ(b->LoadAsset("assets/res/lua/main.bytes").Cast<TextAsset>()->bytes(), Bytes("\x01\x02"));

  auto tex = b->LoadAsset("assets/res/tex/icon.png").Cast<Texture2D>();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Name(), "icon");
  EXPECT_TRUE(tex->isReadable());
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->GetPixel(0, 0), (Color32{10, 20, 30, 40}));

  auto mat = b->LoadAsset("assets/res/mat/grey.mat").Cast<engine::Material>();
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->Name(), "grey");
  EXPECT_EQ(mat->shaderName(), "UI/UIEffect");
  EXPECT_EQ(mat->renderQueue(), 3001);
  EXPECT_FLOAT_EQ(mat->GetFloat("_TonePower"), 0.5f);
  // The .mat file gives three colour components, so equality with Red also checks the alpha that
  // is filled in for the missing fourth.
  EXPECT_EQ(mat->GetColor("_Color"), engine::Color::Red());
  // The material reports its texture by the full entry path, not by the short object name "icon".
  EXPECT_EQ(mat->GetTextureName("_MainTex"), "assets/res/tex/icon.png");
  EXPECT_TRUE(mat->IsKeywordEnabled("TONE_GRAY"));

  auto shader = b->LoadAsset("assets/res/shader/glow.shader").Cast<engine::Shader>();
  ASSERT_TRUE(shader);
  // A shader is the exception to naming by file: it takes the name declared in its source, so
  // glow.shader becomes "Custom/Glow", the key that Find uses.
  EXPECT_EQ(shader->Name(), "Custom/Glow");
  EXPECT_EQ(engine::Shader::Find("Custom/Glow"), shader);

  auto font = b->LoadAsset("assets/res/font/main.ttf").Cast<engine::Font>();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->familyName(), "Demo Sans");
  EXPECT_EQ(font->bytes(), TinyFont(u"Demo Sans"));

  auto cfg = b->LoadAsset("assets/res/cfg/game.asset").Cast<engine::ConfigAsset>();
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->document()["speed"], 3);
  // Ten entries give ten objects; the ones already loaded above are not counted twice.
  EXPECT_EQ(b->LoadAllAssets().size(), 10u);
  EXPECT_TRUE(m_log.Lines().empty());

  // A shader destroyed with its bundle is no longer found.
  b->Unload(true);
  EXPECT_FALSE(engine::Shader::Find("Custom/Glow"));
  // This shader does not come from the bundle, so unloading the bundle must leave it registered.
  EXPECT_TRUE(engine::Shader::Find("UI/UIEffect"));
}

TEST_F(AssetBundles, TemplatesResolveAssetsInTheirBundleThenInOtherOpenBundles) {
  Ref<AssetBundle> icons =
      AssetBundle::LoadFromMemory(MakeBundle("icons", {{"assets/res/tex/shared.png", TinyPng({1, 2, 3, 4})}}));
  Ref<AssetBundle> ui = AssetBundle::LoadFromMemory(MakeBundle(
      "ui",
      {{"assets/res/ui/prefab/login.prefab",
        Bytes(R"({"name": "LoginWindow", "components": [{"type": "Tests.Probe", "m_list": [
                   {"asset": "assets/res/tex/own.png"}, {"asset": "assets/res/tex/shared.png"}]}]})")},
       {"assets/res/tex/own.png", TinyPng({5, 6, 7, 8})},
       {"assets/res/ui/prefab/loop.prefab",
        Bytes(
            R"({"components": [{"type": "Tests.Probe", "m_list": [{"asset": "assets/res/ui/prefab/loop.prefab"}]}]})")}}));
  auto login = ui->LoadAsset("assets/res/ui/prefab/login.prefab").Cast<engine::SceneObject>();
  ASSERT_TRUE(login) << (m_log.Lines().empty() ? "" : m_log.Lines()[0].text);
  // The file name wins over the "name" field in the JSON, which says LoginWindow.
  EXPECT_EQ(login->Name(), "login");
  auto probe = login->GetComponent<probe::Probe>();
  ASSERT_TRUE(probe);
  ASSERT_EQ(probe->m_list.size(), 2u);
  // This comparison is by identity: the reference inside the template and a direct load must give
  // the same remembered object, not two copies.
  EXPECT_EQ(probe->m_list[0], ui->LoadAsset("assets/res/tex/own.png"));
  // Only the icons bundle has shared.png, so the template must have found it by looking beyond its
  // own bundle.
  EXPECT_EQ(probe->m_list[1], icons->LoadAsset("assets/res/tex/shared.png"));
  EXPECT_EQ(AssetBundle::FindLoadedAsset("assets/res/tex/shared.png"), probe->m_list[1]);
  EXPECT_FALSE(AssetBundle::FindLoadedAsset("assets/res/tex/none.png"));

  // A template that refers to itself fails instead of recursing for ever.
  EXPECT_FALSE(ui->LoadAsset("assets/res/ui/prefab/loop.prefab"));
  EXPECT_GE(m_log.Count(LogSeverity::Error, "assets/res/ui/prefab/loop.prefab"), 1u);
}

TEST_F(AssetBundles, LoadsAreRememberedAndAsyncFormsFinishWhenAsked) {
  Ref<AssetBundle> b = AssetBundle::LoadFromMemory(MakeBundle("b", {{"assets/x.txt", Bytes("x")}}));
  Ref<Object> first = b->LoadAsset("assets/x.txt");
  // A different spelling of the case must reach the same remembered object, not load a second
  // copy.
  EXPECT_EQ(b->LoadAsset("ASSETS/X.TXT"), first);
  Ref<engine::AssetBundleRequest> request = b->LoadAssetAsync("assets/x.txt");
  // The order of these checks matters: progress is 0 until someone asks, and the isDone call on
  // the next line is what finishes the load.
  EXPECT_FLOAT_EQ(request->progress(), 0.0f);
  EXPECT_TRUE(request->isDone());
  EXPECT_FLOAT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->asset(), first);
  // A missing entry gives an empty result without a log line, which the empty-log check at the end
  // of the test confirms.
  EXPECT_FALSE(b->LoadAssetAsync("assets/none.txt")->asset());
  EXPECT_FALSE(b->LoadAsset("assets/none.txt"));
  // A destroyed object is read again rather than handed out dead.
  Object::DestroyImmediate(first.Get());
  Ref<Object> again = b->LoadAsset("assets/x.txt");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);

  Ref<engine::AssetBundleCreateRequest> open =
      AssetBundle::LoadFromMemoryAsync(MakeBundle("c", {{"assets/y.txt", Bytes("y")}}));
  EXPECT_FLOAT_EQ(open->progress(), 0.0f);
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);  // not opened before it is asked
  // Asking for the bundle performs the open. Asking again below returns the same bundle rather
  // than opening it a second time.
  Ref<AssetBundle> c = open->assetBundle();
  ASSERT_TRUE(c);
  EXPECT_TRUE(open->isDone());
  EXPECT_FLOAT_EQ(open->progress(), 1.0f);
  EXPECT_EQ(open->assetBundle(), c);
  EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(AssetBundles, UnloadDestroysLoadedObjectsOnlyWhenAsked) {
  // Both rounds use the bundle name "u", so the second can open only because the first round's
  // Unload released that identity.
  for (bool destroyObjects : {true, false}) {
    SCOPED_TRACE(destroyObjects);
    Ref<AssetBundle> b =
        AssetBundle::LoadFromMemory(MakeBundle("u", {{"assets/x.txt", Bytes("x")},
                                                     {"assets/y.txt", Bytes("y")},
                                                     {"assets/w.prefab", Bytes(R"({"children": [{}]})")}}));
    Ref<Object> x = b->LoadAsset("assets/x.txt");
    Ref<Object> w = b->LoadAsset("assets/w.prefab");
    ASSERT_TRUE(w);
    b->Unload(destroyObjects);
    // The bundle object itself is gone after either form of Unload; the flag decides only the fate
    // of the objects loaded from it.
    EXPECT_FALSE(b);
    EXPECT_EQ(x.IsAlive(), !destroyObjects);
    EXPECT_EQ(w.IsAlive(), !destroyObjects);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The entry y.txt was never loaded, so finding it would mean that the closed bundle is still
    // being searched.
    EXPECT_FALSE(AssetBundle::FindLoadedAsset("assets/y.txt"));
  }
  // Destroying a bundle closes it like Unload(false).
  Ref<AssetBundle> b = AssetBundle::LoadFromMemory(MakeBundle("u", {{"assets/x.txt", Bytes("x")}}));
  Ref<Object> x = b->LoadAsset("assets/x.txt");
  Object::DestroyImmediate(b.Get());
  EXPECT_TRUE(x);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundles, SecondBundleOfOneIdentityIsRefusedUntilTheFirstIsUnloaded) {
  auto bytes = MakeBundle("ui/login.ombrix", {{"assets/x.txt", Bytes("x")}});
  auto path = m_dir / "copy.ombrix";
  WriteFile(path, bytes);
  Ref<AssetBundle> first = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(first);
  // Identity is the name stored inside the bundle, not the path or the way it was opened:
  // copy.ombrix is refused because its header also says ui/login.ombrix.
  EXPECT_FALSE(AssetBundle::LoadFromFile(path.string()));
  ASSERT_EQ(m_log.Lines().size(), 1u);
  EXPECT_EQ(m_log.Lines()[0].severity, LogSeverity::Warning);
  EXPECT_NE(m_log.Lines()[0].text.find(path.string()), std::string::npos);
  EXPECT_NE(m_log.Lines()[0].text.find("already open"), std::string::npos);
  // Unloading frees the identity even though the bundle's objects are kept.
  first->Unload(false);
  EXPECT_TRUE(AssetBundle::LoadFromFile(path.string()));
}

TEST_F(AssetBundles, BadFilesFailAsMissingWithOneWarning) {
  auto good = MakeBundle("good", {{"assets/x.txt", Bytes(std::string(2000, 'x'))}});
  // A ZIP keeps its central directory at the end, so cutting off the second half removes the index
  // needed to find the entries.
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // A ZIP without the header entry: rename it in both of the archive's
  // directories (the name is not covered by a checksum).
  std::string renamed(good.begin(), good.end());
  for (std::size_t at = renamed.find(engine::kBundleHeaderEntry); at != std::string::npos;
       at = renamed.find(engine::kBundleHeaderEntry, at + 1))
    renamed[at + 17] = 'x';
  // The label `what` doubles as the file name on disk, and `why` is the text the warning must
  // contain.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* why;
  };
  std::vector<Case> cases = {
      {"truncated", truncated, "truncated"},
      {"garbage", Bytes("this is no zip archive at all, just text"), "not a bundle"},
      {"empty", {}, "not a bundle"},
      {"no header", Bytes(renamed), "no bundle header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto path = m_dir / (std::string(c.what) + ".ombrix");
    WriteFile(path, c.bytes);
    for (bool fromMemory : {false, true}) {
      // Clearing before each open lets the count below prove exactly one warning per attempt.
      m_log.Clear();
      Ref<AssetBundle> b = fromMemory ? AssetBundle::LoadFromMemory(c.bytes) : AssetBundle::LoadFromFile(path.string());
      EXPECT_FALSE(b);
      ASSERT_EQ(m_log.Lines().size(), 1u);
      EXPECT_EQ(m_log.Lines()[0].severity, LogSeverity::Warning);
      const std::string& line = m_log.Lines()[0].text;
      // Only a bundle opened from a file has a path that the warning can name.
      if (!fromMemory) {
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
      }
      EXPECT_NE(line.find(c.why), std::string::npos) << line;
    }
  }
  m_log.Clear();
  EXPECT_FALSE(AssetBundle::LoadFromFile((m_dir / "missing.ombrix").string()));
  EXPECT_EQ(m_log.Count(LogSeverity::Warning, "no such file"), 1u);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundles, DamagedEntriesLogOneErrorNamingBundleAndEntry) {
  auto png = TinyPng({1, 2, 3, 4});
  // The huge numbers are chosen to catch silent narrowing. 4294970296 is 2^32 + 3000 and would
  // wrap to a valid queue of 3000; 18446744073709551615 is 2^64 - 1 and would turn into the
  // permitted -1. 1e300 fits a double but not a float, while 1e999 overflows even a double.
  auto bytes = MakeBundle(
      "damaged", {{"assets/tex/a.png", png},
                  {"assets/mat/bad.mat", Bytes("{\"shader\": \"UI/Default\",\n  \"floats\": 3}")},
                  {"assets/tex/fake.png", Bytes("not a png")},
                  {"assets/mat/huge.mat", Bytes(R"({"shader": "UI/Default", "floats": {"_A": 1e300}})")},
                  {"assets/mat/queue.mat", Bytes(R"({"shader": "UI/Default", "renderQueue": 18446744073709551615})")},
                  {"assets/shader/queue.shader", Bytes(R"({"name": "Q", "renderQueue": 4294970296})")},
                  {"assets/cfg/overflow.asset", Bytes(R"({"speed": 1e999})")},
                  {"assets/ok.txt", Bytes("ok")}});
  // Images are stored uncompressed: flip a byte inside the PNG's data.
  std::string s(bytes.begin(), bytes.end());
  std::size_t at = s.find(std::string(png.begin(), png.end()));
  // Guards the patch below: if images were ever compressed in the archive, the PNG's bytes would
  // not be found verbatim.
  ASSERT_NE(at, std::string::npos);
  // XOR with a nonzero value is certain to change the byte. The archive's directories stay intact,
  // so the bundle still opens and the damage shows only when the entry is read.
  bytes[at + png.size() / 2] ^= 0x55;
  Ref<AssetBundle> b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  std::pair<const char*, const char*> cases[] = {
      {"assets/tex/a.png", "damaged entry"},
      {"assets/mat/bad.mat", "\"floats\" must be an object"},
      {"assets/tex/fake.png", "not a PNG or JPEG"},
      {"assets/mat/huge.mat", "out of the range of a float"},
      {"assets/mat/queue.mat", "\"renderQueue\" must be an integer from -1 to 5000"},
      {"assets/shader/queue.shader", "\"renderQueue\" must be an integer from 0 to 5000"},
      {"assets/cfg/overflow.asset", "number overflow"}};
  for (auto [entry, why] : cases) {
    SCOPED_TRACE(entry);
    m_log.Clear();
    EXPECT_FALSE(b->LoadAsset(entry));
    ASSERT_EQ(m_log.Lines().size(), 1u);
    EXPECT_EQ(m_log.Lines()[0].severity, LogSeverity::Error);
    EXPECT_NE(m_log.Lines()[0].text.find(entry), std::string::npos) << m_log.Lines()[0].text;
    EXPECT_NE(m_log.Lines()[0].text.find("'damaged'"), std::string::npos) << m_log.Lines()[0].text;
    EXPECT_NE(m_log.Lines()[0].text.find(why), std::string::npos) << m_log.Lines()[0].text;
  }
  // Loading everything skips the seven bad entries and still returns assets/ok.txt.
  EXPECT_EQ(b->LoadAllAssets().size(), 1u);
}

TEST_F(AssetBundles, EntryInflatingPastItsRecordedSizeIsDamaged) {
  // A small archive whose entry claims 100 bytes but inflates to 4 MiB: the
  // reader must stop at the recorded size instead of inflating it all.
  auto bytes = MakeBundle("bomb", {{"assets/bomb.txt", Bytes(std::string(4u << 20, 'x'))}});
  // Shows that the entry really was compressed; stored raw it would take 4 MiB.
  ASSERT_LT(bytes.size(), 64u * 1024);
  const std::string name = "assets/bomb.txt";
  // ZIP fields are little-endian, so the low byte goes first: 100 is written as 64 00 00 00 in
  // hex.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(v >> (8 * i));
  };
  int patched = 0;
  // The central directory header has 46 fixed bytes before the name, the local header 30. Bounding
  // the scan by the longer one keeps both name comparisons inside the buffer.
  for (std::size_t at = 0; at + 46 + name.size() <= bytes.size(); ++at) {
    auto named = [&](std::size_t nameAt) { return std::equal(name.begin(), name.end(), bytes.begin() + long(nameAt)); };
    if (bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 3 && bytes[at + 3] == 4 && named(at + 30))
      put32(at + 22, 100), ++patched;  // local header: uncompressed size
    if (bytes[at] == 'P' && bytes[at + 1] == 'K' && bytes[at + 2] == 1 && bytes[at + 3] == 2 && named(at + 46))
      put32(at + 24, 100), ++patched;  // central directory: uncompressed size
  }
  // Both copies of the size must be patched, one per header, or the archive would contradict
  // itself and could be rejected for another reason.
  ASSERT_EQ(patched, 2);
  Ref<AssetBundle> b = AssetBundle::LoadFromMemory(bytes);
  // Opening does not inflate the entry, so the false size is noticed only by LoadAsset.
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->LoadAsset(name));
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "longer than recorded"), 1u);
}

TEST_F(AssetBundles, StreamedSceneBundlesHoldNoLoadableObjects) {
  Ref<AssetBundle> b =
      AssetBundle::LoadFromMemory(MakeBundle("scenes", {{"assets/scenes/main.level", Bytes("s")}}, true));
  ASSERT_TRUE(b);
  // The entry is still listed, so the failed load below comes from the kind of bundle and not from
  // a missing name.
  EXPECT_TRUE(b->Contains("assets/scenes/main.level"));
  EXPECT_FALSE(b->LoadAsset("assets/scenes/main.level"));
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "streamed-scene"), 1u);
  EXPECT_TRUE(b->LoadAllAssets().empty());
}

TEST(BundleWriter, OutputDependsOnlyOnTheEntries) {
  auto write = [](bool reversed) {
    BundleWriter w("same");
    std::vector<std::pair<std::string, std::string>> entries = {
        {"assets/a.txt", "a"}, {"assets/b.png", "b"}, {"assets/c/d.lua", "d"}};
    // Adding the same entries in the opposite order must yield identical bytes.
    if (reversed) std::reverse(entries.begin(), entries.end());
    for (auto& [n, d] : entries) w.Add(n, Bytes(d));
    return w.Finish();
  };
  auto first = write(false);
  // Another time zone must not change the stored time stamps.
  const char* oldTz = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv. After that, oldTz
  // serves only to tell whether the variable was set.
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "Asia/Shanghai", 1);
  // Makes the C library reread TZ, so local time conversions use the new zone.
  tzset();
  auto second = write(true);
  // An unset variable and an empty one mean different things, so it is removed again if it was not
  // there before. The last tzset applies the restored zone to later tests.
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(first, second);
}

TEST(BundleWriter, RefusesBadEntryNames) {
  BundleWriter w("names");
  // Takes the name first, so the first case in the loop is refused as a duplicate. The others are
  // an empty name, upper case, a backslash, a leading slash, a trailing slash and the reserved
  // header name.
  w.Add("assets/a.txt", {});
  for (const char* bad : {"assets/a.txt", "", "Assets/B.txt", "assets\\b.txt", "/assets/b.txt", "assets/dir/",
                          engine::kBundleHeaderEntry}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(w.Add(bad, {}), std::invalid_argument);
  }
  EXPECT_THROW(BundleWriter(""), std::invalid_argument);
}

}  // namespace
