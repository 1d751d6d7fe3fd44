// The platform services' place in the start-up, filled when the program
// starts: the start-up component makes the service manager.
#include "core/launch.h"
#include "services/sdk_manager.h"

namespace {

[[maybe_unused]] const bool g_filled =
    (Launch::SetStep(Launch::Step::PlatformServices, [] { SDKManager::InstanceSDK(); }), true);

}  // namespace
