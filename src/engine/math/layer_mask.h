// The 32 layers of scene objects and their names. A layer mask is an int
// whose bit i stands for layer i; -1 means every layer.
//
// Named layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI", 31 "Hidden" (where hidden windows are moved so that
// the UI camera, which draws layer 5 only, does not draw them). The other
// layers have no name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
 public:
  static constexpr int g_defaultLayer = 0;
  static constexpr int g_uiLayer = 5;
  static constexpr int g_hiddenLayer = 31;
  static constexpr int g_everything = -1;

  // The layer of a name (exact, case-sensitive); -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // The name of layer 0..31; "" for an unnamed layer or a number out of
  // range.
  static std::string LayerToName(int layer);
  // The mask with the bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  // The mask of one layer 0..31; 0 out of range.
  static constexpr int MaskOf(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
  // Whether `mask` has the bit of `layer` (false out of range).
  static constexpr bool Contains(int mask, int layer) { return (mask & MaskOf(layer)) != 0; }
};

}  // namespace engine
