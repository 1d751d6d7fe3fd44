/*
 * Builds the keys under which a window's referenced items are exported and keeps the list of those
 * items. GetName joins an item's name to a suffix looked up in CGroup; Contains asks the same
 * table, so a kind can be tested before GetName would throw for it. The list methods compare items
 * by raw pointer and check neither kinds nor duplicates.
 */
#include "ui/reference_component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/utf8.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Framework::UI {

// The unnamed parameter only selects this overload by its enum type. The numbers repeat the values
// of ParamType and must change with them.
const engine::EnumInfo& EnumInfoOf(ReferenceParam::ParamType) {
  static const engine::EnumInfo info{"Framework.UI.ReferenceParam.ParamType",
                                     {{"Number", 0}, {"String", 1}, {"Boolean", 2}, {"Color", 3}}};
  return info;
}

OMBRIX_DEFINE_TYPE(ReferenceComponent, "Framework.UI.ReferenceComponent") {
  t.Field("m_target", &ReferenceComponent::m_target);
  t.Field("m_list", &ReferenceComponent::m_list);
}

OMBRIX_DEFINE_TYPE(ReferenceParam, "Framework.UI.ReferenceParam") {
  t.Field("m_target", &ReferenceParam::m_target);
  t.Field("m_name", &ReferenceParam::m_name);
  t.Field("m_type", &ReferenceParam::m_type);
  t.Field("m_double", &ReferenceParam::m_double);
  t.Field("m_string", &ReferenceParam::m_string);
  t.Field("m_bool", &ReferenceParam::m_bool);
  t.Field("m_color", &ReferenceParam::m_color);
}

const std::map<std::string, std::string, std::less<>>& ReferenceComponent::CGroup() {
  // ImageEx and RawImageEx share a suffix, so both kinds under the name "@icon" give the same key,
  // iconImgEx.
  static const std::map<std::string, std::string, std::less<>> g_CGroup{
      {"GameObject", "Go"},
      {"Transform", "Tf"},
      {"RectTransform", "RectTf"},
      {"ImageEx", "ImgEx"},
      {"RawImageEx", "ImgEx"},
      {"SpriteRendererEx", "SRdrEx"},
      {"TextEx", "TxtEx"},
      {"ButtonEx", "BtnEx"},
      {"SliderEx", "SldEx"},
      {"ToggleEx", "ToggleEx"},
      {"InputFieldEx", "InputEx"},
      {"ScrollRectEx", "ScrollEx"},
      {"UIToLua", "Script"},
      {"UIReference", "Ref"},
      {"UIPenetrateEvent", "PenEvent"},
      {"GestureProcessorMono", "Ges"},
  };
  return g_CGroup;
}

bool ReferenceComponent::Contains(std::string_view componentName) {
  return CGroup().find(componentName) != CGroup().end();
}

std::string ReferenceComponent::GetName(const engine::Object& object) {
  // A component is named after its scene object (the object's current name,
  // or the last one it had).
  std::string name = object.Name();
  if (const auto* component = dynamic_cast<const engine::Component*>(&object)) {
    if (const engine::SceneObject* owner = component->Owner()) name = owner->Name();
  }
  const std::string kind = object.KindName();
  // Tested before the kind, so an item with both faults is reported for its name. A name that is
  // only the marker passes: "@" on a GameObject gives the bare suffix "Go".
  if (name.empty())
    throw std::invalid_argument("reference item of kind '" + kind + "' has an empty name (no marker to drop)");
  auto it = CGroup().find(kind);
  if (it == CGroup().end())
    throw std::out_of_range("no reference suffix for kind '" + kind + "' (item '" + name +
                            "'); only the kinds of the reference table can be exported");
  // The marker is one character, however many bytes it takes.
  std::size_t first = 0;
  // Decode moves first past the character it reads: to 1 for "@close", to 3 for "关闭", and substr
  // keeps what follows.
  engine::utf8::Decode(name, first);
  return name.substr(first) + it->second;
}

void ReferenceComponent::SetTarget(const engine::Ref<engine::SceneObject>& obj) { m_target = obj; }

bool ReferenceComponent::ContainsObj(const engine::Object* obj) const {
  return std::any_of(m_list.begin(), m_list.end(), [obj](const auto& item) { return item.Raw() == obj; });
}

void ReferenceComponent::AddObj(const engine::Ref<engine::Object>& obj) { m_list.push_back(obj); }

// An object added twice needs two calls, since one call erases a single entry; the order of the
// others is kept.
void ReferenceComponent::RemoveObj(const engine::Object* obj) {
  auto it = std::find_if(m_list.begin(), m_list.end(), [obj](const auto& item) { return item.Raw() == obj; });
  if (it != m_list.end()) m_list.erase(it);
}

}  // namespace Framework::UI
