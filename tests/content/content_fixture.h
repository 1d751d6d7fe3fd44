// Test support for content loading: a packaged and a persistent data
// directory in a temporary directory, an engine, the launch settings
// installed, the log captured, and bundles written with BundleWriter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/asset_manager.h"
#include "core/app.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/scene/engine.h"
#include "support/temp_dir.h"

namespace content_test {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Makes `dir` the working directory while it lives (for paths that a
// reader would take relative to it).
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(m_previous); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path m_previous;
};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    std::filesystem::create_directories(packaged());
    std::filesystem::create_directories(persistent());
    engine::Application::Configure({packaged().string(), persistent().string()});
    App::Init(engine::MakeRef<AppInfo>());
  }
  ~ContentTest() override {
    App::Reset();
    engine::Application::Reset();
  }

  std::filesystem::path packaged() const { return m_dir / "content"; }
  std::filesystem::path persistent() const { return m_dir / "data"; }

  // Writes the file under the packaged (or persistent) data directory.
  static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A bundle at its name's path; entry names are full ("assets/res/...").
  std::vector<std::uint8_t> WriteBundle(const std::string& name, const Entries& entries, bool downloaded = false) {
    engine::BundleWriter writer(name);
    for (const auto& [entry, text] : entries) writer.Add(entry, Bytes(text));
    std::vector<std::uint8_t> bytes = writer.Finish();
    WriteFile((downloaded ? persistent() : packaged()) / name, bytes);
    return bytes;
  }

  Framework::OmbrixAsset::AssetManager& Manager() { return *Framework::OmbrixAsset::AssetManager::instance(); }

  testing_support::TempDir m_dir;
  engine::Engine m_engine{engine::EngineConfig{60.0}};
  engine::LogCapture m_log;
};

}  // namespace content_test
