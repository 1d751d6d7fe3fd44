// Sequence: a tween made of tweens and callbacks placed on one time line.
// Append puts a tween at the end, Join beside the one appended or inserted
// last (same start), Insert at a given time; AppendInterval leaves a gap;
// AppendCallback and InsertCallback run a function when the play head
// passes their time going forward. The sequence's duration is the end of its
// last piece; delay, loops (restart or yoyo) and ease (linear unless set)
// apply to the whole time line.
//
// A tween placed in a sequence belongs to it: the runner no longer steps it,
// killing it by identifier or target does not reach it, and it plays as the
// sequence's play head moves (its own delay, loops and ease included). A
// tween that has started on its own cannot be added (std::logic_error), nor
// the sequence itself or a tween already in a sequence.
#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence();

  Sequence& Append(Ref<Tween> tween);
  Sequence& Join(Ref<Tween> tween);
  Sequence& Insert(float atPosition, Ref<Tween> tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atPosition, Callback callback);

  std::size_t TweenCount() const noexcept { return m_items.size(); }

 protected:
  void Render(double position, bool backwards) override;
  void Rewind() override;
  void Released() override;

 private:
  struct Item {
    Ref<Tween> tween;
    double at;
  };
  struct Cue {
    double at;
    Callback callback;
  };
  void Place(double at, Ref<Tween> tween);
  void FireCues(double from, double to);

  std::vector<Item> m_items;
  std::vector<Cue> m_cues;
  double m_lastStart = 0;
  double m_lastTime = -1;  // where the play head was at the last render
};

}  // namespace engine
