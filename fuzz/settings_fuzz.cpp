// libFuzzer target for the settings files: any text read as launch.json
// gives a record or an engine::JsonError, and a record written back
// (ToJson) reads as the same record; any app.json gives the application
// record or an engine::JsonError naming the file, never a crash or another
// exception.
//
// Input: byte 0 picks the file (even: launch.json, odd: app.json); the
// rest is its text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/app_info.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "fuzz_support.h"

namespace {

using fuzz::Check;

std::filesystem::path g_dir;

void ReadLaunch(std::string_view text) {
  const engine::Ref<AppInfo> record = AppInfo::FromJson(engine::ParseJson(text, "launch.json"), "launch.json");
  const nlohmann::ordered_json written = record->ToJson();
  const engine::Ref<AppInfo> again = AppInfo::FromJson(nlohmann::json::parse(written.dump()), "launch.json");
  Check(again->ToJson() == written);
}

void ReadApp(std::string_view text) {
  std::ofstream(g_dir / "app.json", std::ios::binary | std::ios::trunc)
      .write(text.data(), std::streamsize(text.size()));
  engine::Application::Configure({g_dir.string(), (g_dir / "data").string()});
  engine::Application::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "ombrix-settings-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  g_dir = pattern;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if (data[0] & 1)
      ReadApp(text);
    else
      ReadLaunch(text);
  } catch (const engine::JsonError&) {
    engine::Application::Reset();
  }
  return 0;
}
