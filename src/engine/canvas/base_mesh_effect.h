// Base of the mesh effects that sit beside a graphic on the same scene
// object: enabling or disabling an effect makes the graphic rebuild its
// vertices, so the effect appears or disappears at the next canvas update.
#pragma once

#include "engine/canvas/mesh_modifier.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Behaviour, public IMeshModifier {
  OMBRIX_COMPONENT(BaseMeshEffect, Behaviour)

  // The graphic on the same scene object; empty when there is none.
  Ref<Graphic> GraphicOf() const;

 protected:
  BaseMeshEffect() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Marks the graphic's vertices dirty, when there is a graphic.
  void SetGraphicVerticesDirty() const;
};

}  // namespace engine
