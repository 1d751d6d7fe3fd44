// `ombrix pack SRC OUT`: packs a content tree (see content_packer.h).
#pragma once

#include <ostream>

#include "command_line.h"

namespace ombrix {

// Exit status: 0 on success (one summary line to `out`, after a line saying
// so when the tree has no app.json), 1 when the content
// cannot be packed (the reason, naming the file, to `err`).
int PackCommand(const PackOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ombrix
