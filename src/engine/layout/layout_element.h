// The layout interfaces of the UI canvas, and LayoutElement, the component
// that states a rect's sizes by hand.
//
// Auto layout works in two passes per axis, horizontal first:
//   1. sizes:  every ILayoutElement below the rebuilt root computes its
//      minimum, preferred and flexible size on the axis
//      (CalculateLayoutInputHorizontal / Vertical), children before parents,
//      so that a layout group can sum up its children;
//   2. placing: every ILayoutController sets rects on the axis
//      (SetLayoutHorizontal / Vertical), parents before children; on one
//      object the self controllers (ContentSizeFitter) run before the
//      groups.
// LayoutUtility reads the sizes of an object from all its enabled
// ILayoutElement components (see layout_utility.h); a value below 0 means
// "no opinion" and the component with the highest LayoutPriority that has an
// opinion wins (for the preferred size the larger of the preferred and the
// minimum counts).
//
// A component implements one by multiple inheritance (class Text : public
// MaskableGraphic, public ILayoutElement). Only enabled behaviours on active
// objects take part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/behaviour.h"

namespace engine {

// `component` as an I (a layout interface, or Behaviour), null when it is
// none. A layout asks this of every component of every rect several times,
// and a cross cast to an interface is slow: the answer is kept per concrete
// class (where the I lies in an object of that class never changes), in a
// table with open addressing by the class's address, which answers without
// hashing a key or chasing a bucket. Should the table ever fill, the cast
// is made each time. Main thread only.
template <class I>
I* LayoutCast(Component* component) {
  if (!component) return nullptr;
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNone;
  };
  // Facts about types, the same for every engine: kept for the process.
  // Far more slots than there are component classes.
  static std::array<Known, 256> g_known;
  const std::type_info* type = &typeid(*component);
  // Fibonacci hashing: the top 8 bits of the address times 2^64 / phi.
  std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 56;
  for (std::size_t probe = 0; probe < g_known.size(); ++probe, slot = (slot + 1) % g_known.size()) {
    Known& known = g_known[slot];
    if (!known.type) {
      I* cast = dynamic_cast<I*>(component);
      known = {type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNone};
    }
    if (known.type == type)
      return known.offset == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(component) + known.offset);
  }
  return dynamic_cast<I*>(component);
}

// Whether `component` takes part in layout: any component but a Behaviour
// that is disabled or on an inactive object.
inline bool TakesPartInLayout(Component* component) {
  const Behaviour* b = LayoutCast<Behaviour>(component);
  return !b || b->IsActiveAndEnabled();
}

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  // Called before the size getters of the axis are read.
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;

  // Below 0 (-1): no opinion on that size.
  virtual float MinWidth() = 0;
  virtual float PreferredWidth() = 0;
  virtual float FlexibleWidth() = 0;
  virtual float MinHeight() = 0;
  virtual float PreferredHeight() = 0;
  virtual float FlexibleHeight() = 0;
  // Which element wins when several on one object have an opinion (higher
  // wins). Graphics use 0, LayoutElement 1.
  virtual int LayoutPriority() = 0;
};

// Sets the rects of its own object (a self controller) or of its children
// (a layout group).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller that places the children of its object.
class ILayoutGroup : public ILayoutController {};

// A controller that sizes its own object.
class ILayoutSelfController : public ILayoutController {};

// A component that can take its object out of its parent's layout.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() = 0;
};

// Sizes given by hand ("Engine.LayoutElement"): each is -1 (no opinion)
// until set. With ignoreLayout the object is left out of its parent's layout
// group (and keeps its rect). Changes mark the layout for rebuild.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  OMBRIX_COMPONENT(LayoutElement, Behaviour)
  LayoutElement() = default;

  bool IgnoreLayout() override { return m_ignoreLayout; }
  void SetIgnoreLayout(bool v);

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() override { return m_minWidth; }
  float PreferredWidth() override { return m_preferredWidth; }
  float FlexibleWidth() override { return m_flexibleWidth; }
  float MinHeight() override { return m_minHeight; }
  float PreferredHeight() override { return m_preferredHeight; }
  float FlexibleHeight() override { return m_flexibleHeight; }
  int LayoutPriority() override { return m_layoutPriority; }

  void SetMinWidth(float v);
  void SetPreferredWidth(float v);
  void SetFlexibleWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int v);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Marks the parent's layout (and so this object's place in it) dirty.
  void SetDirty();
  template <class T>
  void Set(T& field, T value);

  bool m_ignoreLayout = false;
  float m_minWidth = -1;
  float m_minHeight = -1;
  float m_preferredWidth = -1;
  float m_preferredHeight = -1;
  float m_flexibleWidth = -1;
  float m_flexibleHeight = -1;
  int m_layoutPriority = 1;
};

}  // namespace engine
