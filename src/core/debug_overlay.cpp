/*
 * Shows the frame rate and a log button, making their scene objects on the first call that wants
 * them and hiding them by switching the root object off. Draw is the entry point: it calls Build
 * when the root is not alive, then recolours and rewrites the label that Build stored. The last
 * number written is kept, so frames with nothing new leave the label alone.
 */
#include "core/debug_overlay.h"

#include <cmath>
#include <string>

#include "core/debug_ui.h"
#include "core/log_viewer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Framework {

namespace {
// Over the game's canvases, under the log viewer.
constexpr int kSortingOrder = 30000;
}  // namespace

DebugOverlay& DebugOverlay::Current() { return engine::Engine::CurrentService<DebugOverlay>(); }

bool DebugOverlay::IsShown() const { return m_root.IsAlive() && m_root->Owner()->ActiveSelf(); }

void DebugOverlay::Draw(bool show, OverlayTextStyle& style, float fps) {
  if (!show) {
    if (m_root.IsAlive()) m_root->Owner()->SetActive(false);
    return;
  }
  if (!m_root.IsAlive()) Build();
  m_root->Owner()->SetActive(true);
  style.fontSize = kFontSize;
  // The test is strict and uses the untruncated rate: 45.0 is red while 45.5 is green, though both
  // read "FPS:45".
  style.textColor = fps > kGoodFps ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1);
  // The label changes only when what it shows does (most frames it does not).
  const long long shown = static_cast<long long>(std::trunc(fps));
  // A newly built label is white, which is neither of the two colours above, so its first draw
  // gets past this test.
  if (shown == m_shownFps && m_label->Color() == style.textColor && m_label->FontSize() == style.fontSize) return;
  m_shownFps = shown;
  m_label->SetFontSize(style.fontSize);
  m_label->SetColor(style.textColor);
  m_label->SetText("FPS:" + std::to_string(shown));
}

void DebugOverlay::Build() {
  namespace ui = DebugUI;
  using engine::Vector2;
  m_root = ui::OverlayCanvas("DebugOverlay", kSortingOrder);
  engine::Ref<engine::RectTransform> button = ui::Rect("LOG", *m_root, Vector2(0, 1), Vector2(0, 1), Vector2(0, 1),
                                                       Vector2(0, 0), Vector2(kButtonSize, kButtonSize));
  ui::Button(*button, "LOG", 14, [] { LogViewer::Current().Show(); });
  engine::Ref<engine::RectTransform> label =
      ui::Rect("FPS", *m_root, Vector2(0, 1), Vector2(0, 1), Vector2(0, 1), Vector2(0, -kButtonSize), Vector2(320, 48));
  m_label = ui::Label(*label, "FPS:", kFontSize, engine::Color::White(), engine::TextAnchor::UpperLeft);
}

}  // namespace Framework
