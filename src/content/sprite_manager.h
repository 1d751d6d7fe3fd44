// Framework.OmbrixAsset.SpriteManager: images by asset path for the image
// widgets, cached for the whole run; a component singleton.
//
//   SpriteManager::instance()->LoadSprite("res/ui/tex/icon.png", [](Ref<Sprite> s) { image->SetSprite(s); });
//
// The first request of a path starts one shared load through the asset
// pool (AssetPool::LoadAssetFromPool, asynchronous); requests made before the
// image is there wait on the path's event, called in request order and then
// emptied; later requests are answered before they return. A sprite covers
// the whole texture with its pivot at the lower-left corner.
//
// Sprites and textures of a path come from one load: when it completes, the
// texture is cached and so is a sprite of it, and both kinds of waiting
// callers are answered; a later request of either kind is answered from the
// cache. A load that fails, or yields no 2D texture, answers nobody: the
// callers stay waiting and later requests only wait with them. A cached
// image whose texture has been destroyed (its bundle unloaded with its
// objects) counts as absent, and a new request for the path then waits.
// Entries are never removed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/async_asset.h"
#include "core/component_singleton.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/type_info.h"
#include "engine/scene/ui_event.h"

namespace Framework::OmbrixAsset {

using SpriteEvent = engine::UIEvent<engine::Ref<engine::Sprite>>;
using TextureEvent = engine::UIEvent<engine::Ref<engine::Texture2D>>;

class SpriteManager final : public Framework::Singleton::ComponentSingleton<SpriteManager> {
  OMBRIX_COMPONENT(SpriteManager, engine::Behaviour)

 public:
  using SpriteCallback = SpriteEvent::Listener;
  using TextureCallback = TextureEvent::Listener;
  using AssetMap = std::unordered_map<std::string, engine::Ref<AsyncAsset>>;

  SpriteManager();
  ~SpriteManager() override;

  // Delivers the sprite of the path to `action`, now or later. A blank path
  // logs the error "SpriteManager.LoadSprite path == <path>".
  void LoadSprite(const std::string& path, SpriteCallback action);
  // The same for the texture ("SpriteManager.LoadTexture path == <path>").
  void LoadTexture(const std::string& path, TextureCallback action);

  const AssetMap& asyncAssets() const noexcept { return m_asyncAssets; }
  // Listeners waiting for a path's sprite (texture); 0 for an unknown path.
  std::size_t WaitingSprites(const std::string& path) const;
  std::size_t WaitingTextures(const std::string& path) const;

 protected:
  // Lets go of every entry: the loads' callbacks hold the manager.
  void OnDestroy() override;

 private:
  template <class Event, class Find>
  void Request(const char* logLine, const std::string& path, typename Event::Listener action,
               std::unordered_map<std::string, std::unique_ptr<Event>>& events, Find&& cached);
  void StartLoad(const std::string& path);
  void OnLoaded(const std::string& path, bool success, const engine::Ref<AsyncAsset>& handle);
  // The cached image of the path if it still exists (a sprite made from a
  // cached texture when only the texture is there); none otherwise.
  engine::Ref<engine::Sprite> CachedSprite(const std::string& path);
  engine::Ref<engine::Texture2D> CachedTexture(const std::string& path) const;

  AssetMap m_asyncAssets;
  std::unordered_map<std::string, engine::Ref<engine::Sprite>> m_sprites;
  // Each event is replaced by a fresh one before its listeners are called,
  // so a listener that asks again waits on (or is answered through) the new
  // one and no listener is called twice.
  std::unordered_map<std::string, std::unique_ptr<SpriteEvent>> m_spriteEvent;
  std::unordered_map<std::string, engine::Ref<engine::Texture2D>> m_textures;
  std::unordered_map<std::string, std::unique_ptr<TextureEvent>> m_texureEvent;
};

}  // namespace Framework::OmbrixAsset
