/*
 * Turns pointer strokes into transparent pixels. Awake builds m_pixels and m_erased, which hold
 * one entry per pixel in the same order, and the texture that shows them; StartErase fills them
 * afresh and sets m_init, without which strokes are ignored. A drag runs through TryErase, which
 * picks the stamp points, and Erase, which changes the arrays and widens the dirty row range.
 * Upload sends that range to the texture and empties it before Report runs, so a callback finds
 * the picture up to date. Once m_stopErase is set the handlers return at once.
 */
#include "widgets/ui_erase_mask.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/log.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/camera.h"
#include "ui/ui_manager.h"

OMBRIX_DEFINE_TYPE(UIEraseMask, "UIEraseMask") {
  t.Field("m_uiTex", &UIEraseMask::m_uiTex);
  t.Field("m_startEraser", &UIEraseMask::m_startEraser);
  t.Field("m_pointerDownEraser", &UIEraseMask::m_pointerDownEraser);
  t.Field("m_brushRadius", &UIEraseMask::m_brushRadius);
  t.Field("m_distance", &UIEraseMask::m_distance);
  t.Field("m_radius", &UIEraseMask::m_radius);
  t.Field("m_progress", &UIEraseMask::m_progress);
}

namespace {

// Beyond this a point is far outside any picture; it is not stamped (and
// its truncation to an integer stays defined).
constexpr float kFarAway = 1e7f;

}  // namespace

UIEraseMask::UIEraseMask() = default;
UIEraseMask::~UIEraseMask() = default;

std::string UIEraseMask::CoverProblem() const {
  if (!m_uiTex) return "no raw image shows the card (m_uiTex is not set)";
  if (!m_orginTex2D) return m_uiTex->DebugName() + " shows no cover texture";
  if (!m_orginTex2D->isReadable())
    return "the cover texture '" + m_orginTex2D->Name() + "' cannot be read (its pixels are not kept)";
  // Before Awake has made the card m_width and m_height are still 0, so sizes are compared only
  // once m_tex2D exists.
  if (m_tex2D && (m_orginTex2D->width() != m_width || m_orginTex2D->height() != m_height))
    return "the cover texture '" + m_orginTex2D->Name() + "' is now " + std::to_string(m_orginTex2D->width()) + "x" +
           std::to_string(m_orginTex2D->height()) + ", the card " + std::to_string(m_width) + "x" +
           std::to_string(m_height);
  return {};
}

void UIEraseMask::Awake() {
  Behaviour::Awake();
  // Taken before SetTexture below, after which the raw image holds the working texture and the
  // cover could no longer be found there.
  if (m_uiTex) m_orginTex2D = m_uiTex->Texture();
  if (const std::string problem = CoverProblem(); !problem.empty()) {
    engine::Log::Error(DebugName() + ": " + problem + "; the card cannot be scratched");
    // Leaves m_tex2D null and m_init false, so StartErase reports an error and pointer events do
    // nothing.
    return;
  }
  m_width = m_orginTex2D->width();
  m_height = m_orginTex2D->height();
  // Integer halves: a width of 101 gives 50 and columns -50 to 50; a width of 100 gives columns
  // -50 to 49.
  m_halfWidth = m_width / 2;
  m_halfHeight = m_height / 2;
  m_maxColorCnt = m_width * m_height;
  // Until the first StartErase the card shows the cover as it is.
  m_pixels = m_orginTex2D->Pixels();
  m_erased.assign(m_pixels.size(), 0);
  m_tex2D = engine::MakeRef<engine::Texture2D>(m_width, m_height, engine::TextureFormat::ARGB32, false);
  m_tex2D->SetName(m_orginTex2D->Name() + " (scratched)");
  m_tex2D->SetPixels32(m_pixels);
  m_tex2D->Apply(false);
  m_uiTex->SetTexture(m_tex2D);
  if (m_startEraser && !m_init) StartErase();
}

void UIEraseMask::OnDestroy() {
  m_progressUpdate = nullptr;
  m_pixels = {};
  m_erased = {};
  m_positions = {};
  m_tex2D.Reset();
  m_orginTex2D.Reset();
  Behaviour::OnDestroy();
}

void UIEraseMask::StartErase() {
  if (const std::string problem = m_tex2D ? CoverProblem() : "it could not make its card when it awoke";
      !problem.empty()) {
    engine::Log::Error(DebugName() + ": cannot start erasing: " + problem);
    return;
  }
  const std::vector<engine::Color32>& cover = m_orginTex2D->Pixels();
  std::copy(cover.begin(), cover.end(), m_pixels.begin());
  std::fill(m_erased.begin(), m_erased.end(), std::uint8_t{0});
  m_erasedCount = 0;
  m_dirtyLow = 0;
  m_dirtyHigh = m_height - 1;
  Upload();
  m_erasing = false;
  m_stopErase = false;
  m_init = true;
}

// The new limit is compared with the old one before it is stored. With 0.6 reached, 0.8 resumes
// erasing and 0.5 leaves it stopped; lowering the limit stops nothing by itself, the next Erase
// does.
void UIEraseMask::UpdateProgressLimit(float progress) {
  if (progress > m_progress) m_stopErase = false;
  m_progress = progress;
}

bool UIEraseMask::IsErased(int px, int py) const {
  if (px < 0 || py < 0 || px >= m_width || py >= m_height || m_erased.empty()) return false;
  return m_erased[std::size_t(py) * std::size_t(m_width) + std::size_t(px)] != 0;
}

bool UIEraseMask::ToLocal(const engine::PointerEventData& eventData, engine::Vector2& local) const {
  const engine::Ref<engine::RectTransform> rect =
      m_uiTex ? m_uiTex->GetRectTransform() : engine::Ref<engine::RectTransform>();
  if (!rect) return false;
  engine::Ref<engine::Camera> camera;
  if (Framework::UI::UIManager::hasInstance()) camera = Framework::UI::UIManager::instance()->uiCamera();
  if (!camera) camera = eventData.pressEventCamera();
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, camera.Get(), local))
    return false;
  // From the rectangle's centre, wherever its pivot is.
  local = local - rect->GetRect().Center();
  return std::isfinite(local.x) && std::isfinite(local.y);
}

// Applies to a stamp's centre only: on a picture 100 wide x = 50 is refused, though a disc centred
// at 49 still reaches the edge.
bool UIEraseMask::StrictlyInside(engine::Vector2 p) const {
  return float(-m_halfWidth) < p.x && p.x < float(m_halfWidth) && float(-m_halfHeight) < p.y &&
         p.y < float(m_halfHeight);
}

void UIEraseMask::OnPointerDown(engine::PointerEventData& eventData) {
  if (m_stopErase || !m_init) return;
  engine::Vector2 p;
  if (!ToLocal(eventData, p)) return;
  m_startPos = m_lastPos = p;
  m_erasing = true;
  m_positions.clear();
  m_positions.push_back(p);
  if (m_pointerDownEraser && StrictlyInside(p)) Erase(p, true);
}

void UIEraseMask::OnDrag(engine::PointerEventData& eventData) {
  if (m_stopErase) return;
  TryErase(eventData);
}

void UIEraseMask::OnPointerUp(engine::PointerEventData&) {
  if (m_stopErase) return;
  m_erasing = false;
  m_positions.clear();
}

// A distance of 30 at spacing 6 gives 5 stamps; 200 at 6 would give 33 and is held to 28. The cap
// comes before the cast, so an infinite quotient is never converted to an integer.
int UIEraseMask::StampCount(float distance, float spacing) {
  const float q = distance / spacing;
  if (!(q >= 1)) return 1;  // also a spacing of 0 over no distance
  if (q >= float(kMaxStamps)) return kMaxStamps;
  return static_cast<int>(q);
}

std::array<engine::Vector2, UIEraseMask::kMaxStamps> UIEraseMask::Beizier(engine::Vector2 start, engine::Vector2 mid,
                                                                          engine::Vector2 end, int segments) {
  segments = std::clamp(segments, 1, kMaxStamps);
  std::array<engine::Vector2, kMaxStamps> points{};
  const float step = 1.0f / float(segments);
  for (int k = 0; k < segments; ++k) {
    // With 4 segments t is 0.25, 0.5, 0.75 and 1; at 0.5 the weights of start, mid and end are
    // 0.25, 0.5 and 0.25.
    const float t = step * float(k + 1), u = 1 - t;
    points[std::size_t(k)] = start * (u * u) + mid * (2 * t * u) + end * (t * t);
  }
  return points;
}

void UIEraseMask::TryErase(const engine::PointerEventData& eventData) {
  if (!m_init || !m_erasing) return;
  engine::Vector2 p;
  if (!ToLocal(eventData, p)) return;
  m_positions.push_back(p);
  const std::size_t n = m_positions.size();
  if (n < 3) return;
  const float d = engine::Vector2::Distance(m_lastPos, p);
  // The point stays gathered, so slow movement builds up a longer list until the newest is far
  // enough away.
  if (d < m_distance) return;

  // Three points give index 1; four give the mean of indexes 1 and 2.
  const engine::Vector2 c = n % 2 == 1 ? m_positions[n / 2] : (m_positions[n / 2 - 1] + m_positions[n / 2]) * 0.5f;
  const int stamps = StampCount(d, m_radius);
  const std::array<engine::Vector2, kMaxStamps> curve = Beizier(m_positions.front(), c, p, stamps);
  const float progressBefore = m_eraseProgress;
  const int erasedBefore = m_erasedCount;
  for (int k = 0; k < stamps && !m_stopErase; ++k)
    if (StrictlyInside(curve[std::size_t(k)])) Erase(curve[std::size_t(k)], false);
  m_lastPos = p;
  m_positions.clear();
  m_positions.push_back(p);
  // Compared by count as well: on a very large picture two counts can give
  // the same progress, and their pixels must still be shown.
  if (m_erasedCount != erasedBefore || m_eraseProgress != progressBefore) {
    Upload();
    Report();
  }
}

void UIEraseMask::Erase(engine::Vector2 local, bool upload) {
  // The comparisons are negated so that NaN, which fails every ordered comparison, is refused too.
  if (m_pixels.empty() || !(std::abs(local.x) < kFarAway) || !(std::abs(local.y) < kFarAway)) return;
  const int r = std::clamp(m_brushRadius, 0, kMaxBrushRadius);
  const int cx = static_cast<int>(local.x), cy = static_cast<int>(local.y);
  const int hw = m_halfWidth, hh = m_halfHeight;
  // The square's columns and rows that lie inside the picture.
  const int iLo = std::max(cx - r, -hw), iHi = std::min(cx + r - 1, m_width - 1 - hw);
  const int jLo = std::max(cy - r, -hh), jHi = std::min(cy + r - 1, m_height - 1 - hh);
  const float r2 = float(r) * float(r);
  for (int j = jLo; j <= jHi; ++j) {
    const float dy = float(j) - local.y;
    const float rest = r2 - dy * dy;
    if (rest < 0) continue;
    const auto inDisc = [&](int i) {
      const float dx = float(i) - local.x;
      return dx * dx + dy * dy <= r2;
    };
    // The disc's span on this row from its half width, settled at both
    // ends by the exact test (rounding may move an end by one pixel).
    const float half = std::sqrt(rest);
    // A centre at (0.5, 0) with radius 36 has a half width of 36 on row 0: lo is ceil(-35.5) =
    // -35, and hi is floor(36.5) = 36, cut to the square's last column 35.
    int lo = std::max(iLo, static_cast<int>(std::ceil(local.x - half)));
    int hi = std::min(iHi, static_cast<int>(std::floor(local.x + half)));
    while (lo > iLo && inDisc(lo - 1)) --lo;
    while (lo <= hi && !inDisc(lo)) ++lo;
    while (hi < iHi && inDisc(hi + 1)) ++hi;
    while (hi >= lo && !inDisc(hi)) --hi;
    if (lo > hi) continue;

    // Moves centred coordinates to an array index: with width 100 and halves of 50, j = -49 and lo
    // = -48 give row 1, column 2, index 102.
    const std::size_t start = std::size_t(j + hh) * std::size_t(m_width) + std::size_t(lo + hw);
    const int count = hi - lo + 1;
    std::uint8_t* flags = m_erased.data() + start;
    engine::Color32* pixels = m_pixels.data() + start;
    int fresh = 0;
    // Without branches: an erased pixel already has alpha 0.
    for (int k = 0; k < count; ++k) {
      // Adds 1 for a flag still 0 and nothing for one already 1, so overlapping discs count a
      // pixel once.
      fresh += 1 - flags[k];
      flags[k] = 1;
      pixels[k].a = 0;
    }
    if (fresh == 0) continue;
    m_erasedCount += fresh;
    m_dirtyLow = std::min(m_dirtyLow, j + hh);
    m_dirtyHigh = std::max(m_dirtyHigh, j + hh);
  }
  m_eraseProgress = float(m_erasedCount) / float(m_maxColorCnt);
  if (m_eraseProgress >= m_progress) m_stopErase = true;
  // TryErase passes false and publishes once after the whole curve; a pointer-down stamp stands
  // alone and publishes here.
  if (upload) {
    Upload();
    Report();
  }
}

void UIEraseMask::Upload() {
  if (m_dirtyLow > m_dirtyHigh) return;
  if (m_tex2D) {
    const int rows = m_dirtyHigh - m_dirtyLow + 1;
    // Rows lie one after another in m_pixels, so a changed range is one block: rows 10 to 12 of a
    // picture 100 wide start at 1000 and hold 300 pixels.
    const std::size_t first = std::size_t(m_dirtyLow) * std::size_t(m_width);
    m_tex2D->SetPixels32(0, m_dirtyLow, m_width, rows,
                         std::span<const engine::Color32>(m_pixels.data() + first, std::size_t(rows) * m_width));
    m_tex2D->Apply(false);
  }
  // With these values the min and max in Erase take the first changed row as both ends.
  m_dirtyLow = kNoRow;
  m_dirtyHigh = -1;
}

void UIEraseMask::Report() {
  if (m_progressUpdate) m_progressUpdate(m_eraseProgress);
}
