// Children side by side from left to right (see
// horizontal_or_vertical_layout_group.h) ("Engine.HorizontalLayoutGroup").
#pragma once

#include "engine/layout/horizontal_or_vertical_layout_group.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  OMBRIX_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  HorizontalLayoutGroup() = default;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine
