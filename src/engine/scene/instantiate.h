// Instantiation: a deep copy of an object tree (scene objects or a
// template) with its components and their serialized field values.
//
// The copy's root is named after the original plus "(Clone)"; the other
// objects keep their names. Every object keeps its active flag, layer and
// tag; every component is created by its type and gets every serialized
// field of the original (see type_info.h). Object references in field values
// (also inside lists and records) that point into the copied tree are
// remapped to the copies; references to anything else are kept.
//
// Placement: under `parent` the copy keeps the original's local placement;
// without a parent the copy becomes a scene root placed where the original
// is in the world. Once the copy is complete it enters the scene (or the
// parent's template) and its live behaviours get Awake and OnEnable, parent
// before children.
#pragma once

#include "engine/scene/scene_object.h"

namespace engine {

// Throws DestroyedObjectError for a destroyed original or parent. If a field
// setter throws, the partial copy is destroyed and the error passes on.
Ref<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

// Copies the component's whole scene object and returns the copy's
// counterpart of the component.
Ref<Component> Instantiate(const Component& original, SceneObject* parent = nullptr);

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const T& original, SceneObject* parent = nullptr) {
  return Ref<T>(dynamic_cast<T*>(Instantiate(static_cast<const Component&>(original), parent).Raw()));
}

}  // namespace engine
