/*
 * Defines the destructor out of line, giving the otherwise abstract base one home for it.
 */
#include "engine/base/async_operation.h"

namespace engine {

AsyncOperation::~AsyncOperation() = default;

}  // namespace engine
