/*
 * Looks up scene objects by name and tears them down, on a scene change or at the engine's end.
 * SceneObject, a friend, adds to and erases from the root and template lists itself, so the
 * teardown loops walk copies while destroyed objects leave the real lists.
 */
#include "engine/scene/scene.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {

Ref<SceneObject> FindDepthFirst(const std::vector<Ref<SceneObject>>& objects, std::string_view name) {
  for (const Ref<SceneObject>& obj : objects) {
    // Skips the whole subtree: nothing below an inactive object can be active in the hierarchy.
    if (!obj || !obj->ActiveInHierarchy()) continue;
    if (obj->Name() == name) return obj;
    if (Ref<SceneObject> found = FindDepthFirst(obj->Children(), name)) return found;
  }
  return {};
}

}  // namespace

Ref<SceneObject> Scene::Find(std::string_view nameOrPath) const {
  std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) return FindDepthFirst(m_roots, nameOrPath);
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (const Ref<SceneObject>& root : m_roots) {
    if (!root || root->Name() != rootName) continue;
    // For "A/B/C" the root must be named A, and "B/C" is looked up from there. A failed or
    // inactive result moves on to the next root, as several may share a name.
    Ref<SceneObject> found = root->FindChild(nameOrPath.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) return found;
  }
  return {};
}

void Scene::SetPersistent(SceneObject& obj) {
  if (!obj.IsAlive()) return;
  if (obj.m_parent) Log::Warning("DontDestroyOnLoad only keeps root objects; " + obj.DebugName() + " has a parent");
  obj.m_persistent = true;
}

void Scene::Change() {
  std::vector<Ref<SceneObject>> roots = m_roots;
  for (const Ref<SceneObject>& root : roots)
    if (root && !root->IsPersistent()) Object::DestroyImmediate(root.Raw());
}

void Scene::DestroyAll() {
  // Destruction calls may create objects; go on a few rounds until none is
  // left.
  constexpr int kRounds = 16;
  for (int round = 0; round < kRounds && (!m_roots.empty() || !m_templates.empty()); ++round) {
    std::vector<Ref<SceneObject>> all = m_roots;
    all.insert(all.end(), m_templates.begin(), m_templates.end());
    for (const Ref<SceneObject>& obj : all) Object::DestroyImmediate(obj.Raw());
  }
  if (!m_roots.empty() || !m_templates.empty()) {
    Log::Error("Scene objects kept being created while the scene was destroyed; " +
               std::to_string(m_roots.size() + m_templates.size()) + " are left undestroyed");
    // Only drops the scene's own references; no destruction calls run here.
    m_roots.clear();
    m_templates.clear();
  }
}

void DontDestroyOnLoad(Object* obj) {
  if (!IsAlive(obj)) return;
  SceneObject* target = dynamic_cast<SceneObject*>(obj);
  // A component fails the cast above, so its owner takes the mark.
  if (auto* component = dynamic_cast<Component*>(obj)) target = component->Owner();
  if (target) Engine::Current().GetScene().SetPersistent(*target);
}

}  // namespace engine
