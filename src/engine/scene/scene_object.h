// Scene objects: the nodes of the scene graph.
//
// Ownership: the scene (scene.h) holds its root objects, every object holds
// its children and its components. The links back (child -> parent,
// component -> object) do not own and are cleared on destruction.
//
// A scene object has a name, an active-self flag and the derived
// active-in-hierarchy (active itself and every ancestor active), a layer
// 0..31, a tag, a parent and ordered children, and its components, the
// first of which is always its transform.
//
// Templates: CreateTemplate makes an object tree that is not in the scene
// (an object template loaded from content). Its components never get
// lifecycle calls; Instantiate (instantiate.h) copies it into the scene.
// A tree cannot be moved between a template and the scene by SetParent.
//
// Destruction (Object::DestroyImmediate, or engine::Destroy at the end of
// the frame) of an object: first the whole tree leaves the active state
// (OnDisable, parent before children, components in order; routines
// stopped), then the destruction calls run parent first: the object's
// behaviours in order, then each child's tree in sibling order, its
// transform last. Then it is detached from its parent (or the scene).
// Afterwards the object and all its components count as absent everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class Transform;
class TypeInfo;
class Instantiation;

class SceneObject final : public Object {
 public:
  static constexpr const char* g_kindName = "GameObject";
  static constexpr int g_layerCount = 32;

  // A new active object with a transform: under `parent` when given (a
  // template's child is part of the template), otherwise a root of the
  // scene. Needs a running engine (std::logic_error otherwise).
  static Ref<SceneObject> Create(std::string name = "GameObject", SceneObject* parent = nullptr);
  // A new root of an object template, outside the scene.
  static Ref<SceneObject> CreateTemplate(std::string name = "GameObject");
  // The first object of the scene that is active in the hierarchy and has
  // this name, searching the roots in order, depth first. A path "A/B/C"
  // starts at a root named A. Empty when none.
  static Ref<SceneObject> Find(std::string_view nameOrPath);

  const char* KindName() const override { return g_kindName; }

  // --- activation, layer, tag ---
  bool ActiveSelf() const noexcept { return m_activeSelf; }
  bool ActiveInHierarchy() const noexcept { return m_activeInHierarchy; }
  // Activation runs Awake/OnEnable, deactivation OnDisable (and stops the
  // routines) on the behaviours of every object whose active-in-hierarchy
  // changes, parent before children.
  void SetActive(bool active);
  bool IsTemplate() const noexcept { return !m_inScene; }
  // In the scene and active in the hierarchy: its behaviours may run.
  bool IsLive() const noexcept { return m_inScene && m_activeInHierarchy && IsAlive() && !m_dying; }

  int Layer() const noexcept { return m_layer; }
  // 0..31; anything else throws std::out_of_range.
  void SetLayer(int layer);
  const std::string& Tag() const noexcept { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }

  // Set by DontDestroyOnLoad (scene.h).
  bool IsPersistent() const noexcept { return m_persistent; }

  // --- hierarchy ---
  Ref<SceneObject> Parent() const { return Ref<SceneObject>(m_parent); }
  // Moves the object under `parent` (nullptr: to the scene root), as its
  // last child. With worldPositionStays the world placement is kept,
  // otherwise the local one. Throws std::invalid_argument for a destroyed
  // parent, the object itself or one of its descendants, or a move between
  // a template and the scene.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<Ref<SceneObject>>& Children() const noexcept { return m_children; }
  std::size_t ChildCount() const noexcept { return m_children.size(); }
  // Throws std::out_of_range naming the object and the index.
  Ref<SceneObject> Child(std::size_t index) const;
  // Index among the parent's children (or among the scene's roots).
  int SiblingIndex() const;
  // Moves within the siblings; the index is clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path "a/b" through children; inactive
  // children are found too. Empty when none.
  Ref<SceneObject> FindChild(std::string_view nameOrPath) const;
  // True when `ancestor` is this object or one of its ancestors.
  bool IsChildOf(const SceneObject& ancestor) const noexcept;

  // --- components ---
  // The transform (first component). Throws DestroyedObjectError once the
  // object is destroyed.
  Transform& GetTransform() const;
  const std::vector<Ref<Component>>& Components() const noexcept { return m_components; }

  // Adds a new component of the type; a behaviour gets Awake/OnEnable at
  // once when the object is live. Adding a transform type that derives from
  // the present transform's type replaces the transform (keeping its local
  // placement); adding the present transform's type (or a base of it)
  // returns the present one. Throws std::invalid_argument for a type that
  // is not a component or cannot be created, or (by name) is unknown.
  Ref<Component> AddComponent(const TypeInfo& type);
  Ref<Component> AddComponent(std::string_view typeName);
  template <class T>
  Ref<T> AddComponent();

  // Component queries match by is-a: a subclass answers for its base. By
  // name: the exact short or full run-time name of a registered type.
  Ref<Component> GetComponent(const TypeInfo& type) const;
  Ref<Component> GetComponent(std::string_view typeName) const;
  std::vector<Ref<Component>> GetComponents(const TypeInfo& type) const;
  // This object, then its ancestors; objects not active in the hierarchy
  // are passed over unless includeInactive.
  Ref<Component> GetComponentInParent(const TypeInfo& type, bool includeInactive = false) const;
  // This object, then its descendants depth first in sibling order;
  // inactive subtrees are passed over unless includeInactive.
  Ref<Component> GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  std::vector<Ref<Component>> GetComponentsInChildren(const TypeInfo& type, bool includeInactive = false) const;

  template <class T>
  Ref<T> GetComponent() const {
    return CastTo<T>(GetComponent(T::StaticType()));
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    return CastAll<T>(GetComponents(T::StaticType()));
  }
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const {
    return CastTo<T>(GetComponentInParent(T::StaticType(), includeInactive));
  }
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    return CastTo<T>(GetComponentInChildren(T::StaticType(), includeInactive));
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    return CastAll<T>(GetComponentsInChildren(T::StaticType(), includeInactive));
  }

 protected:
  void OnDestroyObject() override;

 private:
  friend class Scene;
  friend class Component;
  friend class Instantiation;

  SceneObject(std::string name, bool inScene);
  // A detached object (no parent, in no list) that is not in the scene.
  static Ref<SceneObject> MakeDetached(std::string name);
  Ref<Component> Attach(Ref<Component> component);
  Ref<Component> ReplaceTransform(const TypeInfo& type);
  // Puts a detached tree under `parent` or at the scene root and, when that
  // is in the scene, gives its behaviours their activation calls.
  void Enter(SceneObject* parent);
  void RemoveFromSiblings();
  std::vector<Ref<SceneObject>>* Siblings() const;
  void RefreshActivation();
  void CollectActivationChanges(std::vector<Ref<SceneObject>>& changed);
  static void NotifyActivation(const std::vector<Ref<SceneObject>>& objects);
  void CollectTree(std::vector<Ref<SceneObject>>& out);
  void FindInChildren(const TypeInfo& type, bool includeInactive, bool firstOnly,
                      std::vector<Ref<Component>>& out) const;

  template <class T>
  static Ref<T> CastTo(const Ref<Component>& c) {
    return Ref<T>(ComponentCast<T>(c.Raw()));
  }
  template <class T>
  static std::vector<Ref<T>> CastAll(const std::vector<Ref<Component>>& all) {
    std::vector<Ref<T>> out;
    out.reserve(all.size());
    for (const Ref<Component>& c : all)
      if (T* t = ComponentCast<T>(c.Raw())) out.emplace_back(t);
    return out;
  }

  std::vector<Ref<Component>> m_components;  // [0] is the transform
  std::vector<Ref<SceneObject>> m_children;
  SceneObject* m_parent = nullptr;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_inScene;
  bool m_persistent = false;
  bool m_dying = false;
};

template <class T>
Ref<T> SceneObject::AddComponent() {
  return CastTo<T>(AddComponent(T::StaticType()));
}

template <class T>
Ref<T> Component::GetComponent() const {
  if (!m_owner || !IsAlive()) return {};
  return m_owner->GetComponent<T>();
}

}  // namespace engine
