// Script content for tests: Lua modules written as the packer writes them
// (each module "res/lua/<path>.bytes" byte-complemented in its own bundle
// "res/lua/<path>.ombrix" in the content directory), a running engine with
// the simulated clock, the application configured on that content, and the
// launch settings installed. Host creates the script host as the start-up
// component does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app.h"
#include "core/debugger.h"
#include "core/lua_host.h"
#include "core/manifest_mapping_config.h"
#include "core/util.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/ascii.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/engine.h"
#include "support/temp_dir.h"

namespace engine::lua {
// Readable values in assertion messages.
inline void PrintTo(const LuaValue& value, std::ostream* os) {
  *os << value.KindName();
  if (auto s = value.AsString())
    *os << " \"" << *s << "\"";
  else if (auto n = value.AsNumber())
    *os << " " << *n;
  else if (auto b = value.AsBoolean())
    *os << (*b ? " true" : " false");
}
}  // namespace engine::lua

namespace testing_support {

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ScriptContent : public ::testing::Test {
 protected:
  ScriptContent() {
    engine::Application::Configure({content.Path().string(), (data / "data").string()});
    engine::Preferences::Open(engine::Application::PersistentDataPath());
    record = engine::MakeRef<AppInfo>();
    record->m_logLevel = Framework::Debugger::LogLevel::Log;
  }
  ~ScriptContent() override {
    eng.reset();
    engine::Preferences::Close();
    App::Reset();
    Framework::Debugger::Reset();
    engine::Application::Reset();
    engine::Log::SetEnabled(true);
  }

  // Writes the module (a dotted name, as require takes it) into its own
  // bundle under the module's lower-cased path.
  void AddModule(const std::string& module, const std::string& source) {
    std::string path = module;
    std::replace(path.begin(), path.end(), '.', '/');
    path = engine::AsciiLower("res/lua/" + path);
    Framework::Bytes bytes(source.begin(), source.end());
    Framework::Util::SimpleEncrypt(bytes);
    engine::BundleWriter writer(path + ".ombrix");
    writer.Add("assets/" + path + ".bytes", bytes);
    WriteFile(content / (path + ".ombrix"), writer.Finish());
    mapping += std::string(mapping.empty() ? "" : ",") + "\"" + path + ".bytes\": \"" + path + ".ombrix\"";
  }
  // The mapping of every module added, as ManifestMapping.json text.
  std::string MappingJson() const { return "{\"data\": {" + mapping + "}}"; }
  // Installs that mapping as the application's.
  void InstallMapping() { App::SetManifestMapping(Framework::IO::ManifestMappingConfig::Parse(MappingJson())); }

  // Installs the launch settings and creates the script host (Main's first
  // run) as the start-up component does.
  engine::Ref<Lua> Host() {
    App::Init(record);
    return Lua::instance();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->RunFrame();
  }

  engine::lua::LuaValue Global(const std::string& name) const { return Lua::instance()->Global().Get(name); }

  TempDir content;
  TempDir data;
  std::string mapping;
  engine::Ref<AppInfo> record;
  engine::LogCapture log;
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>(engine::EngineConfig{60.0});
};

}  // namespace testing_support
