// A table of load records by source path that enumerates in insertion order
// (the asset manager's frame step visits loading records oldest first).
// Keys compare exactly.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/ombrix_async_asset.h"

namespace Framework::OmbrixAsset {

class RecordTable {
 public:
  using Entry = std::pair<std::string, engine::Ref<OmbrixAsyncAsset>>;

  explicit RecordTable(std::size_t capacity = 0) {
    m_entries.reserve(capacity);
    m_index.reserve(capacity);
  }

  bool Contains(const std::string& path) const { return m_index.count(path) != 0; }
  // Null when there is no entry.
  engine::Ref<OmbrixAsyncAsset> Find(const std::string& path) const {
    auto it = m_index.find(path);
    return it == m_index.end() ? engine::Ref<OmbrixAsyncAsset>() : m_entries[it->second].second;
  }
  // Adds, or replaces the record of an existing entry (which keeps its place).
  void Set(const std::string& path, engine::Ref<OmbrixAsyncAsset> record) {
    auto it = m_index.find(path);
    if (it != m_index.end()) {
      m_entries[it->second].second = std::move(record);
      return;
    }
    m_index.emplace(path, m_entries.size());
    m_entries.emplace_back(path, std::move(record));
  }
  bool Remove(const std::string& path) {
    auto it = m_index.find(path);
    if (it == m_index.end()) return false;
    std::size_t at = it->second;
    m_index.erase(it);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
    return true;
  }
  void Clear() {
    m_entries.clear();
    m_index.clear();
  }

  std::size_t size() const noexcept { return m_entries.size(); }
  bool empty() const noexcept { return m_entries.empty(); }
  std::vector<Entry>::const_iterator begin() const noexcept { return m_entries.begin(); }
  std::vector<Entry>::const_iterator end() const noexcept { return m_entries.end(); }

 private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace Framework::OmbrixAsset
