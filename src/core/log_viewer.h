// The in-game log viewer: a window over the game (its own overlay canvas)
// listing the engine log's recent lines (engine::Log::Recent) with their
// severities, newest at the bottom, filtered by severity (the "Log",
// "Warning" and "Error" buttons switch each on and off, and show how many
// lines of each the log keeps), scrolled by dragging, closed by "Close".
// It also measures frames per second for the debug overlay.
//
// One per run: a service of the engine (Current), fed by the start-up
// component every frame (Tick), so it works with the replay file like any
// other window. The window is built the first time it is shown and lists at
// most kShownLines lines (the newest of those that pass the filter).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/log.h"
#include "engine/controls/button.h"
#include "engine/controls/scroll_rect.h"
#include "engine/text/text.h"

namespace Framework {

class LogViewer {
 public:
  static constexpr std::size_t kShownLines = 200;
  // Frames per second are counted over this much time of the clock in use.
  static constexpr double kFpsInterval = 0.5;

  // The running engine's viewer (std::logic_error without an engine).
  static LogViewer& Current();

  // One frame of `unscaledDelta` seconds: counts it for the frames per
  // second and, while the window is shown, lists lines written since.
  void Tick(double unscaledDelta);
  // Frames per second over the last full interval (0 before the first).
  float fps() const noexcept { return m_fps; }

  void Show();
  void Hide();
  bool IsShown() const;

  void SetFilter(engine::LogSeverity severity, bool shown);
  bool Filter(engine::LogSeverity severity) const noexcept { return m_filter[Index(severity)]; }
  // The lines the window lists now, oldest first.
  const std::vector<engine::LogLine>& ListedLines() const noexcept { return m_listed; }

 private:
  static std::size_t Index(engine::LogSeverity s) noexcept { return static_cast<std::size_t>(s); }
  void Build();
  void Refresh();

  float m_fps = 0;
  int m_framesCounted = 0;
  double m_timeCounted = 0;

  std::array<bool, 3> m_filter{true, true, true};
  std::vector<engine::LogLine> m_listed;
  std::uint64_t m_listedAt = ~std::uint64_t(0);  // Log::LinesWritten() when last listed
  bool m_dirty = true;

  engine::Ref<engine::RectTransform> m_root;
  engine::Ref<engine::RectTransform> m_content;
  engine::Ref<engine::ScrollRect> m_scroll;
  std::array<engine::Ref<engine::Text>, 3> m_filterLabels;
  std::vector<engine::Ref<engine::Text>> m_lines;
};

}  // namespace Framework
