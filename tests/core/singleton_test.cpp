#include "core/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The class passes itself to the base as template argument and supplies the name that appears in
// the creation message.
class Schedule : public Framework::Singleton::Singleton<Schedule> {
 public:
  static constexpr std::string_view g_typeName = "Schedule";
  Schedule() { ++g_constructed; }
  static inline int g_constructed = 0;
};

TEST(Singleton, TwoUsesMakeOneInstanceAndLogOnce) {
  engine::LogCapture log;
  Schedule& a = Schedule::instance();
  Schedule& b = Schedule::instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Schedule::g_constructed, 1);
  EXPECT_EQ(log.Count(engine::LogSeverity::Info, "单例 Schedule 实例化"), 1u);
  a.Clear();  // does nothing
  EXPECT_EQ(&Schedule::instance(), &a);
}

// A derived Create runs once construction has finished.
class LazyRegistry : public Framework::Singleton::Singleton<LazyRegistry> {
 public:
  static constexpr std::string_view g_typeName = "Registry";
  // Copies a member that its initialiser sets to true. Run from the base constructor, the call
  // would not reach this override, and createdWith would stay false.
  void Create() override {
    createdWith = ready;
    Singleton::Create();
  }
  bool ready = true;
  bool createdWith = false;
};

TEST(Singleton, CreateRunsAtTheEndOfConstructionWithOverrides) {
  engine::LogCapture log;
  EXPECT_TRUE(LazyRegistry::instance().createdWith);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "单例 Registry 实例化"));
}

class Contended : public Framework::Singleton::Singleton<Contended> {
 public:
  static constexpr std::string_view g_typeName = "Contended";
  Contended() {
    ++g_constructed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the window
  }
  // Atomic because constructors could overlap if the guard failed, and the count must be right in
  // just that case.
  static inline std::atomic<int> g_constructed = 0;
};

// Eight threads spin on a flag and are let go together. The slow constructor keeps the first one
// inside long enough for the others to arrive, so a missing guard would show up as a second
// construction.
TEST(Singleton, ConcurrentFirstUsesShareOneInstance) {
  engine::LogCapture log;
  std::vector<std::thread> threads;
  std::vector<Contended*> seen(8, nullptr);
  std::atomic<bool> go = false;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      // Each thread writes only its own slot, with i captured by value, so the vector needs no
      // lock.
      seen[i] = &Contended::instance();
    });
  go = true;
  // Joining makes the threads' writes visible before the slots are compared.
  for (auto& t : threads) t.join();
  EXPECT_EQ(Contended::g_constructed, 1);
  for (Contended* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(log.Count(engine::LogSeverity::Info, "单例 Contended 实例化"), 1u);
}

}  // namespace
