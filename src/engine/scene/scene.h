// The scene: the ordered list of root objects, which it owns, and the roots
// of object templates (kept here so that the engine's end destroys them
// too). Objects marked persistent survive a scene change; everything else is
// destroyed by it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::vector<Ref<SceneObject>>& Roots() const noexcept { return m_roots; }
  const std::vector<Ref<SceneObject>>& Templates() const noexcept { return m_templates; }

  // See SceneObject::Find.
  Ref<SceneObject> Find(std::string_view nameOrPath) const;

  // Marks an object to survive scene changes. Only a root object can be
  // kept: for any other object a warning is logged and the mark has no
  // effect while it stays a child.
  void SetPersistent(SceneObject& obj);

  // The scene change: destroys at once (with their disable and destruction
  // calls) every root object that is not persistent, in root order.
  void Change();

  // Destroys every root and every template (the engine's end).
  void DestroyAll();

 private:
  friend class SceneObject;
  std::vector<Ref<SceneObject>> m_roots;
  std::vector<Ref<SceneObject>> m_templates;
};

// Marks the scene object (or a component's scene object) persistent across
// scene changes. Destroyed or null objects are ignored.
void DontDestroyOnLoad(Object* obj);

}  // namespace engine
