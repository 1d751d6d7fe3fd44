/*
 * Maps layer names to numbers and back through one fixed table, from which both GetMask overloads
 * build their masks.
 */
#include "engine/math/layer_mask.h"

#include <array>

namespace engine {
namespace {

const std::array<std::string_view, 32>& Names() {
  // Built once, on first use; the views point at string literals, so they stay valid.
  static const std::array<std::string_view, 32> g_names = [] {
    std::array<std::string_view, 32> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[LayerMask::g_uiLayer] = "UI";
    names[LayerMask::g_hiddenLayer] = "Hidden";
    return names;
  }();
  return g_names;
}

template <class List>
int MaskOfNames(const List& names) {
  int mask = 0;
  // An unknown name gives -1, which MaskOf turns into 0; "Water" and "UI" give 16 | 32 = 48.
  for (const auto& name : names) mask |= LayerMask::MaskOf(LayerMask::NameToLayer(name));
  return mask;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty views, so without this check an empty name would match layer 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return std::string(Names()[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOfNames(names); }
int LayerMask::GetMask(const std::vector<std::string>& names) { return MaskOfNames(names); }

}  // namespace engine
