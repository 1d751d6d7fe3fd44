/*
 * Keeps the named stages in a list that is replaced as a whole: Insert and Remove copy the current
 * list, change the copy and swap the shared pointer. The public adding methods work out an index
 * and leave the checks to Insert. RunStages holds the pointer it started with, so a swap made by a
 * stage leaves the running pass untouched.
 */
#include "engine/scene/frame_loop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/guarded_call.h"

namespace engine {

std::size_t FrameLoop::IndexOf(std::string_view existing) const {
  const Stages& stages = *m_stages;
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (stages[i].first == existing) return i;
  throw std::invalid_argument("Frame loop has no stage '" + std::string(existing) + "'");
}

void FrameLoop::Insert(std::size_t at, std::string name, Stage stage) {
  // Both checks come before the copy, so a refused stage leaves the list as it was.
  if (Has(name)) throw std::invalid_argument("Frame loop already has a stage '" + name + "'");
  if (!stage) throw std::invalid_argument("Frame loop stage '" + name + "' has no function");
  auto changed = std::make_shared<Stages>(*m_stages);
  changed->insert(changed->begin() + static_cast<std::ptrdiff_t>(at), {std::move(name), std::move(stage)});
  m_stages = std::move(changed);
}

void FrameLoop::Append(std::string name, Stage stage) { Insert(m_stages->size(), std::move(name), std::move(stage)); }

void FrameLoop::InsertBefore(std::string_view existing, std::string name, Stage stage) {
  Insert(IndexOf(existing), std::move(name), std::move(stage));
}

void FrameLoop::InsertAfter(std::string_view existing, std::string name, Stage stage) {
  // With stages A, B and C, inserting after B gives index 2, in front of C; inserting after C
  // gives 3, the end of the list.
  Insert(IndexOf(existing) + 1, std::move(name), std::move(stage));
}

bool FrameLoop::Remove(std::string_view name) {
  if (!Has(name)) return false;
  auto changed = std::make_shared<Stages>(*m_stages);
  std::erase_if(*changed, [&](const auto& s) { return s.first == name; });
  m_stages = std::move(changed);
  return true;
}

bool FrameLoop::Has(std::string_view name) const {
  return std::any_of(m_stages->begin(), m_stages->end(), [&](const auto& s) { return s.first == name; });
}

std::vector<std::string> FrameLoop::StageNames() const {
  std::vector<std::string> names;
  for (const auto& s : *m_stages) names.push_back(s.first);
  return names;
}

void FrameLoop::RunStages() {
  const std::shared_ptr<const Stages> stages = m_stages;
  for (const auto& s : *stages) CallGuarded(s.second);
}

}  // namespace engine
