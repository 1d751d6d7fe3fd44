#include "widgets/typewriter.h"

#include <algorithm>
#include <deque>
#include <memory>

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

// The free segments, and the group offsets of the searches, of one run of
// the engine.
struct TypewriterPool {
  std::deque<Typewriter> free;
  PatternMatch match{Typewriter::g_regex()};
};

TypewriterPool& Pool() { return engine::Engine::RunningServiceOrWithoutEngine<TypewriterPool>(); }

constexpr std::string_view kContent = "{0}";

}  // namespace

const CompiledPattern& Typewriter::g_regex() {
  static const CompiledPattern pattern(kPattern);
  return pattern;
}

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
  PatternMatch& match = pool.match;
  std::size_t s = 0;
  while (g_regex().Find(value, s, match)) {
    const std::size_t start = match.Begin(0), end = match.End(0);
    if (s < start) add({}, value.substr(s, start - s), {});
    // Groups 2 and up are the contents of the alternatives; one took part.
    int group = 2;
    while (group < g_regex().GroupCount() && !match.Took(group)) ++group;
    const std::size_t open = match.Begin(group), close = match.End(group);  // on ">" and one past "<"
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
