// LuaHelper's HTTP members against the tests' local HTTP server
// (tests/support/http_fixture.py), driven by frames of the simulated clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/graphics/texture2d.h"
#include "engine/platform/web_request.h"
#include "engine/scene/time.h"
#include "script_api/script_content.h"
#include "support/http_server.h"

namespace {

using engine::lua::LuaValue;

const char* g_main = R"(
function Start() end
function Update() end
function LateUpdate() end
function FixedUpdate() end
results = {}
function Keep(name)
  return function(error, body) results[name] = {error = error, body = body, calls = (results[name] and results[name].calls or 0) + 1} end
end
)";

class LuaHelperWebTest : public testing_support::ScriptContent {
 protected:
  LuaHelperWebTest() {
    AddModule("Main", g_main);
    InstallMapping();
    Host();
    std::ofstream(served / "hello.txt") << "hello, web";
    std::ofstream(served / "bom.txt") << "\xEF\xBB\xBFhi";
    engine::Texture2D picture(4, 2);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    std::ofstream(served / "picture.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  ~LuaHelperWebTest() override { EXPECT_EQ(engine::WebRequest::RunningCount(), 0u); }

  void Run(const std::string& source) { Lua::instance()->State()->DoString(source); }
  LuaValue Eval(const std::string& expression) {
    return Lua::instance()->State()->DoString("return " + expression).at(0);
  }
  std::string Url(const std::string& path) const { return server.Url(path); }
  std::string LuaErrorText(const std::string& source) {
    try {
      Run(source);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no error";
  }

  // Runs frames until `done` (checked after every frame) or 15 s of real
  // time; returns whether it came.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }
  bool Reported(const std::string& name) { return Eval("results['" + name + "'] ~= nil") == LuaValue(true); }
  int Hits(const std::string& key) const {
    std::ifstream in(served / ("hits-" + key + ".txt"));
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }

  testing_support::TempDir served;
  testing_support::HttpServer server{served.Path()};
};

TEST_F(LuaHelperWebTest, RetriesAreCountedAndSpacedOnTheSimulatedClock) {
  Run("LuaHelper.WWWGetText('" + Url("/flaky/a/2") + "', Keep('a'), 5, 0.5, 3)");
  std::vector<double> hitTimes;
  ASSERT_TRUE(FramesUntil([&] {
    if (Hits("a") > int(hitTimes.size())) hitTimes.push_back(engine::Time::TimeSinceStart());
    return Reported("a");
  }));
  EXPECT_EQ(Eval("results.a.error"), LuaValue());
  EXPECT_EQ(Eval("results.a.body"), LuaValue("ok after 2"));
  ASSERT_EQ(hitTimes.size(), 3u);
  for (std::size_t i = 1; i < hitTimes.size(); ++i) EXPECT_GE(hitTimes[i] - hitTimes[i - 1], 0.5 - 1e-9) << i;
  Frames(40);
  EXPECT_EQ(Eval("results.a.calls"), LuaValue(1));
  EXPECT_EQ(Hits("a"), 3);

  // Every attempt fails: one report, with the last attempt's error and body;
  // 0 and 1 attempts are one.
  Run("LuaHelper.WWWGetText('" + Url("/flaky/b/9") + "', Keep('b'), 5, 0.1, 2)");
  Run("LuaHelper.WWWGetText('" + Url("/flaky/c/9") + "', Keep('c'), 5, 0.1, 0)");
  ASSERT_TRUE(FramesUntil([&] { return Reported("b") && Reported("c"); }));
  EXPECT_EQ(Eval("results.b.error"), LuaValue("HTTP/1.1 500 Internal Server Error"));
  EXPECT_EQ(Eval("results.b.body"), LuaValue("failure 2"));
  EXPECT_EQ(Eval("results.c.body"), LuaValue("failure 1"));
  Frames(40);
  EXPECT_EQ(Eval("results.b.calls + results.c.calls"), LuaValue(2));
  EXPECT_EQ(Hits("b"), 2);
  EXPECT_EQ(Hits("c"), 1);
}

TEST_F(LuaHelperWebTest, RetryWaitsDoNotEndWhileTimeIsStopped) {
  Run("LuaHelper.WWWGetText('" + Url("/flaky/s/1") + "', Keep('s'), 5, 0.1, 2)");
  ASSERT_TRUE(FramesUntil([&] { return Hits("s") == 1; }));
  engine::Time::SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(Hits("s"), 1);
  EXPECT_FALSE(Reported("s"));
  engine::Time::SetTimeScale(1);
  ASSERT_TRUE(FramesUntil([&] { return Reported("s"); }));
  EXPECT_EQ(Eval("results.s.body"), LuaValue("ok after 1"));
}

TEST_F(LuaHelperWebTest, TimeOutsErrorsTextBytesFormsAndFiles) {
  Run("LuaHelper.WWWGetText('" + Url("/slow") + "', Keep('slow'), 1, 0, 1)");
  Run("LuaHelper.WWWGetText('" + Url("/status/404") + "', Keep('missing'), 5, 0, 1)");
  Run("LuaHelper.WWWGetText('" + Url("/bom.txt") + "', Keep('text'), 5, 0, 1)");
  Run("LuaHelper.WWWGetByte('" + Url("/bom.txt") + "', Keep('bytes'), 5, 0, 1)");
  Run("local form = LuaHelper.GetWWWForm(); form:AddField('name', '蓝 a&b')\n"
      "LuaHelper.WWWPostText('" +
      Url("/echo") + "', form, Keep('post'), 5, 0, 1)");
  Run("LuaHelper.WWWGetText('file://" + (served / "hello.txt").string() + "', Keep('file'))");
  ASSERT_TRUE(FramesUntil([&] {
    for (const char* name : {"slow", "missing", "text", "bytes", "post", "file"})
      if (!Reported(name)) return false;
    return true;
  }));
  const std::pair<const char*, LuaValue> cases[] = {
      {"results.slow.error", LuaValue("Request timeout")},
      {"results.missing.error", LuaValue("HTTP/1.1 404 Not Found")},
      {"results.missing.body", LuaValue("status 404")},
      {"results.text.body", LuaValue("hi")},
      {"results.text.error", LuaValue()},
      {"results.bytes.body", LuaValue("\xEF\xBB\xBFhi")},
      {"results.post.body", LuaValue("application/x-www-form-urlencoded\nname=%E8%93%9D+a%26b")},
      {"results.file.body", LuaValue("hello, web")},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(expression), expected) << expression;
}

TEST_F(LuaHelperWebTest, ImagesBecomeSpritesAndOtherBodiesErrors) {
  Run("LuaHelper.GetUrlSprite('" + Url("/picture.png") + "', Keep('image'), 5, 0, 1)");
  Run("LuaHelper.GetUrlSprite('" + Url("/hello.txt") + "', Keep('text'), 5, 0, 1)");
  ASSERT_TRUE(FramesUntil([&] { return Reported("image") && Reported("text"); }));
  EXPECT_EQ(Eval("results.image.error"), LuaValue());
  EXPECT_EQ(Eval("results.image.body.texture.width * 10 + results.image.body.rect.height"), LuaValue(42.0));
  EXPECT_EQ(Eval("results.image.body.pivot.x + results.image.body.pivot.y"), LuaValue(0.0));
  EXPECT_EQ(Eval("type(results.text.error) == 'string' and #results.text.error > 0"), LuaValue(true));
  EXPECT_EQ(Eval("results.text.body"), LuaValue());
}

TEST_F(LuaHelperWebTest, ReturnedRoutinesWaitForTheirStart) {
  Run("pending = LuaHelper.GetRequest('" + Url("/flaky/p/0") + "', Keep('p'), 5, 0, 1, true)");
  Run("image = LuaHelper.DownloadImage('" + Url("/picture.png") + "', Keep('i'), 5, 0, 1)");
  Frames(30);
  EXPECT_EQ(Hits("p"), 0);
  EXPECT_EQ(Eval("pending.started or image.started"), LuaValue(false));
  Run("pending:Start(); image:Start()");
  ASSERT_TRUE(FramesUntil([&] { return Reported("p") && Reported("i"); }));
  EXPECT_EQ(Eval("results.p.body"), LuaValue("ok after 0"));
  EXPECT_EQ(Hits("p"), 1);
  EXPECT_NE(std::string(LuaErrorText("pending:Start()")).find("was started before"), std::string::npos);
}

TEST_F(LuaHelperWebTest, SelfSignedCertificatesFailWithAnErrorText) {
  testing_support::TempDir tls;
  std::ofstream(tls / "hello.txt") << "hello";
  const std::string cert = (tls / "cert.pem").string(), key = (tls / "key.pem").string();
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=localhost"
      " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  testing_support::HttpServer https(tls.Path(), {"--tls", cert, key});
  Run("LuaHelper.WWWGetText('https://127.0.0.1:" + std::to_string(https.Port()) + "/hello.txt', Keep('tls'), 5, 0, 1)");
  ASSERT_TRUE(FramesUntil([&] { return Reported("tls"); }));
  EXPECT_EQ(Eval("results.tls.error"), LuaValue("Cannot verify the destination host's certificate"));
  EXPECT_EQ(Eval("results.tls.body"), LuaValue(""));
}

}  // namespace
