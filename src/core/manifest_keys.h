// Whether a manifest document must hold every key: the files the packer
// writes do (they are checked before a run starts), while texts that scripts
// install may leave keys out, which then keep their defaults.
#pragma once

namespace Framework::IO::manifest_json {

enum class Keys { Optional, Required };

}  // namespace Framework::IO::manifest_json
