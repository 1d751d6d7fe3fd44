#define PCRE2_CODE_UNIT_WIDTH 8
#include "widgets/typewriter.h"

#include <pcre2.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>

#include "engine/base/utf8.h"
#include "engine/scene/engine.h"

namespace Framework {

namespace {

// One alternative per tag pair; the group that starts with ">" and ends with
// "<" is the pair's content. UTF and Unicode properties are on, so \s is
// Unicode white space (U+3000 included) and positions fall on code points.
constexpr std::string_view kPattern =
    R"((<u[\s\S]*(>[\s\S]*?<)/u>|<url[\s\S]*(>[\s\S]*?<)/url>|<img[\s\S]*(>[\s\S]*?<)/img>|)"
    R"(<color=[\s\S]*(>[\s\S]*?<)/color>|<size=[0-9]*(>[\s\S]*?<)/size>|<b(>[\s\S]*?<)/b>|<i(>[\s\S]*?<)/i>))";

// The pattern is compiled (and JIT-compiled) once per process; compiled code
// is only read afterwards.
const pcre2_code* Pattern() {
  struct Compiled {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, &pcre2_code_free};
    Compiled() {
      int error = 0;
      PCRE2_SIZE offset = 0;
      code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern.data()), kPattern.size(), PCRE2_UTF | PCRE2_UCP,
                               &error, &offset, nullptr));
      if (!code) throw std::logic_error("the typewriter pattern does not compile");
      pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // without a JIT the interpreter serves
    }
  };
  static const Compiled compiled;
  return compiled.code.get();
}

// The free segments and the match buffers of one run of the engine.
struct TypewriterPool {
  // The JIT's stack grows up to this; a long lazy span needs more than the
  // default 32 KB.
  static constexpr PCRE2_SIZE kJitStackMax = 4 << 20;

  std::deque<Typewriter> free;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match{
      pcre2_match_data_create_from_pattern(Pattern(), nullptr), &pcre2_match_data_free};
  std::unique_ptr<pcre2_jit_stack, decltype(&pcre2_jit_stack_free)> stack{
      pcre2_jit_stack_create(32 << 10, kJitStackMax, nullptr), &pcre2_jit_stack_free};
  std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context{pcre2_match_context_create(nullptr),
                                                                                    &pcre2_match_context_free};

  TypewriterPool() { pcre2_jit_stack_assign(context.get(), nullptr, stack.get()); }
};

TypewriterPool& Pool() { return engine::Engine::RunningServiceOrWithoutEngine<TypewriterPool>(); }

std::string MatchError(int rc) {
  PCRE2_UCHAR text[256];
  pcre2_get_error_message(rc, text, sizeof text);
  return reinterpret_cast<const char*>(text);
}

constexpr std::string_view kContent = "{0}";

}  // namespace

Typewriter Typewriter::GetFromPool() {
  std::deque<Typewriter>& free = Pool().free;
  if (free.empty()) return Typewriter();
  Typewriter segment = std::move(free.front());
  free.pop_front();
  return segment;
}

void Typewriter::GetToPool(std::vector<Typewriter>& list) {
  std::deque<Typewriter>& free = Pool().free;
  for (Typewriter& segment : list) {
    segment.format.clear();
    segment.content.clear();
    free.push_back(std::move(segment));
  }
  list.clear();
}

std::string Typewriter::Find(std::string_view value, std::vector<Typewriter>& data) {
  GetToPool(data);
  TypewriterPool& pool = Pool();
  std::string plain;
  int length = 0;
  // A segment whose content is `content`; the format is prefix + "{0}" +
  // suffix.
  auto add = [&](std::string_view prefix, std::string_view content, std::string_view suffix) {
    Typewriter segment = GetFromPool();
    segment.format.append(prefix).append(kContent).append(suffix);
    segment.m_contentAt = prefix.size();
    segment.content.assign(content);
    segment.startIndex = length;
    plain += content;
    length += static_cast<int>(engine::utf8::CodePointCount(content));
    segment.endIndex = length;
    data.push_back(std::move(segment));
  };
  const auto subject = reinterpret_cast<PCRE2_SPTR>(value.data());
  std::size_t s = 0;
  // The subject's UTF-8 is checked at the first search only.
  std::uint32_t options = 0;
  while (true) {
    const int rc = pcre2_match(Pattern(), subject, value.size(), s, options, pool.match.get(), pool.context.get());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21)
      throw std::invalid_argument("typewriter text is not valid UTF-8 (at byte " +
                                  std::to_string(pcre2_get_startchar(pool.match.get()) + 1) + ")");
    if (rc < 0) throw std::invalid_argument("typewriter text could not be searched for tags: " + MatchError(rc));
    options = PCRE2_NO_UTF_CHECK;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(pool.match.get());
    const std::size_t start = ov[0], end = ov[1];
    if (s < start) add({}, value.substr(s, start - s), {});
    // Groups 2 and up are the contents of the alternatives; one is set.
    std::size_t group = 2;
    while (group < std::size_t(rc) && ov[2 * group] == PCRE2_UNSET) ++group;
    const std::size_t open = ov[2 * group], close = ov[2 * group + 1];  // on ">" and one past "<"
    add(value.substr(start, open + 1 - start), value.substr(open + 1, close - open - 2),
        value.substr(close - 1, end - close + 1));
    s = end;
  }
  if (s < value.size()) add({}, value.substr(s), {});
  return plain;
}

void Typewriter::AppendFilled(std::size_t characters, std::string& out) const {
  const std::string_view f(format);
  std::size_t at = m_contentAt;
  if (f.substr(std::min(at, f.size()), kContent.size()) != kContent) at = f.find(kContent);  // set by hand
  if (at == std::string_view::npos) {
    out.append(f);
    return;
  }
  out.append(f.substr(0, at));
  out.append(std::string_view(content).substr(0, engine::utf8::CodePointOffset(content, characters)));
  out.append(f.substr(at + kContent.size()));
}

void Typewriter::TextFor(const std::vector<Typewriter>& segments, int n, std::string& out) {
  out.clear();
  const bool whole = segments.empty() || n >= segments.back().endIndex;
  for (const Typewriter& segment : segments) {
    if (whole || segment.endIndex < n) {
      segment.AppendFilled(segment.content.size(), out);
      continue;
    }
    segment.AppendFilled(std::size_t(std::max(0, n - segment.startIndex)), out);
    break;
  }
}

}  // namespace Framework
