/*
 * Holds the out-of-line type definition of the scheduler-stepping component.
 */
#include "pool_fixture.h"

namespace pool_test {

OMBRIX_DEFINE_TYPE(ScheduleStepper, "Tests.PoolScheduleStepper") {}

}  // namespace pool_test
