/*
 * Draws text shadows ring by ring. The setters limit the counts and mark the vertices dirty;
 * ModifyVertices limits them again, works out the total number of copies to check and reserve the
 * buffer once, then walks the rings outwards with one shadow pass per sample.
 */
#include "widgets/circle_outline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace VertexEffects {

OMBRIX_DEFINE_TYPE(CircleOutline, "VertexEffects.CircleOutline") {
  t.Field("m_circleCount", &CircleOutline::m_circleCount);
  t.Field("m_firstSample", &CircleOutline::m_firstSample);
  t.Field("m_sampleIncrement", &CircleOutline::m_sampleIncrement);
}

// A value below `low` is raised without a log entry; only one above `high` warns.
int CircleOutline::Limit(const char* what, int value, int low, int high) const {
  if (value > high)
    engine::Log::Warning(DebugName() + ": " + what + " " + std::to_string(value) + " is too large; " +
                         std::to_string(high) + " is used");
  return std::clamp(value, low, high);
}

void CircleOutline::SetCircleCount(int count) {
  m_circleCount = Limit("circleCount", count, 1, kMaxCircleCount);
  SetGraphicVerticesDirty();
}

void CircleOutline::SetFirstSample(int count) {
  m_firstSample = Limit("firstSample", count, 2, kMaxSamples);
  SetGraphicVerticesDirty();
}

void CircleOutline::SetSampleIncrement(int count) {
  m_sampleIncrement = Limit("sampleIncrement", count, 1, kMaxSampleIncrement);
  SetGraphicVerticesDirty();
}

// Sum of an arithmetic series; the defaults give (8 + 2 x 1) x 2 / 2 = 10. The halving is exact,
// as circleCount x (circleCount - 1) is even.
int CircleOutline::TotalSamples(int circleCount, int firstSample, int sampleIncrement) {
  return (2 * firstSample + sampleIncrement * (circleCount - 1)) * circleCount / 2;
}

void CircleOutline::ModifyVertices(std::vector<engine::UIVertex>& verts) {
  if (!IsActiveAndEnabled()) return;
  // Authored values reach the fields without the setters' limits.
  const int circles = Limit("circleCount", m_circleCount, 1, kMaxCircleCount);
  const int first = Limit("firstSample", m_firstSample, 2, kMaxSamples);
  const int increment = Limit("sampleIncrement", m_sampleIncrement, 1, kMaxSampleIncrement);
  const int total = TotalSamples(circles, first, increment);
  if (!FitsCopies(verts.size(), std::size_t(total))) return;
  verts.reserve(verts.size() * std::size_t(total + 1));
  const int n = static_cast<int>(verts.size());
  const engine::Color32 colour(EffectColor());
  // x and y scale separately, so unequal distances give ellipses.
  const float dx = EffectDistance().x / float(circles), dy = EffectDistance().y / float(circles);
  int k = 0;
  int samples = first;
  for (int i = 1; i <= circles; ++i) {
    const float rx = dx * float(i), ry = dy * float(i);
    const float step = 2 * 3.14159265358979f / float(samples);
    // Ring 1 with 4 samples has a step of 90 degrees and starts at 45; ring 2 starts at 0, which
    // staggers neighbouring rings.
    float a = float(i % 2) * step * 0.5f;
    for (int j = 0; j < samples; ++j) {
      ApplyShadowZeroAlloc(verts, colour, k, k + n, rx * std::cos(a), ry * std::sin(a));
      k += n;
      a += step;
    }
    samples += increment;
  }
}

}  // namespace VertexEffects
