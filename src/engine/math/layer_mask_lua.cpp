#include <string>
#include <vector>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/convert.h"
#include "engine/math/layer_mask.h"

namespace engine {

void BindLayerMask(lua::LuaState& state) {
  /// @lua class Engine.LayerMask
  /// Layer names and masks (bit n stands for layer n). Built-in layers:
  /// 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
  /// 31 "Hidden".
  lua::ClassBinding<LayerMask>(state, "Engine.LayerMask")
      /// @lua Engine.LayerMask.NameToLayer(name: string) -> integer
      /// -1 for a name no layer has.
      .StaticMethod("NameToLayer", [](const std::string& name) { return LayerMask::NameToLayer(name); })
      /// @lua Engine.LayerMask.LayerToName(layer: integer) -> string
      /// "" for an unnamed layer.
      .StaticMethod("LayerToName", &LayerMask::LayerToName)
      /// @lua Engine.LayerMask.GetMask(...: string) -> integer
      /// The mask of the named layers (unknown names add nothing); also takes
      /// one table of names.
      .StaticMethod("GetMask", [](const std::vector<std::string>& names) { return LayerMask::GetMask(names); })
      .StaticMethod("GetMask",
                    [](lua::VarArgs args) {
                      std::vector<std::string> names;
                      for (const lua::LuaValue& value : args.values) {
                        const auto name = value.AsString();
                        if (!name)
                          throw std::invalid_argument(std::string("GetMask: layer names must be strings, got ") +
                                                      value.KindName());
                        names.emplace_back(*name);
                      }
                      return LayerMask::GetMask(names);
                    })
      .Register();
}

}  // namespace engine
