// A regular expression compiled once with PCRE2: UTF-8 subjects, Unicode
// properties for \s, \d and \w (so \s takes the ideographic space U+3000),
// ill-formed UTF-8 tolerated (it never matches a character class), and the
// JIT when the platform has one.
//
// A pattern is immutable once built and may be shared; what a search writes
// (the group offsets) lives in a PatternMatch owned by the caller, so one
// PatternMatch serves any number of searches without allocating.
// Positions are byte offsets into the subject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Framework {

class PatternMatch;

class CompiledPattern {
 public:
  // `extraOptions` are PCRE2 compile options added to the ones above.
  // Throws std::logic_error naming the pattern and the offset of the fault.
  explicit CompiledPattern(std::string_view pattern, std::uint32_t extraOptions = 0);
  ~CompiledPattern();
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  // The first match in subject[start..]; false when there is none. Throws
  // std::runtime_error when the search itself fails (a resource limit).
  bool Find(std::string_view subject, std::size_t start, PatternMatch& match) const;
  int GroupCount() const noexcept { return m_groups; }

 private:
  friend class PatternMatch;
  struct Code;
  std::unique_ptr<Code> m_code;
  int m_groups = 0;
};

// The groups of the last search of one pattern (group 0 is the whole
// match).
class PatternMatch {
 public:
  explicit PatternMatch(const CompiledPattern& pattern);
  ~PatternMatch();
  PatternMatch(const PatternMatch&) = delete;
  PatternMatch& operator=(const PatternMatch&) = delete;

  // Whether group g took part in the match.
  bool Took(int g) const noexcept {
    return g >= 0 && static_cast<std::uint32_t>(g) < m_pairs && m_offsets[2 * g] != kUnset;
  }
  std::size_t Begin(int g) const noexcept { return m_offsets[2 * g]; }
  std::size_t End(int g) const noexcept { return m_offsets[2 * g + 1]; }
  std::string_view Group(std::string_view subject, int g) const noexcept {
    return Took(g) ? subject.substr(Begin(g), End(g) - Begin(g)) : std::string_view();
  }

 private:
  friend class CompiledPattern;
  static constexpr std::size_t kUnset = ~std::size_t(0);  // PCRE2_UNSET
  struct Data;
  std::unique_ptr<Data> m_data;
  const std::size_t* m_offsets = nullptr;
  std::uint32_t m_pairs = 0;
};

}  // namespace Framework
