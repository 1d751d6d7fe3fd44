// Framework.Pool.AssetPool: instances of content objects (effects, list
// items, any object template) by asset name, a component singleton.
//
//   AssetPool::instance()->LoadFromPool("res/effect/click.prefab", [](Ref<SceneObject> go) {
//     go->SetParent(layer); go->SetActive(true);
//   }, true);
//   ...
//   AssetPool::instance()->UnloadToPool(go, "");   // hidden, waits for reuse
//
// One record (AB) per asset name, exactly as given, runs one load through
// AssetExtensions::LoadAsset with App.abMode. A request gives back an idle
// instance if there is one (the one returned last), otherwise a new instance
// of the loaded template named after the asset. Returned instances wait
// under the pool's own scene object, which is inactive once the pool has
// started, and are destroyed (at the end of the frame) after Pool_GC_TIME
// (180) seconds of game time idle, by the clean-up that the scheduler runs
// every 10 seconds. Records and their handles live as long as the pool.
//
// The record also serves the loaded handle (LoadAssetFromPool) or the main
// asset itself (LoadObjectFromPool). Whichever kind of request started a
// record's load, its completion answers the waiting callers of all three
// kinds: those of LoadFromPool first, then those of LoadAssetFromPool, then
// those of LoadObjectFromPool, each in call order. A failed load logs
// "LoadFromPool Error: ", "LoadAssetFromPool Error: " or
// "LoadObjectFromPool Error: " (by the kind that started it) with the name;
// its callers receive none (false and the handle for LoadAssetFromPool). A
// finished record never loads again: a failed one keeps answering none.
//
// Idle instances destroyed by someone else count as absent: they are never
// handed out and the clean-up forgets them.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/async_asset.h"
#include "core/component_singleton.h"
#include "engine/base/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_info.h"
#include "events/schedule_event.h"

namespace Framework::Pool {

using GameObjectCallback = std::function<void(engine::Ref<engine::SceneObject>)>;
using ObjectCallback = std::function<void(engine::Ref<engine::Object>)>;
using AssetCallback = Framework::OmbrixAsset::AssetCallback;
using AssetHandle = engine::Ref<Framework::OmbrixAsset::AsyncAsset>;

class AssetPool final : public Framework::Singleton::ComponentSingleton<AssetPool> {
  OMBRIX_COMPONENT(AssetPool, engine::Behaviour)

 public:
  // Seconds between two clean-ups.
  static constexpr float g_gcInterval = 10.0f;

  // One idle instance and the game time at which it came back.
  struct PoolObj {
    engine::Ref<engine::SceneObject> Obj;
    float Time = 0;
  };

  // The record of one asset name.
  class AB final : public engine::RefCounted {
   public:
    // `parking` is the pool's scene object, where idle instances wait.
    AB(std::string name, engine::Ref<engine::SceneObject> parking);

    const std::string& name() const noexcept { return m_name; }
    bool loadComplete() const noexcept { return m_loadComplete; }
    void SetLoadComplete(bool value) noexcept { m_loadComplete = value; }
    const AssetHandle& asyncAsset() const noexcept { return m_asyncAsset; }
    void SetAsyncAsset(AssetHandle handle) { m_asyncAsset = std::move(handle); }
    std::vector<AssetCallback>& aaAction() noexcept { return m_aaAction; }
    std::vector<GameObjectCallback>& goAction() noexcept { return m_goAction; }
    std::vector<ObjectCallback>& objAction() noexcept { return m_objAction; }
    const engine::Ref<engine::Object>& obj() const noexcept { return m_obj; }
    void SetObj(engine::Ref<engine::Object> obj) { m_obj = std::move(obj); }
    const std::vector<PoolObj>& pool() const noexcept { return m_pool; }

    // The idle instance returned last, as it is (under the pool's object,
    // not re-activated); otherwise a new instance of the loaded template
    // named after the asset; none when the load gave no template.
    engine::Ref<engine::SceneObject> Dequeue();
    // Parks the instance under the pool's object, keeping its world
    // placement, and notes the game time. One already idle logs the warning
    // "Repeat unload <name>" and stays once.
    void Enqueue(const engine::Ref<engine::SceneObject>& item);
    // Destroys (deferred) and forgets every instance idle for more than
    // Pool_GC_TIME seconds.
    void GC();

    std::string DebugName() const override { return "asset pool record '" + m_name + "'"; }

   private:
    std::string m_name;
    bool m_loadComplete = false;
    AssetHandle m_asyncAsset;
    std::vector<AssetCallback> m_aaAction;
    std::vector<GameObjectCallback> m_goAction;
    std::vector<PoolObj> m_pool;
    std::vector<ObjectCallback> m_objAction;
    engine::Ref<engine::Object> m_obj;
    engine::Ref<engine::SceneObject> m_parking;
  };

  using RecordMap = std::unordered_map<std::string, engine::Ref<AB>>;

  AssetPool();
  ~AssetPool() override;

  // `complete` (may be empty) receives an instance: at once when the
  // record's load has finished, else when it finishes.
  void LoadFromPool(const std::string& name, GameObjectCallback complete, bool async);
  // Returns the instance to the pool of `name` (its own name when empty),
  // renaming it so. Nothing for a missing or destroyed object, or a name
  // that has no record.
  void UnloadToPool(const engine::Ref<engine::SceneObject>& go, const std::string& name = {});
  // `complete` receives (success, handle) at once when finished, else on
  // completion; returns the record's handle (none before the asset manager
  // gave one).
  AssetHandle LoadAssetFromPool(const std::string& name, AssetCallback complete, bool async);
  // `complete` receives the main asset.
  void LoadObjectFromPool(const std::string& name, ObjectCallback complete, bool async);
  // The clean-up of every record.
  void GC();

  const RecordMap& records() const noexcept { return m_pool; }
  // The record of a name; none when there is none.
  engine::Ref<AB> Find(const std::string& name) const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<AB> Record(const std::string& name);
  // `errorPrefix` names the kind of request that started the load in the
  // error line of a failure.
  void StartLoad(const engine::Ref<AB>& record, const char* errorPrefix, bool async);

  RecordMap m_pool;
  engine::Ref<Framework::Event::ScheduleEvent> m_gcTimer;
};

}  // namespace Framework::Pool
