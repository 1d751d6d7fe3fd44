#include "engine/text/text_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/scene/field.h"
#include "engine/text/font.h"
#include "engine/text/rich_text_parser.h"

namespace engine {

const EnumInfo& EnumInfoOf(HorizontalWrapMode) {
  static const EnumInfo g_info{"Engine.HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}}};
  return g_info;
}

const EnumInfo& EnumInfoOf(VerticalWrapMode) {
  static const EnumInfo g_info{"Engine.VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}}};
  return g_info;
}

bool TextGenerationSettings::Equals(const TextGenerationSettings& o) const {
  return font.Get() == o.font.Get() && color.Equals(o.color) && fontSize == o.fontSize &&
         lineSpacing == o.lineSpacing && richText == o.richText && scaleFactor == o.scaleFactor &&
         fontStyle == o.fontStyle && textAnchor == o.textAnchor && alignByGeometry == o.alignByGeometry &&
         resizeTextForBestFit == o.resizeTextForBestFit && resizeTextMinSize == o.resizeTextMinSize &&
         resizeTextMaxSize == o.resizeTextMaxSize && updateBounds == o.updateBounds &&
         horizontalOverflow == o.horizontalOverflow && verticalOverflow == o.verticalOverflow &&
         generationExtents.x == o.generationExtents.x && generationExtents.y == o.generationExtents.y &&
         pivot.x == o.pivot.x && pivot.y == o.pivot.y && generateOutOfBounds == o.generateOutOfBounds;
}

namespace {

// Glyph sizes are clamped to 1 .. this many generator pixels, so that a
// <size=100000> cannot ask the atlas for a glyph it could never hold.
constexpr int kMaxPixelSize = 500;
// Tab stops every this many spaces.
constexpr int kTabSpaces = 4;
// Slack in fitting comparisons, against float rounding of the extents.
constexpr float kFitSlack = 0.001f;

constexpr bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
// Characters that give no quad.
constexpr bool HasNoQuad(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

// Scripts written without spaces between words: a line may break before
// and after each of these characters.
constexpr bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

int PixelSize(float size, float scale) {
  const float px = std::round(size * scale);
  if (!(px >= 1.0f)) return 1;
  return px > kMaxPixelSize ? kMaxPixelSize : static_cast<int>(px);
}

FontStyle Combine(FontStyle base, bool bold, bool italic) {
  return static_cast<FontStyle>(static_cast<int>(base) | (bold ? 1 : 0) | (italic ? 2 : 0));
}

// A <color> tag replaces the text's own colour for what it encloses.
Color32 GlyphColor(const RichTextStyle& style, const Color& settings) {
  return Color32(style.hasColor ? style.color : settings);
}

bool HasInk(const CharacterInfo& g) { return g.maxX > g.minX && g.maxY > g.minY; }

// Why the settings cannot be laid out with; empty when they can.
std::string SettingsProblem(const TextGenerationSettings& settings) {
  Font* font = settings.font.Get();
  if (!font) return "no font";
  if (settings.fontSize <= 0) return "font size " + std::to_string(settings.fontSize) + " is not positive";
  if (!(settings.scaleFactor > 0.0f) || !std::isfinite(settings.scaleFactor)) {
    return "scale factor " + std::to_string(settings.scaleFactor) + " is not positive";
  }
  if (!std::isfinite(settings.lineSpacing)) return "line spacing is not a number";
  if (static_cast<unsigned>(settings.fontStyle) > static_cast<unsigned>(FontStyle::BoldAndItalic)) {
    return "font style " + std::to_string(static_cast<int>(settings.fontStyle)) +
           " is not Normal, Bold, Italic or BoldAndItalic";
  }
  if (!font->IsUsable()) return "font '" + font->Name() + "' cannot draw (no font face could be read)";
  return {};
}

// The rect a glyph quad covers, in generator pixels.
struct QuadBox {
  float left, right, bottom, upper;
};

// Appends a glyph's quad: top-left, top-right, bottom-right, bottom-left.
inline void AppendQuad(std::vector<UIVertex>& verts, const QuadBox& box, const CharacterInfo& g, Color32 color) {
  const Vector2 corners[4] = {
      {box.left, box.upper}, {box.right, box.upper}, {box.right, box.bottom}, {box.left, box.bottom}};
  const Vector2 uvs[4] = {g.uvTopLeft, g.uvTopRight, g.uvBottomRight, g.uvBottomLeft};
  for (int v = 0; v < 4; ++v) {
    UIVertex vert;
    vert.position = Vector3(corners[v].x, corners[v].y, 0.0f);
    vert.color = color;
    vert.uv0 = Vector4(uvs[v].x, uvs[v].y, 0.0f, 0.0f);
    verts.push_back(vert);
  }
}

// The union of the emitted quads.
struct QuadBounds {
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;

  void Add(const QuadBox& b) {
    if (!any) {
      minX = b.left, maxX = b.right, minY = b.bottom, maxY = b.upper;
      any = true;
    } else {
      minX = std::min(minX, b.left), maxX = std::max(maxX, b.right);
      minY = std::min(minY, b.bottom), maxY = std::max(maxY, b.upper);
    }
  }
};

// The character records: one per code point of the input, in order. Code
// points without a visible character (tags) take the position of what
// follows them.
class CharRecords {
 public:
  explicit CharRecords(std::vector<UICharInfo>& out) : m_out(out) {}

  void Add(int codePoint, Vector2 at, float advance) {
    FillUpTo(codePoint, at);
    m_out.push_back({at, advance});
    m_next = codePoint + 1;
  }
  // Records the code points before `codePoint` not yet recorded at `at`.
  void FillUpTo(int codePoint, Vector2 at) {
    for (; m_next < codePoint; ++m_next) m_out.push_back({at, 0.0f});
  }
  int Next() const { return m_next; }

 private:
  std::vector<UICharInfo>& m_out;
  int m_next = 0;
};

}  // namespace

// The layout of the last parsed text: its characters with their styles,
// glyphs and pen positions, broken into lines. Kept between layouts so that
// its buffers are reused.
struct TextGenerator::Scratch {
  struct Style {
    int pixelSize = 0;
    FontStyle fontStyle{};
    int ascent = 0, descent = 0, lineHeight = 0;
  };
  struct Line {
    int first = 0, end = 0;  // into rich.chars
    float width = 0;         // pen advance to the end of the last glyph
    float inkMin = 0, inkMax = 0;
    int ascent = 0, descent = 0, height = 0;
    float top = 0;  // below the block's top (0, negative further down)

    // The width the line is aligned by.
    float AlignedWidth(bool byGeometry) const { return byGeometry ? inkMax - inkMin : width; }
  };

  std::u32string codePoints;
  RichText rich;
  std::vector<Style> styles;
  std::vector<CharacterInfo> glyphs;  // per visible character
  std::vector<float> pens;            // pen x of each character from its line's start
  std::vector<Line> lines;
  int keptLines = 0;
  float spaceAdvance = 0;
  std::vector<std::u32string> requests;

  float Advance(int k) const {
    const char32_t c = rich.chars[static_cast<std::size_t>(k)].ch;
    if (c == U'\r' || c == U'\n') return 0.0f;
    return static_cast<float>(glyphs[static_cast<std::size_t>(k)].advance);
  }
  const Style& StyleOf(int k) const {
    return styles[static_cast<std::size_t>(rich.chars[static_cast<std::size_t>(k)].style)];
  }
  // From the top of the first line to the bottom of line `count` - 1.
  float BlockHeight(int count) const {
    if (count == 0) return 0.0f;
    const Line& last = lines[static_cast<std::size_t>(count - 1)];
    return -last.top + static_cast<float>(last.height);
  }

  void MeasureStyles(Font& font, const TextGenerationSettings& settings, int baseSize);
  void RequestGlyphs(Font& font);
  void ReadGlyphs(Font& font, int baseSize);
  void BreakLines(bool wrap, float maxWidth);
  void AddLine(int first, int end);
  // Stacks the lines from the block's top; the widest line's width.
  float PlaceLines(const TextGenerationSettings& settings);

  UILineInfo LineRecord(const Line& line, float topY, float lineSpacing) const;
  QuadBox GlyphBox(int k, float pen, float baseline) const;
};

// Sizes and metrics of the styles.
void TextGenerator::Scratch::MeasureStyles(Font& font, const TextGenerationSettings& settings, int baseSize) {
  styles.resize(rich.styles.size());
  for (std::size_t s = 0; s < styles.size(); ++s) {
    const RichTextStyle& rs = rich.styles[s];
    Style& st = styles[s];
    st.pixelSize = rs.size > 0 ? PixelSize(static_cast<float>(rs.size), settings.scaleFactor) : baseSize;
    st.fontStyle = Combine(settings.fontStyle, rs.bold, rs.italic);
    st.ascent = font.Ascent(st.pixelSize);
    st.descent = font.Descent(st.pixelSize);
    st.lineHeight = font.LineHeight(st.pixelSize);
  }
}

// The glyphs into the atlas, one request per style. A request that rebuilds
// the atlas makes the earlier ones stale: ask again until a round leaves the
// atlas as it was.
void TextGenerator::Scratch::RequestGlyphs(Font& font) {
  requests.resize(styles.size());
  for (auto& r : requests) r.clear();
  for (const RichTextChar& c : rich.chars) {
    if (c.ch == U'\r' || c.ch == U'\n') continue;
    requests[static_cast<std::size_t>(c.style)].push_back(c.ch == U'\t' ? U' ' : c.ch);
  }
  requests[0].push_back(U' ');  // the tab stops' width
  for (int round = 0; round < 3; ++round) {
    const std::uint64_t generation = font.AtlasGeneration();
    for (std::size_t s = 0; s < requests.size(); ++s) {
      if (!requests[s].empty()) font.RequestCharactersInTexture(requests[s], styles[s].pixelSize, styles[s].fontStyle);
    }
    if (font.AtlasGeneration() == generation) break;
  }
}

// Each character's glyph, and the space the tab stops are measured in.
void TextGenerator::Scratch::ReadGlyphs(Font& font, int baseSize) {
  const int n = static_cast<int>(rich.chars.size());
  glyphs.assign(static_cast<std::size_t>(n), CharacterInfo{});
  for (int k = 0; k < n; ++k) {
    const RichTextChar& c = rich.chars[static_cast<std::size_t>(k)];
    if (c.ch == U'\r' || c.ch == U'\n') continue;
    const Style& st = styles[static_cast<std::size_t>(c.style)];
    // A glyph the font could not give keeps an empty box and no advance; it
    // still gets its quad, so that glyph indices stay in step with the text.
    font.GetCharacterInfo(c.ch == U'\t' ? U' ' : c.ch, glyphs[static_cast<std::size_t>(k)], st.pixelSize, st.fontStyle);
  }
  CharacterInfo space;
  font.GetCharacterInfo(U' ', space, baseSize, styles[0].fontStyle);
  spaceAdvance = static_cast<float>(space.advance);
}

// The pen positions and the lines: a line ends at LF, and when wrapping
// before the character that would cross maxWidth.
void TextGenerator::Scratch::BreakLines(bool wrap, float maxWidth) {
  const auto& chars = rich.chars;
  const int n = static_cast<int>(chars.size());
  pens.assign(static_cast<std::size_t>(n), 0.0f);
  lines.clear();
  int lineStart = 0;
  int lastBreak = -1;  // a character the current line may end before
  float pen = 0;
  for (int i = 0; i < n;) {
    const char32_t c = chars[static_cast<std::size_t>(i)].ch;
    if (c == U'\n' || c == U'\r') {
      pens[static_cast<std::size_t>(i)] = pen;
      ++i;
      if (c == U'\n') {
        AddLine(lineStart, i);
        lineStart = i;
        lastBreak = -1;
        pen = 0;
      }
      continue;
    }
    float advance = Advance(i);
    if (c == U'\t' && spaceAdvance > 0) {
      const float stop = spaceAdvance * kTabSpaces;
      advance = (std::floor(pen / stop) + 1) * stop - pen;
    }
    if (wrap && !IsSpace(c) && i > lineStart) {
      const char32_t before = chars[static_cast<std::size_t>(i - 1)].ch;
      if (IsSpace(before) || IsCjk(c) || IsCjk(before)) lastBreak = i;
      if (pen + advance > maxWidth + kFitSlack) {
        // Break at the last opportunity, or inside a word that is longer
        // than the line; the characters after the break are laid out again.
        const int at = lastBreak > lineStart ? lastBreak : i;
        AddLine(lineStart, at);
        lineStart = i = at;
        lastBreak = -1;
        pen = 0;
        continue;
      }
    }
    pens[static_cast<std::size_t>(i)] = pen;
    pen += advance;
    ++i;
  }
  AddLine(lineStart, n);
}

// A line of the characters [first, end): its metrics, width and ink extent.
void TextGenerator::Scratch::AddLine(int first, int end) {
  Line line;
  line.first = first;
  line.end = end;
  bool anyInk = false;
  for (int k = first; k < end; ++k) {
    const char32_t c = rich.chars[static_cast<std::size_t>(k)].ch;
    const Style& st = StyleOf(k);
    line.ascent = std::max(line.ascent, st.ascent);
    line.descent = std::min(line.descent, st.descent);
    line.height = std::max(line.height, st.lineHeight);
    if (HasNoQuad(c)) continue;
    const float pen = pens[static_cast<std::size_t>(k)];
    const CharacterInfo& g = glyphs[static_cast<std::size_t>(k)];
    line.width = pen + static_cast<float>(g.advance);
    const float inkMin = HasInk(g) ? pen + static_cast<float>(g.minX) : pen;
    const float inkMax = HasInk(g) ? pen + static_cast<float>(g.maxX) : pen + static_cast<float>(g.advance);
    line.inkMin = anyInk ? std::min(line.inkMin, inkMin) : inkMin;
    line.inkMax = anyInk ? std::max(line.inkMax, inkMax) : inkMax;
    anyInk = true;
  }
  if (first == end) {
    // An empty line takes the size of the text before it.
    const Style& st = first > 0 ? StyleOf(first - 1) : styles[0];
    line.ascent = st.ascent;
    line.descent = st.descent;
    line.height = st.lineHeight;
  }
  lines.push_back(line);
}

float TextGenerator::Scratch::PlaceLines(const TextGenerationSettings& settings) {
  float top = 0;
  float maxLineWidth = 0;
  for (Line& line : lines) {
    line.top = top;
    top -= static_cast<float>(line.height) * settings.lineSpacing;
    maxLineWidth = std::max(maxLineWidth, line.AlignedWidth(settings.alignByGeometry));
  }
  return maxLineWidth;
}

UILineInfo TextGenerator::Scratch::LineRecord(const Line& line, float topY, float lineSpacing) const {
  const auto& chars = rich.chars;
  UILineInfo info;
  if (line.first == 0) {
    info.startCharIdx = 0;
  } else if (chars[static_cast<std::size_t>(line.first - 1)].ch == U'\n') {
    info.startCharIdx = chars[static_cast<std::size_t>(line.first - 1)].index + 1;
  } else {
    info.startCharIdx = chars[static_cast<std::size_t>(line.first)].index;
  }
  info.height = line.height;
  info.topY = topY;
  info.leading = static_cast<float>(line.height) * (lineSpacing - 1.0f);
  return info;
}

// The quad of character k with its pen at `pen` on `baseline`.
QuadBox TextGenerator::Scratch::GlyphBox(int k, float pen, float baseline) const {
  const CharacterInfo& g = glyphs[static_cast<std::size_t>(k)];
  if (HasInk(g)) {
    return {pen + static_cast<float>(g.minX), pen + static_cast<float>(g.maxX), baseline + static_cast<float>(g.minY),
            baseline + static_cast<float>(g.maxY)};
  }
  // An empty glyph (the ideographic space) still covers its cell, so that
  // what is measured from its quad has its size.
  const Style& st = StyleOf(k);
  return {pen, pen + static_cast<float>(g.advance), baseline + static_cast<float>(st.descent),
          baseline + static_cast<float>(st.ascent)};
}

TextGenerator::TextGenerator() : m_scratch(std::make_unique<Scratch>()) {}

TextGenerator::TextGenerator(int initialCapacity) : TextGenerator() {
  if (initialCapacity > 0) m_verts.reserve(static_cast<std::size_t>(initialCapacity) * 4);
}

TextGenerator::~TextGenerator() = default;

bool TextGenerator::Populate(std::string_view utf8, const TextGenerationSettings& settings) {
  return PopulateWithErrors(utf8, settings, nullptr);
}

bool TextGenerator::PopulateWithErrors(std::string_view utf8, const TextGenerationSettings& settings,
                                       const Object* context) {
  Font* font = settings.font.Get();
  // A result is kept only for a live font: one destroyed since is no font.
  if (m_valid && font && m_lastText == utf8 && m_lastSettings.Equals(settings) &&
      font->AtlasGeneration() == m_lastAtlasGeneration) {
    return m_lastResult;
  }
  m_lastResult = Generate(utf8, settings, context);
  m_lastText.assign(utf8);
  m_lastSettings = settings;
  // Read after the layout: requesting its glyphs may have rebuilt the atlas.
  m_lastAtlasGeneration = font ? font->AtlasGeneration() : 0;
  m_valid = true;
  return m_lastResult;
}

float TextGenerator::GetPreferredWidth(std::string_view utf8, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.resizeTextForBestFit = false;
  s.updateBounds = true;
  Populate(utf8, s);
  return m_maxLineWidth;
}

float TextGenerator::GetPreferredHeight(std::string_view utf8, const TextGenerationSettings& settings) {
  TextGenerationSettings s = settings;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.resizeTextForBestFit = false;
  s.updateBounds = true;
  Populate(utf8, s);
  return m_blockHeight;
}

bool TextGenerator::Generate(std::string_view utf8, const TextGenerationSettings& settings, const Object* context) {
  m_verts.clear();
  m_lines.clear();
  m_chars.clear();
  m_extents = Rect();
  m_maxLineWidth = 0;
  m_blockHeight = 0;
  m_fontSizeUsed = 0;

  const std::string problem = SettingsProblem(settings);
  if (!problem.empty()) {
    Log::Error("Text generation for " + (context ? context->DebugName() : std::string("a text")) +
               " failed: " + problem);
    return false;
  }

  Scratch& sc = *m_scratch;
  sc.codePoints.clear();
  for (std::size_t i = 0; i < utf8.size();) sc.codePoints.push_back(utf8::Decode(utf8, i));
  ParseRichText(sc.codePoints, settings.richText, sc.rich);

  const int size = settings.resizeTextForBestFit
                       ? BestFitSize(settings)
                       : PixelSize(static_cast<float>(settings.fontSize), settings.scaleFactor);
  Layout(settings, size);
  m_fontSizeUsed = static_cast<int>(std::lround(static_cast<float>(size) / settings.scaleFactor));
  Emit(settings);
  return true;
}

int TextGenerator::BestFitSize(const TextGenerationSettings& settings) {
  int lo = PixelSize(static_cast<float>(settings.resizeTextMinSize), settings.scaleFactor);
  int hi = PixelSize(static_cast<float>(settings.resizeTextMaxSize), settings.scaleFactor);
  if (hi < lo) std::swap(lo, hi);
  // The largest size at which everything fits; the smallest when none does.
  int size = lo;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (Layout(settings, mid)) {
      size = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return size;
}

bool TextGenerator::Layout(const TextGenerationSettings& settings, int baseSize) {
  Scratch& sc = *m_scratch;
  Font& font = *settings.font.Get();
  sc.MeasureStyles(font, settings, baseSize);
  sc.RequestGlyphs(font);
  sc.ReadGlyphs(font, baseSize);
  const float maxWidth = settings.generationExtents.x * settings.scaleFactor;
  sc.BreakLines(settings.horizontalOverflow == HorizontalWrapMode::Wrap, maxWidth);
  m_maxLineWidth = sc.PlaceLines(settings);

  // Truncation: the lines whose bottom lies inside the rect.
  const int total = static_cast<int>(sc.lines.size());
  m_blockHeight = sc.BlockHeight(total);
  const float maxHeight = settings.generationExtents.y * settings.scaleFactor;
  sc.keptLines = total;
  if (settings.verticalOverflow == VerticalWrapMode::Truncate && !settings.generateOutOfBounds) {
    while (sc.keptLines > 0 && sc.BlockHeight(sc.keptLines) > maxHeight + kFitSlack) --sc.keptLines;
  }
  return m_blockHeight <= maxHeight + kFitSlack && m_maxLineWidth <= maxWidth + kFitSlack;
}

void TextGenerator::Emit(const TextGenerationSettings& settings) {
  const Scratch& sc = *m_scratch;
  const auto& chars = sc.rich.chars;
  const Vector2 extents = settings.generationExtents * settings.scaleFactor;
  const Vector2 anchor = TextAnchorPivot(settings.textAnchor);
  const float rectLeft = -settings.pivot.x * extents.x;
  const float rectTop = (1.0f - settings.pivot.y) * extents.y;
  const float keptHeight = sc.BlockHeight(sc.keptLines);
  const float blockTop = rectTop - std::floor((extents.y - keptHeight) * (1.0f - anchor.y));

  m_lines.reserve(static_cast<std::size_t>(sc.keptLines));
  m_verts.reserve(chars.size() * 4);
  CharRecords records(m_chars);
  QuadBounds bounds;
  Vector2 endPen(rectLeft, blockTop);
  for (int li = 0; li < sc.keptLines; ++li) {
    const Scratch::Line& line = sc.lines[static_cast<std::size_t>(li)];
    const float x0 = rectLeft + std::floor((extents.x - line.AlignedWidth(settings.alignByGeometry)) * anchor.x) -
                     (settings.alignByGeometry ? line.inkMin : 0.0f);
    const float topY = blockTop + line.top;
    const float baseline = topY - static_cast<float>(line.ascent);
    m_lines.push_back(sc.LineRecord(line, topY, settings.lineSpacing));

    endPen = Vector2(x0, topY);
    for (int k = line.first; k < line.end; ++k) {
      const RichTextChar& c = chars[static_cast<std::size_t>(k)];
      const float pen = x0 + sc.pens[static_cast<std::size_t>(k)];
      const float advance = sc.Advance(k);
      records.Add(c.index, Vector2(pen, topY), advance);
      endPen = Vector2(pen + advance, topY);
      if (HasNoQuad(c.ch)) continue;

      const QuadBox box = sc.GlyphBox(k, pen, baseline);
      const Color32 color = GlyphColor(sc.rich.styles[static_cast<std::size_t>(c.style)], settings.color);
      AppendQuad(m_verts, box, sc.glyphs[static_cast<std::size_t>(k)], color);
      bounds.Add(box);
    }
  }
  // Tags after the last kept character sit at the end of the text (or of
  // what was kept).
  const int endCodePoint = sc.keptLines == static_cast<int>(sc.lines.size()) ? sc.rich.codePointCount
                           : m_lines.empty()                                 ? 0
                                                                             : records.Next();
  records.FillUpTo(endCodePoint, endPen);
  m_chars.push_back({endPen, 0.0f});
  if (settings.updateBounds && bounds.any) {
    m_extents = Rect::MinMaxRect(bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
  }
}

}  // namespace engine
