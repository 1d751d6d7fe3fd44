// Wraps PCRE2 so that its types stay out of the header. A CompiledPattern owns the compiled code;
// a PatternMatch is sized from that pattern and receives the offsets Find writes, which its
// accessors read directly. The width must be defined before pcre2.h is included, as it selects the
// 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "widgets/compiled_pattern.h"

#include <pcre2.h>

#include <stdexcept>
#include <string>

namespace Framework {

struct CompiledPattern::Code {
  pcre2_code* code = nullptr;
  bool jit = false;
  // Also runs when compilation failed and `code` is still null, which PCRE2's free functions
  // accept.
  ~Code() { pcre2_code_free(code); }
};

// The JIT keeps its backtracking frames on a stack of its own: it starts
// small and may grow to kJitStackMax, enough for spans far longer than any
// text a widget shows.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 4 * 1024 * 1024;

struct PatternMatch::Data {
  pcre2_match_data* data = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* stack = nullptr;
  ~Data() {
    pcre2_jit_stack_free(stack);
    pcre2_match_context_free(context);
    pcre2_match_data_free(data);
  }
};

namespace {

// Falls back to the bare number when PCRE2 has no text for the code or the text does not fit the
// buffer.
std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

}  // namespace

CompiledPattern::CompiledPattern(std::string_view pattern, std::uint32_t extraOptions)
    : m_code(std::make_unique<Code>()) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // PCRE2_MATCH_INVALID_UTF matters for the JIT entry in Find, which does not check the subject:
  // without it, ill-formed UTF-8 there would be undefined behaviour.
  m_code->code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | extraOptions, &error, &offset, nullptr);
  if (!m_code->code)
    throw std::logic_error("pattern " + std::string(pattern) + " does not compile at offset " + std::to_string(offset) +
                           ": " + ErrorText(error));
  // Without a JIT on the platform the interpreter serves the same results.
  m_code->jit = pcre2_jit_compile(m_code->code, PCRE2_JIT_COMPLETE) == 0;
  std::uint32_t count = 0;
  pcre2_pattern_info(m_code->code, PCRE2_INFO_CAPTURECOUNT, &count);
  m_groups = static_cast<int>(count);
}

CompiledPattern::~CompiledPattern() = default;

bool CompiledPattern::Find(std::string_view subject, std::size_t start, PatternMatch& match) const {
  // A start equal to the size is allowed, so an empty match at the end can still be found.
  if (start > subject.size()) return false;
  const auto text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  // The JIT's own entry skips the interpreter's checks of the arguments.
  const int rc = m_code->jit
                     ? pcre2_jit_match(m_code->code, text, subject.size(), start, 0, match.m_data->data, nullptr)
                     : pcre2_match(m_code->code, text, subject.size(), start, 0, match.m_data->data, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  if (rc < 0) throw std::runtime_error("pattern search failed: " + ErrorText(rc));
  return true;
}

PatternMatch::PatternMatch(const CompiledPattern& pattern) : m_data(std::make_unique<Data>()) {
  // Room for the whole match plus each capture group: two groups give three pairs.
  m_data->data = pcre2_match_data_create_from_pattern(pattern.m_code->code, nullptr);
  m_data->context = pcre2_match_context_create(nullptr);
  m_data->stack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
  if (!m_data->data || !m_data->context || !m_data->stack) throw std::bad_alloc();
  pcre2_jit_stack_assign(m_data->context, nullptr, m_data->stack);
  // The vector stays at this address as long as the match data lives, so one fetch serves later
  // searches.
  m_offsets = pcre2_get_ovector_pointer(m_data->data);
  m_pairs = pcre2_get_ovector_count(m_data->data);
  static_assert(kUnset == PCRE2_UNSET);
}

PatternMatch::~PatternMatch() = default;

}  // namespace Framework
