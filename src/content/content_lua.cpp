/*
 * Registers the content loader's classes with one Lua state, binding records and handles before
 * the asset manager and the pools.
 */
#include "content/content_lua.h"

namespace content {

void BindContent(engine::lua::LuaState& state) {
  BindPathUtil(state);
  BindManifest(state);
  BindManifestConfig(state);
  BindManifestMappingConfig(state);
  BindOmbrixAsyncAsset(state);
  BindAsyncAsset(state);
  BindAssetManager(state);
  BindPoolManager(state);
  BindAssetPool(state);
  BindMaterialPool(state);
  BindShaderPool(state);
  BindSpriteManager(state);
}

}  // namespace content
