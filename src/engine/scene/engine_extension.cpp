#include "engine/scene/engine_extension.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {
struct Entry {
  int rank;
  std::string name;
  EngineExtensions::Attach attach;
};
// Filled by static initialisers before main and only read after that, so
// the process's: every engine attaches the same extensions.
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void EngineExtensions::Register(int rank, const char* name, Attach attach) {
  std::vector<Entry>& entries = Entries();
  for (const Entry& e : entries)
    if (e.name == name) throw std::logic_error(std::string("The engine extension '") + name + "' is registered twice");
  auto at = std::upper_bound(entries.begin(), entries.end(), rank, [](int r, const Entry& e) { return r < e.rank; });
  entries.insert(at, Entry{rank, name, attach});
}

void EngineExtensions::AttachAll(Engine& engine) {
  for (const Entry& e : Entries()) e.attach(engine);
}

}  // namespace engine
