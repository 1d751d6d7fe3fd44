// Base of the engine's asynchronous operations (opening a bundle, loading an
// object from one, web requests): something that finishes later and reports
// whether it is done and how far it got (0 to 1).
#pragma once

#include "engine/base/ref_counted.h"

namespace engine {

class AsyncOperation : public RefCounted {
 public:
  ~AsyncOperation() override;
  virtual bool isDone() const = 0;
  virtual float progress() const = 0;
};

}  // namespace engine
