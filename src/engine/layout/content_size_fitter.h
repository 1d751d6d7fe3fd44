// Sizes its own rect to what its content needs ("Engine.ContentSizeFitter"):
// per axis Unconstrained (leaves the size alone), MinSize or PreferredSize
// (the object's layout sizes, see layout_utility.h: e.g. a layout group's
// or a text's). The size is set with the present anchors, so the rect grows
// away from its pivot. Part of the layout rebuild (a self controller); a
// change of a setting marks the layout for rebuild.
#pragma once

#include "engine/layout/layout_element.h"
#include "engine/scene/behaviour.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
  OMBRIX_COMPONENT(ContentSizeFitter, Behaviour)
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  ContentSizeFitter() = default;

  FitMode HorizontalFit() const noexcept { return m_horizontalFit; }
  void SetHorizontalFit(FitMode mode);
  FitMode VerticalFit() const noexcept { return m_verticalFit; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { FitAlongAxis(0); }
  void SetLayoutVertical() override { FitAlongAxis(1); }

  void SetDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* Rect() const;
  void FitAlongAxis(int axis);

  FitMode m_horizontalFit = FitMode::Unconstrained;
  FitMode m_verticalFit = FitMode::Unconstrained;
};

const EnumInfo& EnumInfoOf(ContentSizeFitter::FitMode);

}  // namespace engine
