/*
 * Lays out a row of equal tiles once, then shifts them each frame and recycles the leading one.
 * Start sets m_ready only after a full layout, and Update does nothing until then. Both rely on
 * the order of m_list: its front is the rightmost tile, its back the leftmost.
 */
#include "widgets/ui_offset.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "widgets/ui_root_size.h"

OMBRIX_DEFINE_TYPE(UIOffset, "UIOffset") {
  t.Field("m_list", &UIOffset::m_list);
  t.Field("m_offsetSpeed", &UIOffset::m_offsetSpeed);
  t.Field("m_tiledSize", &UIOffset::m_tiledSize);
  t.Field("m_texSize", &UIOffset::m_texSize);
}

void UIOffset::Start() {
  const std::optional<engine::Vector2> canvas = Framework::UI::UIRootSize();
  const bool tiles =
      !m_list.empty() && std::all_of(m_list.begin(), m_list.end(), [](const auto& t) { return bool(t); });
  // Written as !(x > 0), the test refuses NaN as well as zero and negative sizes, which the
  // divisions below could not use.
  if (!canvas || !tiles || !(m_tiledSize.x > 0) || !(m_tiledSize.y > 0)) {
    engine::Log::Warning(DebugName() + ": needs a UI root, tiles and a positive tile size (" + m_tiledSize.ToString() +
                         ", " + std::to_string(m_list.size()) + " tiles); the backdrop stays still");
    return;
  }
  // A 1080 x 1920 canvas has a diagonal of about 2203; with a tile step of 500, ceil(4.41) = 5
  // steps give 2500.
  const float d = std::sqrt(canvas->x * canvas->x + canvas->y * canvas->y);
  m_texSize = {m_tiledSize.x * std::ceil(d / m_tiledSize.x), m_tiledSize.y * std::ceil(d / m_tiledSize.y)};
  std::reverse(m_list.begin(), m_list.end());
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    m_list[i]->SetSizeDelta(m_texSize);
    m_list[i]->SetAnchoredPosition({-m_texSize.x * float(i), 0});
  }
  m_ready = true;
}

void UIOffset::Update() {
  if (!m_ready) return;
  const engine::Vector2 step = m_offsetSpeed * static_cast<float>(engine::Time::DeltaTime());
  for (const engine::Ref<engine::RectTransform>& tile : m_list)
    if (tile) tile->SetAnchoredPosition(tile->AnchoredPosition() + step);
  const engine::Ref<engine::RectTransform>& front = m_list.front();
  const engine::Ref<engine::RectTransform>& back = m_list.back();
  if (!front || !back) return;
  if (front->AnchoredPosition().x > 1.5f * m_texSize.x) {
    // With three tiles 2500 wide, a front just past 3750 has the back near -1250 and lands near
    // -3750. Move it before rotating: front and back name list slots, not tiles.
    front->SetAnchoredPosition({back->AnchoredPosition().x - m_texSize.x, front->AnchoredPosition().y});
    std::rotate(m_list.begin(), m_list.begin() + 1, m_list.end());
  }
}
