// The event bus: identity of listeners, dispatch order, and its errors.
#include "events/event_listener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

using Framework::Event::EventCallback;
using Framework::Event::EventListener;
using Framework::Event::InvalidCastError;

// Trace shared by the free listeners and Player::OnHit. Each call appends one entry, so comparing
// the whole vector checks which listeners ran, with what arguments and in what order.
std::vector<std::string> g_calls;
void A() { g_calls.push_back("A"); }
void B() { g_calls.push_back("B"); }
void C() { g_calls.push_back("C"); }
void Hit(int damage) { g_calls.push_back("hit " + std::to_string(damage)); }
void Pair(const std::string& s, int n) { g_calls.push_back(s + std::to_string(n)); }

struct Player {
  std::string name;
  void OnHit(int damage) { g_calls.push_back(name + " " + std::to_string(damage)); }
};

class EventBus : public ::testing::Test {
 protected:
  // The trace is global and outlives a test, so it is emptied here; the bus is a member and starts
  // new for each test.
  EventBus() { g_calls.clear(); }
  EventListener<> bus;
};

TEST_F(EventBus, EqualListenersAreKeptOnceAndCompareByFunctionAndObject) {
  // The callbacks below take the addresses of these players, so both must stay alive as long as
  // the bus can call them.
  Player p1{"p1"}, p2{"p2"};
  bus.AddEvent("hit", &Hit);
  bus.AddEvent("hit", &Hit);
  bus.AddEvent("hit", EventCallback::Method(&p1, &Player::OnHit));
  bus.AddEvent("hit", EventCallback::Method(&p1, &Player::OnHit));
  bus.AddEvent("hit", EventCallback::Method(&p2, &Player::OnHit));
  bus.AddEvent("hit", EventCallback());
  bus.AddEvent("hit", EventCallback());
  // Seven adds leave four entries: Hit, OnHit on p1, OnHit on p2 and one empty callback. The same
  // method on another object is a different listener, while two empty callbacks are equal.
  EXPECT_EQ(bus.Count("hit"), 4u);
  EXPECT_TRUE(bus.Contains("hit", EventCallback::Method(&p2, &Player::OnHit)));
  EXPECT_TRUE(bus.Contains("hit", EventCallback()));
  EXPECT_FALSE(bus.Contains("hit", EventCallback::Function(&Pair)));

  // The empty entry goes at the dispatch; the others run newest first.
  bus.OnEvent("hit", 3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p2 3", "p1 3", "hit 3"}));
  EXPECT_EQ(bus.Count("hit"), 3u);

  EXPECT_TRUE(bus.RemoveEvent("hit", EventCallback::Method(&p1, &Player::OnHit)));
  EXPECT_FALSE(bus.RemoveEvent("hit", EventCallback::Method(&p1, &Player::OnHit)));
  EXPECT_FALSE(bus.RemoveEvent("other", &A));  // names the key: it exists now
  EXPECT_EQ(bus.Count("hit"), 2u);
  // This counts keys, not listeners: the failed removal made "other", which stands beside "hit".
  EXPECT_EQ(bus.count(), 2u);
}

TEST_F(EventBus, KeysExistOnceNamedUntilClear) {
  bus.OnEvent("never used");  // nothing to call
  EXPECT_EQ(bus.Count(), 1u);
  EXPECT_EQ(bus.Count("asked"), 0u);
  EXPECT_EQ(bus.Count(), 2u);
  bus.AddEvent("k", &A);
  // Clearing one key drops its listeners but keeps the key, so "never used", "asked" and "k" still
  // make three. Clear() without a key drops the keys too.
  bus.Clear("k");
  EXPECT_EQ(bus.Count("k"), 0u);
  EXPECT_EQ(bus.Count(), 3u);
  bus.Clear();
  EXPECT_EQ(bus.count(), 0u);

  EventListener<int> numbers;
  numbers.AddEvent(7, &Hit);
  numbers.OnEvent(7, 12);
  // Key 8 has no listener, so nothing is called, yet naming it makes it the second key.
  numbers.OnEvent(8, 12);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"hit 12"}));
  EXPECT_EQ(numbers.Count(), 2u);
}

// Listeners given as plain functions cannot capture the fixture, so they reach its bus through
// this pointer. A test that uses them must set it before the first dispatch.
EventListener<>* g_bus = nullptr;
void D() { g_calls.push_back("D"); }
void AddsD() {
  g_calls.push_back("B");
  g_bus->AddEvent("e", &D);
}
void RemovesItself() {
  g_calls.push_back("C");
  g_bus->RemoveEvent("e", &RemovesItself);
}

TEST_F(EventBus, ListenersAddedOrRemovedDuringADispatch) {
  g_bus = &bus;
  bus.AddEvent("e", &A);
  bus.AddEvent("e", &AddsD);
  bus.AddEvent("e", &RemovesItself);
  bus.OnEvent("e");
  // The walk starts at position 2 with RemovesItself. Its removal leaves positions 1 and 0 where
  // they were, and D is appended behind the walk, so neither change skips or repeats a listener.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"C", "B", "A"}));  // D waits for the next dispatch
  g_calls.clear();
  bus.OnEvent("e");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"D", "B", "A"}));
  // AddsD ran a second time, but D was already listed, so the count stays at three: A, AddsD and
  // D.
  EXPECT_EQ(bus.Count("e"), 3u);
}

TEST_F(EventBus, DispatchErrors) {
  g_bus = &bus;
  enum class Kind { Cast, Range, Listener };
  struct ErrorCase {
    const char* name;
    // Plain function pointers: the lambdas of the table capture nothing and go through g_bus.
    void (*setUp)();
    void (*raise)();
    Kind kind;
    std::string message;
    std::vector<std::string> calls;
  };
  const std::vector<ErrorCase> cases = {
      {"another arity stops the dispatch at that listener",
       [] {
         // Positions count from the oldest: A is 0, Pair 1, Hit 2. Hit accepts the int and runs,
         // Pair wants two arguments and raises the error, and A is not reached.
         g_bus->AddEvent("k", &A);
         g_bus->AddEvent("k", &Pair);
         g_bus->AddEvent("k", &Hit);
       },
       [] { g_bus->OnEvent("k", 5); },
       Kind::Cast,
       "OnEvent 'k' raised with 1 argument reached a listener of another signature (2 arguments) at position 1",
       {"hit 5"}},
      {"other argument types of the same arity",
       [] { g_bus->AddEvent("k", &Hit); },
       [] { g_bus->OnEvent("k", std::string("5")); },
       Kind::Cast,
       "OnEvent 'k' raised with 1 argument reached a listener of another signature (1 argument) at position 0",
       {}},
      {"positions removed during the dispatch",
       [] {
         g_bus->AddEvent("k", &A);
         g_bus->AddEvent("k", &B);
         // This listener sits at position 2 and empties the list. The walk then looks for position
         // 1, finds it gone and raises the range error. The unary plus turns the lambda into a
         // plain function pointer.
         g_bus->AddEvent(
             "k", +[] {
               g_calls.push_back("clearing");
               g_bus->Clear("k");
             });
       },
       [] { g_bus->OnEvent("k"); },
       Kind::Range,
       "OnEvent 'k': listener position 1 is gone (listeners were removed during the dispatch)",
       {"clearing"}},
      {"an error of a listener ends the dispatch",
       [] {
         g_bus->AddEvent("k", &A);
         g_bus->AddEvent(
             "k", +[] { throw std::runtime_error("listener failed"); });
         // C is newest and runs before the throwing listener. The exception leaves OnEvent with
         // its own type and text, and A is not called.
         g_bus->AddEvent("k", &C);
       },
       [] { g_bus->OnEvent("k"); },
       Kind::Listener,
       "listener failed",
       {"C"}},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    bus.Clear();
    g_calls.clear();
    c.setUp();
    try {
      c.raise();
      // This records a failure without throwing, so the comparison of the calls below still runs.
      ADD_FAILURE() << "no error";
    } catch (const InvalidCastError& e) {
      // Each handler checks the expected kind as well, so an error of the wrong type fails even if
      // its text matches.
      EXPECT_EQ(c.kind, Kind::Cast);
      EXPECT_EQ(e.what(), c.message);
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(c.kind, Kind::Range);
      EXPECT_EQ(e.what(), c.message);
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(c.kind, Kind::Listener);
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_EQ(g_calls, c.calls);
  }
}

TEST_F(EventBus, ClearingEveryKeyDuringADispatchLetsTheWalkFinish) {
  g_bus = &bus;
  bus.AddEvent("k", &A);
  // Unlike Clear("k") in the table above, clearing the whole bus raises no range error: A, at
  // position 0, is still called, and the bus has no keys afterwards.
  bus.AddEvent(
      "k", +[] { g_bus->Clear(); });
  bus.OnEvent("k");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
  EXPECT_EQ(bus.Count(), 0u);
}

// The buses of all key types are one class to scripts: one singleton line,
// written when the first of them is made. Run in a fresh process, where no
// bus exists yet.
TEST(EventBusSingleton, OnlyTheFirstBusMadeLogsTheSingletonLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process can only hand back its exit code: 7 if exactly one log line names
  // EventListener and it is the expected one, 1 otherwise.
  EXPECT_EXIT(
      {
        engine::LogCapture log;
        EventListener<double>::instance();
        EventListener<>::instance();
        EventListener<int>::instance();
        std::size_t lines = 0;
        for (const engine::LogLine& line : log.Lines())
          if (line.text.find("EventListener") != std::string::npos) ++lines;
        const bool once = lines == 1 && log.Count(engine::LogSeverity::Info, "单例 EventListener 实例化") == 1;
        std::exit(once ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
