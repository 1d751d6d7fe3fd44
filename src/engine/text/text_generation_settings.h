// What a TextGenerator lays text out with: font, size, style, colour,
// alignment, wrapping and the rect (generationExtents, pivot) the text is
// placed in. fontSize and generationExtents are in the text's own units
// (rect units); the generator works in pixels of scaleFactor per unit, so
// its glyphs are fontSize × scaleFactor pixels tall and it wraps at
// generationExtents.x × scaleFactor pixels.
#pragma once

#include "engine/base/object.h"
#include "engine/layout/text_anchor.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/text/font.h"

namespace engine {

struct EnumInfo;

// Wrap: lines longer than the rect's width break; Overflow: they run on.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate: lines below the rect's bottom are left out; Overflow: kept.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

const EnumInfo& EnumInfoOf(HorizontalWrapMode);
const EnumInfo& EnumInfoOf(VerticalWrapMode);

struct TextGenerationSettings {
  Ref<engine::Font> font;
  engine::Color color = engine::Color::White();
  int fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = true;
  float scaleFactor = 1.0f;
  FontStyle fontStyle{};  // Normal
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool updateBounds = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
  bool generateOutOfBounds = false;

  // Every member equal (the font by identity, floats exactly).
  bool Equals(const TextGenerationSettings& o) const;
};

}  // namespace engine
