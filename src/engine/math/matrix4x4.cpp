/*
 * Builds, reads, multiplies and inverts 4x4 transforms held in one column-major array. Factories
 * such as Translate and Ortho start from the identity that the default constructor gives and
 * overwrite what differs, while Rotate lists its four columns and TRS builds on Rotate. Products
 * reduce to matrix times vector, which is a weighted sum of columns. Determinant and Inverse share
 * Minors, which works in doubles to limit rounding before the result is narrowed to float.
 */
#include "engine/math/matrix4x4.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

void CheckIndex(int index, int limit, const char* what) {
  if (index < 0 || index >= limit) {
    throw std::out_of_range(std::string("Matrix4x4 ") + what + " " + std::to_string(index) + " is out of range 0.." +
                            std::to_string(limit - 1));
  }
}

// The 2x2 determinants of the upper two rows (s) and of the lower two rows
// (c) of a matrix held row by row in doubles; the determinant and the
// cofactors are built from them.
struct Minors {
  double r[4][4];
  double s[6];
  double c[6];
  double det;

  explicit Minors(const Matrix4x4& m) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) r[i][j] = m(i, j);
    }
    s[0] = r[0][0] * r[1][1] - r[0][1] * r[1][0];
    s[1] = r[0][0] * r[1][2] - r[0][2] * r[1][0];
    s[2] = r[0][0] * r[1][3] - r[0][3] * r[1][0];
    s[3] = r[0][1] * r[1][2] - r[0][2] * r[1][1];
    s[4] = r[0][1] * r[1][3] - r[0][3] * r[1][1];
    s[5] = r[0][2] * r[1][3] - r[0][3] * r[1][2];
    c[0] = r[2][0] * r[3][1] - r[2][1] * r[3][0];
    c[1] = r[2][0] * r[3][2] - r[2][2] * r[3][0];
    c[2] = r[2][0] * r[3][3] - r[2][3] * r[3][0];
    c[3] = r[2][1] * r[3][2] - r[2][2] * r[3][1];
    c[4] = r[2][1] * r[3][3] - r[2][3] * r[3][1];
    c[5] = r[2][2] * r[3][3] - r[2][3] * r[3][2];
    // Laplace expansion along the upper two rows: each s is paired with the c of the other two
    // columns, as s[1] (columns 0, 2) with c[4] (columns 1, 3). For a diagonal of 2, 4, 5, 1 only
    // s[0] * c[5] = 8 * 5 = 40 is non-zero.
    det = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
  }
};

void CheckExtent(float low, float high, const char* lowName, const char* highName, const char* extent) {
  // Only exact equality is refused, since Ortho would then divide by zero. A reversed pair, such
  // as top < bottom, passes and flips that axis.
  if (low == high) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Matrix4x4::Ortho: %s equals %s (%g); the box has no %s", lowName, highName,
                  static_cast<double>(low), extent);
    throw std::invalid_argument(buf);
  }
}

}  // namespace

Matrix4x4::Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3) {
  SetColumn(0, column0);
  SetColumn(1, column1);
  SetColumn(2, column2);
  SetColumn(3, column3);
}

Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 m;
  // The default constructor gives the identity, so the ones on the diagonal must be cleared.
  m.m_values.fill(0.0f);
  return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 m;
  m.SetColumn(3, Vector4(v, 1.0f));
  return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  // Each inner brace is a column, not a row. A quarter turn about z has z = w = 0.7071, so zz and
  // wz are 1 and the first column is (0, 1, 0): the x axis turns onto y.
  return {{1.0f - (yy + zz), xy + wz, xz - wy, 0.0f},
          {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
          {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f},
          {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 m;
  m.m_values[0] = v.x;
  m.m_values[5] = v.y;
  m.m_values[10] = v.z;
  return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = Rotate(rotation);
  // Scaling the columns equals multiplying by Scale on the right, so the scale acts before the
  // rotation without a full matrix product. Scaling the rows would apply it after the rotation.
  m.SetColumn(0, m.GetColumn(0) * scale.x);
  m.SetColumn(1, m.GetColumn(1) * scale.y);
  m.SetColumn(2, m.GetColumn(2) * scale.z);
  m.SetColumn(3, Vector4(position, 1.0f));
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  CheckExtent(left, right, "left", "right", "width");
  CheckExtent(bottom, top, "bottom", "top", "height");
  CheckExtent(zNear, zFar, "near", "far", "depth");
  Matrix4x4 m;
  // With left 0 and right 800 the factor is 0.0025 and the offset in column 3 is -1, so x = 0 maps
  // to -1 and x = 800 to 1.
  m(0, 0) = 2.0f / (right - left);
  m(1, 1) = 2.0f / (top - bottom);
  // Negative because the camera looks down -z: near 1 and far 3 give factor -1 and offset -2, so z
  // = -1 maps to -1 and z = -3 to 1.
  m(2, 2) = -2.0f / (zFar - zNear);
  m(0, 3) = -(right + left) / (right - left);
  m(1, 3) = -(top + bottom) / (top - bottom);
  m(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return m;
}

float& Matrix4x4::operator()(int row, int column) {
  CheckIndex(row, 4, "row");
  CheckIndex(column, 4, "column");
  return m_values[row + 4 * column];
}

float Matrix4x4::operator()(int row, int column) const { return const_cast<Matrix4x4&>(*this)(row, column); }

float& Matrix4x4::operator[](int index) {
  CheckIndex(index, 16, "index");
  return m_values[index];
}

float Matrix4x4::operator[](int index) const { return const_cast<Matrix4x4&>(*this)[index]; }

Vector4 Matrix4x4::GetColumn(int index) const {
  CheckIndex(index, 4, "column");
  const float* c = &m_values[4 * index];
  return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
  CheckIndex(index, 4, "row");
  return {m_values[index], m_values[index + 4], m_values[index + 8], m_values[index + 12]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  CheckIndex(index, 4, "column");
  for (int i = 0; i < 4; ++i) m_values[4 * index + i] = column[i];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  CheckIndex(index, 4, "row");
  for (int i = 0; i < 4; ++i) m_values[index + 4 * i] = row[i];
}

float Matrix4x4::Determinant() const { return static_cast<float>(Minors(*this).det); }

Matrix4x4 Matrix4x4::Inverse() const {
  const Minors k(*this);
  // Compares with exact zero, so a nearly singular matrix is still inverted and can give very
  // large elements.
  if (k.det == 0.0) return Zero();
  const auto& r = k.r;
  const auto& s = k.s;
  const auto& c = k.c;
  // The transposed cofactors: the left two columns use the minors of the lower rows, the right two
  // those of the upper rows. For Scale(2, 4, 5), inv[0][0] is 4 * 5 = 20, and 20 / 40 gives 0.5.
  const double inv[4][4] = {
      {r[1][1] * c[5] - r[1][2] * c[4] + r[1][3] * c[3], -r[0][1] * c[5] + r[0][2] * c[4] - r[0][3] * c[3],
       r[3][1] * s[5] - r[3][2] * s[4] + r[3][3] * s[3], -r[2][1] * s[5] + r[2][2] * s[4] - r[2][3] * s[3]},
      {-r[1][0] * c[5] + r[1][2] * c[2] - r[1][3] * c[1], r[0][0] * c[5] - r[0][2] * c[2] + r[0][3] * c[1],
       -r[3][0] * s[5] + r[3][2] * s[2] - r[3][3] * s[1], r[2][0] * s[5] - r[2][2] * s[2] + r[2][3] * s[1]},
      {r[1][0] * c[4] - r[1][1] * c[2] + r[1][3] * c[0], -r[0][0] * c[4] + r[0][1] * c[2] - r[0][3] * c[0],
       r[3][0] * s[4] - r[3][1] * s[2] + r[3][3] * s[0], -r[2][0] * s[4] + r[2][1] * s[2] - r[2][3] * s[0]},
      {-r[1][0] * c[3] + r[1][1] * c[1] - r[1][2] * c[0], r[0][0] * c[3] - r[0][1] * c[1] + r[0][2] * c[0],
       -r[3][0] * s[3] + r[3][1] * s[1] - r[3][2] * s[0], r[2][0] * s[3] - r[2][1] * s[1] + r[2][2] * s[0]},
  };
  Matrix4x4 m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m.m_values[i + 4 * j] = static_cast<float>(inv[i][j] / k.det);
  }
  return m;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 m;
  for (int i = 0; i < 4; ++i) m.SetRow(i, GetColumn(i));
  return m;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  // The 1 makes column 3 add its translation. With a bottom row of 0, 0, 0, 1, h.w is 1 and the
  // divide changes nothing.
  const Vector4 h = *this * Vector4(p, 1.0f);
  return h.ToVector3() / h.w;
}

std::string Matrix4x4::ToString() const {
  std::string out;
  char buf[96];
  for (int i = 0; i < 4; ++i) {
    const Vector4 r = GetRow(i);
    std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", r.x, r.y, r.z, r.w);
    out += buf;
  }
  return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 m;
  // Column c of the product is a applied to column c of b, which is why (a * b) * v equals a * (b
  // * v).
  for (int c = 0; c < 4; ++c) m.SetColumn(c, a * b.GetColumn(c));
  return m;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
  return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c) {
    if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << m.ToString(); }

}  // namespace engine
