// Repro bundles: one JSON file that carries a failed run to another machine.
// Runs on the simulated clock are deterministic, so the settings of the run,
// the touches it replayed up to the failure and the content it ran (by the
// digest of its Manifest.json, which lists every bundle's MD5) are enough to
// run it again to the same frame and the same error. The file also holds
// what helps to read the failure without running it: the error, the window
// stack and the last kLogLines log lines.
//
//   {"format": "ombrix-repro 1", "commandLine": "ombrix run --content ... --fps 60",
//    "settings": {"fps": 60, "width": 1080, "height": 1920, "pauseAt": null,
//                 "resumeAt": null, "scriptTimeout": null, "luaMemoryMB": null},
//    "frame": 37, "error": "<message and traceback>",
//    "manifestDigest": "<md5 of Manifest.json>",
//    "touches": [<the replay's lines up to the frame>],
//    "windows": ["HelloMain", "HelloBag"],   (the window stack, bottom first)
//    "log": [{"severity": "error", "text": "..."}, ...]}
//
// Stored preferences are not carried: a repeated run starts from the data
// directory it is given (an empty temporary one by default).
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"

namespace ombrix {

struct ReproBundle {
  static constexpr const char* kFormat = "ombrix-repro 1";
  static constexpr std::size_t kLogLines = 200;

  std::string commandLine;
  RunOptions settings;  // the clock, screen, pause and limit settings only
  std::int64_t frame = 0;
  std::string error;
  std::string manifestDigest;
  std::vector<nlohmann::json> touches;
  std::vector<std::string> windows;
  nlohmann::json log = nlohmann::json::array();

  nlohmann::json ToJson() const;
  // Throws std::runtime_error "<file>: <reason>" for a file that cannot be
  // read or is not a repro bundle (naming the key that is wrong).
  static ReproBundle Read(const std::filesystem::path& file);
  // The touches as replay lines (JSON lines, one per entry).
  std::string TouchLines() const;
};

// The digest that names a content directory's content: the MD5 of its
// Manifest.json.
std::string ContentDigest(const std::filesystem::path& contentDir);

// The command line that gave these options ("ombrix run --content ...").
std::string CommandLineOf(const RunOptions& options);

// The replay file's lines whose frame is at most `frame`, as JSON values.
std::vector<nlohmann::json> TouchesUpTo(const std::string& inputFile, std::int64_t frame);

}  // namespace ombrix
