// Base of everything that sits on a scene object: the transform, behaviours,
// UI pieces. A component belongs to exactly one scene object, which owns it;
// the component keeps a non-owning link back that is cleared when either of
// them is destroyed.
//
// A component's run-time type (Type()) gives its exact short and full names
// ("ButtonEx", "Framework.ButtonEx"); KindName() is the short name, so
// messages read "Use of destroyed ButtonEx 'close'" with the name of the
// component's scene object.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/scene/type_info.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  static const TypeInfo& StaticType();  // "Engine.Component"
  static void DescribeFields(TypeBuilder<Component>& t);
  virtual const TypeInfo& Type() const { return StaticType(); }

  const char* KindName() const override { return Type().ShortName().c_str(); }
  // "<short type name> '<scene object name>'".
  std::string DebugName() const override;

  // The scene object this component is on; empty once either is destroyed.
  Ref<SceneObject> GameObject() const;
  // Non-owning access for engine code; nullptr once detached.
  SceneObject* Owner() const noexcept { return m_owner; }
  // The transform of the component's scene object. Throws
  // DestroyedObjectError when the component is destroyed.
  Transform& GetTransform() const;

  // The first component of T on the same scene object (is-a match). Defined
  // in scene_object.h.
  template <class T>
  Ref<T> GetComponent() const;

  // Serialized fields by stored name ("m_path"), through the type's field
  // list. Unknown names and values of the wrong type throw FieldError.
  Value GetField(std::string_view name) const;
  void SetField(std::string_view name, const Value& value);

 protected:
  Component() = default;
  // Detaches from the scene object and sets every object reference held in
  // the serialized fields to null, so that destroyed objects referring to
  // each other are freed. References kept outside the serialized fields
  // are the class's to release (in OnDestroy). Behaviour adds its
  // destruction calls before this.
  void OnDestroyObject() override;

 private:
  friend class SceneObject;
  SceneObject* m_owner = nullptr;
  std::string m_lastOwnerName;  // for messages after detaching
};

// The component as a T when its class is T or derives from it, else null:
// the engine's type information instead of a dynamic_cast, for per-frame
// and per-tap paths. A class that does not declare its own type (without
// OMBRIX_COMPONENT, sharing its base's) is checked with dynamic_cast.
template <class T>
T* ComponentCast(Component* c) noexcept {
  if constexpr (requires { static_cast<void (*)(TypeBuilder<T>&)>(&T::DescribeFields); })
    return c && c->Type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentCast(const Component* c) noexcept {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
