/*
 * Marks the neighbouring graphic's vertices dirty both when an effect is enabled and when it is
 * disabled. The graphic is looked up on each call, not stored.
 */
#include "engine/canvas/base_mesh_effect.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(BaseMeshEffect, "Engine.BaseMeshEffect") {}

Ref<Graphic> BaseMeshEffect::GraphicOf() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicVerticesDirty() const {
  if (Ref<Graphic> g = GraphicOf()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { SetGraphicVerticesDirty(); }
void BaseMeshEffect::OnDisable() { SetGraphicVerticesDirty(); }

}  // namespace engine
