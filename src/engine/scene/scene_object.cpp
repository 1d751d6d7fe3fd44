/*
 * Keeps the tree of scene objects consistent through creation, activation, moves, component
 * changes and destruction. An object is built detached and then enters a parent's child list or
 * the scene's roots; after that, child lists and parent pointers change together, and the
 * transforms and the scene shape are told. Changes of activity are first collected over a whole
 * subtree and only then announced to the behaviours, because their calls may change the tree.
 * Destruction goes through the same activation step before components and children are taken down.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_shape.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

Scene& CurrentScene() { return Engine::Current().GetScene(); }

// Keeps the order of the remaining entries, which sibling indexes and searches depend on. An
// object that is not in the list changes nothing.
void EraseRef(std::vector<Ref<SceneObject>>& list, const SceneObject* obj) {
  auto it = std::find(list.begin(), list.end(), obj);
  if (it != list.end()) list.erase(it);
}

// The object's transform, while it has one (a dying object's goes last).
Transform* TransformOf(const SceneObject* obj) {
  // The unchecked cast below relies on slot 0 holding the transform, which the constructor and
  // ReplaceTransform ensure.
  if (!obj || !obj->IsAlive() || obj->Components().empty()) return nullptr;
  return static_cast<Transform*>(obj->Components().front().Raw());
}

// An object entered, left or moved in the tree, or its transform was
// replaced: placements and sizes may change, and so does the scene's shape.
void TreeChanged() {
  Transform::HierarchyChanged();
  SceneShape::Changed();
}

}  // namespace

// The transform goes in first, so index 0 is taken before any other component can be attached.
SceneObject::SceneObject(std::string name, bool inScene) : Object(std::move(name)), m_inScene(inScene) {
  Ref<Component> transform = Transform::StaticType().Create();
  transform->m_owner = this;
  transform->m_lastOwnerName = Name();
  m_components.push_back(std::move(transform));
}

Ref<SceneObject> SceneObject::MakeDetached(std::string name) {
  Engine::Current();  // objects exist only while an engine runs
  return Ref<SceneObject>(new SceneObject(std::move(name), false));
}

Ref<SceneObject> SceneObject::Create(std::string name, SceneObject* parent) {
  // A parent in the middle of its destruction is refused too: it may already have copied its child
  // list for the destruction calls, and a child added afterwards would miss them.
  if (parent && (!parent->IsAlive() || parent->m_dying))
    throw std::invalid_argument("Cannot create GameObject '" + name + "' under destroyed " + parent->DebugName());
  Ref<SceneObject> obj = MakeDetached(std::move(name));
  obj->Enter(parent);
  return obj;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
  Ref<SceneObject> obj = MakeDetached(std::move(name));
  // The object's scene flag stays false, which is what keeps Attach and NotifyActivation from
  // making lifecycle calls for it.
  CurrentScene().m_templates.push_back(obj);
  return obj;
}

Ref<SceneObject> SceneObject::Find(std::string_view nameOrPath) { return CurrentScene().Find(nameOrPath); }

// ---------------------------------------------------------------- activation

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // Under an inactive parent only the object's own flag changes: the derived state stays false, so
  // nothing is collected and no calls are made.
  RefreshActivation();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= g_layerCount)
    throw std::out_of_range("Layer " + std::to_string(layer) + " of " + DebugName() + " is not in 0..31");
  if (m_layer == layer) return;
  m_layer = layer;
  // Which cameras draw the object, and what it clips, depend on its layer.
  SceneShape::Changed();
}

void SceneObject::RefreshActivation() {
  std::vector<Ref<SceneObject>> changed;
  CollectActivationChanges(changed);
  if (!changed.empty())
    if (Transform* t = TransformOf(m_parent)) t->ChildrenChanged();
  NotifyActivation(changed);
}

void SceneObject::CollectActivationChanges(std::vector<Ref<SceneObject>>& changed) {
  // The dying flag counts as inactive, so OnDestroyObject can switch off a whole tree without
  // touching anyone's own flag.
  bool active = m_activeSelf && !m_dying && (!m_parent || m_parent->m_activeInHierarchy);
  // An unchanged object ends the walk, since its descendants depend only on it and on their own
  // flags. With A active, its child B switched off and C under B, deactivating A collects A alone;
  // B is already inactive and C is not visited.
  if (active == m_activeInHierarchy) return;
  // Must be written before the recursion, because each child reads its parent's flag.
  m_activeInHierarchy = active;
  changed.emplace_back(this);
  for (const Ref<SceneObject>& child : m_children) child->CollectActivationChanges(changed);
}

void SceneObject::NotifyActivation(const std::vector<Ref<SceneObject>>& objects) {
  // The objects come from one tree, and a tree is wholly in the scene or wholly a template, so the
  // first one answers for the rest.
  if (objects.empty() || !objects.front()->m_inScene) return;
  Engine& engine = Engine::Current();
  for (const Ref<SceneObject>& obj : objects) {
    // A call made for an earlier object in the list may have destroyed this one.
    if (!obj.IsAlive()) continue;
    // A copy, because the calls below may add or remove components; the owner test then passes
    // over those that have left this object.
    std::vector<Ref<Component>> components = obj->m_components;
    for (const Ref<Component>& c : components) {
      auto* b = dynamic_cast<Behaviour*>(c.Raw());
      if (!b || !b->IsAlive() || b->Owner() != obj.Raw()) continue;
      // The state is read now and not taken from the list, since an earlier behaviour's call may
      // have switched the object again. Routines stop before the behaviour is synced.
      if (!obj->IsLive()) engine.Routines().StopAll(*b);
      engine.GetLifecycle().Sync(*b);
    }
  }
}

// ----------------------------------------------------------------- hierarchy

std::vector<Ref<SceneObject>>* SceneObject::Siblings() const {
  if (m_parent) return &m_parent->m_children;
  Scene& scene = CurrentScene();
  auto& list = m_inScene ? scene.m_roots : scene.m_templates;
  // A parentless object can be in neither list, as between MakeDetached and Enter. Null tells
  // callers that it has no siblings to be ordered among.
  if (std::find(list.begin(), list.end(), this) == list.end()) return nullptr;
  return &list;
}

// The list may hold the last reference to this object, so both callers keep a Ref of their own
// across the call; without it the object could be freed while its members are still in use.
void SceneObject::RemoveFromSiblings() {
  TreeChanged();
  if (m_parent) {
    EraseRef(m_parent->m_children, this);
    if (Transform* t = TransformOf(m_parent)) t->ChildrenChanged();
    m_parent = nullptr;
  } else if (Engine::Exists()) {
    Scene& scene = CurrentScene();
    EraseRef(m_inScene ? scene.m_roots : scene.m_templates, this);
  }
}

void SceneObject::Enter(SceneObject* parent) {
  if (parent) {
    parent->m_children.emplace_back(this);
    m_parent = parent;
    if (Transform* t = TransformOf(parent)) t->ChildrenChanged();
  } else {
    CurrentScene().m_roots.emplace_back(this);
  }
  TreeChanged();
  // A child takes over its parent's side, template or scene; without a parent the object has just
  // become a scene root.
  bool inScene = parent ? parent->m_inScene : true;
  std::vector<Ref<SceneObject>> tree;
  CollectTree(tree);
  // Parents come before children in the tree, so each flag can be set from
  // the parent's.
  std::vector<Ref<SceneObject>> active;
  for (const Ref<SceneObject>& obj : tree) {
    obj->m_inScene = inScene;
    // The flags are set directly and every active object is listed, not just the changed ones: a
    // new object's derived flag already starts as true, so CollectActivationChanges would see no
    // change and its behaviours would get no calls.
    obj->m_activeInHierarchy = obj->m_activeSelf && (!obj->m_parent || obj->m_parent->m_activeInHierarchy);
    if (obj->m_activeInHierarchy) active.push_back(obj);
  }
  if (!inScene) return;
  Lifecycle& lifecycle = Engine::Current().GetLifecycle();
  // All behaviours of the tree join, those on inactive objects included, before the first
  // activation call runs.
  for (const Ref<SceneObject>& obj : tree)
    for (const Ref<Component>& c : obj->m_components)
      if (auto* b = dynamic_cast<Behaviour*>(c.Raw())) lifecycle.Join(*b);
  NotifyActivation(active);
}

void SceneObject::CollectTree(std::vector<Ref<SceneObject>>& out) {
  out.emplace_back(this);
  for (const Ref<SceneObject>& child : m_children) child->CollectTree(out);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (!IsAlive() || m_dying) throw DestroyedObjectError("Use of destroyed " + DebugName());
  // Returning here also leaves the sibling position as it is; the object does not become the last
  // child.
  if (parent == m_parent) return;
  if (parent) {
    if (!parent->IsAlive() || parent->m_dying)
      throw std::invalid_argument("Cannot parent " + DebugName() + " under destroyed " + parent->DebugName());
    // IsChildOf counts the object itself, so this one test refuses both self-parenting and a
    // cycle.
    if (parent->IsChildOf(*this))
      throw std::invalid_argument("Cannot parent " + DebugName() + " under itself or its descendant " +
                                  parent->DebugName());
    if (parent->m_inScene != m_inScene)
      throw std::invalid_argument("Cannot parent " + DebugName() + " under " + parent->DebugName() +
                                  ": one is a template, the other in the scene");
  }
  // The world placement depends on the old parent, so it must be read before the object is
  // unlinked.
  Transform& t = GetTransform();
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  const Vector3 scale = t.LossyScale();

  Ref<SceneObject> keep(this);
  RemoveFromSiblings();
  if (parent) {
    parent->m_children.push_back(keep);
    m_parent = parent;
    if (Transform* pt = TransformOf(parent)) pt->ChildrenChanged();
  } else {
    Scene& scene = CurrentScene();
    (m_inScene ? scene.m_roots : scene.m_templates).push_back(keep);
  }
  TreeChanged();
  t.ParentChanged();

  if (worldPositionStays) {
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Read after the move, so the scale is divided by the new parent's. A world scale of 6 under a
    // parent scale of 2 gives a local 3; under a parent scale of 0 there is nothing to divide by
    // and 6 is used as it is.
    Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3::One();
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    t.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
  }
  // Comes last so that behaviours switched on or off by the move already see the final parent and
  // placement.
  RefreshActivation();
}

Ref<SceneObject> SceneObject::Child(std::size_t index) const {
  if (index >= m_children.size())
    throw std::out_of_range("Child index " + std::to_string(index) + " of " + DebugName() + " is out of range (" +
                            std::to_string(m_children.size()) + " children)");
  return m_children[index];
}

int SceneObject::SiblingIndex() const {
  std::vector<Ref<SceneObject>>* siblings = Siblings();
  // An object in no list answers 0, the same as a first sibling.
  if (!siblings) return 0;
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return static_cast<int>(it - siblings->begin());
}

void SceneObject::SetSiblingIndex(int index) {
  std::vector<Ref<SceneObject>>* siblings = Siblings();
  if (!siblings || siblings->empty()) return;
  int last = static_cast<int>(siblings->size()) - 1;
  // The target is the index after the move. Moving A in A, B, C, D to 2 first leaves B, C, D, and
  // inserting at 2 gives B, C, A, D. The last valid index is therefore the size less one, not the
  // size.
  int target = std::clamp(index, 0, last);
  int current = SiblingIndex();
  if (current == target) return;
  // Holds the object while it is out of the list, between the erase and the insert.
  Ref<SceneObject> keep(this);
  siblings->erase(siblings->begin() + current);
  siblings->insert(siblings->begin() + target, keep);
  if (Transform* t = TransformOf(m_parent)) t->ChildrenChanged();
  SceneShape::Changed();
}

void SceneObject::SetAsLastSibling() {
  std::vector<Ref<SceneObject>>* siblings = Siblings();
  if (siblings) SetSiblingIndex(static_cast<int>(siblings->size()) - 1);
}

Ref<SceneObject> SceneObject::FindChild(std::string_view nameOrPath) const {
  const SceneObject* at = this;
  while (true) {
    std::size_t slash = nameOrPath.find('/');
    // Without a slash the length is npos, which takes the whole rest as the name. For "a/b" the
    // first round looks for "a" and the second for "b" below it.
    std::string_view name = nameOrPath.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const Ref<SceneObject>& child : at->m_children) {
      if (child->Name() == name) {
        next = child.Raw();
        // The first child of that name is taken for good. With two children "a", of which only the
        // second has a "b", the path "a/b" finds nothing.
        break;
      }
    }
    if (!next) return {};
    if (slash == std::string_view::npos) return Ref<SceneObject>(const_cast<SceneObject*>(next));
    at = next;
    nameOrPath = nameOrPath.substr(slash + 1);
  }
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const noexcept {
  for (const SceneObject* o = this; o; o = o->m_parent)
    if (o == &ancestor) return true;
  return false;
}

// ---------------------------------------------------------------- components

Transform& SceneObject::GetTransform() const {
  if (!IsAlive() || m_components.empty()) throw DestroyedObjectError("Use of destroyed " + DebugName());
  return static_cast<Transform&>(*m_components.front().Raw());
}

Ref<Component> SceneObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type)
    throw std::invalid_argument("Cannot add component '" + std::string(typeName) + "' to " + DebugName() +
                                ": no such component type");
  return AddComponent(*type);
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type) {
  if (!IsAlive() || m_dying) throw DestroyedObjectError("Use of destroyed " + DebugName());
  if (type.GetKind() != TypeInfo::Kind::Component)
    throw std::invalid_argument("Cannot add " + type.FullName() + " to " + DebugName() + ": not a component type");
  // Transform types branch off before the general path, so an object never gets a second
  // transform. This also comes before the CanCreate test, since the present transform may be
  // returned without creating anything.
  if (type.IsA(Transform::StaticType())) return ReplaceTransform(type);
  if (!type.CanCreate())
    throw std::invalid_argument("Cannot add " + type.FullName() + " to " + DebugName() +
                                ": the type is abstract or has no default constructor");
  return Attach(type.Create());
}

Ref<Component> SceneObject::Attach(Ref<Component> component) {
  // The links are complete before the lifecycle hears of the behaviour, so that its first calls
  // can already reach the owner and the other components.
  component->m_owner = this;
  component->m_lastOwnerName = Name();
  m_components.push_back(component);
  SceneShape::Changed();
  if (auto* b = dynamic_cast<Behaviour*>(component.Raw()); b && m_inScene) {
    Lifecycle& lifecycle = Engine::Current().GetLifecycle();
    lifecycle.Join(*b);
    lifecycle.Sync(*b);
  }
  return component;
}

Ref<Component> SceneObject::ReplaceTransform(const TypeInfo& type) {
  Ref<Component> current = m_components.front();
  // Covers the same type and any base of it: the present transform already serves as one.
  if (current->Type().IsA(type)) return current;
  // What is left must derive from the present type. That also guarantees that the replacement has
  // every field copied below.
  if (!type.IsA(current->Type()))
    throw std::invalid_argument("Cannot add " + type.FullName() + " to " + DebugName() + ": it already has a " +
                                current->Type().FullName());
  Ref<Component> replacement = type.Create();
  // The replacement sits on this object before the fields are copied, so
  // that a transform deriving its placement from the parent (a rect
  // transform) keeps the local placement relative to the real parent.
  replacement->m_owner = this;
  replacement->m_lastOwnerName = Name();
  for (const FieldInfo* field : current->Type().AllFields())
    field->set(static_cast<Component*>(replacement.Raw()), field->get(static_cast<const Component*>(current.Raw())));
  m_components.front() = replacement;
  // The old transform is unlinked from both sides before it is destroyed: slot 0 holds the
  // replacement, and the old one no longer names this object as its owner. The local Ref keeps it
  // until the call is over.
  current->m_owner = nullptr;
  // The children's parent transform is now the replacement.
  TreeChanged();
  static_cast<Transform*>(replacement.Raw())->ParentChanged();
  Object::DestroyImmediate(current.Raw());
  return replacement;
}

Ref<Component> SceneObject::GetComponent(const TypeInfo& type) const {
  for (const Ref<Component>& c : m_components)
    if (c.IsAlive() && c->Type().IsA(type)) return c;
  return {};
}

Ref<Component> SceneObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // An unknown type name gives an empty result here, while AddComponent throws for it.
  return type ? GetComponent(*type) : Ref<Component>();
}

std::vector<Ref<Component>> SceneObject::GetComponents(const TypeInfo& type) const {
  std::vector<Ref<Component>> out;
  for (const Ref<Component>& c : m_components)
    if (c.IsAlive() && c->Type().IsA(type)) out.push_back(c);
  return out;
}

Ref<Component> SceneObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
  for (const SceneObject* o = this; o; o = o->m_parent) {
    // Goes on upwards instead of stopping, because an object that is switched off can still have
    // active ancestors.
    if (!includeInactive && !o->m_activeInHierarchy) continue;
    if (Ref<Component> c = o->GetComponent(type)) return c;
  }
  return {};
}

void SceneObject::FindInChildren(const TypeInfo& type, bool includeInactive, bool firstOnly,
                                 std::vector<Ref<Component>>& out) const {
  // Here the whole subtree can be dropped, unlike in the walk upwards: no descendant of an
  // inactive object is active.
  if (!includeInactive && !m_activeInHierarchy) return;
  for (const Ref<Component>& c : m_components) {
    if (c.IsAlive() && c->Type().IsA(type)) {
      out.push_back(c);
      if (firstOnly) return;
    }
  }
  for (const Ref<SceneObject>& child : m_children) {
    child->FindInChildren(type, includeInactive, firstOnly, out);
    // A match deeper down shows as a non-empty list, which ends the walk at each level in turn.
    // This needs the caller to pass in an empty list.
    if (firstOnly && !out.empty()) return;
  }
}

Ref<Component> SceneObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  std::vector<Ref<Component>> out;
  FindInChildren(type, includeInactive, true, out);
  return out.empty() ? Ref<Component>() : out.front();
}

std::vector<Ref<Component>> SceneObject::GetComponentsInChildren(const TypeInfo& type, bool includeInactive) const {
  std::vector<Ref<Component>> out;
  FindInChildren(type, includeInactive, false, out);
  return out;
}

// --------------------------------------------------------------- destruction

void SceneObject::OnDestroyObject() {
  Ref<SceneObject> keep(this);
  // Set before anything else: from here on AddComponent, SetParent and Create under this object
  // refuse, so the destruction calls cannot add to a tree that is going away.
  m_dying = true;
  // 1. The whole tree leaves the active state.
  RefreshActivation();
  // 2. Destruction calls, parent first: behaviours in order, then the
  // children's trees, the transform last (children still read their world
  // placement through it).
  std::vector<Ref<Component>> components = m_components;
  // Starts at 1 to leave the transform for last, and walks a copy because the calls may change the
  // component list.
  for (std::size_t i = 1; i < components.size(); ++i) Object::DestroyImmediate(components[i].Raw());
  // Copied only after the behaviours' destruction calls, so children which those calls moved
  // elsewhere are not in it.
  std::vector<Ref<SceneObject>> children = m_children;
  for (const Ref<SceneObject>& child : children)
    if (child->m_parent == this) Object::DestroyImmediate(child.Raw());  // unless moved away meanwhile
  if (!components.empty()) Object::DestroyImmediate(components.front().Raw());
  // 3. Leave the parent (or the scene).
  for (const Ref<Component>& c : m_components) c->m_owner = nullptr;
  m_components.clear();
  m_children.clear();
  // When the parent is being destroyed too, it walks a copy of its children, so erasing this one
  // from the real list does not disturb its loop.
  RemoveFromSiblings();
}

}  // namespace engine
