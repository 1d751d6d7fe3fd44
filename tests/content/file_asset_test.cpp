/*
 * Checks loads of single files through the asset manager, over HTTP from a local server and from
 * the packaged directory. Synchronous loads of a path share a record, asynchronous ones each make
 * a request that the test drives by polling and then updating the manager. Failures come back as a
 * handle with an error text, and failed requests are not kept among the completed ones.
 */
#include "content/file_asset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/asset_extensions.h"
#include "content_fixture.h"
#include "engine/platform/web_request.h"
#include "support/http_server.h"

namespace {

using engine::Ref;
using Framework::OmbrixAsset::AssetExtensions;
using Framework::OmbrixAsset::AsyncAsset;
using State = Framework::OmbrixAsset::OmbrixAsyncAsset::LoadState;

class FileAssetTest : public content_test::ContentTest {
 protected:
  FileAssetTest() {
    WriteFile(m_dir / "served/hello.txt", content_test::Bytes("hello"));
    WriteFile(packaged() / "res/conf/a.json", content_test::Bytes("{}"));
  }
  // Called only by the tests that make requests; the others run without a server.
  void StartServer() { m_server = std::make_unique<testing_support::HttpServer>(m_dir / "served"); }
  std::unique_ptr<testing_support::HttpServer> m_server;
};

TEST_F(FileAssetTest, SynchronousLoadsShareOneRecordPerPath) {
  StartServer();
  auto& manager = Manager();
  auto first = manager.FileAssetLoad(m_server->Url("/hello.txt"));
  EXPECT_TRUE(first->success());
  EXPECT_EQ(first->text(), "hello");
  EXPECT_EQ(first->bytes(), content_test::Bytes("hello"));
  EXPECT_FLOAT_EQ(first->progress(), 1.0f);
  auto second = manager.FileAssetLoad(m_server->Url("/hello.txt"));
  // Two handles, one record: what happens to the record through one handle shows in the other, as
  // the unload below does.
  EXPECT_EQ(second->record(), first->record());

  // A file record is released at once, whoever else uses it; a second
  // unload through the other handle changes nothing.
  manager.UnloadAsset(first, true);
  EXPECT_EQ(second->record()->loadState(), State::TrueUnload);
  EXPECT_EQ(second->error(), "unknown error");
  EXPECT_EQ(second->text(), "");
  manager.UnloadAsset(second, false);
  EXPECT_EQ(second->record()->loadState(), State::TrueUnload);
}

TEST_F(FileAssetTest, FailedRequestsReportTheirErrorAndAreNotKept) {
  StartServer();
  auto& manager = Manager();
  bool called = false;
  auto missing = AssetExtensions::LoadFileAsset(
      manager, m_server->Url("/status/404"),
      [&](bool success, Ref<AsyncAsset> h) {
        called = true;
        EXPECT_FALSE(success);
        EXPECT_EQ(h->error(), "HTTP/1.1 404 Not Found");
      },
      false, true);
  // The load is synchronous, so the callback has run by the time it returns. Without this check
  // the expectations inside it could be skipped unnoticed.
  EXPECT_TRUE(called);
  EXPECT_FALSE(manager.GetAllComplete().Contains(m_server->Url("/status/404")));

  // The bound is set on the manager and stays for the later loads of this test, including the
  // asynchronous one.
  manager.SetFileLoadTimeout(0.3);
  auto slow = manager.FileAssetLoad(m_server->Url("/slow"));
  EXPECT_TRUE(slow->isDone());
  EXPECT_EQ(slow->error(), "Request timeout");
  EXPECT_FALSE(manager.GetAllComplete().Contains(m_server->Url("/slow")));

  // Asynchronous requests carry the bound too (whole seconds).
  std::string error;
  manager.FileAssetAsyncLoad(m_server->Url("/slow"), [&error](bool, Ref<AsyncAsset> h) { error = h->error(); });
  // Polling moves the request forward and Update then delivers its result. The loop allows 2000
  // rounds of at least 2 ms, so 4 seconds or more, and a request that never ends fails the test
  // instead of hanging it.
  for (int i = 0; i < 2000 && error.empty(); ++i) {
    engine::WebRequest::PollAll();
    manager.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(error, "Request timeout");
}

TEST_F(FileAssetTest, AsynchronousLoadsCompleteInAFrameStepOnceTheRequestIsDone) {
  StartServer();
  auto& manager = Manager();
  std::vector<std::string> texts;
  // A failure records its error text, so the comparison at the end shows the reason and not just a
  // missing entry.
  auto note = [&texts](bool success, Ref<AsyncAsset> h) { texts.push_back(success ? h->text() : h->error()); };
  auto a = manager.FileAssetAsyncLoad(m_server->Url("/hello.txt"), note);
  auto b = manager.FileAssetAsyncLoad(m_server->Url("/hello.txt"), note);
  EXPECT_NE(a->record(), b->record());  // each asynchronous load makes its own request
  for (int i = 0; i < 2000 && texts.size() < 2; ++i) {
    engine::WebRequest::PollAll();
    manager.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"hello", "hello"}));
}

TEST_F(FileAssetTest, FilesOutsideTheContentDirectoriesAreNotRead) {
  WriteFile(m_dir / "secret.txt", content_test::Bytes("secret"));
  WriteFile(m_dir / "httpd/secret.txt", content_test::Bytes("secret"));
  // Both files exist, and from this directory the second path would open if it were taken relative
  // to the working directory. The first leads out of the content directory to the other file. The
  // second begins with the letters http without being a URL, so it must not pass as a web request.
  content_test::WorkingDirectory cwd(m_dir.Path());
  for (const std::string path : {"../secret.txt", "httpd/secret.txt"}) {
    auto handle = Manager().FileAssetLoad(path);
    EXPECT_FALSE(handle->success()) << path;
    EXPECT_EQ(handle->text(), "") << path;
    EXPECT_EQ(handle->error(), "File " + path + " refused: it lies outside the content directories");
  }
}

TEST_F(FileAssetTest, PackagedFilesAreReadThroughTheRealUrl) {
  auto handle = Manager().FileAssetLoad("res/conf/a.json");
  EXPECT_EQ(handle->text(), "{}");
  auto missing = Manager().FileAssetLoad("res/conf/none.json");
  EXPECT_FALSE(missing->success());
  // Only part of the message is compared, which leaves the rest of its wording open.
  EXPECT_NE(missing->error().find("Cannot open file"), std::string::npos) << missing->error();
}

}  // namespace
