// What the scripts' QR codes and screen captures cost.
//
//   encode_qr              LuaHelper::EncodeQR of a 60-character URL at 256x256 (goal: at most 150 us)
//   capture_png/capture    the capture's work on a drawn 1080x1920 frame: the 1079x1919 read into an
//                          RGB24 texture, PNG encoding and the file written
//   capture_png/screenshot the renderer's screenshot path on the same frame (Display::SaveScreenshot)
//
// The frame is drawn once before timing; both capture rows write to a file
// under the system's temporary directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/canvas/image.h"
#include "engine/display/default_ui_scene.h"
#include "engine/display/display.h"
#include "engine/graphics/image_codec.h"
#include "engine/scene/engine.h"
#include "script_api/lua_helper.h"

namespace {

void BM_EncodeQR(benchmark::State& state) {
  const std::string url = "https://game.example.com/invite?code=AB12CD34&from=ombrix-ui";  // 60 characters
  for (auto _ : state) benchmark::DoNotOptimize(LuaHelper::EncodeQR(url, 256, 256));
}
BENCHMARK(BM_EncodeQR)->Name("encode_qr")->Unit(benchmark::kMicrosecond);

// A drawn frame of the default UI scene with a few images on it.
struct DrawnFrame {
  engine::Engine engine{engine::EngineConfig{60.0}};
  engine::DefaultUIScene scene = engine::BuildDefaultUIScene(1080, 1920);
  std::filesystem::path file = std::filesystem::temp_directory_path() / "ombrix-capture-bench.png";
  DrawnFrame() {
    for (int i = 0; i < 20; ++i) {
      engine::Ref<engine::SceneObject> go = engine::SceneObject::Create("Box", scene.uiRoot.Get());
      go->SetLayer(5);
      go->AddComponent<engine::Image>()->SetColor(engine::Color(i / 20.0f, 0.5f, 1 - i / 20.0f, 1));
      engine::RectTransform* rect = go->GetTransform().AsRect();
      rect->SetSizeDelta(engine::Vector2(400, 300));
      rect->SetAnchoredPosition(engine::Vector2(-300 + i * 30.0f, -800 + i * 80.0f));
    }
    engine.RunFrame();
    engine::Display::Pixels();
  }
  ~DrawnFrame() { std::filesystem::remove(file); }
};

void BM_CapturePng(benchmark::State& state) {
  DrawnFrame frame;
  for (auto _ : state) {
    engine::Texture2D texture(1079, 1919, engine::TextureFormat::RGB24, false);
    texture.ReadPixels(engine::Rect(1, 1, 1079, 1919), 0, 0, false);
    texture.Apply(false);
    const std::vector<std::uint8_t> png = engine::EncodeToPNG(texture);
    std::ofstream(frame.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
}
BENCHMARK(BM_CapturePng)->Name("capture_png/capture")->Unit(benchmark::kMillisecond);

void BM_ScreenshotPng(benchmark::State& state) {
  DrawnFrame frame;
  for (auto _ : state) engine::Display::SaveScreenshot(frame.file);
}
BENCHMARK(BM_ScreenshotPng)->Name("capture_png/screenshot")->Unit(benchmark::kMillisecond);

}  // namespace
