#include "engine/base/guarded_call.h"

#include <stdexcept>

#include "engine/base/log.h"

namespace engine {

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("Unknown exception escaped a game call");
  }
}

}  // namespace engine
