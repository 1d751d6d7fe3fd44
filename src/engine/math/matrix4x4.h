// 4x4 matrix of floats for transforms and projections, acting on column
// vectors: M * v, so (A * B) * v == A * (B * v). Values are stored column by
// column; operator[](i) reaches element (i % 4, i / 4).
//
// A default-constructed matrix is the identity. operator== is tolerant (every
// column equal as a Vector4); Equals compares elements exactly.
#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Matrix4x4 {
 public:
  constexpr Matrix4x4() : m_values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
  Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3);

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Zero();
  static Matrix4x4 Translate(const Vector3& v);
  // Rotation by q (expected unit length).
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Translate(position) * Rotate(rotation) * Scale(scale): scales, then
  // rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // Orthographic projection of the box [left, right] x [bottom, top] x
  // [-near, -far] onto the cube [-1, 1]^3 (the camera looks down -z).
  // Throws std::invalid_argument when the box has no width, height or depth.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // Element at (row, column), each 0..3; throws std::out_of_range otherwise.
  float& operator()(int row, int column);
  float operator()(int row, int column) const;
  // Element by column-major index 0..15; throws std::out_of_range otherwise.
  float& operator[](int index);
  float operator[](int index) const;

  // Rows and columns by index 0..3; throw std::out_of_range otherwise.
  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);
  void SetRow(int index, const Vector4& row);

  float Determinant() const;
  // The inverse; the zero matrix when the determinant is 0.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;

  // Full projective transform of a point: (M * (p, 1)).xyz / w.
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point, ignoring the bottom row (faster; exact for
  // TRS matrices).
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    const Vector3 v = MultiplyVector(p);
    return {v.x + m_values[12], v.y + m_values[13], v.z + m_values[14]};
  }
  // Transform of a direction: the upper 3x3 part only, no translation.
  // (Inline, as the one above: transforms and raycasts use them per point.)
  Vector3 MultiplyVector(const Vector3& v) const {
    const auto& m = m_values;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
  }

  // Exact element comparison.
  bool Equals(const Matrix4x4& o) const { return m_values == o.m_values; }

  // Four lines, one per row, elements with five decimals separated by tabs.
  std::string ToString() const;

 private:
  // Column-major: element (row, column) is m_values[row + 4 * column].
  std::array<float, 16> m_values;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
// Tolerant: every column equal as a Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
