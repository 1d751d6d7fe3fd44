// An asynchronous operation whose work runs when its result, or isDone, is
// first asked for: asynchronous in form, so callers poll or wait as they
// would for background work, while the engine does it on the main thread at
// a well-defined moment. progress() is 0 before and 1 after.
#pragma once

#include "engine/base/async_operation.h"

namespace engine {

template <class Result>
class DeferredOperation : public AsyncOperation {
 public:
  bool isDone() const override {
    Finish();
    return true;
  }
  float progress() const override { return m_done ? 1.0f : 0.0f; }

 protected:
  // The work, run once.
  virtual Result Run() = 0;
  const Result& Get() const {
    Finish();
    return m_result;
  }

 private:
  void Finish() const {
    if (m_done) return;
    m_done = true;
    // Run is the derived class's work on its own state; it is not const
    // because it consumes that state (bytes to open, a bundle to read).
    m_result = const_cast<DeferredOperation*>(this)->Run();
  }

  mutable bool m_done = false;
  mutable Result m_result{};
};

}  // namespace engine
