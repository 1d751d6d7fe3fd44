/*
 * Tests how the asset manager loads, shares and unloads bundles, using small bundles written to
 * disk for each test. A request names an asset, the mapping turns that into a bundle, and the
 * manifest supplies the bundle's dependencies and digest. Handles for the same bundle share one
 * record, whose counts decide when it and its dependencies are released. Synchronous requests
 * finish before they return, while the callbacks of asynchronous ones wait for calls to Update.
 * The manifest and mapping are global to the App, so a test that needs others replaces them before
 * it loads.
 */
#include "content/asset_manager.h"

#include <gtest/gtest.h>

#include "content/asset_extensions.h"
#include "content/bundle_asset.h"
#include "content_fixture.h"
#include "core/manifest_config.h"
#include "core/manifest_mapping_config.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "engine/base/digest.h"
#include "engine/scene/scene_object.h"
#include "support/damaged_bundle.h"

namespace {

using engine::LogSeverity;
using engine::Ref;
using Framework::IO::ManifestConfig;
using Framework::IO::ManifestMappingConfig;
using Framework::OmbrixAsset::AssetExtensions;
using Framework::OmbrixAsset::AsyncAsset;
using Framework::OmbrixAsset::OmbrixAsyncAsset;
using State = Framework::OmbrixAsset::OmbrixAsyncAsset::LoadState;

// Requests and mapping keys leave out the leading "assets/" that the entries inside the bundles
// carry.
const char* const kLogin = "res/ui/prefab/login.prefab";
const char* const kIconEntry = "res/ui/tex/icon.txt";

// login.ombrix (a window template) and shop.ombrix both need common.ombrix.
class AssetManagerTest : public content_test::ContentTest {
 protected:
  // Login and shop share one dependency, which lets the tests watch its count go from two to none.
  // The Lua bundle is in neither the manifest nor the mapping written here, so the tests that use
  // it install the fixed mapping first.
  AssetManagerTest() {
    WriteBundle("res/ui/login.ombrix", {{"assets/res/ui/prefab/login.prefab", R"({"name": "Login"})"},
                                        {"assets/res/ui/prefab/other.txt", "other"}});
    WriteBundle("res/ui/shop.ombrix", {{"assets/res/ui/prefab/shop.txt", "shop"}});
    WriteBundle("res/ui/common.ombrix", {{"assets/res/ui/tex/icon.txt", "icon"}});
    WriteBundle("res/lua/main.ombrix", {{"assets/res/lua/main.bytes", "return 1"}});
    App::SetManifest(ManifestConfig::Parse(R"({"data": {
        "res/ui/login.ombrix": {"name": "res/ui/login.ombrix", "dependencies": ["res/ui/common.ombrix"]},
        "res/ui/shop.ombrix": {"name": "res/ui/shop.ombrix", "dependencies": ["res/ui/common.ombrix"]}}})"));
    App::SetManifestMapping(ManifestMappingConfig::Parse(R"({"data": {
        "res/ui/prefab/login.prefab": "res/ui/login.ombrix", "res/ui/prefab/other.txt": "res/ui/login.ombrix",
        "res/ui/prefab/shop.txt": "res/ui/shop.ombrix", "res/ui/tex/icon.txt": "res/ui/common.ombrix"}})"));
  }

  // Gives an empty reference when the bundle has no record in the table of completed ones, as
  // after its last handle was unloaded.
  Ref<OmbrixAsyncAsset> Completed(const std::string& bundle) { return Manager().GetAllComplete().Find(bundle); }
  static bool Alive(const Ref<engine::Object>& object) { return object.IsAlive(); }
};

TEST_F(AssetManagerTest, AsynchronousHandlesCompleteOnePerStepInRequestOrder) {
  std::vector<std::string> done;
  auto note = [&done](bool success, Ref<AsyncAsset> handle) {
    EXPECT_TRUE(success);
    done.push_back(handle->assetName());
  };
  auto& manager = Manager();
  auto a = manager.AssetBundleAsyncLoad(kLogin, note);
  auto b = manager.AssetBundleAsyncLoad("res/ui/prefab/other.txt", note);
  auto c = manager.AssetBundleAsyncLoad(kIconEntry, note);
  // Asking isDone finishes this handle's load on the spot, but its callback still waits for its
  // turn in the frame step.
  c->isDone();                          // the last one is done first
  EXPECT_EQ(a->record(), b->record());  // one record per bundle, one handle per request
  // Three handles, yet two open bundles: login, and common, which is both login's dependency and
  // the home of the icon.
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
  EXPECT_TRUE(done.empty());

  manager.Update();
  // One step reports one handle, and the oldest request goes first even though the last one was
  // already done.
  EXPECT_EQ(done, (std::vector<std::string>{kLogin}));
  manager.Update();
  manager.Update();
  EXPECT_EQ(done, (std::vector<std::string>{kLogin, "res/ui/prefab/other.txt", kIconEntry}));
  EXPECT_EQ(manager.GetAsyncComplete().size(), 3u);
  EXPECT_TRUE(manager.GetAllLoading().empty());
  EXPECT_EQ(Completed("res/ui/login.ombrix"), a->record());
  EXPECT_EQ(a->record()->loadState(), State::Complete);

  // A bundle already completed is reused: no second opening, its own handle.
  auto d = manager.AssetBundleAsyncLoad(kLogin, note);
  // The handle is new but the record is shared, and its callback again comes with the next Update
  // rather than at once.
  EXPECT_EQ(d->record(), a->record());
  EXPECT_NE(d, a);
  manager.Update();
  EXPECT_EQ(done.back(), kLogin);
  EXPECT_EQ(done.size(), 4u);
  EXPECT_EQ(d->mainAsset().Get(), a->mainAsset().Get());  // the cached object, not a second load
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
}

TEST_F(AssetManagerTest, LoadUIFindsTheTemplateThroughTheMappingAndCallsBackBeforeReturning) {
  Ref<AsyncAsset> seen;
  // The bare window name "Login" becomes the lower-case path res/ui/prefab/login.prefab, which the
  // mapping places in login.ombrix. The final false asks for the synchronous form.
  auto handle = AssetExtensions::LoadUI(
      Manager(), "Login",
      [&seen](bool success, Ref<AsyncAsset> h) {
        EXPECT_TRUE(success);
        seen = h;
      },
      false);
  ASSERT_TRUE(handle);
  EXPECT_EQ(seen, handle);
  EXPECT_EQ(Manager().GetAsyncComplete().back(), handle);
  EXPECT_EQ(handle->assetName(), kLogin);
  EXPECT_EQ(handle->url(), "res/ui/login.ombrix");
  EXPECT_TRUE(handle->mainAsset().Cast<engine::SceneObject>());
  EXPECT_EQ(handle->text(), "");  // not a text asset
  EXPECT_TRUE(handle->bytes().empty());

  auto clone = handle->Instantiate("LoginWindow");
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Name(), "LoginWindow");
  // That default name is built from the entry's file name, login, not from the "Login" written
  // inside the template.
  EXPECT_EQ(handle->Instantiate(" ")->Name(), "login(Clone)");  // a blank name keeps the engine's

  // The dependency was opened first and counts its dependent.
  auto common = Completed("res/ui/common.ombrix");
  ASSERT_TRUE(common);
  EXPECT_EQ(common->referenceCount(), 1);
  // dependentCount is the number of bundles this record needs, here common alone, and refObjCount
  // is the number of handles on it.
  EXPECT_EQ(handle->record()->dependentCount(), 1);
  EXPECT_EQ(handle->record()->refObjCount(), 1);

  // Turned off, nothing is loaded and nothing called.
  bool called = false;
  // The last argument is the switch; when it is false the caller gets an empty handle, so the
  // result must be checked before use.
  EXPECT_FALSE(AssetExtensions::LoadAsset(
      Manager(), kLogin, [&called](bool, Ref<AsyncAsset>) { called = true; }, false, false));
  EXPECT_FALSE(called);
}

TEST_F(AssetManagerTest, LoadLuaUsesTheFixedMappingEntry) {
  // Constructed with true, the mapping brings its own entry for the main Lua file, so none has to
  // be parsed.
  App::SetManifestMapping(engine::MakeRef<ManifestMappingConfig>(true));
  auto handle = AssetExtensions::LoadLua(Manager(), "Main", nullptr, false);
  EXPECT_EQ(handle->assetName(), "res/lua/main.bytes");
  EXPECT_EQ(handle->url(), "res/lua/main.ombrix");
  EXPECT_TRUE(handle->success());
  EXPECT_EQ(handle->text(), "return 1");
  EXPECT_EQ(handle->bytes(), content_test::Bytes("return 1"));
}

TEST_F(AssetManagerTest, FailuresCompleteWithTheirError) {
  // Even a failed load returns a usable handle; the failure shows in success() and error(), not in
  // an empty reference.
  auto missing = Manager().AssetBundleLoad("res/none.ombrix");
  EXPECT_FALSE(missing->success());
  EXPECT_EQ(missing->error(), "unknown error");
  EXPECT_FALSE(missing->mainAsset());

  // A bundle without the named object succeeds with no object.
  auto absent = Manager().AssetBundleLoad("res/ui/prefab/absent.prefab");
  // The request above ran without a mapping entry and its result is discarded. With the entry the
  // name leads to shop.ombrix, which opens but holds no such object, so the load succeeds with an
  // empty main asset.
  App::manifestMapping()->Add("res/ui/prefab/absent.prefab", "res/ui/shop.ombrix");
  absent = Manager().AssetBundleLoad("res/ui/prefab/absent.prefab");
  EXPECT_TRUE(absent->success());
  EXPECT_FALSE(absent->mainAsset());
  EXPECT_FALSE(absent->Instantiate("x"));
}

// A bundle that opens but whose entry is damaged, and a bundle file that is
// truncated: both are failed loads whose error says what and where, for the
// synchronous and the asynchronous form alike.
TEST_F(AssetManagerTest, DamagedEntriesAndTruncatedBundlesFailWithTheirReason) {
  // Only the entry's checksum is spoiled, so the bundle itself still opens and the failure comes
  // when the entry is read.
  testing_support::DamageEntryCrc(packaged() / "res/ui/shop.ombrix", "assets/res/ui/prefab/shop.txt");
  const std::vector<std::uint8_t> login =
      WriteBundle("res/ui/login.ombrix", {{"assets/res/ui/prefab/login.prefab", R"({"name": "Login"})"}});
  // Keeps the first half of the bytes WriteBundle returned, so the file exists but ends too early.
  WriteFile(packaged() / "res/ui/login.ombrix", {login.begin(), login.begin() + long(login.size() / 2)});
  const struct {
    const char* asset;
    std::vector<std::string> inError;
  } cases[] = {
      {"res/ui/prefab/shop.txt", {"'assets/res/ui/prefab/shop.txt'", "'res/ui/shop.ombrix'", "CRC"}},
      {kLogin, {"asset bundle 'res/ui/login.ombrix' cannot be opened", "truncated"}},
  };
  for (const auto& c : cases) {
    for (bool async : {false, true}) {
      SCOPED_TRACE(std::string(c.asset) + (async ? " async" : " sync"));
      std::vector<std::pair<bool, std::string>> calls;
      // Joins error and text with a bar. A failed load has no text, so the joined string must end
      // in the bar, which is checked below.
      const auto record = [&calls](bool ok, Ref<AsyncAsset> h) {
        calls.emplace_back(ok, h->error() + "|" + h->text());
      };
      Ref<AsyncAsset> handle = AssetExtensions::LoadAsset(Manager(), c.asset, record, async, true);
      // The synchronous form has already called back, so the loop is skipped; the asynchronous
      // form gets up to four steps to do so.
      for (int i = 0; i < 4 && calls.empty(); ++i) Manager().Update();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_FALSE(calls[0].first);
      for (const std::string& part : c.inError)
        EXPECT_NE(calls[0].second.find(part), std::string::npos) << calls[0].second;
      EXPECT_EQ(calls[0].second.back(), '|') << "no text";
      // Drops the handle before the next round asks for the same asset again.
      Manager().UnloadAsset(handle, true);
    }
  }
}

TEST_F(AssetManagerTest, ProgressOfABundleHandle) {
  auto handle = Manager().AssetBundleAsyncLoad(kIconEntry, nullptr);
  EXPECT_FLOAT_EQ(handle->progress(), 0.5f);  // the record is open, the object not asked for yet
  // Asking is enough to fetch the object here; no Update is needed to go from 0.5 to 1.
  EXPECT_TRUE(handle->isDone());
  EXPECT_FLOAT_EQ(handle->progress(), 1.0f);
}

TEST_F(AssetManagerTest, HandlesCountAndTheLastOneUnloadsWithTheDependencies) {
  auto& manager = Manager();
  auto first = manager.AssetBundleLoad(kLogin);
  auto second = manager.AssetBundleLoad("res/ui/prefab/other.txt");
  auto shop = manager.AssetBundleLoad("res/ui/prefab/shop.txt");
  Ref<OmbrixAsyncAsset> login = first->record();
  Ref<OmbrixAsyncAsset> common = Completed("res/ui/common.ombrix");
  // Keeps a reference to the object itself, so that its end can be observed after the bundle is
  // gone.
  Ref<engine::Object> other = second->mainAsset();
  // The count is per depending bundle, not per handle: login and shop make two, although three
  // handles are open.
  EXPECT_EQ(common->referenceCount(), 2);

  // Passing true means unloading together with the objects, which waits for the last handle. The
  // count on login drops from 2 to 1 and the bundle stays open.
  manager.UnloadAsset(first, true);
  EXPECT_EQ(login->loadState(), State::Complete);  // the second handle still counts
  EXPECT_EQ(Completed("res/ui/login.ombrix"), login);
  // Were this counted again, login would drop to 0 and be unloaded while the second handle still
  // uses it.
  first->Unload(true);  // a second Unload of a handle does nothing
  EXPECT_EQ(login->refObjCount(), 1);

  // The refused unload left the record in place: the next request shares it.
  auto third = manager.AssetBundleLoad(kLogin);
  EXPECT_EQ(third->record(), login);
  EXPECT_TRUE(third->success());
  // Takes the count back from 2 to 1, which leaves the second handle as the last one.
  manager.UnloadAsset(third, true);

  manager.UnloadAsset(second, true);
  // The last handle is gone, so login closes, leaves the table of completed records and gives up
  // its hold on common, whose count falls from 2 to 1.
  EXPECT_EQ(login->loadState(), State::TrueUnload);
  EXPECT_FALSE(Alive(other));  // objects of the bundle went with it
  EXPECT_FALSE(Completed("res/ui/login.ombrix"));
  EXPECT_EQ(common->loadState(), State::Complete);  // shop still needs it
  EXPECT_EQ(common->referenceCount(), 1);

  manager.UnloadAsset(shop, true);
  // Nobody unloaded common directly: releasing shop took its count from 1 to 0, and that closed
  // it.
  EXPECT_EQ(common->loadState(), State::TrueUnload);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());

  // The cascade left common unloaded in the table; a new request gets a
  // fresh record.
  auto icon = manager.AssetBundleLoad(kIconEntry);
  EXPECT_NE(icon->record(), common);
  EXPECT_TRUE(icon->success());
  EXPECT_EQ(icon->text(), "icon");
}

TEST_F(AssetManagerTest, UnloadingWithoutObjectsReleasesAtOnce) {
  auto first = Manager().AssetBundleLoad(kLogin);
  auto second = Manager().AssetBundleLoad("res/ui/prefab/other.txt");
  Ref<engine::Object> other = second->mainAsset();
  // With false the bundle closes at once, although the second handle still counts on the same
  // record.
  Manager().UnloadAsset(first, false);
  EXPECT_EQ(first->record()->loadState(), State::FalseUnload);
  EXPECT_TRUE(Alive(other));  // the object stays usable
  EXPECT_EQ(second->mainAsset().Cast<engine::TextAsset>()->text(), "other");
  // The object already fetched can still be read, but the handle reports an error because the
  // shared record was released under it.
  EXPECT_EQ(second->error(), "unknown error");
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());  // common was released too
}

TEST_F(AssetManagerTest, FrameStepPausesAndUnloadedWaitingHandlesNeverCallBack) {
  auto& manager = Manager();
  int calls = 0;
  auto count = [&calls](bool, Ref<AsyncAsset>) { ++calls; };
  // This callback fails the test if it ever runs.
  auto dropped = manager.AssetBundleAsyncLoad(kLogin, [](bool, Ref<AsyncAsset>) { ADD_FAILURE() << "called"; });
  manager.AssetBundleAsyncLoad(kIconEntry, count);
  manager.AssetBundleAsyncLoad("res/ui/prefab/shop.txt", count);
  // Unloaded before any step has run, so the handle leaves the waiting list and two of the three
  // requests remain.
  manager.UnloadAsset(dropped, true);
  EXPECT_EQ(manager.GetAsyncLoading().size(), 2u);

  // While this is off, Update completes nothing, so three steps leave the count at 0.
  manager.SetIsAllowload(false);
  for (int i = 0; i < 3; ++i) manager.Update();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(manager.AssetBundleLoad(kIconEntry)->text(), "icon");  // synchronous loads still work
  manager.SetIsAllowload(true);
  manager.Update();
  EXPECT_EQ(calls, 1);
  // Three steps have now run for two waiting handles; the count stops at 2, so no handle is called
  // back twice.
  manager.Update();
  manager.Update();
  EXPECT_EQ(calls, 2);
  // The dropped handle's record unloaded while loading; the frame step let
  // it go instead of visiting it for ever.
  EXPECT_FALSE(manager.GetAllLoading().Contains("res/ui/login.ombrix"));
  EXPECT_FALSE(manager.GetAllComplete().Contains("res/ui/login.ombrix"));
  EXPECT_TRUE(manager.GetAllLoading().empty());
}

TEST_F(AssetManagerTest, ACallbackMayUnloadItsOwnHandleAndLoadAgain) {
  // The unload lets go of the handle's callback while that callback runs.
  auto& manager = Manager();
  std::vector<std::string> seen;
  // It is read after UnloadAsset returns, so the running callback must keep its captures alive
  // until it ends, although the handle no longer holds it.
  const std::string tag(64, 'x');  // enough captured state to live on the heap
  manager.AssetBundleAsyncLoad(kIconEntry, [&manager, &seen, tag](bool, Ref<AsyncAsset> handle) {
    manager.UnloadAsset(handle, true);
    seen.push_back(tag + handle->assetName());
    manager.AssetBundleAsyncLoad(kLogin, [&seen](bool, Ref<AsyncAsset> h) { seen.push_back(h->assetName()); });
  });
  // The first step runs the outer callback, which queues the login request; the second step
  // completes that one.
  manager.Update();
  manager.Update();
  EXPECT_EQ(seen, (std::vector<std::string>{tag + kIconEntry, kLogin}));
  // The icon handle removed itself from the list, so only the login handle is left.
  EXPECT_EQ(manager.GetAsyncComplete().size(), 1u);
}

TEST_F(AssetManagerTest, DependencyLoopsAreLoggedAndCut) {
  App::SetManifest(ManifestConfig::Parse(R"({"data": {
      "res/ui/login.ombrix": {"dependencies": ["res/ui/login.ombrix", "res/ui/shop.ombrix"]},
      "res/ui/shop.ombrix": {"dependencies": ["res/ui/common.ombrix"]},
      "res/ui/common.ombrix": {"dependencies": ["res/ui/login.ombrix"]}}})"));
  auto handle = Manager().AssetBundleLoad(kLogin);
  EXPECT_TRUE(handle->success());
  // One error for login naming itself, and one for the longer way round through shop and common.
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "LoadDependent Loop: "), 2u);
  EXPECT_TRUE(m_log.Contains(LogSeverity::Error, "LoadDependent Loop: res/ui/login.ombrix"));
  EXPECT_TRUE(m_log.Contains(LogSeverity::Error,
                             "LoadDependent Loop: res/ui/login.ombrix -> res/ui/shop.ombrix -> "
                             "res/ui/common.ombrix -> res/ui/login.ombrix"));
  // Login keeps only shop, because its dependency on itself was cut.
  EXPECT_EQ(handle->record()->dependentCount(), 1);
  // The edge from common back to login closed the loop and was dropped, which leaves common with
  // no dependencies.
  EXPECT_EQ(Completed("res/ui/common.ombrix")->dependentCount(), 0);

  // The records exist now: loading again logs nothing new.
  Manager().AssetBundleLoad(kIconEntry);
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "LoadDependent Loop: "), 2u);
}

TEST_F(AssetManagerTest, BundlesOutsideTheContentDirectoriesAreNotOpened) {
  // Beside the two directories, and relative to the working directory
  // through a name that begins with "http" (which GetRealUrl passes on).
  WriteBundle("../outside.ombrix", {{"assets/outside.txt", "outside"}});
  // This file and the one above really exist, so their refusal comes from where they lie and not
  // from a failed search.
  WriteBundle("../httpd/evil.ombrix", {{"assets/httpd/evil.ombrix", "evil"}});
  // With this working directory the relative name httpd/evil.ombrix points at the file just
  // written.
  content_test::WorkingDirectory cwd(m_dir.Path());
  for (const std::string bundle : {"../outside.ombrix", "httpd/evil.ombrix", "http://cdn/a.ombrix"}) {
    auto handle = Manager().AssetBundleLoad(bundle);
    EXPECT_FALSE(handle->success()) << bundle;
    // The message quotes the name as requested, and it must appear exactly once for each.
    EXPECT_EQ(m_log.Count(LogSeverity::Error, "Bundle " + bundle + " refused: it lies outside the content directories"),
              1u);
  }
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetManagerTest, ARecordCompletedOutsideTheFrameStepLeavesTheLoadingTable) {
  auto& manager = Manager();
  // With room for a single loader, a finished record left in the loading table could keep shop
  // from ever starting.
  manager.SetMaxLoader(1);
  manager.AssetBundleAsyncLoad(kIconEntry, nullptr);
  manager.FileAssetLoad("res/ui/common.ombrix");  // completes the loading record of that bundle now
  manager.AssetBundleAsyncLoad("res/ui/prefab/shop.txt", nullptr);
  for (int i = 0; i < 3; ++i) manager.Update();
  EXPECT_TRUE(manager.GetAllLoading().empty());
  EXPECT_TRUE(manager.GetAllComplete().Contains("res/ui/shop.ombrix"));
}

class DownloadedBundleTest : public AssetManagerTest {
 protected:
  // Runs after the base constructor and replaces its mapping, so that res/lua/main.bytes leads to
  // res/lua/main.ombrix.
  DownloadedBundleTest() { App::SetManifestMapping(engine::MakeRef<ManifestMappingConfig>(true)); }
  // main.ombrix downloaded, with the manifest's digest `md5` for it.
  void Download(const std::string& md5) {
    // The final true writes the downloaded copy. It holds "return 2" where the packaged one holds
    // "return 1", so a test can tell which was opened.
    const auto bytes = WriteBundle("res/lua/main.ombrix", {{"assets/res/lua/main.bytes", "return 2"}}, true);
    // The real digest is kept even when the manifest gets another one, because the refusal message
    // quotes both.
    m_md5 = engine::Digest::Md5Hex(bytes.data(), bytes.size());
    // "right" stands for the digest just computed; other values go into the manifest as they are,
    // and an empty one means that there is nothing to compare with.
    App::SetManifest(ManifestConfig::Parse(R"({"data": {"res/lua/main.ombrix": {"MD5": ")" +
                                           (md5 == "right" ? m_md5 : md5) + R"("}}})"));
  }
  std::string m_md5;
};

TEST_F(DownloadedBundleTest, WrongDigestIsRefused) {
  Download("0123456789abcdef0123456789abcdef");
  auto handle = Manager().AssetBundleLoad("res/lua/main.bytes");
  EXPECT_FALSE(handle->success());
  EXPECT_EQ(handle->error(), "unknown error");
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "Bundle res/lua/main.ombrix refused: MD5 " + m_md5 +
                                                " does not match the manifest's 0123456789abcdef0123456789abcdef"),
            1u);
  // Counts refusals of any kind, so a second attempt or a second message would show up here.
  EXPECT_EQ(m_log.Count(LogSeverity::Error, "refused"), 1u);
}

TEST_F(DownloadedBundleTest, WrongDigestIsRefusedUnderEveryNameOfTheFile) {
  // Names that GetRealUrl resolves to the same downloaded file.
  Download("0123456789abcdef0123456789abcdef");
  // The manifest knows only res/lua/main.ombrix. If the digest were looked up by the requested
  // name, these spellings would find none and the file would open unchecked.
  const char* const aliases[] = {"res/lua/assets/main.ombrix", "assets/res/lua/main.ombrix", "res/./lua/main.ombrix",
                                 "res//lua/main.ombrix"};
  for (const char* alias : aliases) {
    auto handle = Manager().AssetBundleLoad(alias);
    EXPECT_FALSE(handle->success()) << alias;
    EXPECT_EQ(m_log.Count(LogSeverity::Error, std::string("Bundle ") + alias + " refused: MD5"), 1u) << alias;
    Manager().UnloadAsset(handle, true);
  }
}

TEST_F(DownloadedBundleTest, MatchingDigestOpensInEitherCase) {
  Download("right");
  // Replaces the manifest's digest with its upper-case form. The lambda works on a copy, so m_md5
  // keeps its own spelling. This has to follow Download, which installs a new manifest.
  App::manifest()->Get("res/lua/main.ombrix")->SetMD5([](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(c));
    return s;
  }(m_md5));
  auto handle = Manager().AssetBundleLoad("res/lua/main.bytes");
  EXPECT_TRUE(handle->success());
  EXPECT_EQ(handle->text(), "return 2");  // the downloaded copy, not the packaged one
}

TEST_F(DownloadedBundleTest, PackagedBundlesAndBundlesWithoutDigestOpenUnchecked) {
  // The digest "00" cannot match the file, yet the packaged bundle opens, since the check applies
  // to downloaded copies.
  App::SetManifest(ManifestConfig::Parse(R"({"data": {"res/lua/main.ombrix": {"MD5": "00"}}})"));
  EXPECT_EQ(Manager().AssetBundleLoad("res/lua/main.bytes")->text(), "return 1");  // packaged
  // Releases everything loaded so far; otherwise the next request could share the packaged
  // bundle's record and never reach the download.
  Manager().UnloadAsset(true);
  Download("");
  EXPECT_EQ(Manager().AssetBundleLoad("res/lua/main.bytes")->text(), "return 2");
  EXPECT_FALSE(m_log.Contains(LogSeverity::Error, "refused"));
}

}  // namespace
