// Damages one entry of a bundle archive in place: the stored CRC of the
// entry (in its local header and in the central directory) no longer
// matches its data, as after a bad download or a failing disk. The archive
// itself still opens; reading the entry fails its CRC check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Returns how many headers were changed (2 for an entry that exists).
int DamageEntryCrc(std::vector<std::uint8_t>& archive, const std::string& entryName);
// The same on a file; throws std::runtime_error when the file cannot be
// read or written or the entry was not found.
void DamageEntryCrc(const std::filesystem::path& archive, const std::string& entryName);

}  // namespace testing_support
