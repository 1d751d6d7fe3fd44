// The benchmark program's entry: the engine log's info lines would break up
// the table, so they are dropped; warnings and errors still reach standard
// error, since a benchmark that meets one measures something else.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/base/log.h"

int main(int argc, char** argv) {
  engine::Log::SetStderr(false);
  engine::Log::SetSink([](const engine::LogLine& line) {
    if (line.severity == engine::LogSeverity::Info) return;
    const std::string text = std::string("[") + engine::ToString(line.severity) + "] " + line.text + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
