// The records a UIReference lists: one referenced scene object with the parts
// of it that a window's script reaches (ReferenceComponent), and one named
// constant (ReferenceParam).
//
// Each exported item gets a key made of its scene object's name without the
// first character (the designer's marker, usually "@"; a whole UTF-8
// character, so "关闭" gives "闭") and a suffix for its
// exact run-time kind: the object @close exports closeGo, its button closeBtnEx
// and its text closeTxtEx side by side. The kind table is matched by the
// item's short class name ("GameObject", "RectTransform", "ButtonEx"); a
// subclass does not match its base.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/scene/type_info.h"

namespace engine {
class SceneObject;
}

namespace Framework::UI {

class ReferenceComponent {
  OMBRIX_RECORD(ReferenceComponent)

  // Short class name -> key suffix; built once on first use.
  static const std::map<std::string, std::string, std::less<>>& CGroup();

  // The key of an exported item: its name (a component's: its scene
  // object's) without the first character, followed by its kind's suffix.
  // Throws std::out_of_range ("no reference suffix for kind 'Image' ...")
  // for a kind that is not in the table and std::invalid_argument for an
  // item whose name is empty.
  static std::string GetName(const engine::Object& object);
  // Whether a short class name has a suffix in the kind table.
  static bool Contains(std::string_view componentName);

  const std::vector<engine::Ref<engine::Object>>& list() const noexcept { return m_list; }
  const engine::Ref<engine::SceneObject>& target() const noexcept { return m_target; }

  void SetTarget(const engine::Ref<engine::SceneObject>& obj);
  bool ContainsObj(const engine::Object* obj) const;
  void AddObj(const engine::Ref<engine::Object>& obj);
  // Removes the first equal item, if any.
  void RemoveObj(const engine::Object* obj);

  engine::Ref<engine::SceneObject> m_target;
  std::vector<engine::Ref<engine::Object>> m_list;
};

class ReferenceParam {
  OMBRIX_RECORD(ReferenceParam)

  enum class ParamType : std::int32_t { Number = 0, String = 1, Boolean = 2, Color = 3 };

  double d() const noexcept { return m_double; }
  void set_d(double v) noexcept { m_double = v; }
  const std::string& s() const noexcept { return m_string; }
  void set_s(std::string v) { m_string = std::move(v); }
  bool b() const noexcept { return m_bool; }
  void set_b(bool v) noexcept { m_bool = v; }
  engine::Color c() const noexcept { return m_color; }
  void set_c(engine::Color v) noexcept { m_color = v; }
  const std::string& paramName() const noexcept { return m_name; }
  void set_paramName(std::string v) { m_name = std::move(v); }
  ParamType paramType() const noexcept { return m_type; }
  void set_paramType(ParamType v) noexcept { m_type = v; }

  engine::Ref<engine::SceneObject> m_target;  // kept for the editor only
  std::string m_name;
  ParamType m_type = ParamType::Number;
  double m_double = 0;
  std::string m_string;
  bool m_bool = false;
  engine::Color m_color{1, 1, 1, 1};
};

const engine::EnumInfo& EnumInfoOf(ReferenceParam::ParamType);

}  // namespace Framework::UI
