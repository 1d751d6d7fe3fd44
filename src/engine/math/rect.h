// Axis-aligned 2D rectangle: corner (x, y) and size (width, height), so
// xMin = x, xMax = x + width, yMin = y, yMax = y + height. A negative width
// or height gives an inverted rectangle whose max lies below its min.
//
// Contains and Overlaps treat the rectangle as half-open, [xMin, xMax) x
// [yMin, yMax): rectangles that only touch do not overlap. Comparison is
// exact.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect Zero() { return {}; }
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {XMin(), YMin()}; }
  constexpr Vector2 Max() const { return {XMax(), YMax()}; }
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }

  // The Set*Min/Set*Max setters move one edge and keep the opposite one.
  constexpr void SetXMin(float v) {
    width = XMax() - v;
    x = v;
  }
  constexpr void SetYMin(float v) {
    height = YMax() - v;
    y = v;
  }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetMin(Vector2 v) {
    SetXMin(v.x);
    SetYMin(v.y);
  }
  constexpr void SetMax(Vector2 v) {
    SetXMax(v.x);
    SetYMax(v.y);
  }
  // These keep the size.
  constexpr void SetPosition(Vector2 v) {
    x = v.x;
    y = v.y;
  }
  constexpr void SetCenter(Vector2 c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
  }
  constexpr void SetSize(Vector2 v) {
    width = v.x;
    height = v.y;
  }

  // The same area with non-negative width and height.
  constexpr Rect Ordered() const {
    return MinMaxRect(width < 0 ? XMax() : x, height < 0 ? YMax() : y, width < 0 ? x : XMax(), height < 0 ? y : YMax());
  }

  // Whether point lies in [xMin, xMax) x [yMin, yMax). An inverted rectangle
  // contains nothing unless allowInverse is set, which orders it first.
  constexpr bool Contains(Vector2 point, bool allowInverse = false) const {
    const Rect r = allowInverse ? Ordered() : *this;
    return point.x >= r.XMin() && point.x < r.XMax() && point.y >= r.YMin() && point.y < r.YMax();
  }
  // Whether the two areas share a part of positive size (touching edges do
  // not count). allowInverse orders both rectangles first.
  constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
    const Rect a = allowInverse ? Ordered() : *this;
    const Rect b = allowInverse ? other.Ordered() : other;
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
  }

  // "(x:1.00, y:2.00, width:3.00, height:4.00)": two decimals.
  std::string ToString() const;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
