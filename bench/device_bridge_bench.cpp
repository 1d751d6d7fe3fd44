// A call and its reply through the device bridge, beside a plain pipe round
// trip of the same bytes. Both talk to the same device side, `sed -u`, which
// turns each call line into a reply line; the plain round trip writes the
// call to its pipe and reads the reply with blocking reads, the bridge sends
// the call and delivers the reply (parsed, and sent as a message to a scene
// object) as its frame stage does. Reports pipe_us and bridge_us per round
// trip and their ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/device_bridge.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBatch = 200;
const char* const kCall = R"({"method":"RewardVideoAdShow","argument":"level_end"})";
// sed's script: any line becomes this reply.
const char* const kScript =
    R"(s/.*/{"object":"BenchReplies","member":"RewardVideoAdShowFinished","argument":"{\\"status\\":true}"}/)";

class BenchReplies : public engine::Behaviour {
  OMBRIX_COMPONENT(BenchReplies, engine::Behaviour)

 public:
  void Finished(const std::string& text) { received += !text.empty(); }
  long received = 0;
};

OMBRIX_DEFINE_TYPE(BenchReplies, "Bench.BenchReplies") {
  t.Message("RewardVideoAdShowFinished", &BenchReplies::Finished);
}

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "device bridge benchmark: " << why << "\n";
  std::abort();
}

// `sed -u SCRIPT` on two plain pipes.
class PipePeer {
 public:
  PipePeer() {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) Fail("no pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string sed = "sed", unbuffered = "-u", script = kScript;
    char* argv[] = {sed.data(), unbuffered.data(), script.data(), nullptr};
    if (::posix_spawnp(&m_pid, "sed", &actions, nullptr, argv, environ) != 0) Fail("cannot start sed");
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_in = in[1];
    m_out = out[0];
  }
  ~PipePeer() {
    ::close(m_in);
    ::close(m_out);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
  }
  void RoundTrip(const std::string& line) {
    if (::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) Fail("write failed");
    for (;;) {
      const ssize_t n = ::read(m_out, m_buffer, sizeof m_buffer);
      if (n <= 0) Fail("sed ended");
      if (m_buffer[n - 1] == '\n') return;
    }
  }

 private:
  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  char m_buffer[4096];
};

void BM_DeviceBridgeRoundTrip(benchmark::State& state) {
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::Ref<BenchReplies> replies = engine::SceneObject::Create("BenchReplies")->AddComponent<BenchReplies>();
  engine::DeviceBridge& bridge = engine::DeviceBridge::Current();
  if (!bridge.Start({"sed", "-u", kScript})) Fail("cannot start sed");
  PipePeer pipe;
  const std::string line = std::string(kCall) + "\n";
  double pipeSeconds = 0, bridgeSeconds = 0;
  std::int64_t trips = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) pipe.RoundTrip(line);
    auto middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      const long before = replies->received;
      bridge.Call("RewardVideoAdShow", std::string("level_end"));
      while (replies->received == before) {
        if (!bridge.WaitForOutput(std::chrono::seconds(5))) Fail("no reply from the device side");
        bridge.DeliverReplies();
      }
    }
    auto end = Clock::now();
    pipeSeconds += std::chrono::duration<double>(middle - start).count();
    bridgeSeconds += std::chrono::duration<double>(end - middle).count();
    trips += kBatch;
  }
  const double pipeUs = pipeSeconds * 1e6 / static_cast<double>(trips);
  const double bridgeUs = bridgeSeconds * 1e6 / static_cast<double>(trips);
  state.counters["pipe_us"] = pipeUs;
  state.counters["bridge_us"] = bridgeUs;
  state.counters["ratio"] = bridgeUs / pipeUs;
  state.SetItemsProcessed(trips * 2);
}
BENCHMARK(BM_DeviceBridgeRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
