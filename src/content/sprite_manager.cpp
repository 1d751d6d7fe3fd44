#include "content/sprite_manager.h"

#include <utility>

#include "content/asset_pool.h"
#include "core/util.h"
#include "engine/base/log.h"

namespace Framework::OmbrixAsset {

OMBRIX_DEFINE_TYPE(SpriteManager, "Framework.OmbrixAsset.SpriteManager") {}

namespace {

constexpr std::size_t kCapacity = 32;

// The waiting listeners of the path, called with the value and let go.
template <class Event, class Value>
void Answer(std::unordered_map<std::string, std::unique_ptr<Event>>& events, const std::string& path,
            const Value& value) {
  auto it = events.find(path);
  if (it == events.end() || !it->second || it->second->ListenerCount() == 0) return;
  // The event is swapped for a fresh one before the call, so a listener that requests the same
  // path again queues on the new event and not on the one being run. The iterator is not used
  // after this, since a listener may add paths and rehash the map.
  std::unique_ptr<Event> waiting = std::exchange(it->second, std::make_unique<Event>());
  waiting->Invoke(value);
  waiting->RemoveAllListeners();
}

template <class Event>
std::size_t Waiting(const std::unordered_map<std::string, std::unique_ptr<Event>>& events, const std::string& path) {
  auto it = events.find(path);
  return it == events.end() || !it->second ? 0 : it->second->ListenerCount();
}

// A sprite of the whole texture, pivot at the lower-left corner.
engine::Ref<engine::Sprite> WholeSprite(const engine::Ref<engine::Texture2D>& texture) {
  return engine::Sprite::Create(
      texture, engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
      engine::Vector2(0, 0));
}

}  // namespace

SpriteManager::SpriteManager() {
  m_asyncAssets.reserve(kCapacity);
  m_sprites.reserve(kCapacity);
  m_textures.reserve(kCapacity);
}

SpriteManager::~SpriteManager() = default;

// Listeners still waiting are dropped without being called.
void SpriteManager::OnDestroy() {
  m_asyncAssets.clear();
  m_sprites.clear();
  m_spriteEvent.clear();
  m_textures.clear();
  m_texureEvent.clear();
}

std::size_t SpriteManager::WaitingSprites(const std::string& path) const { return Waiting(m_spriteEvent, path); }
std::size_t SpriteManager::WaitingTextures(const std::string& path) const { return Waiting(m_texureEvent, path); }

engine::Ref<engine::Texture2D> SpriteManager::CachedTexture(const std::string& path) const {
  auto it = m_textures.find(path);
  return it == m_textures.end() ? engine::Ref<engine::Texture2D>() : it->second;
}

engine::Ref<engine::Sprite> SpriteManager::CachedSprite(const std::string& path) {
  auto it = m_sprites.find(path);
  // A cached sprite counts only while its texture is still there; otherwise it is rebuilt from the
  // cached texture and replaces the old entry.
  if (it != m_sprites.end() && it->second && it->second->Texture()) return it->second;
  engine::Ref<engine::Texture2D> texture = CachedTexture(path);
  if (!texture) return {};
  engine::Ref<engine::Sprite> sprite = WholeSprite(texture);
  m_sprites[path] = sprite;
  return sprite;
}

// Shared path of both request kinds; the cached function is called before Request returns, so it
// may capture the path by reference.
template <class Event, class Find>
void SpriteManager::Request(const char* logLine, const std::string& path, typename Event::Listener action,
                            std::unordered_map<std::string, std::unique_ptr<Event>>& events, Find&& cached) {
  if (Framework::IsBlank(path)) {
    engine::Log::Error(logLine + path);
    return;
  }
  std::unique_ptr<Event>& event = events[path];
  if (!event) event = std::make_unique<Event>();
  // Queued before the cache is tried, so that a hit and a finished load answer through the same
  // event. A hit therefore also serves listeners that were already waiting on the path.
  event->AddListener(std::move(action));
  if (auto value = cached()) {
    Answer(events, path, value);
    return;
  }
  if (m_asyncAssets.count(path) != 0) return;  // waits for the load under way
  StartLoad(path);
}

void SpriteManager::LoadSprite(const std::string& path, SpriteCallback action) {
  Request("SpriteManager.LoadSprite path == ", path, std::move(action), m_spriteEvent,
          [this, &path] { return CachedSprite(path); });
}

void SpriteManager::LoadTexture(const std::string& path, TextureCallback action) {
  Request("SpriteManager.LoadTexture path == ", path, std::move(action), m_texureEvent,
          [this, &path] { return CachedTexture(path); });
}

void SpriteManager::StartLoad(const std::string& path) {
  engine::Ref<SpriteManager> self(this);
  engine::Ref<AsyncAsset> handle = Framework::Pool::AssetPool::instance()->LoadAssetFromPool(
      path,
      [self, path](bool success, engine::Ref<AsyncAsset> loaded) {
        // The Ref tests false once the manager is destroyed, and the result is then ignored.
        if (self) self->OnLoaded(path, success, loaded);
      },
      true);
  // Without a handle (the asset manager started nothing) a later request
  // asks again.
  if (handle) m_asyncAssets[path] = std::move(handle);
}

void SpriteManager::OnLoaded(const std::string& path, bool success, const engine::Ref<AsyncAsset>& handle) {
  if (!success || !handle) return;
  engine::Ref<engine::Texture2D> texture = handle->mainAsset().Cast<engine::Texture2D>();
  if (!texture) return;
  // Stored before any listener runs, so a request for the same path from inside a callback finds
  // it in the cache.
  m_textures[path] = texture;
  // The sprite is made here only when someone waits for it; otherwise CachedSprite makes it from
  // the texture on the first request.
  if (Waiting(m_spriteEvent, path) != 0) {
    engine::Ref<engine::Sprite> sprite = WholeSprite(texture);
    m_sprites[path] = sprite;
    Answer(m_spriteEvent, path, sprite);
  }
  Answer(m_texureEvent, path, texture);
}

}  // namespace Framework::OmbrixAsset
