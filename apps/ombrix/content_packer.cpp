#include "content_packer.h"

namespace ombrix {

PackSummary PackContent(const std::filesystem::path& source, const std::filesystem::path&) {
  throw PackError(source.string() + ": packing is not available yet");
}

}  // namespace ombrix
