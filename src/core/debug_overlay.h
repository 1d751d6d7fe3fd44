// The debug overlay: while App.showGUI is true, a "LOG" button of 42 by 42
// pixels in the screen's top-left corner, which opens the log viewer, and
// under it the label "FPS:" with the frames per second the log viewer
// measures (truncated to a whole number), green above 45 and red otherwise,
// in the start-up component's text style (font size 36). Drawn on an
// overlay canvas of its own over everything but the log viewer.
#pragma once

#include "engine/math/color.h"
#include "engine/text/text.h"

namespace Framework {

// The text style of the overlay's label.
struct OverlayTextStyle {
  int fontSize = 14;
  engine::Color textColor = engine::Color::White();
};

class DebugOverlay {
 public:
  static constexpr int kFontSize = 36;
  static constexpr float kGoodFps = 45;
  static constexpr float kButtonSize = 42;

  // The running engine's overlay (std::logic_error without an engine).
  static DebugOverlay& Current();

  // Called once per frame: with `show`, sets `style` for the current frame
  // rate and shows the overlay (built on first use) in it; without, hides it.
  void Draw(bool show, OverlayTextStyle& style, float fps);
  bool IsShown() const;
  // The label, for tests (null before the overlay was first shown).
  const engine::Ref<engine::Text>& label() const noexcept { return m_label; }

 private:
  void Build();

  engine::Ref<engine::RectTransform> m_root;
  engine::Ref<engine::Text> m_label;
  long long m_shownFps = -1;
};

}  // namespace Framework
