// Tweener: a tween of one value, read through a getter and written through
// a setter. The start value is read when the delay has passed; with
// SetRelative the end value is taken as an offset from it. A From tween
// swaps the ends at once: the value jumps to the given one (relative: the
// current value plus the given one) and tweens back to the current value.
//
// TweenerOf<T> holds the value type (float, Vector2, Vector3, Color and any
// type with +, - and * by a float); scripts see every kind as Tweener.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/tween.h"

namespace engine {

class Tweener : public Tween {
 public:
  virtual Tweener& SetRelative(bool relative = true) = 0;
  virtual Tweener& From(bool relative = false) = 0;

 protected:
  using Tween::Tween;
};

template <class T>
class TweenerOf final : public Tweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  TweenerOf(Getter getter, Setter setter, T endValue, float duration, Ease ease)
      : Tweener(duration, ease), m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(endValue) {}

  Tweener& SetRelative(bool relative = true) override {
    m_relative = relative;
    return *this;
  }
  Tweener& From(bool relative = false) override {
    const T current = m_getter();
    m_start = relative ? current + m_end : m_end;
    m_end = current;
    m_captured = true;
    m_relative = false;
    m_setter(m_start);
    return *this;
  }

  const T& StartValue() const noexcept { return m_start; }
  const T& EndValue() const noexcept { return m_end; }

 protected:
  void Startup() override {
    if (!m_captured) {
      m_start = m_getter();
      if (m_relative) m_end = m_start + m_end;
      m_captured = true;
    }
    m_change = m_end - m_start;
  }
  void Render(double position, bool backwards) override {
    float ratio = m_duration > 0 ? float(position / m_duration) : 1.0f;
    if (backwards) ratio = 1 - ratio;
    m_setter(m_start + m_change * EaseValue(ease(), ratio));
  }
  void Released() override {
    m_getter = nullptr;
    m_setter = nullptr;
  }

 private:
  Getter m_getter;
  Setter m_setter;
  T m_start{};
  T m_end;
  T m_change{};
  bool m_relative = false;
  bool m_captured = false;
};

}  // namespace engine
