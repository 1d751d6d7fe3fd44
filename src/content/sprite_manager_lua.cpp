#include "content/content_lua.h"
#include "content/sprite_manager.h"
#include "content/string_map_lua.h"
#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"

namespace content {

using engine::Ref;
using engine::lua::ClassBinding;
using engine::lua::LuaCallback;
using Framework::OmbrixAsset::SpriteManager;

void BindSpriteManager(engine::lua::LuaState& state) {
  /// @lua class Framework.OmbrixAsset.SpriteManager
  /// Images by asset path, loaded once and cached for the run
  /// (SpriteManager.instance).
  auto binding = ClassBinding<SpriteManager>(state, "Framework.OmbrixAsset.SpriteManager");
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua Framework.OmbrixAsset.SpriteManager:LoadSprite(path: string, action: function(sprite: Sprite))
      /// Calls `action` with a sprite of the whole image (pivot at its
      /// lower-left corner): at once when cached, else when the load is done.
      .Method("LoadSprite",
              [](SpriteManager& m, const std::string& path, LuaCallback<void(Ref<engine::Sprite>)> action) {
                m.LoadSprite(path, engine::lua::ToHostCallback(std::move(action)));
              })
      /// @lua Framework.OmbrixAsset.SpriteManager:LoadTexture(path: string, action: function(texture: Texture2D))
      .Method("LoadTexture",
              [](SpriteManager& m, const std::string& path, LuaCallback<void(Ref<engine::Texture2D>)> action) {
                m.LoadTexture(path, engine::lua::ToHostCallback(std::move(action)));
              })
      /// @lua Framework.OmbrixAsset.SpriteManager.asyncAssets: table<string, Framework.OmbrixAsset.AsyncAsset> (R)
      /// The load handle of every path asked for (a copy).
      .Property("asyncAssets", [](const SpriteManager& m) { return m.asyncAssets(); })
      .Register();
}

}  // namespace content
