// Test support: a scene object with a rect transform placed by its
// lower-left corner in its parent's lower-left frame, for UI tests that lay
// out boxes in pixels.
#pragma once

#include <string>

#include "engine/layout/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/scene/scene_object.h"

namespace test_support {

// A child of `parent` named `name` whose rect spans `size` from `at`.
inline engine::Ref<engine::SceneObject> RectBox(const std::string& name, engine::SceneObject* parent,
                                                engine::Vector2 at, engine::Vector2 size) {
  engine::Ref<engine::SceneObject> obj = engine::SceneObject::Create(name, parent);
  engine::Ref<engine::RectTransform> rect = obj->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(engine::Vector2::Zero());
  rect->SetAnchorMax(engine::Vector2::Zero());
  rect->SetPivot(engine::Vector2::Zero());
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  return obj;
}

}  // namespace test_support
