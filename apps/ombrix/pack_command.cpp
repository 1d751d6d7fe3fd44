#include "pack_command.h"

#include "content_packer.h"

namespace ombrix {

int PackCommand(const PackOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const PackSummary s = PackContent(options.sourceDir, options.outputDir);
    out << "ombrix: packed " << s.assets << " assets into " << s.bundles << " bundles (" << s.bundleBytes
        << " bytes) and copied " << s.copied << " files into " << options.outputDir << "\n";
    return 0;
  } catch (const PackError& e) {
    err << "ombrix: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace ombrix
