/*
 * Turns the program's arguments into a CommandLine and holds the help texts. ParseCommandLine
 * picks the command from the first argument and lets ParseRun or ParsePack fill the same
 * CommandLine in place. Bad input leaves as an exception through Fail, so a caller never sees a
 * half-filled result. A help flag met during a scan discards what was parsed and leaves a topic,
 * which HelpFor turns into text. Rules such as --resume-at needing --pause-at wait for the end of
 * the scan, so the order of those options does not matter.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/script_limit_settings.h"
#include "shell_words.h"

namespace ombrix {
namespace {

[[noreturn]] void Fail(const std::string& why) { throw std::invalid_argument(why); }

// from_chars takes no leading blank or plus sign and reports overflow in ec, so " 5", "+5" and a
// number too big for long are refused. For "12x" it stops after 12, and the end pointer gives the
// leftover away. Zero and negative numbers fall to v <= 0.
long ParsePositive(const std::string& opt, const std::string& text) {
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v <= 0)
    Fail(opt + " takes a positive whole number, got '" + text + "'");
  return v;
}

// A finite number above 0 and at most `max`; `what` describes it in the
// message ("frames per second between 0 and 10000").
double ParseAbove0(const std::string& opt, const std::string& text, double max, const std::string& what) {
  std::size_t used = 0;
  double v = 0;
  try {
    // stod alone is too lenient: it reads "30fps" as 30 with used at 2, and accepts "inf" and
    // "nan". The test after the catch refuses these.
    v = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // An empty text arrives with used equal to its size, both 0, and is refused because v kept its
  // 0. Other text that made stod throw fails the first test, as used is 0 and its size is not.
  if (used != text.size() || !std::isfinite(v) || v <= 0 || v > max)
    Fail(opt + " takes " + what + ", got '" + text + "'");
  return v;
}

double ParseRate(const std::string& opt, const std::string& text) {
  return ParseAbove0(opt, text, 10000, "frames per second between 0 and 10000");
}

double ParseSeconds(const std::string& opt, const std::string& text) {
  return ParseAbove0(opt, text, 86400, "seconds above 0 and at most 86400");
}

// Splits at the first x, so "640x480" gives 640 and 480. "640x480x2" leaves "480x2" for the height
// and "x480" leaves an empty width, both of which ParsePositive refuses.
void ParseSize(const std::string& text, RunOptions& run) {
  auto x = text.find('x');
  if (x == std::string::npos) Fail("--size takes WIDTHxHEIGHT, got '" + text + "'");
  long w = ParsePositive("--size", text.substr(0, x));
  long h = ParsePositive("--size", text.substr(x + 1));
  // Must come before the casts: with both sides at most 16384, narrowing from long to int loses
  // nothing.
  if (w > 16384 || h > 16384) Fail("--size is at most 16384x16384, got '" + text + "'");
  run.screenWidth = static_cast<int>(w);
  run.screenHeight = static_cast<int>(h);
}

// 1 TB: a bound that keeps MB << 20 far from overflow.
constexpr std::int64_t kMaxLuaMemoryMB = std::int64_t(1) << 20;

// The bare word help does not count here; ParseCommandLine accepts it as the first argument only,
// so 'pack help out' still names a directory called help.
bool IsHelpFlag(const std::string& a) { return a == "--help" || a == "-h"; }

// Help anywhere among a command's arguments asks for that command's help.
void AskHelp(CommandLine& cl, const std::string& topic) {
  // Starting from a fresh CommandLine drops the options read so far, so a help request carries no
  // half-checked run settings.
  cl = CommandLine{};
  cl.command = CommandLine::Command::Help;
  cl.helpTopic = topic;
}

// Scans left to right from the argument after the command, then checks the options against each
// other. The first problem met wins, so an unknown option before --help is reported instead of the
// help. An option with a single value may be repeated, and the last one counts.
void ParseRun(const std::vector<std::string>& args, CommandLine& cl) {
  cl.command = CommandLine::Command::Run;
  std::optional<std::int64_t> pendingFrame;  // a --screenshot-frame given before any --screenshot
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (IsHelpFlag(a)) return AskHelp(cl, "run");
    // Steps i onto the value, and the loop's own ++i then moves past it. The reference a still
    // names the option, so messages stay right after i has moved. The next argument is taken
    // whatever it looks like: in '--data --help' the second word is the directory.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) Fail(a + " needs a value");
      return args[++i];
    };
    if (a == "--content") {
      cl.run.contentDir = value();
    } else if (a == "--data") {
      cl.run.dataDir = value();
    } else if (a == "--frames") {
      cl.run.frames = ParsePositive(a, value());
    } else if (a == "--fps") {
      cl.run.fps = ParseRate(a, value());
    } else if (a == "--pause-at") {
      cl.run.pauseAt = ParsePositive(a, value());
    } else if (a == "--resume-at") {
      cl.run.resumeAt = ParsePositive(a, value());
    } else if (a == "--size") {
      ParseSize(value(), cl.run);
    } else if (a == "--screenshot") {
      std::string file = value();
      if (file.empty()) Fail("--screenshot needs a file name, got an empty argument");
      // Names are compared as text, so a.png and ./a.png count as two files.
      for (const Screenshot& shot : cl.run.screenshots)
        if (shot.file == file) Fail("--screenshot " + file + " is given twice");
      // Hands over a frame given earlier and clears it, so that it serves one picture: in
      // '--screenshot-frame 5 --screenshot a.png --screenshot b.png' a.png gets 5 and b.png gets
      // none.
      cl.run.screenshots.push_back({std::move(file), pendingFrame});
      pendingFrame.reset();
    } else if (a == "--input") {
      cl.run.inputFile = value();
      // An empty name means no replay in RunOptions, so accepting one would silently ignore the
      // option. The two repro options refuse an empty argument for the same reason.
      if (cl.run.inputFile.empty()) Fail("--input needs a file name, got an empty argument");
    } else if (a == "--device") {
      try {
        cl.run.deviceCommand = SplitShellWords(value());
      } catch (const std::invalid_argument& e) {
        Fail("--device: " + std::string(e.what()));
      }
      // An empty command stands for the simulated services, so it cannot be the result of an
      // explicit --device.
      if (cl.run.deviceCommand.empty()) Fail("--device needs a command, got an empty argument");
    } else if (a == "--screenshot-frame") {
      // The frame of the --screenshot before it; given first, of the next one.
      const std::int64_t frame = ParsePositive(a, value());
      // A reference, so the assignment below writes straight into the chosen place. pendingFrame
      // can only be filled while the list is empty; from the first --screenshot on, the last
      // picture receives the frame.
      std::optional<std::int64_t>& slot = cl.run.screenshots.empty() ? pendingFrame : cl.run.screenshots.back().frame;
      // Also catches a frame that came from pendingFrame: '--screenshot-frame 5 --screenshot a.png
      // --screenshot-frame 9' fails, since a.png holds 5 already.
      if (slot)
        Fail("--screenshot-frame " + std::to_string(frame) + ": that screenshot has a frame already (" +
             std::to_string(*slot) + "); give one --screenshot FILE.png per frame");
      slot = frame;
    } else if (a == "--script-timeout") {
      cl.run.scriptTimeout = ParseSeconds(a, value());
    } else if (a == "--repro-on-error") {
      cl.run.reproOnError = value();
      if (cl.run.reproOnError.empty()) Fail("--repro-on-error needs a directory, got an empty argument");
    } else if (a == "--repro") {
      cl.run.repro = value();
      if (cl.run.repro.empty()) Fail("--repro needs a file name, got an empty argument");
    } else if (a == "--lua-memory") {
      cl.run.luaMemoryMB = ParsePositive(a, value());
      if (*cl.run.luaMemoryMB > kMaxLuaMemoryMB)
        Fail("--lua-memory is at most " + std::to_string(kMaxLuaMemoryMB) + " (MB), got " +
             std::to_string(*cl.run.luaMemoryMB));
    } else {
      Fail("unknown option '" + a + "' for 'run' (try 'ombrix run --help')");
    }
  }
  // Checked after the scan, so that --help works without a content directory. An empty argument
  // counts as none.
  if (cl.run.contentDir.empty()) Fail("'run' needs --content DIR");
  if (!cl.run.reproOnError.empty() && !cl.run.fps)
    Fail("--repro-on-error needs --fps F (a run on the real clock cannot be repeated)");
  if (!cl.run.repro.empty()) {
    // Builds the options a repro run may have, to compare them with the real ones. RunOptions
    // compares all its fields, so one added there is covered without a change here. The test sees
    // values, not options: '--size 1080x1920' equals the default and passes.
    RunOptions only;
    only.contentDir = cl.run.contentDir;
    only.dataDir = cl.run.dataDir;
    only.repro = cl.run.repro;
    if (only != cl.run) Fail("--repro FILE runs with the settings FILE recorded; it takes only --content and --data");
  }
  if (cl.run.resumeAt && !cl.run.pauseAt) Fail("--resume-at needs --pause-at");
  // Equal frames are refused too: a pause at 10 allows a resume at 11 at the earliest.
  if (cl.run.pauseAt && cl.run.resumeAt && *cl.run.resumeAt <= *cl.run.pauseAt)
    Fail("--resume-at must come after --pause-at, got " + std::to_string(*cl.run.resumeAt) +
         " <= " + std::to_string(*cl.run.pauseAt));
  // Still set only when no --screenshot followed, as each one takes the frame and clears it.
  if (pendingFrame) Fail("--screenshot-frame needs --screenshot FILE.png");
  std::vector<std::pair<const char*, std::optional<std::int64_t>>> frameOptions{{"--pause-at", cl.run.pauseAt},
                                                                                {"--resume-at", cl.run.resumeAt}};
  for (const Screenshot& shot : cl.run.screenshots) frameOptions.emplace_back("--screenshot-frame", shot.frame);
  // The last frame itself is allowed: with --frames 100, a pause at 100 passes and one at 101
  // fails. Without --frames there is no end to compare with.
  for (auto [opt, at] : frameOptions)
    if (at && cl.run.frames && *at > *cl.run.frames)
      Fail(std::string(opt) + " " + std::to_string(*at) + " is after the last frame (--frames " +
           std::to_string(*cl.run.frames) + ")");
}

// Gathers the directory names first and counts them after the loop, so --help is honoured even
// with too few or too many names.
void ParsePack(const std::vector<std::string>& args, CommandLine& cl) {
  cl.command = CommandLine::Command::Pack;
  std::vector<std::string> dirs;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (IsHelpFlag(a)) return AskHelp(cl, "pack");
    // A lone '-' is let through as a directory name.
    if (a.size() > 1 && a[0] == '-') Fail("unknown option '" + a + "' for 'pack' (try 'ombrix pack --help')");
    if (a.empty()) Fail("'pack' takes directory names, got an empty argument");
    dirs.push_back(a);
  }
  if (dirs.size() != 2) Fail("'pack' takes SRC and OUT, got " + Counted(dirs.size(), "argument"));
  cl.pack.sourceDir = dirs[0];
  cl.pack.outputDir = dirs[1];
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  if (args.empty()) return cl;
  const std::string& cmd = args[0];
  if (IsHelpFlag(cmd) || cmd == "help") {
    // The topic is passed on unchecked, since HelpFor answers unknown ones with the program's
    // help. Arguments after the topic are ignored.
    AskHelp(cl, args.size() > 1 ? args[1] : "");
    return cl;
  }
  if (cmd == "--version") {
    if (args.size() > 1) Fail("'--version' takes no arguments, got '" + args[1] + "'");
    cl.command = CommandLine::Command::Version;
    return cl;
  }
  if (cmd == "types") {
    cl.command = CommandLine::Command::Types;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (IsHelpFlag(args[i])) {
        AskHelp(cl, "types");
        return cl;
      }
      Fail("'types' takes no arguments, got '" + args[i] + "'");
    }
    return cl;
  }
  // Rejecting other names here is what lets the else below mean pack. A new command needs its own
  // branch before this line or a place in both tests.
  if (cmd != "run" && cmd != "pack") Fail("unknown command '" + cmd + "' (try 'ombrix --help')");
  if (cmd == "run")
    ParseRun(args, cl);
  else
    ParsePack(args, cl);
  return cl;
}

std::string ProgramHelp() {
  return "Usage: ombrix <command> [options]\n"
         "\n"
         "Ombrix hosts a Lua game: it runs the game's Lua scripts and content\n"
         "headless, loading the content from its bundles and stepping the scripts\n"
         "every frame.\n"
         "\n"
         "Commands:\n"
         "  run     run the game in a content directory (ombrix run --help)\n"
         "  pack    pack a content tree into bundles and manifests (ombrix pack --help)\n"
         "  types   list the component types and the fields templates set (Markdown)\n"
         "  help    show this text, or 'help run' / 'help pack' / 'help types' for a command\n"
         "\n"
         "ombrix --version prints the program's version.\n";
}

std::string VersionLine() { return std::string("ombrix ") + OMBRIX_VERSION + "\n"; }

// The Lua heap default comes from ScriptLimitSettings and follows it. The rest is fixed text: the
// 1080x1920 screen size repeats the initial values in RunOptions, and the options repeat those
// ParseRun accepts, so they have to be changed together.
std::string RunHelp() {
  return "Usage: ombrix run --content DIR [--data DIR] [--frames N] [--fps F] [--size WxH]\n"
         "                  [--pause-at N [--resume-at M]] [--screenshot FILE.png [--screenshot-frame N]]...\n"
         "                  [--input FILE] [--device CMD] [--script-timeout SECONDS] [--lua-memory MB]\n"
         "                  [--repro-on-error DIR]\n"
         "       ombrix run --repro FILE --content DIR [--data DIR]\n"
         "\n"
         "Makes the start-up scene from DIR (launch.json, app.json) and runs frames.\n"
         "DIR is packed content (Manifest.json) or a source tree (launch.json and res/\n"
         "without Manifest.json), which is packed into a temporary directory first.\n"
         "\n"
         "Options:\n"
         "  --content DIR  the game's content directory (packaged data)\n"
         "  --data DIR     writable persistent data directory\n"
         "                 (default: $XDG_DATA_HOME/ombrix/<identifier>)\n"
         "  --frames N     stop after N frames; without it, run until the game quits\n"
         "                 or SIGINT/SIGTERM arrives (which also interrupts a script\n"
         "                 that is running)\n"
         "  --fps F        simulated clock: every frame advances exactly 1/F seconds,\n"
         "                 no sleeping (deterministic headless runs); without it the\n"
         "                 real clock runs, sleeping to the target frame rate. The\n"
         "                 game's delta time is capped at 1/3 s (maximum delta time)\n"
         "  --size WxH     screen size in pixels (default 1080x1920)\n"
         "  --pause-at N   the host sends the game to the background (pause) at frame N,\n"
         "                 as a phone does when the app loses focus\n"
         "  --resume-at M  the host brings the game back (resume) at frame M (after N)\n"
         "  --screenshot FILE.png\n"
         "                 write the screen as a PNG file at the end of a frame;\n"
         "                 may be given several times, one file per frame\n"
         "  --screenshot-frame N\n"
         "                 the frame of the --screenshot before it (default: the\n"
         "                 frame at which the run ends)\n"
         "  --input FILE   replay touches: one JSON object per line,\n"
         "                 {\"frame\": 12, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 540, \"y\": 960}]}\n"
         "                 (phases Began, Moved, Stationary, Ended, Canceled; pixels,\n"
         "                 origin bottom-left); each line's touches reach that frame\n"
         "  --device CMD   start the device side CMD (split into words as a shell\n"
         "                 would, never run through one) and send it the platform\n"
         "                 service requests as JSON lines on its standard input; its\n"
         "                 replies (JSON lines on its standard output) reach the game\n"
         "                 at the start of the next frame. Without it the services\n"
         "                 are simulated (logins and adverts succeed at once)\n"
         "  --script-timeout SECONDS\n"
         "                 interrupt a single call into Lua that runs longer (an error\n"
         "                 in the script, logged with its traceback); default: no bound\n"
         "  --lua-memory MB\n"
         "                 the Lua heap limit; past it a script's allocation fails with\n"
         "                 \"not enough memory\" (default " +
         std::to_string(core::ScriptLimitSettings::kDefaultLuaMemoryMB) +
         ")\n"
         "  --repro-on-error DIR\n"
         "                 at the first error that escapes a frame, write a repro bundle\n"
         "                 (DIR/repro-frame-N.json: the settings, the touches so far, the\n"
         "                 content's digest, the window stack, the last log lines);\n"
         "                 needs --fps\n"
         "  --repro FILE   run a repro bundle again on the content of --content DIR, to\n"
         "                 the frame of its error (refused when the content differs);\n"
         "                 exit 0 when the same error comes again at that frame, else 1\n"
         "\n"
         "Exit status: 0 on a normal end, 1 when start-up fails, 2 for bad arguments.\n";
}

std::string TypesHelp() {
  return "Usage: ombrix types\n"
         "\n"
         "Writes to standard output, as Markdown, every component type the host knows\n"
         "(full name, base) with the serialized fields that object templates\n"
         "(.prefab) and scene.prefab set: the field's name, the value it takes and its\n"
         "default. docs/components.md is this output.\n"
         "\n"
         "Exit status: 0, or 2 for bad arguments.\n";
}

// The file names and extensions are written out here and also held as constants in
// content_packer.cpp; a change there has to be made here too.
std::string PackHelp() {
  return "Usage: ombrix pack SRC OUT\n"
         "\n"
         "Packs the content tree SRC into the directory OUT that 'ombrix run --content'\n"
         "reads. Asset paths are the lower-cased paths relative to SRC.\n"
         "\n"
         "  res/lua/**/*.lua     scripts: the entry res/lua/<path>.bytes, byte-complemented,\n"
         "                       each in its own bundle res/lua/<path>.ombrix\n"
         "  other files          one bundle per file, named after the file with the\n"
         "                       extension .ombrix; a bundle.json ({\"name\": \"x.ombrix\"})\n"
         "                       puts the files of its folder into one bundle instead\n"
         "  launch.json, app.json, scene.prefab, Resources/\n"
         "                       copied as they are (launch.json must exist; without\n"
         "                       app.json the application record takes its defaults)\n"
         "  names starting with '.'  left out (version control, editor files)\n"
         "\n"
         "OUT receives the bundles, Manifest.json (bundles with MD5, size and the\n"
         "dependencies of their templates' references) and ManifestMapping.json (asset\n"
         "path to bundle). The same SRC always gives byte-identical files. OUT must be\n"
         "new, empty or the output of an earlier pack (it has Manifest.json at its top);\n"
         "it is replaced as a whole, and only when packing succeeds.\n"
         "\n"
         "Exit status: 0 on success, 1 for bad content (the message names the file),\n"
         "2 for bad arguments.\n";
}

std::string HelpFor(const std::string& topic) {
  if (topic == "run") return RunHelp();
  if (topic == "pack") return PackHelp();
  if (topic == "types") return TypesHelp();
  return ProgramHelp();
}

// Zero takes the plural, as in "0 assets". Only an s is added, so the noun must form its plural
// that way.
std::string Counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace ombrix
