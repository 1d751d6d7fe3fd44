/*
 * Watches a run for the first error that escapes a frame, then either saves it as a repro bundle
 * or judges whether a repeated run met the recorded one. For a repeat, RepeatOptions, CheckContent
 * and Replay supply the settings, the content check and the touches. AfterFrame stores the error's
 * frame and text, which Write and Verdict read, so it must run after each frame and before
 * Verdict.
 */
#include "repro_session.h"

#include <fstream>
#include <stdexcept>

#include "engine/base/guarded_call.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "ui/ui_manager.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// The error count is taken here as a baseline, so errors that escaped before the session was made
// are not put down to the run.
ReproSession::ReproSession(RunOptions given, std::optional<ReproBundle> repeat)
    : m_given(std::move(given)), m_repeat(std::move(repeat)), m_errorsBefore(engine::EscapedErrorCount()) {}

RunOptions ReproSession::RepeatOptions(const RunOptions& given, const ReproBundle& bundle) {
  RunOptions o = bundle.settings;
  o.contentDir = given.contentDir;
  o.dataDir = given.dataDir;
  // The repeat ends at the frame where the recorded error came.
  o.frames = bundle.frame;
  return o;
}

void ReproSession::CheckContent(const fs::path& contentDir) const {
  if (!m_repeat) return;
  const std::string digest = ContentDigest(contentDir);
  if (digest != m_repeat->manifestDigest)
    throw std::runtime_error(m_given.repro + ": recorded on other content: the Manifest.json of " + m_given.contentDir +
                             " has the digest " + digest + ", the bundle's content " + m_repeat->manifestDigest);
}

std::optional<engine::TouchReplay> ReproSession::Replay() const {
  if (!m_repeat) return std::nullopt;
  return engine::TouchReplay::Parse(m_repeat->TouchLines(), m_given.repro);
}

void ReproSession::AfterFrame(const fs::path& contentDir) {
  // Once an error is stored, later ones are ignored, so at most one bundle is written per session.
  if (m_errorFrame || engine::EscapedErrorCount() == m_errorsBefore) return;
  m_errorFrame = engine::Time::FrameCount();
  m_error = engine::LastEscapedError();
  if (!m_given.reproOnError.empty()) Write(contentDir);
}

// Needs m_errorFrame to be set.
void ReproSession::Write(const fs::path& contentDir) const {
  ReproBundle b;
  b.commandLine = CommandLineOf(m_given);
  b.settings = m_given;
  b.frame = *m_errorFrame;
  b.error = m_error;
  b.manifestDigest = ContentDigest(contentDir);
  b.touches = TouchesUpTo(m_given.inputFile, b.frame);
  if (Framework::UI::UIManager::hasInstance())
    for (const auto& window : Framework::UI::UIManager::instance()->windowStack())
      if (window) b.windows.push_back(window->name());
  // The log lines are collected before the message about the bundle itself is logged, so that
  // message is not in the file.
  for (const engine::LogLine& line : engine::Log::Recent(ReproBundle::kLogLines))
    b.log.push_back({{"severity", engine::ToString(line.severity)}, {"text", line.text}});
  const fs::path file = fs::path(m_given.reproOnError) / ("repro-frame-" + std::to_string(b.frame) + ".json");
  try {
    fs::create_directories(m_given.reproOnError);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << b.ToJson().dump(2) << "\n";
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    if (!out) throw std::runtime_error("the file could not be written");
    engine::Log::Info("ombrix: repro bundle written to " + file.string());
  } catch (const std::exception& e) {
    // A failed write is logged and not rethrown, so it does not replace the error being recorded.
    engine::Log::Error("ombrix: repro bundle not written to " + file.string() + ": " + e.what());
  }
}

int ReproSession::Verdict(int status, std::ostream& err) const {
  if (!m_repeat || status != 0) return status;
  const std::string recorded = "frame " + std::to_string(m_repeat->frame) + " (" + FirstLine(m_repeat->error) + ")";
  // The frame and the full text, traceback included, must both match, although the messages show
  // only the first line.
  if (m_errorFrame && *m_errorFrame == m_repeat->frame && m_error == m_repeat->error) {
    err << "ombrix: repro: the recorded error came again at " << recorded << "\n";
    return 0;
  }
  err << "ombrix: repro: the recorded error of " << recorded << " did not come again: "
      << (m_errorFrame
              ? "the first error came at frame " + std::to_string(*m_errorFrame) + " (" + FirstLine(m_error) + ")"
              : std::string("no error escaped a frame"))
      << "\n";
  return 1;
}

}  // namespace ombrix
