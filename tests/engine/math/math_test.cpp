/*
 * Checks the vector, quaternion, matrix, colour and rectangle types against known results and
 * against each other. Expected values are either worked out by hand or built a second way, such as
 * an Euler rotation compared with three single-axis rotations. Two kinds of equality run through
 * the tests: EXPECT_EQ uses ==, which is tolerant for vectors, and Equals compares exactly, so the
 * choice between them is part of what a check says. Conventions that other code relies on are
 * fixed here too, among them handedness, rotation order, matrix layout and which edges a rectangle
 * contains.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
namespace {

// Angles in [0, 360) that describe the same rotation about one axis.
bool SameAngle(float a, float b) {
  // The distance is taken both ways round the circle: for 359.9995 and 0, d is 359.9995 but 360 -
  // d is 0.0005, so the angles count as the same.
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return d < 1e-3f || 360.0f - d < 1e-3f;
}

TEST(MathVector, BasicsAndComparison) {
  // Left-handed: right x up = forward.
  EXPECT_TRUE(Vector3::Cross(Vector3::Right(), Vector3::Up()).Equals(Vector3::Forward()));
  EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Magnitude(), 13.0f);
  EXPECT_TRUE(Vector3(0, 3, 4).Normalized().Equals({0, 0.6f, 0.8f}));
  // At or below the tolerance the vector counts as zero, not as a huge direction.
  EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals(Vector3::Zero()));
  // The length here is the tolerance itself, which pins the boundary: equal to it still counts as
  // zero.
  EXPECT_TRUE(Vector2(0, 1e-5f).Normalized().Equals(Vector2::Zero()));
  // The dot product is -1 and the lengths are 1 and sqrt(2), so the cosine is -0.707 and the angle
  // 135 degrees.
  EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {-1, 1, 0}), 135.0f);
  // A zero vector has no direction; the answer is 0 and not the NaN that dividing by its length
  // would give.
  EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
  EXPECT_FLOAT_EQ(Vector2::Angle({0, 2}, {3, 0}), 90.0f);

  // Tolerant == and exact Equals.
  const Vector3 a(1, 2, 3);
  // An offset of 5e-6 is large enough to change the float, so Equals sees it, yet small enough for
  // ==. The 2e-5 offset below is already too large for ==.
  const Vector3 nearA(1 + 5e-6f, 2, 3);
  EXPECT_EQ(a, nearA);
  EXPECT_FALSE(a.Equals(nearA));
  EXPECT_NE(a, Vector3(1 + 2e-5f, 2, 3));
  EXPECT_NE(Vector2(0, 0), Vector2(0, 1e-4f));

  // Lerp clamps t; LerpUnclamped extrapolates; MoveTowards never overshoots.
  EXPECT_TRUE(Vector3::Lerp(a, Vector3::Zero(), 2.0f).Equals(Vector3::Zero()));
  EXPECT_TRUE(Vector3::LerpUnclamped(Vector3::Zero(), a, 2.0f).Equals({2, 4, 6}));
  EXPECT_TRUE(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3).Equals({3, 0, 0}));
  EXPECT_TRUE(Vector3::MoveTowards(Vector3::Zero(), {1, 0, 0}, 3).Equals({1, 0, 0}));
  // The target is 4 away along y, so a step of 1.5 stops at 1 + 1.5 = 2.5.
  EXPECT_TRUE(Vector2::MoveTowards({1, 1}, {1, 5}, 1.5f).Equals({1, 2.5f}));

  EXPECT_EQ(a[2], 3.0f);
  try {
    (void)a[3];
    // Reached when the index did not throw; without it a missing exception would pass unnoticed.
    ADD_FAILURE() << "index 3 accepted";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Vector3 index 3 is out of range 0..2");
  }
  EXPECT_EQ(Vector3(1, -2.5f, 1.0f / 3).ToString(), "(1.00, -2.50, 0.33)");
}

TEST(MathQuaternion, EulerAxesAndOrder) {
  struct Case {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
      {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch down
      {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll left
      {{0, -90, 0}, Vector3::Forward(), Vector3::Left()}, {{0, 450, 0}, Vector3::Forward(), Vector3::Right()},
  };
  // The tolerant == matters here, since sines and cosines of 90 degrees in float leave tiny
  // remainders where the expected vectors have zeros.
  for (const Case& c : cases) {
    EXPECT_EQ(Quaternion::Euler(c.euler) * c.input, c.expected) << c.euler;
  }
  // Z first, then X, then Y, about the fixed axes.
  const Vector3 v(0.3f, -1.2f, 2.0f);
  // The innermost product acts first, so the nesting below spells out the order z, x, y. The
  // samples include x beyond 90 and negative angles, where a wrong order or sign would show.
  for (Vector3 e : {Vector3(30, 45, 60), Vector3(-80, 170, 10), Vector3(120, -35, 250)}) {
    const Vector3 stepwise =
        Quaternion::AngleAxis(e.y, Vector3::Up()) *
        (Quaternion::AngleAxis(e.x, Vector3::Right()) * (Quaternion::AngleAxis(e.z, Vector3::Forward()) * v));
    EXPECT_EQ(Quaternion::Euler(e) * v, stepwise) << e;
  }
  // The axis need not be unit length; a zero axis gives no rotation.
  EXPECT_EQ(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::Zero()).Equals(Quaternion::Identity()));
  EXPECT_TRUE(Quaternion().Equals(Quaternion::Identity()));
}

TEST(MathQuaternion, RotationRoundTrips) {
  const Vector3 v(1.5f, -2.0f, 0.25f);
  // The set holds both gimbal-lock pitches, a half turn and axes that are not unit length, so the
  // identities below are tried at awkward rotations too.
  const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(90, 45, 0),
                                  Quaternion::Euler(-90, 0, 33), Quaternion::AngleAxis(180, {1, 1, 0}),
                                  Quaternion::AngleAxis(-73, {0.2f, -0.9f, 0.4f})};
  for (const Quaternion& a : rotations) {
    EXPECT_EQ(Quaternion::Inverse(a) * (a * v), v) << a;
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::Identity()) << a;
    EXPECT_NEAR((a * v).Magnitude(), v.Magnitude(), 1e-5f) << a;
    // Goes through every ordered pair, a rotation with itself included: a * b must act like b
    // first and then a.
    for (const Quaternion& b : rotations) {
      EXPECT_EQ((a * b) * v, a * (b * v)) << a << " " << b;
    }
  }
  // Inverse of a scaled quaternion still undoes the composition.
  const Quaternion scaled(0, 2, 0, 0);
  // The squared length is 4, so the inverse is the conjugate divided by 4, (0, -0.5, 0, 0), and
  // the product has w = 2 * 0.5 = 1.
  EXPECT_EQ(scaled * Quaternion::Inverse(scaled), Quaternion::Identity());
  // A zero quaternion has no inverse, and dividing by its squared length would give NaN; it comes
  // back unchanged.
  EXPECT_TRUE(Quaternion::Inverse({0, 0, 0, 0}).Equals({0, 0, 0, 0}));

  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 120, 0)), 120.0f, 1e-3f);
  const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.5f);
  EXPECT_EQ(half * Vector3::Forward(), Quaternion::Euler(0, 60, 0) * Vector3::Forward());
  // The shorter arc is taken even when the end is given as -q.
  const Quaternion q = Quaternion::Euler(0, 40, 0);
  // Both q and -q describe the 40 degree turn, so halfway is 20. Taking the long arc would go 320
  // degrees the other way and give -160 at the middle.
  EXPECT_EQ(Quaternion::Slerp(Quaternion::Identity(), {-q.x, -q.y, -q.z, -q.w}, 0.5f) * Vector3::Forward(),
            Quaternion::Euler(0, 20, 0) * Vector3::Forward());
}

TEST(MathQuaternion, EulerAnglesRoundTrip) {
  struct Case {
    // Each row gives the angles put in and the ones read back in [0, 360): -30 becomes 330 and 370
    // becomes 10. A pitch of 135 returns as (45, 180, 180), a different triple for the same
    // rotation.
    Vector3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-30, 0, 0}, {330, 0, 0}},    {{0, -45, 370}, {0, 315, 10}},
      {{89, 179, 1}, {89, 179, 1}}, {{135, 0, 0}, {45, 180, 180}},  // x beyond 90 is folded back into [-90, 90]
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_TRUE(SameAngle(e.x, c.out.x) && SameAngle(e.y, c.out.y) && SameAngle(e.z, c.out.z)) << c.in << " gave " << e;
    // SameAngle would accept -30 for 330 or 360 for 0, so the range needs a check of its own.
    for (float a : {e.x, e.y, e.z}) EXPECT_TRUE(a >= 0.0f && a < 360.0f) << c.in << " gave " << e;
  }
  // Any rotation, gimbal lock included, comes back as the same rotation.
  const Vector3 probes[] = {Vector3::Forward(), Vector3::Up(), {0.3f, 0.5f, -0.8f}};
  // Angles cannot be compared directly at gimbal lock, because many triples give one rotation: at
  // x = 90 just y - z counts, so (90, 30, 40) equals (90, -10, 0). Comparing what the rotations do
  // to the probe vectors avoids that.
  for (Vector3 in : {Vector3(90, 30, 40), Vector3(-90, 10, -70), Vector3(89.99f, 200, 5), Vector3(33, 250, 190),
                     Vector3(270, 0, 15)}) {
    const Quaternion q = Quaternion::Euler(in);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    for (const Vector3& p : probes) EXPECT_EQ(back * p, q * p) << in << " gave " << q.EulerAngles();
  }
  // Not normalized input: the direction alone counts.
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Vector3 e = Quaternion(q.x * 3, q.y * 3, q.z * 3, q.w * 3).EulerAngles();
  EXPECT_EQ(e, Vector3(10, 20, 30)) << e;
}

TEST(MathMatrix, TrsAndInverse) {
  const Vector3 position(3, -2, 7);
  const Quaternion rotation = Quaternion::Euler(25, -60, 110);
  // The scale is uneven and mirrors z, so applying it after the rotation instead of before would
  // change the results.
  const Vector3 scale(2, 0.5f, -3);
  const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
  const Vector3 points[] = {Vector3::Zero(), {1, 2, 3}, {-4.5f, 0.25f, 8}};
  for (const Vector3& p : points) {
    // Scales, then rotates, then moves.
    const Vector3 expected = rotation * Vector3::Scale(p, scale) + position;
    EXPECT_EQ(m.MultiplyPoint3x4(p), expected) << p;
    EXPECT_EQ(m.MultiplyPoint(p), expected) << p;
    // MultiplyVector treats its input as a direction, so the position is left out of the expected
    // value.
    EXPECT_EQ(m.MultiplyVector(p), rotation * Vector3::Scale(p, scale)) << p;
    EXPECT_EQ(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p) << p;
  }
  EXPECT_EQ(m * m.Inverse(), Matrix4x4::Identity());
  // Undoing the steps reverses their order: move back first, then rotate back, then scale by 1/2,
  // 2 and -1/3.
  EXPECT_EQ(m.Inverse(), Matrix4x4::Scale({0.5f, 2, -1.0f / 3}) * Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
                             Matrix4x4::Translate(-position));
  // A rotation has determinant 1 and a move does not count, which leaves the product of the
  // scales, -3.
  EXPECT_NEAR(m.Determinant(), 2 * 0.5f * -3, 1e-4f);
  EXPECT_EQ(m.Transpose().Transpose(), m);
  // All three reads reach position.y. The flat index runs down the columns, so row 1, column 3 is
  // 1 + 3 * 4 = 13.
  EXPECT_EQ(m.GetRow(1).w, -2.0f);
  EXPECT_EQ(m(1, 3), -2.0f);
  EXPECT_EQ(m[13], -2.0f);

  // A projective matrix inverts too, and MultiplyPoint divides by w.
  Matrix4x4 p = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::One());
  // With this bottom row, w for the point q is 0.1 - 0.2 + 0.15 + 2 = 2.05, so the round trip
  // below fails unless MultiplyPoint divides by it.
  p.SetRow(3, {0.1f, 0.2f, 0.3f, 2.0f});
  const Vector3 q(1, -1, 0.5f);
  EXPECT_EQ(p.Inverse().MultiplyPoint(p.MultiplyPoint(q)), q);
  EXPECT_EQ(p.Inverse() * p, Matrix4x4::Identity());

  // Singular: no inverse, the zero matrix.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse().Equals(Matrix4x4::Zero()));
  EXPECT_THROW((void)m(4, 0), std::out_of_range);
  EXPECT_TRUE(Matrix4x4().Equals(Matrix4x4::Identity()));
}

TEST(MathMatrix, Ortho) {
  // The arguments are left, right, bottom, top, near and far. The view looks along -z, so near 0.5
  // is the plane z = -0.5 and maps to -1. The middle of the box, x = 4, y = 4.5, z = -50.25, maps
  // to the origin.
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 12, 0, 9, 0.5f, 100);
  EXPECT_EQ(o.MultiplyPoint({-4, 0, -0.5f}), Vector3(-1, -1, -1));
  EXPECT_EQ(o.MultiplyPoint({12, 9, -100}), Vector3(1, 1, 1));
  EXPECT_EQ(o.MultiplyPoint({4, 4.5f, -50.25f}), Vector3(0, 0, 0));
  try {
    Matrix4x4::Ortho(0, 10, 3, 3, 0, 1);
    ADD_FAILURE() << "flat box accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Matrix4x4::Ortho: bottom equals top (3); the box has no height");
  }
}

TEST(MathColor, Color32ConversionRounds) {
  struct Case {
    float channel;
    std::uint8_t byte;
  } cases[] = {
      {0.0f, 0},
      {1.0f, 255},
      {0.5f, 128},            // 127.5 rounds to the even 128
      {0x1.fbfbfcp-2f, 126},  // exactly 126.5: halves go to even
      {0x1.414142p-7f, 2},    // exactly 2.5
      {0.7f, 178},            // 0.7f * 255 is exactly 178.5 in float
      {0.25f, 64},
      {0.6f, 153},
      {-0.3f, 0},
      {1.7f, 255},
      {std::nanf(""), 0},
  };
  // Red and alpha carry the same channel, so both must round alike. Values outside 0 to 1 are
  // clamped and NaN gives 0.
  for (const Case& c : cases) {
    EXPECT_EQ(Color32(Color(c.channel, 0, 0, c.channel)), Color32(c.byte, 0, 0, c.byte)) << c.channel;
  }
  // A byte turned into a float channel and back must come out unchanged, for all 256 values.
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    EXPECT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << v;
  }
  EXPECT_TRUE(Color(Color32(255, 0, 51, 128)).Equals({1, 0, 0.2f, 128 / 255.0f}));
  // Lerp drops the fraction, 127.5 giving 127, unlike the conversion above, which rounds 127.5 to
  // 128.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 10, 100}, 0.5f), Color32(127, 127, 5, 50));
  EXPECT_EQ(Color32(Color::Yellow()), Color32(255, 235, 4, 255));
  EXPECT_EQ(Color32(255, 0, 7, 9).ToString(), "RGBA(255, 0, 7, 9)");

  EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.25f).Equals({0.25f, 0.25f, 0.25f, 1}));
  // A t below 0 is clamped, so the start colour comes back exactly.
  EXPECT_TRUE(Color::Lerp(Color::Clear(), Color::Red(), -1).Equals(Color::Clear()));
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.000001f), Color::Gray());
  EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f, 1.000001f).Equals(Color::Gray()));
}

TEST(MathRect, EdgesContainsOverlaps) {
  // Position and size, so the rectangle spans x from 10 to 40 and y from 20 to 60.
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.Max(), Vector2(40, 60));
  EXPECT_EQ(r.Center(), Vector2(25, 40));
  EXPECT_TRUE(r.Contains({10, 20}));   // min edges are inside
  EXPECT_FALSE(r.Contains({40, 30}));  // max edges are outside
  EXPECT_FALSE(r.Contains({20, 60}));
  EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
  EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));  // touching only

  // The minimum corner lies beyond the maximum, so the width is 10 - 40 = -30 and the height 20 -
  // 60 = -40. Such a rectangle contains and overlaps nothing here unless the extra argument is
  // true, and then it covers the same area as r.
  const Rect inverted = Rect::MinMaxRect(40, 60, 10, 20);
  EXPECT_FALSE(inverted.Contains({20, 30}));
  EXPECT_TRUE(inverted.Contains({20, 30}, true));
  EXPECT_FALSE(inverted.Overlaps(r));
  EXPECT_TRUE(inverted.Overlaps(r, true));

  r.SetXMin(0);  // keeps xMax
  // Moving one edge leaves the opposite one in place: xMax stays 40, so the width becomes 40, and
  // yMin stays 20, so the height becomes 100 - 20 = 80.
  r.SetYMax(100);
  EXPECT_EQ(r, Rect(0, 20, 40, 80));
  // Moving the centre keeps the size, so the corner lands at minus half of it, (-20, -40).
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-20, -40, 40, 80));
  EXPECT_EQ(r.ToString(), "(x:-20.00, y:-40.00, width:40.00, height:80.00)");
}

}  // namespace
}  // namespace engine
