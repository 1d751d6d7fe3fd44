/*
 * Runs the packer and turns its summary or its PackError into console lines and an exit status.
 */
#include "pack_command.h"

#include "content_packer.h"

namespace ombrix {

int PackCommand(const PackOptions& options, std::ostream& out, std::ostream& err) {
  // Only PackError becomes status 1 here; an exception of another type passes through to the
  // caller.
  try {
    const PackSummary s = PackContent(options.sourceDir, options.outputDir);
    if (s.appRecordDefaults) out << "ombrix: " << AppRecordDefaultsNote(options.sourceDir) << "\n";
    out << "ombrix: packed " << Counted(s.assets, "asset") << " into " << Counted(s.bundles, "bundle") << " ("
        << Counted(s.bundleBytes, "byte") << ") and copied " << Counted(s.copied, "file") << " into "
        << options.outputDir << "\n";
    return 0;
  } catch (const PackError& e) {
    err << "ombrix: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace ombrix
