// Test support for bundles: building bundle bytes from text entries, and a
// fixture that captures the log and unloads every bundle a test left open.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/log.h"
#include "engine/support/probe.h"

namespace bundle_test {

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline std::vector<std::uint8_t> MakeBundle(
    const std::string& name, const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries,
    bool streamedScene = false) {
  engine::BundleWriter writer(name, streamedScene);
  for (const auto& [entry, data] : entries) writer.Add(entry, data);
  return writer.Finish();
}

class BundleTest : public probe::EngineTest {
 protected:
  ~BundleTest() override {
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(false);
  }
  engine::LogCapture m_log;
};

}  // namespace bundle_test
