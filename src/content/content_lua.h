// Registration of the content loader's classes with a Lua state: PathUtil,
// the manifests, asset handles and records, the asset manager
// (Framework.OmbrixAsset.AssetManager.instance), the pools
// (Framework.Pool.*) and the sprite loader. Each class's bindings are in
// the *_lua.cpp beside it. Values kept for the scripts (a handle's user
// data) convert as Lua values.
#pragma once

#include "core/script_value_lua.h"

namespace engine::lua {
class LuaState;
}

namespace content {

void BindPathUtil(engine::lua::LuaState& state);
void BindManifest(engine::lua::LuaState& state);
void BindManifestConfig(engine::lua::LuaState& state);
void BindManifestMappingConfig(engine::lua::LuaState& state);
void BindOmbrixAsyncAsset(engine::lua::LuaState& state);
void BindAsyncAsset(engine::lua::LuaState& state);
void BindAssetManager(engine::lua::LuaState& state);
void BindPoolManager(engine::lua::LuaState& state);
void BindAssetPool(engine::lua::LuaState& state);
void BindMaterialPool(engine::lua::LuaState& state);
void BindShaderPool(engine::lua::LuaState& state);
void BindSpriteManager(engine::lua::LuaState& state);

// Every class of the content loader, in dependency order.
void BindContent(engine::lua::LuaState& state);

}  // namespace content
