#include "core/component_singleton_lua.h"
#include "core/lua_host.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_value.h"

namespace core {

using engine::lua::CallContext;
using engine::lua::ClassBinding;
using engine::lua::LuaValue;

void BindLua(engine::lua::LuaState& state) {
  /// @lua class Lua : Framework.Singleton.ComponentSingleton
  /// The script host: owner of the Lua state, runner of Main. Reached as
  /// Lua.instance (Lua.hasInstance is false while Main's first run is in
  /// progress).
  ClassBinding<Lua> binding(state, "Lua");
  BindComponentSingletonStatics(binding);
  binding
      /// @lua Lua:OnStart()
      /// Does nothing (the start-up component calls it to create the host).
      .Method("OnStart", &Lua::OnStart)
      /// @lua Lua:OnStopAndDestroy()
      /// Destroys the host's scene object now, which ends the scripts (the
      /// Lua state closes once the calling script has returned).
      .Method("OnStopAndDestroy", &Lua::OnStopAndDestroy)
      /// @lua Lua:NewTable() -> table
      .Method("NewTable", &Lua::NewTable)
      /// @lua Lua:GetScript(path: string) -> table?
      /// Calls Main's GetScript with the path's "/" replaced by "."; its
      /// first result when that is a table, else nil.
      .Method("GetScript",
              [](Lua& self, const std::string& path) {
                const engine::lua::LuaTable table = self.GetScript(path);
                return table.IsValid() ? LuaValue(table) : LuaValue();
              })
      /// @lua Lua:GetLanguage(languageId: integer) -> string?
      /// Calls Main's GetLanguage; its first result when that is a string.
      .Method("GetLanguage", &Lua::GetLanguage)
      /// @lua Lua:PlaySound(name: string?)
      /// Calls Main's PlaySound, unless the name is blank.
      .Method("PlaySound",
              [](Lua& self, const std::optional<std::string>& name) {
                if (name) self.PlaySound(*name);
              })
      /// @lua Lua:Loader(fileName: string) -> string?, string
      /// The module loader: the bytes of the module (nil when it cannot be
      /// loaded) and the name rewritten to a path ("ui.main.View" -> "ui/main/View").
      .RawMethod("Loader",
                 [](CallContext& ctx) {
                   std::string name = ctx.Arg<std::string>(1);
                   const std::optional<std::string> bytes = ctx.Self<Lua>().Loader(name);
                   ctx.Return(bytes);
                   ctx.Return(name);
                   return 2;
                 })
      /// @lua Lua.Global: table (R)
      /// The Lua state's global table.
      .Property("Global",
                [](const Lua& self) {
                  const engine::lua::LuaTable global = self.Global();
                  return global.IsValid() ? LuaValue(global) : LuaValue();
                })
      /// @lua Lua.initFinish: boolean (R)
      /// Main's Start has returned.
      .Property("initFinish", &Lua::initFinish)
      .Register();
}

}  // namespace core
