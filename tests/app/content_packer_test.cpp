/*
 * Packs small content trees in temporary folders and checks the bundles, the manifests, the copied
 * files and the error messages. WriteGame builds a valid tree out of Put, Template and Png; a test
 * then adds, spoils or removes files and packs through PackContent, which throws PackError, or
 * through PackCommand, which turns a failure into status 1 and a line on the error stream. Read,
 * ReadJson, Snapshot and Entries look at the result on disk. Several tests rely on the fixture's
 * totals of 8 assets, 7 bundles and 4 copied files, so a file added to WriteGame changes
 * expectations in more than one place.
 */
#include "content_packer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "pack_command.h"
#include "support/temp_dir.h"

namespace ombrix {
namespace {

// A component that refers to assets, as a game's components do: an image
// by its kind, any asset, and an object of its own tree.
class Badge : public engine::Component {
  OMBRIX_COMPONENT(Badge, engine::Component)
  Badge() = default;

  engine::Ref<engine::Texture2D> m_icon;
  engine::Ref<engine::Object> m_asset;
  engine::Ref<engine::SceneObject> m_target;
};
// Templates find the component by this name. Some cases below write the short "Badge" instead and
// still expect messages with the full name, so both spellings have to resolve to this type.
OMBRIX_DEFINE_TYPE(Badge, "Tests.Packer.Badge") {
  t.Field("m_icon", &Badge::m_icon);
  t.Field("m_asset", &Badge::m_asset);
  t.Field("m_target", &Badge::m_target);
}

namespace fs = std::filesystem;
using testing_support::TempDir;

// Creates the parent folders first, so a test can name a nested path straight away. Writing to a
// path the fixture already has replaces that file, which is how many cases spoil a valid tree.
void Put(const fs::path& root, const std::string& rel, const std::string& bytes) {
  engine::FileSystem::CreateDirectories((root / rel).parent_path());
  engine::FileSystem::WriteFile(root / rel, bytes);
}

// A file that cannot be read gives a marker instead of an exception, so a comparison with real
// content fails and shows the marker.
std::string Read(const fs::path& file) { return engine::FileSystem::ReadFile(file).value_or("<missing>"); }

// The "<missing>" marker is not JSON, so an absent file makes the parse throw and fails the test
// there.
nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(Read(file)); }

// Flips all bits of each byte, which undoes itself when applied twice. Example: 'G' is 0x47 and
// becomes 0xB8. The cast to unsigned char keeps the value non-negative before ~ widens it to int;
// the outer cast keeps the low eight bits.
std::string Complement(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(~static_cast<unsigned char>(c));
  return bytes;
}

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // The map is sorted by path, so two snapshots compare equal whatever order the file system lists
  // the files in. Empty folders leave no trace in it.
  std::map<std::string, std::string> files;
  // The directory iterator would throw on a missing folder; an empty map says the same without
  // ending the test.
  if (!fs::exists(root)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[e.path().lexically_relative(root).generic_string()] = Read(e.path());
  return files;
}

// A bundle's entries with the bytes of its text assets (the kind for other
// objects; images are not decoded, the fixture's are not real ones).
std::map<std::string, std::string> Entries(const fs::path& bundleFile) {
  std::map<std::string, std::string> entries;
  engine::Ref<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(bundleFile.string());
  // One marker entry with the path stands for the whole bundle, so the failed comparison tells
  // which file did not open.
  if (!bundle) return {{"<cannot open>", bundleFile.string()}};
  for (const std::string& name : bundle->GetAllAssetNames()) {
    // The lower-case suffix is enough: the packer lower-cases asset names, so Icon.PNG is listed
    // as icon.png.
    if (name.ends_with(".png")) {
      entries[name] = "<image>";
      continue;
    }
    engine::Ref<engine::Object> object = bundle->LoadAsset(name);
    // The cast gives null for an object of another kind, and the next line then falls back to the
    // kind's name, such as "SpriteSheet". An entry that did not load at all becomes
    // "<unreadable>".
    auto text = object.Cast<engine::TextAsset>();
    entries[name] = text ? text->text() : object ? object->KindName() : "<unreadable>";
  }
  // The map holds strings of its own by now, so nothing that is returned refers to the bundle or
  // its objects.
  bundle->Unload(true);
  return entries;
}

// A template with a badge per asset: images go to the field that takes only
// textures, anything else to the one that takes any asset.
std::string Template(const std::string& name, const std::vector<std::string>& assets) {
  // Started as an explicit array so that an empty asset list gives [] and not null.
  nlohmann::json components = nlohmann::json::array();
  // For "assets/res/ui/tex/icon.png" this adds {"type": "Tests.Packer.Badge", "m_icon": {"asset":
  // "assets/res/ui/tex/icon.png"}}; a .json path goes under "m_asset" instead.
  for (const auto& a : assets)
    components.push_back(
        {{"type", "Tests.Packer.Badge"}, {a.ends_with(".png") ? "m_icon" : "m_asset", {{"asset", a}}}});
  return nlohmann::json{{"name", name}, {"components", components}}.dump();
}

// The bytes of an image that really decodes, since packing fails on one that does not. Its size of
// 1x1 matters to the sprite tests: the rectangle [0, 0, 1, 1] covers it exactly and [0, 0, 2, 1]
// reaches outside.
std::string Png() {
  const std::vector<std::uint8_t> bytes = engine::EncodeToPNG(engine::Texture2D(1, 1));
  return std::string(bytes.begin(), bytes.end());
}

// A small game: two scripts, a window template that refers to a texture and
// a grouped folder, the settings files, a start-up scene, built-in
// resources, and files the packer leaves out.
void WriteGame(const fs::path& src) {
  // The two settings files carry different versions, so the manifest check can tell "assetVersion"
  // (2.1, from here) from "version" (1.4.0, from app.json).
  Put(src, "launch.json", R"({"m_productName": "Demo", "m_assetVersion": "2.1"})");
  Put(src, "app.json", R"({"productName": "Demo", "version": "1.4.0"})");
  // The scene is copied and not bundled, yet its references are checked too; a case below points
  // it at an asset that is not there.
  Put(src, "scene.prefab", Template("Launch", {"assets/res/ui/tex/icon.png"}));
  Put(src, "Resources/fonts/Title.txt", "font");
  Put(src, "res/lua/main.lua", "require('ui.login.loginview')");
  Put(src, "res/lua/global.lua", "G = {}");
  // The capitals are deliberate: the asset path and the bundle name must come out as loginview.
  Put(src, "res/lua/ui/login/LoginView.lua", "return {}");
  // words.json is listed twice, and the manifest must still name its bundle once among the
  // dependencies of login.
  Put(src, "res/ui/prefab/login.prefab",
      Template("Login",
               {"assets/res/ui/tex/icon.png", "assets/res/ui/common/words.json", "assets/res/ui/common/words.json"}));
  // Stored as Icon.PNG but referred to as icon.png, so references have to match the lower-cased
  // path. A case below writes icon.png beside it to make two files claim one path, which takes a
  // file system that tells the two names apart.
  Put(src, "res/ui/tex/Icon.PNG", Png());
  // Groups the files directly in this folder into one bundle. It is an instruction to the packer,
  // not an asset, so it appears in neither the mapping nor the asset count.
  Put(src, "res/ui/common/bundle.json", R"({"name": "res/ui/common.ombrix"})");
  Put(src, "res/ui/common/words.json", "{}");
  Put(src, "res/ui/common/Names.txt", "names");
  // Lies below the grouped folder but is not part of the group: it gets a bundle of its own,
  // res/ui/common/deep/star.ombrix.
  Put(src, "res/ui/common/deep/star.txt", "star");
  // Hidden names, here a folder and below a file inside res, must not reach the output.
  Put(src, ".git/config", "x");
  Put(src, "res/ui/.DS_Store", "x");
}

TEST(ContentPacker, PacksScriptsFilesAndGroupsIntoBundlesWithManifests) {
  TempDir dir;
  const fs::path src = dir / "src", out = dir / "out";
  WriteGame(src);
  const PackSummary summary = PackContent(src, out);

  const nlohmann::json mapping = ReadJson(out / "ManifestMapping.json");
  // Keys are lower-cased paths without the "assets/" that the entries inside a bundle carry, and a
  // script's .lua becomes .bytes. An ungrouped file's bundle is its path with the extension
  // replaced, so res/ui/tex/Icon.PNG goes to res/ui/tex/icon.ombrix.
  EXPECT_EQ(mapping, nlohmann::json::parse(R"({"data": {
      "res/lua/global.bytes": "res/lua/global.ombrix",
      "res/lua/main.bytes": "res/lua/main.ombrix",
      "res/lua/ui/login/loginview.bytes": "res/lua/ui/login/loginview.ombrix",
      "res/ui/common/deep/star.txt": "res/ui/common/deep/star.ombrix",
      "res/ui/common/names.txt": "res/ui/common.ombrix",
      "res/ui/common/words.json": "res/ui/common.ombrix",
      "res/ui/prefab/login.prefab": "res/ui/prefab/login.ombrix",
      "res/ui/tex/icon.png": "res/ui/tex/icon.ombrix"}})"));

  const nlohmann::json manifest = ReadJson(out / "Manifest.json");
  EXPECT_EQ(manifest["version"], "1.4.0");
  EXPECT_EQ(manifest["assetVersion"], "2.1");
  // Eight assets make seven bundles because words.json and Names.txt share res/ui/common.ombrix.
  ASSERT_EQ(manifest["data"].size(), 7u);
  for (const auto& [name, entry] : manifest["data"].items()) {
    // Digest and size are worked out again from the bundle on disk, so the manifest has to
    // describe the bytes that were finally written.
    const std::string bytes = Read(out / name);
    EXPECT_EQ(entry["name"], name);
    EXPECT_EQ(entry["MD5"], engine::Digest::Md5Hex(bytes)) << name;
    EXPECT_EQ(entry["size"], bytes.size()) << name;
    EXPECT_EQ(entry["content"], "");
    // The login template is the one asset that refers to others. Its list is sorted and free of
    // repeats, although the template names three assets in another order.
    const auto expected = name == "res/ui/prefab/login.ombrix"
                              ? nlohmann::json{"res/ui/common.ombrix", "res/ui/tex/icon.ombrix"}
                              : nlohmann::json::array();
    EXPECT_EQ(entry["dependencies"], expected) << name;
  }

  // Scripts are complemented under ".bytes"; other files keep their bytes.
  EXPECT_EQ(
      Entries(out / "res/lua/main.ombrix"),
      (std::map<std::string, std::string>{{"assets/res/lua/main.bytes", Complement("require('ui.login.loginview')")}}));
  EXPECT_EQ(Entries(out / "res/lua/ui/login/loginview.ombrix").at("assets/res/lua/ui/login/loginview.bytes"),
            Complement("return {}"));
  EXPECT_EQ(Entries(out / "res/ui/common.ombrix"),
            (std::map<std::string, std::string>{{"assets/res/ui/common/names.txt", "names"},
                                                {"assets/res/ui/common/words.json", "{}"}}));
  EXPECT_EQ(Entries(out / "res/ui/tex/icon.ombrix"),
            (std::map<std::string, std::string>{{"assets/res/ui/tex/icon.png", "<image>"}}));

  // Copied as they are; hidden names left out.
  for (const char* rel : {"launch.json", "app.json", "scene.prefab", "Resources/fonts/Title.txt"})
    EXPECT_EQ(Read(out / rel), Read(src / rel)) << rel;
  EXPECT_FALSE(fs::exists(out / ".git"));
  // Seven bundles, the two manifests and four copied files. The exact total also catches a stray
  // file such as .DS_Store.
  EXPECT_EQ(Snapshot(out).size(), 7u + 2 + 4);

  // The eight are three scripts, login.prefab, Icon.PNG, words.json, Names.txt and star.txt.
  EXPECT_EQ(summary.assets, 8u);
  EXPECT_EQ(summary.bundles, 7u);
  EXPECT_EQ(summary.copied, 4u);
}

TEST(ContentPacker, ASpriteSheetPacksWithItsImageAndAnImageSetDependsOnThem) {
  TempDir dir;
  const fs::path src = dir / "src", out = dir / "out";
  WriteGame(src);
  // Shares its stem with Icon.PNG, so both map to res/ui/tex/icon.ombrix without a bundle.json.
  Put(src, "res/ui/tex/icon.sheet", R"({"texture": "assets/res/ui/tex/icon.png", "sprites": {"dot": [0, 0, 1, 1]}})");
  Put(src, "res/ui/marks/set.markimg",
      R"({"sheet": "assets/res/ui/tex/icon.sheet", "m_config": [{"m_name": "_", "m_sprite": ["dot"]}]})");
  PackContent(src, out);
  const nlohmann::json mapping = ReadJson(out / "ManifestMapping.json")["data"];
  EXPECT_EQ(mapping["res/ui/tex/icon.sheet"], "res/ui/tex/icon.ombrix");
  EXPECT_EQ(mapping["res/ui/marks/set.markimg"], "res/ui/marks/set.ombrix");
  // The set names just the sheet, and the sheet's bundle also holds the image, so one dependency
  // covers both. The braces make a one-element array, not a plain string.
  EXPECT_EQ(ReadJson(out / "Manifest.json")["data"]["res/ui/marks/set.ombrix"]["dependencies"],
            nlohmann::json{"res/ui/tex/icon.ombrix"});
  EXPECT_EQ(Entries(out / "res/ui/tex/icon.ombrix"),
            (std::map<std::string, std::string>{{"assets/res/ui/tex/icon.png", "<image>"},
                                                {"assets/res/ui/tex/icon.sheet", "SpriteSheet"}}));
}

// Packs one tree into three kinds of destination: a folder that does not exist yet, an earlier
// pack's output and an empty folder. All three must end up byte for byte the same.
TEST(ContentPacker, SameTreeGivesIdenticalBytesAndReplacesTheOldOutput) {
  TempDir dir;
  WriteGame(dir / "src");
  PackContent(dir / "src", dir / "a");
  // The manifest at the top is what marks the folder as a pack's output; without it the packer
  // refuses to replace the folder.
  Put(dir / "b", "Manifest.json", "{}");
  // Has no counterpart in the source, so it survives if the packer merges into the old folder
  // instead of replacing it.
  Put(dir / "b", "stale/old.ombrix", "from an earlier pack");
  // The trailing slash is part of the test: the path then has an empty last component, which must
  // not change where the output goes.
  PackContent(dir / "src", dir / "b/");
  fs::create_directory(dir / "c");
  PackContent(dir / "src", dir / "c");
  const auto a = Snapshot(dir / "a");
  EXPECT_EQ(a, Snapshot(dir / "b"));
  EXPECT_EQ(a, Snapshot(dir / "c"));
  // Nothing is left beside the output.
  std::vector<std::string> names;
  // Lists the parent folder, where a working folder that was not cleaned up would show.
  for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "src"}));
}

TEST(ContentPacker, RefusesToReplaceAFolderThatIsNotPackOutput) {
  TempDir dir;
  WriteGame(dir / "src");
  // Files at the top or only deeper down: neither is a pack's output.
  for (const char* rel : {"notes.txt", "deep/Manifest.json"}) {
    SCOPED_TRACE(rel);
    const fs::path out = dir / "important";
    // Both turns use the same folder, so the first turn's file has to go or it would still be
    // there in the second.
    fs::remove_all(out);
    Put(out, rel, "keep me");
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(PackCommand({(dir / "src").string(), out.string()}, stdOut, stdErr), 1);
    EXPECT_EQ(stdErr.str(), "ombrix: " + out.string() +
                                ": is a folder that holds files and no Manifest.json, so it is not the output of "
                                "an earlier pack; give a new or empty folder\n");
    EXPECT_EQ(stdOut.str(), "");
    // The user's file must be the sole content still, with its bytes unchanged.
    EXPECT_EQ(Snapshot(out), (std::map<std::string, std::string>{{rel, "keep me"}}));
    // The two entries are src and important; a third would be something the refused pack left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
  }
}

// Each case spoils one aspect of a tree that has just packed well, then packs again into the same
// output. The message must name the file at fault, and the earlier output must stay byte for byte
// as it was.
TEST(ContentPacker, BadContentNamesTheFileAndLeavesTheOutputAsItWas) {
  struct Case {
    const char* what;
    // Runs after the first, successful pack and edits the source tree alone.
    std::function<void(const fs::path& src)> spoil;
    std::string file;  // relative to src, named in the message
    // A part of the message, not the whole. An empty reason matches any text, so such a case
    // checks the named file and leaves the wording open.
    std::string reason;
  };
  const Case cases[] = {
      {"template that does not parse", [](auto& s) { Put(s, "res/ui/prefab/bad.prefab", "{\"name\": "); },
       "res/ui/prefab/bad.prefab", ""},
      {"reference to a missing asset",
       [](auto& s) { Put(s, "res/ui/prefab/shop.prefab", Template("Shop", {"assets/res/ui/tex/coin.png"})); },
       "res/ui/prefab/shop.prefab", "refers to the asset 'assets/res/ui/tex/coin.png', which the content tree lacks"},
      {"scene reference to a missing asset",
       [](auto& s) { Put(s, "scene.prefab", Template("Launch", {"assets/res/nothing.png"})); }, "scene.prefab",
       "refers to the asset 'assets/res/nothing.png'"},
      {"lower-cased paths collide", [](auto& s) { Put(s, "res/ui/tex/icon.png", "other"); }, "res/ui/tex/icon.png",
       "its asset path 'res/ui/tex/icon.png' is also that of"},
      {"script and file collide", [](auto& s) { Put(s, "res/lua/main.bytes", "x"); }, "res/lua/main.lua",
       "its asset path 'res/lua/main.bytes' is also that of"},
      {"unreadable file", [](auto& s) { fs::create_symlink(s / "nowhere", s / "res/ui/tex/gone.png"); },
       "res/ui/tex/gone.png", "is a link to nothing"},
      {"bundle.json name leaves the output",
       [](auto& s) { Put(s, "res/ui/common/bundle.json", R"({"name": "../common.ombrix"})"); },
       "res/ui/common/bundle.json", "\"name\" '../common.ombrix' is not a bundle name"},
      {"bundle.json without a name", [](auto& s) { Put(s, "res/ui/common/bundle.json", R"({"nam": "a"})"); },
       "res/ui/common/bundle.json", "needs an object with the bundle's \"name\""},
      {"bundles that need each other",
       [](auto& s) {
         // Each template needs the other's bundle. The walk goes from a to b, and the reference in
         // b closes the loop, so b is the file named.
         Put(s, "res/ui/prefab/a.prefab", Template("A", {"assets/res/ui/prefab/b.prefab"}));
         Put(s, "res/ui/prefab/b.prefab", Template("B", {"assets/res/ui/prefab/a.prefab"}));
       },
       "res/ui/prefab/b.prefab",
       "makes the bundles depend on each other: res/ui/prefab/a.ombrix -> res/ui/prefab/b.ombrix -> "
       "res/ui/prefab/a.ombrix"},
      {"bundle in the place of a folder",
       [](auto& s) {
         // tex.png needs a bundle file at res/ui/tex.ombrix, while the next file needs a folder at
         // that same path for its own bundle. One path cannot be both.
         Put(s, "res/ui/tex.png", "x");
         Put(s, "res/ui/tex.ombrix/x.png", "x");
       },
       "res/ui/tex.ombrix/x.png",
       "its bundle res/ui/tex.ombrix/x.ombrix would lie inside the bundle res/ui/tex.ombrix"},
      {"unknown component type",
       [](auto& s) {
         Put(s, "res/ui/prefab/login.prefab",
             R"({"name": "Login", "components": [{"type": "Framework.UI.UIManagr"}]})");
       },
       "res/ui/prefab/login.prefab", ": Login: unknown component type \"Framework.UI.UIManagr\""},
      {"misspelled transform type",
       [](auto& s) {
         // The root has no name here, so the message shows it as GameObject, followed by the path
         // down to the child Bar.
         Put(s, "res/ui/prefab/login.prefab",
             R"({"children": [{"name": "Bar", "transform": {"type": "Engine.Transfrom"}}]})");
       },
       "res/ui/prefab/login.prefab", ": GameObject/Bar: unknown component type \"Engine.Transfrom\""},
      {"unknown field",
       [](auto& s) { Put(s, "res/ui/prefab/login.prefab", R"({"components": [{"type": "Badge", "m_icn": 1}]})"); },
       "res/ui/prefab/login.prefab", "Tests.Packer.Badge has no field \"m_icn\""},
      {"asset of the wrong kind",
       [](auto& s) {
         // words.json exists, so the reference itself is found; what fails is putting a text asset
         // in a field that takes a texture.
         Put(s, "res/ui/prefab/login.prefab",
             R"({"components": [{"type": "Badge", "m_icon": {"asset": "assets/res/ui/common/words.json"}}]})");
       },
       "res/ui/prefab/login.prefab", "Field 'm_icon' of Tests.Packer.Badge"},
      {"value of the wrong type",
       [](auto& s) { Put(s, "res/ui/prefab/login.prefab", R"({"transform": {"m_localScale": "big"}})"); },
       "res/ui/prefab/login.prefab", "m_localScale"},
      {"reference to a missing object",
       [](auto& s) {
         // A "ref" names an object in the template's own tree, and this tree has no child called
         // Close.
         Put(s, "res/ui/prefab/login.prefab", R"({"components": [{"type": "Badge", "m_target": {"ref": "Close"}}]})");
       },
       "res/ui/prefab/login.prefab", "no object \"Close\" in the template"},
      {"referenced image that does not decode", [](auto& s) { Put(s, "res/ui/tex/Icon.PNG", "png-bytes"); },
       "res/ui/tex/Icon.PNG", ""},
      {"skeleton with a slot on a missing bone",
       [](auto& s) {
         // The skeleton's one bone is root, while the slot hangs on hip. The texture it names is
         // there, so the bone is the fault that gets reported.
         Put(s, "res/kelvo/hero.skeleton",
             R"({"atlases": [{"texture": "assets/res/ui/tex/icon.png"}], "bones": [{"name": "root"}],
                 "slots": [{"name": "arm", "bone": "hip", "region": [0, 0, 1, 1]}]})");
       },
       "res/kelvo/hero.skeleton", "slots[0]: bone \"hip\" does not exist"},
      {"shader that does not parse", [](auto& s) { Put(s, "res/shader/glow.shader", "garbage"); },
       "res/shader/glow.shader", "neither a JSON shader description nor shader source"},
      {"image nothing refers to that does not decode", [](auto& s) { Put(s, "res/ui/tex/loose.jpg", "jpg-bytes"); },
       "res/ui/tex/loose.jpg", ""},
      {"referenced template that does not load",
       [](auto& s) {
         // login.prefab is well formed itself; the message must name part.prefab, where the fault
         // lies, and not the template that refers to it.
         Put(s, "res/ui/prefab/login.prefab", Template("Login", {"assets/res/ui/prefab/part.prefab"}));
         Put(s, "res/ui/prefab/part.prefab", R"({"components": [{"type": "No.Such"}]})");
       },
       "res/ui/prefab/part.prefab", "unknown component type \"No.Such\""},
      {"template that contains itself",
       [](auto& s) { Put(s, "res/ui/prefab/login.prefab", Template("Login", {"assets/res/ui/prefab/login.prefab"})); },
       "res/ui/prefab/login.prefab",
       "templates cannot contain themselves: assets/res/ui/prefab/login.prefab -> assets/res/ui/prefab/login.prefab"},
      {"scene root that does not load",
       [](auto& s) {
         // The first root is valid, so the check must go on to the second, and the message starts
         // at that root's name, B.
         Put(s, "scene.prefab",
             R"({"format": 1, "roots": [{"name": "A"}, {"name": "B", "components": [{"type": "No.Such"}]}]})");
       },
       "scene.prefab", ": B: unknown component type \"No.Such\""},
      {"sprite of a missing texture",
       [](auto& s) { Put(s, "res/ui/sprite/star.sprite", R"({"texture": "assets/res/ui/tex/star.png"})"); },
       "res/ui/sprite/star.sprite", "refers to the asset 'assets/res/ui/tex/star.png', which the content tree lacks"},
      {"sprite sheet rectangle outside its image",
       [](auto& s) {
         // The rectangle is 2 wide and the image is 1x1, so the frame "a" sticks out by one pixel.
         Put(s, "res/ui/tex/icon.sheet",
             R"({"texture": "assets/res/ui/tex/icon.png", "sprites": {"a": [0, 0, 2, 1]}})");
       },
       "res/ui/tex/icon.sheet", "\"sprites\": \"a\": Sprite.Create of texture 'icon': rect (0, 0, 2, 1)"},
      {"image set frame the sheet lacks",
       [](auto& s) {
         // This sheet is valid and has the one frame "a"; the image set below asks for "b", so the
         // set is the file to blame.
         Put(s, "res/ui/tex/icon.sheet",
             R"({"texture": "assets/res/ui/tex/icon.png", "sprites": {"a": [0, 0, 1, 1]}})");
         Put(s, "res/ui/marks/set.markimg",
             R"({"sheet": "assets/res/ui/tex/icon.sheet", "m_config": [{"m_name": "_", "m_sprite": ["b"]}]})");
       },
       "res/ui/marks/set.markimg", "\"m_config\"[0]: \"m_sprite\": \"b\" is not a frame of the sheet 'icon'"},
      {"sprite outside its texture",
       [](auto& s) {
         Put(s, "res/ui/sprite/star.sprite", R"({"texture": "assets/res/ui/tex/icon.png", "rect": [0, 0, 2, 1]})");
       },
       "res/ui/sprite/star.sprite", "rect (0, 0, 2, 1) must have a positive size and lie inside the texture (1x1)"},
      {"material texture of the wrong kind",
       [](auto& s) {
         // The text asset exists, so this tests the check of the kind and not the one for missing
         // assets.
         Put(s, "res/ui/mat/gray.mat",
             R"({"shader": "UI/Default", "textures": {"_MainTex": "assets/res/ui/common/words.json"}})");
       },
       "res/ui/mat/gray.mat", "asset \"assets/res/ui/common/words.json\" is a TextAsset, not a texture"},
      {"missing settings", [](auto& s) { fs::remove(s / "launch.json"); }, "launch.json", "is missing"},
      {"settings of the wrong type", [](auto& s) { Put(s, "app.json", R"({"version": 3})"); }, "app.json",
       "\"version\" is an integer, expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path src = dir / "src", out = dir / "out";
    // The good pack comes first, so that there is an output the failed pack could damage; the
    // snapshot is taken before the tree is spoiled.
    WriteGame(src);
    PackContent(src, out);
    const auto before = Snapshot(out);
    c.spoil(src);
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(PackCommand({src.string(), out.string()}, stdOut, stdErr), 1);
    const std::string message = stdErr.str();
    // The path in the message is the full one on disk and keeps the file's own spelling, as in
    // res/ui/tex/Icon.PNG.
    EXPECT_NE(message.find("ombrix: " + (src / c.file).string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(stdOut.str(), "");
    EXPECT_EQ(Snapshot(out), before);
    // Just src and out may be left, so a failed pack has to clear away whatever it wrote beside
    // the output.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
  }
}

TEST(ContentPacker, BuildsTemplatesInTheRunningEngineAndLeavesNothingInIt) {
  TempDir dir;
  WriteGame(dir / "src");
  // References inside the tree, and to a template that refers to an image.
  Put(dir / "src", "res/ui/prefab/window.prefab", R"({"name": "Window", "children": [{"name": "Close"}],
      "components": [{"type": "Badge", "m_target": {"ref": "Close"},
                      "m_asset": {"asset": "assets/res/ui/prefab/login.prefab"}}]})");
  // Alive for the whole pack, so templates that the packer leaves in its scene, or objects it
  // builds there, would show up in the two checks below.
  engine::Engine running;
  PackContent(dir / "src", dir / "out");
  EXPECT_TRUE(running.GetScene().Templates().empty());
  EXPECT_TRUE(running.GetScene().Roots().empty());
  // The window needs login, and login in turn needs the icon and common bundles. Only the direct
  // need is listed.
  EXPECT_EQ(ReadJson(dir / "out/Manifest.json")["data"]["res/ui/prefab/window.ombrix"]["dependencies"],
            nlohmann::json{"res/ui/prefab/login.ombrix"});
}

TEST(ContentPacker, SpritesAndMaterialsNeedTheBundlesOfTheirTextures) {
  TempDir dir;
  const fs::path src = dir / "src", out = dir / "out";
  WriteGame(src);
  Put(src, "res/ui/sprite/star.sprite", R"({"texture": "assets/res/ui/tex/icon.png", "pivot": [0, 0]})");
  Put(src, "res/ui/mat/gray.mat",
      R"({"shader": "UI/UIEffect", "textures": {"_MainTex": "assets/res/ui/tex/icon.png"}})");
  // In the texture's own bundle nothing else is needed.
  Put(src, "res/ui/tex/icon.sprite", R"({"texture": "assets/res/ui/tex/icon.png"})");
  // Puts the image and icon.sprite into one bundle, so the dependencies below name
  // res/ui/tex.ombrix and not the icon.ombrix of the plain fixture.
  Put(src, "res/ui/tex/bundle.json", R"({"name": "res/ui/tex.ombrix"})");
  PackContent(src, out);
  const nlohmann::json data = ReadJson(out / "Manifest.json")["data"];
  EXPECT_EQ(data["res/ui/sprite/star.ombrix"]["dependencies"], nlohmann::json{"res/ui/tex.ombrix"});
  EXPECT_EQ(data["res/ui/mat/gray.ombrix"]["dependencies"], nlohmann::json{"res/ui/tex.ombrix"});
  // The sprite refers to a texture in its own bundle, and a bundle must not list itself.
  EXPECT_EQ(data["res/ui/tex.ombrix"]["dependencies"], nlohmann::json::array());

  // The packed entries load as the host reads them.
  engine::Ref<engine::AssetBundle> textures = engine::AssetBundle::LoadFromFile((out / "res/ui/tex.ombrix").string());
  engine::Ref<engine::AssetBundle> sprites =
      engine::AssetBundle::LoadFromFile((out / "res/ui/sprite/star.ombrix").string());
  // Both bundles are open before the sprite is loaded, because its texture lives in the other one.
  ASSERT_TRUE(textures && sprites);
  auto star = sprites->LoadAsset("assets/res/ui/sprite/star.sprite").Cast<engine::Sprite>();
  ASSERT_TRUE(star);
  // The reference across bundles must lead to the texture that the other bundle hands out under
  // its name.
  EXPECT_EQ(star->Texture(), textures->LoadAsset("assets/res/ui/tex/icon.png"));
  EXPECT_EQ(textures->LoadAsset("assets/res/ui/tex/icon.sprite").Cast<engine::Sprite>()->Texture(), star->Texture());
  sprites->Unload(true);
  textures->Unload(true);
}

// app.json is optional: the application record takes its defaults, and
// the command says so before its summary.
TEST(ContentPacker, ATreeWithoutAppJsonPacksWithTheDefaults) {
  TempDir dir;
  WriteGame(dir / "src");
  fs::remove(dir / "src/app.json");
  std::ostringstream out, err;
  EXPECT_EQ(PackCommand({(dir / "src").string(), (dir / "out").string()}, out, err), 0) << err.str();
  // rfind with position 0 can match just at the start, so the result 0 means that the output
  // begins with this notice. The text stops at the open bracket and leaves the listed defaults
  // free.
  EXPECT_EQ(
      out.str().rfind(
          "ombrix: no app.json in " + (dir / "src").string() + ", so the application record takes its defaults (", 0),
      0u)
      << out.str();
  // The leading bracket and line break tie the summary to the end of the notice, with no other
  // line between them.
  EXPECT_NE(out.str().find(")\nombrix: packed 8 assets into 7 bundles ("), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "");
  // The defaults are not written out as a file; the output lacks app.json just as the source does.
  EXPECT_FALSE(fs::exists(dir / "out/app.json"));
  EXPECT_EQ(ReadJson(dir / "out/Manifest.json")["version"], "");
}

TEST(ContentPacker, CommandReportsOneLineAndRefusesOverlappingFolders) {
  TempDir dir;
  WriteGame(dir / "src");
  std::ostringstream out, err;
  EXPECT_EQ(PackCommand({(dir / "src").string(), (dir / "out").string()}, out, err), 0);
  std::uintmax_t bytes = 0;
  // Kept in a variable because the loop below holds a reference into it; looping over a member of
  // the temporary could leave that reference dangling.
  const nlohmann::json manifest = ReadJson(dir / "out/Manifest.json");
  for (const auto& e : manifest["data"]) bytes += e["size"].get<std::uintmax_t>();
  EXPECT_EQ(out.str(), "ombrix: packed 8 assets into 7 bundles (" + std::to_string(bytes) +
                           " bytes) and copied 4 files into " + (dir / "out").string() + "\n");
  EXPECT_EQ(err.str(), "");

  // Counts of one are singular.
  Put(dir / "one", "launch.json", "{}");
  Put(dir / "one", "app.json", "{}");
  Put(dir / "one", "res/a.txt", "a");
  // The stream still holds the first run's line, and the comparison below is with the whole text.
  out.str("");
  EXPECT_EQ(PackCommand({(dir / "one").string(), (dir / "one-out").string()}, out, err), 0);
  // With a single bundle, the total in the message is the size of that one file.
  const std::string bundleBytes = std::to_string(fs::file_size(dir / "one-out/res/a.ombrix"));
  EXPECT_EQ(out.str(), "ombrix: packed 1 asset into 1 bundle (" + bundleBytes + " bytes) and copied 2 files into " +
                           (dir / "one-out").string() + "\n");

  // The three overlaps are the source itself, a folder inside the source, and a folder that
  // contains the source.
  for (const fs::path& output : {dir / "src", dir / "src/res/out", dir.Path()}) {
    // The inner catch checks the wording and throws the error on, since EXPECT_THROW needs to see
    // it as well.
    EXPECT_THROW(
        try { PackContent(dir / "src", output); } catch (const PackError& e) {
          EXPECT_NE(std::string(e.what()).find("must not contain each other"), std::string::npos) << e.what();
          throw;
        },
        PackError);
  }
  EXPECT_THROW(PackContent(dir / "missing", dir / "out2"), PackError);
  // The refusal must come before any folder is made inside the source tree.
  EXPECT_FALSE(fs::exists(dir / "src/res/out"));
}

}  // namespace
}  // namespace ombrix
