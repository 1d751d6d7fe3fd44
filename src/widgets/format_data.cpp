/*
 * Recycles format arguments through a first-in, first-out queue: GetToPool clears records before
 * queueing them, and GetFromPool moves the front one out.
 */
#include "widgets/format_data.h"

#include <deque>

#include "engine/scene/engine.h"

namespace Framework {

namespace {

struct FormatDataPool {
  std::deque<FormatData> free;
};

std::deque<FormatData>& Free() { return engine::Engine::RunningServiceOrWithoutEngine<FormatDataPool>().free; }

}  // namespace

FormatData FormatData::GetFromPool() {
  std::deque<FormatData>& free = Free();
  if (free.empty()) return FormatData();
  FormatData record = std::move(free.front());
  free.pop_front();
  return record;
}

void FormatData::GetToPool(std::vector<FormatData>& list) {
  std::deque<FormatData>& free = Free();
  for (FormatData& record : list) {
    // Drops the held value now, so that a waiting record does not keep it alive.
    record.SetLanguageId(0);
    free.push_back(std::move(record));
  }
  list.clear();
}

}  // namespace Framework
