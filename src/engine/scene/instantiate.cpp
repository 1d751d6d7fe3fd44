/*
 * Deep-copies a scene object tree in two passes. CopyTree first creates the objects and components
 * and records each original with its copy in m_map; CopyFields then carries the field values over,
 * with Remap swapping references through that map. Entering the scene or the parent's tree comes
 * last. Each Instantiate call uses its own Instantiation, so the map covers a single copy.
 */
#include "engine/scene/instantiate.h"

#include <unordered_map>

#include "engine/scene/transform.h"

namespace engine {

// Builds the copy while it is detached, so that no lifecycle call sees a
// half-made tree.
class Instantiation {
 public:
  Ref<SceneObject> Run(const SceneObject& original, SceneObject* parent) {
    if (!original.IsAlive()) throw DestroyedObjectError("Cannot instantiate destroyed " + original.DebugName());
    if (parent && (!parent->IsAlive() || parent->m_dying))
      throw DestroyedObjectError("Cannot instantiate under destroyed " + parent->DebugName());
    Ref<SceneObject> root = CopyTree(original, nullptr);
    root->SetName(original.Name() + "(Clone)");
    try {
      // Waits until the whole tree exists: a field of the first object may refer to a component of
      // the last child, which has no entry in m_map before that.
      for (const auto& [from, to] : m_components) CopyFields(*from, *to);
    } catch (...) {
      Object::DestroyImmediate(root.Raw());
      throw;
    }
    // Has to follow the field copy, which brings the original's local placement. An original at
    // local (2, 0, 0) under an unrotated, unscaled parent at (1, 0, 0) becomes a root at (3, 0,
    // 0).
    if (!parent) {
      Transform& t = root->GetTransform();
      const Transform& o = original.GetTransform();
      t.SetLocalPosition(o.Position());
      t.SetLocalRotation(o.Rotation());
      t.SetLocalScale(o.LossyScale());
    }
    root->Enter(parent);
    return root;
  }

  Component* CopyOf(const Component& c) const {
    auto it = m_map.find(&c);
    return it == m_map.end() ? nullptr : static_cast<Component*>(it->second.Raw());
  }

 private:
  Ref<SceneObject> CopyTree(const SceneObject& from, SceneObject* parent) {
    Ref<SceneObject> to = SceneObject::MakeDetached(from.Name());
    if (parent) {
      parent->m_children.push_back(to);
      to->m_parent = parent;
    }
    to->m_activeSelf = from.m_activeSelf;
    to->m_layer = from.m_layer;
    to->m_tag = from.m_tag;
    m_map[&from] = to;
    for (const Ref<Component>& c : from.m_components) {
      if (!c.IsAlive()) continue;
      // The first component is the transform: the new object's own one is replaced by one of the
      // original's type instead of a second being attached.
      Ref<Component> copy =
          c == from.m_components.front() ? to->ReplaceTransform(c->Type()) : to->Attach(c->Type().Create());
      m_map[c.Raw()] = copy;
      m_components.emplace_back(c.Raw(), copy.Raw());
    }
    for (const Ref<SceneObject>& child : from.m_children) CopyTree(*child, to.Raw());
    return to;
  }

  void CopyFields(const Component& from, Component& to) {
    for (const FieldInfo* field : from.Type().AllFields()) {
      Value value = field->get(static_cast<const Component*>(&from));
      Remap(value);
      field->set(static_cast<Component*>(&to), value);
    }
  }

  // A null reference, or one to an object outside the copied tree, finds no entry and stays as it
  // is.
  void Remap(Value& value) const {
    if (const Ref<Object>* ref = value.AsObject()) {
      auto it = m_map.find(ref->Raw());
      if (it != m_map.end()) value = Value(it->second);
    } else if (ValueList* list = value.AsList()) {
      for (Value& item : *list) Remap(item);
    } else if (ValueRecord* record = value.AsRecord()) {
      for (auto& entry : record->Entries()) Remap(entry.second);
    }
  }

  // Holds the copies: one destroyed by its own Awake stays in memory until
  // its counterpart is looked up.
  std::unordered_map<const Object*, Ref<Object>> m_map;
  std::vector<std::pair<const Component*, Component*>> m_components;
};

Ref<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent) {
  return Instantiation().Run(original, parent);
}

Ref<Component> Instantiate(const Component& original, SceneObject* parent) {
  SceneObject* owner = original.Owner();
  if (!owner || !original.IsAlive()) throw DestroyedObjectError("Cannot instantiate destroyed " + original.DebugName());
  Instantiation copy;
  // The returned root can be dropped, since m_map holds a Ref to each copy until CopyOf has run.
  copy.Run(*owner, parent);
  return Ref<Component>(copy.CopyOf(original));
}

}  // namespace engine
