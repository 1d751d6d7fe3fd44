/*
 * Turns text with one JSON object per line into a checked list of frames, then plays that list
 * into Input. Load reads the whole file and hands the text to Parse, which makes a LineParser for
 * each line that isn't blank, so each message carries the file and line. Parse tracks which
 * fingers are down across lines and throws at the first bad one, so a caller gets either a
 * complete replay or none. Feed relies on those checks and walks the frames once with a cursor
 * that only moves forward.
 */
#include "engine/pointer/touch_replay.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/json_file.h"
#include "engine/pointer/input.h"

namespace engine {

namespace {

using nlohmann::json;

// Holds the "file:line: " prefix for one line, so the checks below need to name only what is
// wrong.
class LineParser {
 public:
  LineParser(std::string_view file, std::size_t line)
      : m_prefix(std::string(file) + ":" + std::to_string(line) + ": ") {}

  // Being noreturn, this lets callers go straight on after a failed check, and lets ParseLine end
  // its catch blocks without a return value.
  [[noreturn]] void Fail(const std::string& what) const { throw TouchReplayError(m_prefix + what); }

  // The result is a reference into `object`, so the parsed line must outlive it. `where` is empty
  // for members of the line itself and "touch N " for those of a touch.
  const json& Member(const json& object, const char* name, const std::string& where) const {
    auto it = object.find(name);
    if (it == object.end()) Fail(where + "has no \"" + name + "\"");
    return *it;
  }

  std::int64_t Integer(const json& value, const std::string& what) const {
    if (!value.is_number_integer()) Fail(what + " must be an integer, got " + value.dump());
    // The library keeps non-negative integers as unsigned 64-bit values. Without this test
    // 9223372036854775808, one above INT64_MAX, would turn negative in the conversion below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      Fail(what + " " + value.dump() + " is out of range");
    return value.get<std::int64_t>();
  }

  float Number(const json& value, const std::string& what) const {
    if (!value.is_number()) Fail(what + " must be a number, got " + value.dump());
    // The range is tested before the conversion, so a number that a double holds but a float
    // doesn't is reported instead of being stored as a wrong position.
    if (!IsJsonFloat(value)) Fail(what + " " + value.dump() + " is out of range");
    return value.get<float>();
  }

 private:
  std::string m_prefix;
};

// The line as a JSON value. A number beyond a double's range fails here
// too: the library reads it as a number and finds no value for it.
json ParseLine(const LineParser& p, std::string_view line) {
  try {
    return json::parse(line);
  } catch (const json::parse_error& e) {
    p.Fail(std::string("bad JSON: ") + e.what());
  } catch (const json::out_of_range& e) {
    // The library quotes the number; a long one is cut short.
    const std::string what = e.what();
    // Takes the text between the first and the last quote mark. With no quote both searches give
    // npos, `open < close` is false and the number is left blank. A number of 30 characters is
    // shown as its first 20 and "...".
    const std::size_t open = what.find('\''), close = what.rfind('\'');
    std::string number = open < close ? what.substr(open + 1, close - open - 1) : "";
    if (number.size() > 24) number = number.substr(0, 20) + "...";
    p.Fail("bad JSON: the number " + number + " is out of range");
  }
}

TouchPhase ParsePhase(const LineParser& p, const json& value, const std::string& where) {
  if (!value.is_string()) p.Fail(where + "\"phase\" must be a string, got " + value.dump());
  std::int64_t member = 0;
  // Lookup matches the name and puts the member's value in `member`. The 0 set above never reaches
  // the cast for an unknown name, because Fail throws.
  if (!EnumInfoOf(TouchPhase{}).Lookup(value.get<std::string>(), member))
    p.Fail(where + "unknown phase \"" + value.get<std::string>() + "\" (Began, Moved, Stationary, Ended or Canceled)");
  return static_cast<TouchPhase>(member);
}

}  // namespace

TouchReplay TouchReplay::Load(const std::filesystem::path& path) {
  // A folder opens as a stream that reads nothing, which would pass for an
  // empty replay.
  std::error_code ec;
  // The error_code overload doesn't throw for a path that can't be examined; such a path goes on
  // to the open below and is reported there.
  if (std::filesystem::is_directory(path, ec))
    throw TouchReplayError(path.string() + ": is a directory, not a file of touch lines");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TouchReplayError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string());
}

// Splits the text at newlines and checks each line against the ones before it. Fingers still down
// after the last line are accepted.
TouchReplay TouchReplay::Parse(std::string_view text, std::string_view fileName) {
  TouchReplay replay;
  std::map<int, bool> down;  // fingers down after the lines so far
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  // `<=` lets a start equal to the size through, which happens for empty text and after a final
  // newline; the line is then empty and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before the blank test, so skipped lines still count and messages give the line
    // number an editor shows.
    ++lineNumber;
    // "\r" counts as blank, so an empty line in a file with CRLF endings is skipped too; the file
    // is opened in binary and keeps it.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
      if (end == text.size()) break;
      continue;
    }
    const LineParser p(fileName, lineNumber);
    const json object = ParseLine(p, line);
    if (!object.is_object()) p.Fail("a line must be a JSON object, got " + object.dump());

    Frame frame;
    frame.frame = p.Integer(p.Member(object, "frame", ""), "\"frame\"");
    if (frame.frame < 1) p.Fail("\"frame\" must be 1 or more, got " + std::to_string(frame.frame));
    // Feed stops at the first frame that is still ahead, so it depends on this order. After frame
    // 12 the next line may be 13 or 20, but not 12.
    if (!replay.m_frames.empty() && frame.frame <= replay.m_frames.back().frame)
      p.Fail("frame " + std::to_string(frame.frame) + " does not come after frame " +
             std::to_string(replay.m_frames.back().frame));
    const json& touches = p.Member(object, "touches", "");
    if (!touches.is_array()) p.Fail("\"touches\" must be a list, got " + touches.dump());

    std::vector<int> seen;
    for (std::size_t i = 0; i < touches.size(); ++i) {
      const std::string where = "touch " + std::to_string(i + 1) + " ";
      const json& t = touches[i];
      if (!t.is_object()) p.Fail(where + "must be a JSON object, got " + t.dump());
      Entry entry;
      const std::int64_t id = p.Integer(p.Member(t, "id", where), where + "\"id\"");
      // Checked before the cast to int, which could otherwise make two different ids the same
      // finger.
      if (id < INT32_MIN || id > INT32_MAX) p.Fail(where + "\"id\" " + std::to_string(id) + " is out of range");
      entry.id = static_cast<int>(id);
      entry.phase = ParsePhase(p, p.Member(t, "phase", where), where);
      const std::string finger = "finger " + std::to_string(entry.id);
      // `seen` covers this frame only, while `down` lasts for the whole text. Without it, Began
      // and Ended for one finger in the same frame would pass the checks below.
      if (std::find(seen.begin(), seen.end(), entry.id) != seen.end())
        p.Fail(finger + " appears twice in frame " + std::to_string(frame.frame));
      seen.push_back(entry.id);

      const bool hasX = t.contains("x"), hasY = t.contains("y");
      // Half a position is refused for every phase, so from here on `hasX` alone stands for both
      // coordinates.
      if (hasX != hasY) p.Fail(where + "has \"" + (hasX ? "x" : "y") + "\" without \"" + (hasX ? "y" : "x") + "\"");
      if (hasX) entry.position = Vector2(p.Number(t["x"], where + "\"x\""), p.Number(t["y"], where + "\"y\""));
      const bool moving = entry.phase == TouchPhase::Began || entry.phase == TouchPhase::Moved;
      // Feed dereferences the position of Began and Moved without testing it, and this check is
      // what guarantees it is there.
      if (moving && !entry.position) p.Fail(where + "(" + TouchPhaseName(entry.phase) + ") has no \"x\" and \"y\"");
      if (entry.phase == TouchPhase::Stationary && entry.position)
        p.Fail(where + "is Stationary but has \"x\" and \"y\"");

      // A finger not met before gets a new entry with the value false, so it counts as not down
      // and can only begin.
      bool& isDown = down[entry.id];
      if (entry.phase == TouchPhase::Began) {
        if (isDown) p.Fail(finger + " begins while it is down");
        isDown = true;
      } else {
        if (!isDown) p.Fail(finger + " is " + TouchPhaseName(entry.phase) + " but is not down");
        if (entry.phase == TouchPhase::Ended || entry.phase == TouchPhase::Canceled) isDown = false;
      }
      frame.touches.push_back(entry);
    }
    replay.m_frames.push_back(std::move(frame));
    if (end == text.size()) break;
  }
  return replay;
}

// With lines for frames 3 and 5, Feed(4) plays frame 3 and leaves 5 waiting; Feed(6) then plays
// frame 5. Calling again with the same number feeds nothing more.
void TouchReplay::Feed(std::int64_t frame) {
  while (m_next < m_frames.size() && m_frames[m_next].frame <= frame) {
    for (const Entry& e : m_frames[m_next].touches) {
      switch (e.phase) {
        case TouchPhase::Began:
          Input::PressTouch(e.id, *e.position);
          break;
        case TouchPhase::Moved:
          Input::MoveTouch(e.id, *e.position);
          break;
        case TouchPhase::Stationary:
          break;  // down and unchanged: nothing to feed
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          // The move has to come before the release or cancel, so that the finger is at its final
          // position when it goes up.
          if (e.position) Input::MoveTouch(e.id, *e.position);
          if (e.phase == TouchPhase::Ended)
            Input::ReleaseTouch(e.id);
          else
            Input::CancelTouch(e.id);
          break;
      }
    }
    ++m_next;
  }
}

}  // namespace engine
