/*
 * Converts repro bundles to and from JSON and gathers some of the data that goes into them. ToJson
 * and Read are two halves of one format: a key written by the first is demanded by the second, so
 * a change to either needs the same change in the other. Read goes through Reader, whose checks
 * throw on the first bad value with the file and key in the message. CommandLineOf, ContentDigest
 * and TouchesUpTo supply fields when a bundle is made, and TouchLines turns the stored touches
 * back into replay text.
 */
#include "repro_bundle.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/base/json_file.h"

namespace ombrix {
namespace {

using nlohmann::json;

// An unset option is written as an explicit null, because Reader::At refuses a key that is left
// out.
template <class T>
json OrNull(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// The reader of one bundle file: every failure names the file and the key.
class Reader {
 public:
  Reader(const json& doc, std::string file) : m_doc(doc), m_file(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& key, const std::string& why) const {
    throw std::runtime_error(m_file + ": key \"" + key + "\": " + why);
  }
  const json& At(const json& object, const std::string& key) const {
    const auto it = object.find(key);
    if (it == object.end()) Fail(key, "missing");
    return *it;
  }
  std::string String(const json& object, const std::string& key) const {
    const json& v = At(object, key);
    if (!v.is_string()) Fail(key, "expected a string, found " + engine::JsonTypeName(v));
    return v.get<std::string>();
  }
  std::int64_t Integer(const json& v, const std::string& key, std::int64_t min, std::int64_t max) const {
    if (!v.is_number_integer()) Fail(key, "expected a whole number, found " + engine::JsonTypeName(v));
    // A JSON number above INT64_MAX would turn negative if read as signed, so an unsigned value
    // over max is replaced by max + 1, which the next check refuses. With max 16384, an input of
    // 2^63 becomes 16385 and fails. Callers must keep max below INT64_MAX, or max + 1 overflows;
    // this is why the frame limits are INT64_MAX - 1.
    const std::int64_t n =
        v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(max) ? max + 1 : v.get<std::int64_t>();
    if (n < min || n > max) Fail(key, "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
    return n;
  }
  // Null means the option was not set and gives nullopt, but a missing key still fails in At.
  std::optional<std::int64_t> OptionalInteger(const json& object, const std::string& key, std::int64_t min,
                                              std::int64_t max) const {
    const json& v = At(object, key);
    if (v.is_null()) return std::nullopt;
    return Integer(v, key, min, max);
  }
  // The range excludes 0 and includes max: with max 10000, 10000 passes while 0 and 10000.5 fail.
  // Null gives nullopt.
  std::optional<double> OptionalNumber(const json& object, const std::string& key, double max) const {
    const json& v = At(object, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number() || v.get<double>() <= 0 || v.get<double>() > max)
      Fail(key, "expected a number above 0 and at most " + std::to_string(static_cast<long>(max)) + ", or null");
    return v.get<double>();
  }
  const json& Array(const json& object, const std::string& key) const {
    const json& v = At(object, key);
    if (!v.is_array()) Fail(key, "expected an array, found " + engine::JsonTypeName(v));
    return v;
  }

 private:
  const json& m_doc;
  std::string m_file;
};

}  // namespace

json ReproBundle::ToJson() const {
  const RunOptions& s = settings;
  return json{{"format", kFormat},
              {"commandLine", commandLine},
              {"settings",
               {{"fps", OrNull(s.fps)},
                {"width", s.screenWidth},
                {"height", s.screenHeight},
                {"pauseAt", OrNull(s.pauseAt)},
                {"resumeAt", OrNull(s.resumeAt)},
                {"scriptTimeout", OrNull(s.scriptTimeout)},
                {"luaMemoryMB", OrNull(s.luaMemoryMB)}}},
              {"frame", frame},
              {"error", error},
              {"manifestDigest", manifestDigest},
              {"touches", touches},
              {"windows", windows},
              {"log", log}};
}

// Reads the whole file, then checks the format before any other key, so a JSON object of another
// kind is refused for its format and not for some missing field. The other settings in RunOptions,
// such as the content directory, are not in the bundle and keep their defaults.
ReproBundle ReproBundle::Read(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::optional<std::string> text;
  try {
    text = engine::FileSystem::ReadFile(file);
  } catch (const std::exception& e) {
    throw std::runtime_error(name + ": cannot be read: " + e.what());
  }
  if (!text) throw std::runtime_error(name + ": no such file");
  const json doc = engine::ParseJson(*text, name);
  if (!doc.is_object()) throw std::runtime_error(name + ": expected an object, found " + engine::JsonTypeName(doc));
  const Reader r(doc, name);
  if (r.String(doc, "format") != kFormat) r.Fail("format", std::string("expected \"") + kFormat + "\"");
  ReproBundle b;
  b.commandLine = r.String(doc, "commandLine");
  const json& s = r.At(doc, "settings");
  if (!s.is_object()) r.Fail("settings", "expected an object, found " + engine::JsonTypeName(s));
  b.settings.fps = r.OptionalNumber(s, "fps", 10000);
  b.settings.screenWidth = static_cast<int>(r.Integer(r.At(s, "width"), "width", 1, 16384));
  b.settings.screenHeight = static_cast<int>(r.Integer(r.At(s, "height"), "height", 1, 16384));
  b.settings.pauseAt = r.OptionalInteger(s, "pauseAt", 1, INT64_MAX - 1);
  b.settings.resumeAt = r.OptionalInteger(s, "resumeAt", 1, INT64_MAX - 1);
  b.settings.scriptTimeout = r.OptionalNumber(s, "scriptTimeout", 86400);
  b.settings.luaMemoryMB = r.OptionalInteger(s, "luaMemoryMB", 1, std::int64_t(1) << 20);
  b.frame = r.Integer(r.At(doc, "frame"), "frame", 1, INT64_MAX - 1);
  b.error = r.String(doc, "error");
  b.manifestDigest = r.String(doc, "manifestDigest");
  // The entries are taken without a look at their shape; they are parsed as replay lines only when
  // the run is repeated.
  for (const json& line : r.Array(doc, "touches")) b.touches.push_back(line);
  for (const json& window : r.Array(doc, "windows")) {
    if (!window.is_string()) r.Fail("windows", "expected an array of strings");
    b.windows.push_back(window.get<std::string>());
  }
  b.log = r.Array(doc, "log");
  return b;
}

std::string ReproBundle::TouchLines() const {
  std::string lines;
  // dump() without an indent puts no line breaks in its output, so each touch stays on one line as
  // the replay format needs.
  for (const json& line : touches) lines += line.dump() + "\n";
  return lines;
}

std::string ContentDigest(const std::filesystem::path& contentDir) {
  // When no digest can be had, the result is an empty string and not an exception.
  return engine::Digest::Md5HexOfFile(contentDir / "Manifest.json").value_or("");
}

// Options that are unset or empty are left out, while the size is always written. The text is kept
// for people to read: a repeat takes its values from the bundle's settings, not from this line.
std::string CommandLineOf(const RunOptions& o) {
  std::ostringstream line;
  line << "ombrix run --content " << o.contentDir;
  if (!o.dataDir.empty()) line << " --data " << o.dataDir;
  if (o.frames) line << " --frames " << *o.frames;
  if (o.fps) line << " --fps " << *o.fps;
  line << " --size " << o.screenWidth << "x" << o.screenHeight;
  if (o.pauseAt) line << " --pause-at " << *o.pauseAt;
  if (o.resumeAt) line << " --resume-at " << *o.resumeAt;
  if (!o.inputFile.empty()) line << " --input " << o.inputFile;
  if (o.scriptTimeout) line << " --script-timeout " << *o.scriptTimeout;
  if (o.luaMemoryMB) line << " --lua-memory " << *o.luaMemoryMB;
  if (!o.reproOnError.empty()) line << " --repro-on-error " << o.reproOnError;
  return line.str();
}

std::vector<json> TouchesUpTo(const std::string& inputFile, std::int64_t frame) {
  std::vector<json> touches;
  if (inputFile.empty()) return touches;
  std::ifstream in(inputFile);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The false argument makes the parser return a discarded value instead of throwing on bad
    // JSON, and the next line skips it.
    json entry = json::parse(line, nullptr, false);
    if (entry.is_discarded() || !entry.is_object()) continue;  // the replay read it at start-up
    const auto at = entry.find("frame");
    // Reading stops at the first entry past the frame, which relies on the lines being in rising
    // frame order. For frame 37, lines at 10, 37 and 40 give the first two.
    if (at == entry.end() || !at->is_number_integer() || at->get<std::int64_t>() > frame) break;
    touches.push_back(std::move(entry));
  }
  return touches;
}

}  // namespace ombrix
