/*
 * Checks the order and timing of the events an animation state raises while animations are set,
 * queued, looped, replaced and cleared. Listeners on the state append short words to one string,
 * and each test compares that string after a call or a number of time steps. Take() empties the
 * string, so every comparison covers what happened since the one before.
 */
#include "engine/skeleton/animation_state.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/skeleton_fixture.h"

namespace {

using engine::AnimationState;
using engine::Ref;
using engine::TrackEntry;

// A state whose callbacks write "<kind>:<animation>" (events "<name>@<time>")
// into one trace.
class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest() : state(engine::MakeRef<AnimationState>(skeleton_test::Figure())) {
    auto note = [this](const char* kind) {
      // The kind is a string literal at each use, so keeping just the pointer in the stored
      // listener is fine.
      return [this, kind](Ref<TrackEntry> e) { Note(std::string(kind) + ":" + e->AnimationName()); };
    };
    state->Start.AddListener(note("start"));
    state->Interrupt.AddListener(note("interrupt"));
    state->End.AddListener(note("end"));
    state->Dispose.AddListener(note("dispose"));
    state->Complete.AddListener(note("complete"));
    state->Event.AddListener([this](Ref<TrackEntry> e, std::string name) {
      // Four characters give two decimals: 0.25 becomes "0.250000" and is cut to "0.25".
      Note(name + "@" + std::to_string(e->AnimationTime()).substr(0, 4));
    });
  }
  void Note(const std::string& s) { trace += (trace.empty() ? "" : " ") + s; }
  std::string Take() { return std::exchange(trace, {}); }
  void Step(float seconds, int frames) {
    // Splits the time into equal updates. The tests mostly choose frames of 1/8 s, which a float
    // holds exactly, so sums such as 0.25 or 0.5 fall exactly on the key times.
    for (int i = 0; i < frames; ++i) state->Update(seconds / float(frames));
  }

  Ref<AnimationState> state;
  std::string trace;
};

TEST_F(AnimationStateTest, SetAnimationRaisesEventsAtTheirKeyTimesAndCompletesEveryLoop) {
  state->SetAnimation(0, "walk", true);
  EXPECT_EQ(Take(), "start:walk");
  Step(2.125f, 17);  // frames of 1/8 s over two loops
  // One loop of "walk" lasts 1 s. The 2.125 s end one frame after the second loop, whose
  // completion is therefore included.
  EXPECT_EQ(Take(), "step@0.25 step@0.75 complete:walk step@0.25 step@0.75 complete:walk");
}

TEST_F(AnimationStateTest, ReplacingInterruptsEndsAndDisposesTheOldEntryBeforeTheNewStarts) {
  Ref<TrackEntry> walk = state->SetAnimation(0, "walk", true);
  state->AddAnimation(0, "idle", false, 5);  // queued, never started
  Take();
  state->SetAnimation(0, "jump", false);
  // The queued entry never started, so it is disposed without interrupt or end. The playing one
  // gets all three before the new start.
  EXPECT_EQ(Take(), "dispose:idle interrupt:walk end:walk dispose:walk start:jump");
  EXPECT_FALSE(walk) << "a disposed entry counts as absent";
  Step(0.625f, 5);
  EXPECT_EQ(Take(), "land@0.50 complete:jump") << "a one-shot entry completes once and rests on its end";
  Step(1, 10);
  EXPECT_EQ(Take(), "");
  // Clearing the track ends the entry without an interrupt, since no other animation replaces it.
  state->ClearTrack(0);
  EXPECT_EQ(Take(), "end:jump dispose:jump");
  EXPECT_FALSE(state->GetCurrent(0));
}

TEST_F(AnimationStateTest, AddedAnimationsFollowAtTheEndOrAfterTheirDelay) {
  state->SetAnimation(0, "jump", false);
  state->AddAnimation(0, "walk", false, 0);       // at the end of jump (0.5 s)
  state->AddAnimation(0, "idle", false, 0.375f);  // 0.375 s after walk started
  Take();
  // Four frames of 0.125 s reach the 0.5 s end of "jump" exactly, and the queued animation takes
  // over in that same step.
  Step(0.5f, 4);
  EXPECT_EQ(Take(), "land@0.50 complete:jump interrupt:jump end:jump dispose:jump start:walk");
  Step(0.375f, 3);
  EXPECT_EQ(Take(), "step@0.25 interrupt:walk end:walk dispose:walk start:idle");
  // On an empty track the delay holds the animation back; Start comes at once.
  state->AddAnimation(1, "jump", false, 1);
  EXPECT_EQ(Take(), "start:jump");
  // 1.375 s less the delay of 1 s puts "jump" at 0.375 s, short of its key at 0.5 s. The next
  // 0.125 s reach it.
  Step(1.375f, 11);
  EXPECT_EQ(Take(), "");
  Step(0.125f, 1);
  EXPECT_EQ(Take(), "land@0.50 complete:jump");
}

TEST_F(AnimationStateTest, EntryListenersComeFirstAndListenersMaySetAnimations) {
  Ref<TrackEntry> jump = state->SetAnimation(0, "jump", false);
  jump->Complete.AddListener([this](Ref<TrackEntry>) {
    Note("entry-complete");
    // Called while the completion is still being delivered. The state's own listener hears that
    // completion first, and the events caused by this call follow after it.
    state->SetAnimation(0, "idle", true);
  });
  Take();
  Step(0.5f, 1);
  EXPECT_EQ(Take(), "land@0.50 entry-complete complete:jump interrupt:jump end:jump dispose:jump start:idle");
  EXPECT_EQ(state->GetCurrent(0)->AnimationName(), "idle");
}

TEST_F(AnimationStateTest, ALongStepRaisesEveryLoopAndTimeScalesMultiply) {
  state->SetTimeScale(2);
  Ref<TrackEntry> walk = state->SetAnimation(0, "walk", true);
  // 2 * 0.5 = 1, so the track moves at normal speed and Update(3) covers 3 s.
  walk->SetTimeScale(0.5f);
  Take();
  state->Update(3);  // three loops in one step
  // The listener reads the entry's time after the whole step. That is 3 s, the start of a loop, so
  // it prints 0.00 and not the key times.
  EXPECT_EQ(Take(),
            "step@0.00 step@0.00 complete:walk step@0.00 step@0.00 complete:walk step@0.00 step@0.00 complete:walk");
  EXPECT_FLOAT_EQ(walk->TrackTime(), 3);
}

TEST_F(AnimationStateTest, BadRequestsAreRefusedWithTheirReason) {
  EXPECT_THROW(
      {
        try {
          state->SetAnimation(0, "fly", true);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "Animation not found: fly");
          // Rethrown so that EXPECT_THROW can check the type after the message has been compared.
          throw;
        }
      },
      std::invalid_argument);
  EXPECT_THROW(state->SetAnimation(-1, "walk", true), std::invalid_argument);
  // kMaxTracks is itself refused, so track numbers run from 0 to one below it.
  EXPECT_THROW(state->AddAnimation(AnimationState::kMaxTracks, "walk", true, 0), std::invalid_argument);
  // A refused request raises no event.
  EXPECT_EQ(Take(), "");
}

}  // namespace
