/*
 * Supplies the name tables of the two wrap enums, the equality test for generation settings and
 * the entry points of the generator. Both populate calls end in Generate, which owns the vertex,
 * line and character vectors that the accessors expose.
 */
#include "engine/text_generator.h"

#include "engine/field.h"

namespace engine {

// The unnamed argument only selects the overload by type; the table is built on the first call and
// lives until exit.
const EnumInfo& EnumInfoOf(HorizontalWrapMode) {
  static const EnumInfo g_info{"Engine.HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}}};
  return g_info;
}

const EnumInfo& EnumInfoOf(VerticalWrapMode) {
  static const EnumInfo g_info{"Engine.VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}}};
  return g_info;
}

// Fonts match by identity, and floats outside color exactly, so a NaN there makes settings unequal
// even to themselves.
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

TextGenerator::TextGenerator(int initialCapacity) {
  // Four vertices per glyph: 10 reserves 40. The test comes before the cast because a negative
  // count would become a huge unsigned size.
  if (initialCapacity > 0) m_verts.reserve(static_cast<std::size_t>(initialCapacity) * 4);
}

bool TextGenerator::Populate(std::string_view utf8, const TextGenerationSettings& settings) {
  return PopulateWithErrors(utf8, settings, nullptr);
}

bool TextGenerator::PopulateWithErrors(std::string_view utf8, const TextGenerationSettings& settings,
                                       const Object* context) {
  return Generate(utf8, settings, context);
}

float TextGenerator::GetPreferredWidth(std::string_view, const TextGenerationSettings&) { return 0.0f; }
float TextGenerator::GetPreferredHeight(std::string_view, const TextGenerationSettings&) { return 0.0f; }

bool TextGenerator::Generate(std::string_view, const TextGenerationSettings&, const Object*) {
  // Clearing keeps capacity but invalidates pointers to elements.
  m_verts.clear();
  m_lines.clear();
  m_chars.clear();
  return false;
}

}  // namespace engine
