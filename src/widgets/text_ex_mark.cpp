#include "widgets/text_ex_mark.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/utf8.h"
#include "engine/scene/engine.h"
#include "widgets/compiled_pattern.h"

namespace Framework {

namespace {

// Written exactly as the markup's authors know it; group numbers below
// follow it.
constexpr std::string_view kMarkPattern =
    R"((<u[\s]*(color=#[A-Za-z0-9]+)*[\s]*(>[\s\S]*?<)/u>|<url[\s]*(color=#[A-Za-z0-9]+)*[\s]*(href="[^>]*")*[\s]*(>[\s\S]*?<)/url>|<img[\s]*(width=[0-9]+)*[\s]*(name="[^>]*")+[\s]*(>[\s\S]?<)/img>))";
constexpr std::string_view kRichPattern =
    R"((<color=[A-Za-z0-9]+>|<color=#[A-Za-z0-9]+>|</color>|<size=[0-9]+>|</size>|<i>|</i>|<b>|</b>|[ \n\r\t]+))";
constexpr int kUnderlineColour = 2, kUnderlineContent = 3, kLinkColour = 4, kLinkHref = 5, kLinkContent = 6,
              kImageWidth = 7, kImageName = 8, kImageContent = 9;
constexpr std::size_t kPoolCapacity = 32;
constexpr std::string_view kMarkPlaceholder = "\u3000";

const CompiledPattern& RichPattern() {
  static const CompiledPattern pattern(kRichPattern, 0x00000020u /* PCRE2_DOTALL: single line */);
  return pattern;
}

bool MarkStartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Code points of `text` as the layout counts them (ill-formed parts as
// their replacement characters); ASCII is counted by the byte.
int MarkCodePoints(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) {
    if (static_cast<unsigned char>(text[i]) < 0x80)
      ++i;
    else
      engine::utf8::Decode(text, i);
  }
  return n;
}

// The placeholder size a width attribute asks for: the font size at which
// "　" is `width` units wide; 0 when the number does not parse or the
// result is no size.
int SizeForWidth(std::string_view digits, float preferredWidth, int fontSize) {
  int width = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  const double size = std::ceil(static_cast<double>(static_cast<float>(width) / preferredWidth * fontSize));
  if (!std::isfinite(size) || size < std::numeric_limits<int>::min() || size > std::numeric_limits<int>::max())
    return 0;
  return static_cast<int>(size);
}

// The group offsets of the searches, kept by the engine so that a
// population allocates none.
struct MarkMatcher {
  PatternMatch match{TextExMark::g_regex()};
};
struct RichMatcher {
  PatternMatch match{RichPattern()};
};

}  // namespace

const CompiledPattern& TextExMark::g_regex() {
  static const CompiledPattern pattern(kMarkPattern);
  return pattern;
}

std::optional<MarkType> TextExMark::SetMarkType(std::string_view match) {
  if (MarkStartsWith(match, "<u ") || MarkStartsWith(match, "<u>")) return MarkType::U;
  if (MarkStartsWith(match, "<url ") || MarkStartsWith(match, "<url>")) return MarkType::Url;
  if (MarkStartsWith(match, "<img ") || MarkStartsWith(match, "<img>")) return MarkType::Img;
  return std::nullopt;
}

MarkPool::MarkPool() {
  for (std::size_t i = 0; i < kPoolCapacity; ++i) m_free.push_back(std::make_unique<TextExMark>());
}

std::unique_ptr<TextExMark> MarkPool::GetFromPool() {
  if (m_free.empty()) return std::make_unique<TextExMark>();
  std::unique_ptr<TextExMark> mark = std::move(m_free.front());
  m_free.pop_front();
  return mark;
}

void MarkPool::GetToPool(MarkList& list) {
  for (std::unique_ptr<TextExMark>& mark : list) {
    mark->colorString.reset();
    mark->href.reset();
    m_free.push_back(std::move(mark));
  }
  list.clear();
}

MarkPool& MarkPool::Current() { return engine::Engine::CurrentService<MarkPool>(); }

std::string FindMark(std::string_view value, MarkList& data, int fontSize, float preferredWidth, int imgSize,
                     MarkPass pass) {
  MarkPool& pool = MarkPool::Current();
  pool.GetToPool(data);
  PatternMatch& m = engine::Engine::CurrentService<MarkMatcher>().match;
  const CompiledPattern& pattern = TextExMark::g_regex();

  // Searching the rest of the original after a match is searching the
  // rewritten text after its replacement: the pattern looks at nothing
  // before where it starts.
  std::string out;
  out.reserve(value.size());
  int outPoints = 0;
  std::size_t pos = 0;
  while (pattern.Find(value, pos, m)) {
    const std::string_view before = value.substr(pos, m.Begin(0) - pos);
    out += before;
    outPoints += MarkCodePoints(before);

    std::unique_ptr<TextExMark> mark = pool.GetFromPool();
    // The tag's prefix names the kind; where none applies (a tab after the
    // tag name, or the index pass, which has lost the space), the
    // alternative that matched does, and it always agrees.
    mark->markType = TextExMark::SetMarkType(m.Group(value, 0))
                         .value_or(m.Took(kImageContent)  ? MarkType::Img
                                   : m.Took(kLinkContent) ? MarkType::Url
                                                          : MarkType::U);
    mark->imgSize = 0;
    mark->startIndex = outPoints;
    mark->endIndex = outPoints;
    // Each group of the pattern holds one kind of value, so the groups are
    // read by number: the attributes first, the content (which needs the
    // width) last.
    for (int g : {kUnderlineColour, kLinkColour})
      if (m.Took(g)) mark->colorString.emplace(m.Group(value, g).substr(6));
    if (m.Took(kLinkHref)) {
      const std::string_view href = m.Group(value, kLinkHref);
      mark->href.emplace(href.substr(6, href.size() - 7));
    }
    if (m.Took(kImageWidth))
      mark->imgSize = SizeForWidth(m.Group(value, kImageWidth).substr(6), preferredWidth, fontSize);
    if (m.Took(kImageName)) {
      const std::string_view name = m.Group(value, kImageName);
      mark->imgName.assign(name.substr(6, name.size() - 7));
    }
    const int contentGroup = mark->markType == MarkType::Img   ? kImageContent
                             : mark->markType == MarkType::Url ? kLinkContent
                                                               : kUnderlineContent;
    const std::string_view content = m.Group(value, contentGroup);
    // The replacement goes straight into the rewritten text.
    const std::size_t from = out.size();
    if (mark->markType == MarkType::Img) {
      const int size = imgSize > 0 ? imgSize : mark->imgSize != 0 ? mark->imgSize : fontSize;
      mark->imgSize = size;
      if (pass == MarkPass::Display) {
        char digits[16];
        const auto [last, ec] = std::to_chars(digits, digits + sizeof digits, size);
        (void)ec;
        out.append("<size=").append(digits, last).append(">").append(kMarkPlaceholder).append("</size>");
      } else {
        out.append(kMarkPlaceholder);
      }
    } else {
      out.append(content.substr(1, content.size() - 2));
    }
    const int points = MarkCodePoints(std::string_view(out).substr(from));
    mark->endIndex = mark->startIndex + points;
    outPoints += points;
    pos = m.End(0);
    data.push_back(std::move(mark));
  }
  out += value.substr(pos);
  return out;
}

std::string StripStyleTags(std::string_view value) {
  const CompiledPattern& pattern = RichPattern();
  PatternMatch& m = engine::Engine::CurrentService<RichMatcher>().match;
  std::string out;
  out.reserve(value.size());
  std::size_t pos = 0;
  while (pattern.Find(value, pos, m)) {
    out += value.substr(pos, m.Begin(0) - pos);
    pos = m.End(0);
  }
  out += value.substr(pos);
  return out;
}

}  // namespace Framework
