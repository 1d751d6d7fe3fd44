/*
 * Lists the engine log in a window of reusable text rows and measures the frame rate. Tick drives
 * both: it closes a counting interval once enough time has gathered, and calls Refresh while the
 * window is up and the log or a filter has changed. Show builds the window when there is none, and
 * the buttons made in Build call back into SetFilter and Hide. Refresh copies the recent lines,
 * filters and trims them, then rewrites the rows.
 */
#include "core/log_viewer.h"

#include <string>

#include "core/debug_ui.h"
#include "engine/canvas/rect_mask_2d.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace Framework {

namespace {

using engine::LogSeverity;
using engine::Ref;
using engine::Vector2;

// Sorted above the debug overlay (which sorts at 30000).
constexpr int kSortingOrder = 30001;
constexpr float kLineHeight = 34;
constexpr int kLineFontSize = 24;
constexpr float kTitleHeight = 90;
constexpr const char* kFilterNames[] = {"Log", "Warning", "Error"};

engine::Color SeverityColor(LogSeverity s) {
  switch (s) {
    case LogSeverity::Info:
      return engine::Color(0.9f, 0.9f, 0.9f, 1);
    case LogSeverity::Warning:
      return engine::Color(1, 0.85f, 0.2f, 1);
    case LogSeverity::Error:
      return engine::Color(1, 0.35f, 0.3f, 1);
  }
  return engine::Color::White();
}

}  // namespace

LogViewer& LogViewer::Current() { return engine::Engine::CurrentService<LogViewer>(); }

void LogViewer::Tick(double unscaledDelta) {
  ++m_framesCounted;
  m_timeCounted += unscaledDelta;
  if (m_timeCounted >= kFpsInterval) {
    // Divides by the time really gathered, which may exceed the interval: 16 frames of 0.03125 s
    // reach 0.5 s and give 32, while a single frame of 2 s gives 0.5.
    m_fps = float(m_framesCounted / m_timeCounted);
    m_framesCounted = 0;
    m_timeCounted = 0;
  }
  if (IsShown() && (m_dirty || engine::Log::LinesWritten() != m_listedAt)) Refresh();
}

bool LogViewer::IsShown() const { return m_root.IsAlive() && m_root->Owner()->ActiveSelf(); }

void LogViewer::Show() {
  if (!m_root.IsAlive()) Build();
  m_root->Owner()->SetActive(true);
  Refresh();
  // Refresh goes to the bottom only if the view was already there, so opening the window has to
  // ask for it.
  m_scroll->SetVerticalNormalizedPosition(0);  // the newest lines
}

void LogViewer::Hide() {
  if (m_root.IsAlive()) m_root->Owner()->SetActive(false);
}

void LogViewer::SetFilter(LogSeverity severity, bool shown) {
  m_filter[Index(severity)] = shown;
  m_dirty = true;
  // While hidden nothing is listed again; Show does that when the window next opens.
  if (IsShown()) Refresh();
}

void LogViewer::Build() {
  namespace ui = DebugUI;
  m_root = ui::OverlayCanvas("LogViewer", kSortingOrder);
  Ref<engine::RectTransform> window =
      ui::Rect("Window", *m_root, Vector2(0, 0), Vector2(1, 1), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(-40, -40));
  ui::Panel(*window, engine::Color(0.05f, 0.05f, 0.08f, 0.92f));
  // The title bar: the three filters, then Close.
  for (std::size_t i = 0; i < 3; ++i) {
    // The step of 230 is the button width of 220 plus a gap of 10, so the buttons start at x = 10,
    // 240 and 470.
    Ref<engine::RectTransform> at = ui::Rect(kFilterNames[i], *window, Vector2(0, 1), Vector2(0, 1), Vector2(0, 1),
                                             Vector2(10 + 230.0f * i, -10), Vector2(220, kTitleHeight - 20));
    // The loop index serves as the severity, so kFilterNames must follow the order of LogSeverity.
    const auto severity = static_cast<LogSeverity>(i);
    ui::Button(*at, kFilterNames[i], 28, [this, severity] { SetFilter(severity, !Filter(severity)); });
    // Finds the text that Button placed on a child object; Refresh rewrites it with the line
    // count.
    m_filterLabels[i] = at->Owner()->GetComponentInChildren<engine::Text>();
  }
  Ref<engine::RectTransform> close = ui::Rect("Close", *window, Vector2(1, 1), Vector2(1, 1), Vector2(1, 1),
                                              Vector2(-10, -10), Vector2(180, kTitleHeight - 20));
  ui::Button(*close, "Close", 28, [this] { Hide(); });
  // The list: a masked viewport over a content rect one line per entry.
  Ref<engine::RectTransform> viewport = ui::Rect("Viewport", *window, Vector2(0, 0), Vector2(1, 1), Vector2(0, 1),
                                                 Vector2(10, -kTitleHeight), Vector2(-20, -kTitleHeight - 10));
  // The viewport starts 90 below the window's top and is 100 shorter than it, which leaves a
  // margin of 10 at the bottom.
  ui::Panel(*viewport, engine::Color(0, 0, 0, 0.35f));
  viewport->Owner()->AddComponent<engine::RectMask2D>();
  // Anchored to the viewport's top edge, so it takes the viewport's width and grows downwards; its
  // height stays 0 until Refresh sets it.
  m_content = ui::Rect("Content", *viewport, Vector2(0, 1), Vector2(1, 1), Vector2(0, 1), Vector2(0, 0), Vector2(0, 0));
  m_scroll = viewport->Owner()->AddComponent<engine::ScrollRect>();
  m_scroll->SetViewport(viewport);
  m_scroll->SetContent(m_content);
  m_scroll->SetHorizontal(false);
  m_scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
}

void LogViewer::Refresh() {
  namespace ui = DebugUI;
  m_dirty = false;
  // Read before the lines are copied: a line written in between makes the counts differ at the
  // next Tick and is listed then.
  m_listedAt = engine::Log::LinesWritten();
  const std::vector<engine::LogLine> recent = engine::Log::Recent();
  std::array<std::size_t, 3> counts{};
  m_listed.clear();
  for (const engine::LogLine& line : recent) {
    // Counted before filtering and trimming, so a button shows its total even while its lines are
    // hidden.
    ++counts[Index(line.severity)];
    if (Filter(line.severity)) m_listed.push_back(line);
  }
  // Drops the oldest from the front: of 250 matching lines the first 50 go.
  if (m_listed.size() > kShownLines) m_listed.erase(m_listed.begin(), m_listed.end() - kShownLines);
  for (std::size_t i = 0; i < 3; ++i) {
    m_filterLabels[i]->SetText(std::string(kFilterNames[i]) + " " + std::to_string(counts[i]));
    m_filterLabels[i]->SetColor(m_filter[i] ? SeverityColor(static_cast<LogSeverity>(i))
                                            : engine::Color(0.45f, 0.45f, 0.45f, 1));
  }
  // Taken before the content is resized below, since the position is relative to its height; 0 is
  // the bottom, with a little slack for rounding.
  const bool atBottom = m_scroll->VerticalNormalizedPosition() <= 0.01f;
  // Rows are added when the list outgrows them and are never removed; the trim above limits them
  // to 200. Row 3 sits at y = -102.
  while (m_lines.size() < m_listed.size()) {
    Ref<engine::RectTransform> at =
        ui::Rect("Line", *m_content, Vector2(0, 1), Vector2(1, 1), Vector2(0, 1),
                 Vector2(8, -kLineHeight * float(m_lines.size())), Vector2(-16, kLineHeight));
    m_lines.push_back(ui::Label(*at, "", kLineFontSize, engine::Color::White(), engine::TextAnchor::MiddleLeft));
    m_lines.back()->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  }
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    engine::Text& text = *m_lines[i];
    const bool used = i < m_listed.size();
    // Surplus rows are hidden for later use: when a filter cuts 50 lines to 12, rows 12 to 49 go
    // inactive.
    text.Owner()->SetActive(used);
    if (!used) continue;
    text.SetText(std::string("[") + engine::ToString(m_listed[i].severity) + "] " + m_listed[i].text);
    text.SetColor(SeverityColor(m_listed[i].severity));
  }
  // The height follows the listed lines, not the rows that exist, so hidden rows add no empty
  // space to scroll through.
  m_content->SetSizeDelta(Vector2(0, kLineHeight * float(m_listed.size())));
  if (atBottom) m_scroll->SetVerticalNormalizedPosition(0);
}

}  // namespace Framework
