#include "engine/scene/frame_loop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/guarded_call.h"

namespace engine {

std::size_t FrameLoop::IndexOf(std::string_view existing) const {
  for (std::size_t i = 0; i < m_stages.size(); ++i)
    if (m_stages[i].first == existing) return i;
  throw std::invalid_argument("Frame loop has no stage '" + std::string(existing) + "'");
}

void FrameLoop::Insert(std::size_t at, std::string name, Stage stage) {
  if (Has(name)) throw std::invalid_argument("Frame loop already has a stage '" + name + "'");
  if (!stage) throw std::invalid_argument("Frame loop stage '" + name + "' has no function");
  m_stages.insert(m_stages.begin() + static_cast<std::ptrdiff_t>(at), {std::move(name), std::move(stage)});
}

void FrameLoop::Append(std::string name, Stage stage) { Insert(m_stages.size(), std::move(name), std::move(stage)); }

void FrameLoop::InsertBefore(std::string_view existing, std::string name, Stage stage) {
  Insert(IndexOf(existing), std::move(name), std::move(stage));
}

void FrameLoop::InsertAfter(std::string_view existing, std::string name, Stage stage) {
  Insert(IndexOf(existing) + 1, std::move(name), std::move(stage));
}

bool FrameLoop::Remove(std::string_view name) {
  return std::erase_if(m_stages, [&](const auto& s) { return s.first == name; }) > 0;
}

bool FrameLoop::Has(std::string_view name) const {
  return std::any_of(m_stages.begin(), m_stages.end(), [&](const auto& s) { return s.first == name; });
}

std::vector<std::string> FrameLoop::StageNames() const {
  std::vector<std::string> names;
  for (const auto& s : m_stages) names.push_back(s.first);
  return names;
}

void FrameLoop::RunStages() {
  const std::vector<std::pair<std::string, Stage>> stages = m_stages;
  for (const auto& s : stages) CallGuarded(s.second);
}

}  // namespace engine
