/*
 * Gathers the named byte blocks of one bundle in m_entries, where a name can occur once.
 */
#include "engine/bundle_writer.h"

#include <stdexcept>

namespace engine {

BundleWriter::BundleWriter(std::string bundleName, bool streamedScene)
    : m_bundleName(std::move(bundleName)), m_streamedScene(streamedScene) {}
void BundleWriter::Add(std::string entryName, std::vector<std::uint8_t> data) {
  // The name is copied, not moved, so the error message can still show it.
  if (!m_entries.emplace(entryName, std::move(data)).second)
    throw std::invalid_argument("bundle entry '" + entryName + "' added twice");
}
std::vector<std::uint8_t> BundleWriter::Finish() { throw std::runtime_error("BundleWriter: not built yet"); }

}  // namespace engine
