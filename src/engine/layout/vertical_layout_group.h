// Children one below the other, from top to bottom (see
// horizontal_or_vertical_layout_group.h) ("Engine.VerticalLayoutGroup").
#pragma once

#include "engine/layout/horizontal_or_vertical_layout_group.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  OMBRIX_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
  VerticalLayoutGroup() = default;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine
