// VertexEffects.CircleOutline: shadow copies of the text on rings around
// it: ring i (1 .. m_circleCount) at i / m_circleCount of the effect
// distance, with m_firstSample copies on the first ring and m_sampleIncrement
// more on each further one (4 + 6 with the defaults); odd rings start half a
// step further round. The text itself is drawn last, above them.
// The counts are kept at least 1, 2 and 1, and at most kMaxCircleCount,
// kMaxSamples and kMaxSampleIncrement (a larger value is stored as the
// largest, with a warning).
#pragma once

#include "widgets/modified_shadow.h"

namespace VertexEffects {

class CircleOutline : public ModifiedShadow {
  OMBRIX_COMPONENT(CircleOutline, ModifiedShadow)
  CircleOutline() = default;

  static constexpr int kMaxCircleCount = 16;
  static constexpr int kMaxSamples = 64;
  static constexpr int kMaxSampleIncrement = 32;

  int circleCount() const noexcept { return m_circleCount; }
  void SetCircleCount(int count);
  int firstSample() const noexcept { return m_firstSample; }
  void SetFirstSample(int count);
  int sampleIncrement() const noexcept { return m_sampleIncrement; }
  void SetSampleIncrement(int count);

  // Copies the rings make: (2 first + increment x (circles - 1)) x circles / 2.
  static int TotalSamples(int circleCount, int firstSample, int sampleIncrement);

  void ModifyVertices(std::vector<engine::UIVertex>& verts) override;

 private:
  // The value within [low, high]; a value above `high` is logged.
  int Limit(const char* what, int value, int low, int high) const;

  int m_circleCount = 2;
  int m_firstSample = 4;
  int m_sampleIncrement = 2;
};

}  // namespace VertexEffects
