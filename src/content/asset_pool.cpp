/*
 * Serves instances, load handles and main assets by asset name, with one record per name holding
 * the load, its waiting callers and the idle instances. A request on a finished record is answered
 * inside the call. Otherwise its callback is queued and, if the record has no handle yet, a load
 * is started. The completion looks the record up by name, stores the result and then empties the
 * three queues. Returned instances go into the record's idle list, which later requests take from
 * and the timed clean-up trims.
 */
#include "content/asset_pool.h"

#include <utility>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "core/app.h"
#include "core/const.h"
#include "core/util.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "events/schedule.h"

namespace Framework::Pool {

using Framework::OmbrixAsset::AssetExtensions;
using Framework::OmbrixAsset::AssetManager;
using Framework::OmbrixAsset::AsyncAsset;

OMBRIX_DEFINE_TYPE(AssetPool, "Framework.Pool.AssetPool") {}

namespace {

constexpr std::size_t kListCapacity = 16;

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

}  // namespace

// --- AB ---

AssetPool::AB::AB(std::string name, engine::Ref<engine::SceneObject> parking)
    : m_name(std::move(name)), m_parking(std::move(parking)) {
  m_goAction.reserve(kListCapacity);
  m_pool.reserve(kListCapacity);
}

engine::Ref<engine::SceneObject> AssetPool::AB::Dequeue() {
  // Idle instances that someone else destroyed are forgotten on the way.
  while (!m_pool.empty()) {
    engine::Ref<engine::SceneObject> last = std::move(m_pool.back().Obj);
    m_pool.pop_back();
    if (last) return last;
  }
  // Reached only when no idle instance is left, so a clone is made from the loaded template.
  if (!m_asyncAsset) return {};
  return m_asyncAsset->Instantiate(m_name);
}

void AssetPool::AB::Enqueue(const engine::Ref<engine::SceneObject>& item) {
  // Runs before the check for repeats, so an instance returned twice is still moved back under the
  // parking object.
  if (engine::SceneObject* parking = m_parking.Get()) item->SetParent(parking, true);
  // A repeat keeps its first entry and time, so returning it again does not extend its idle
  // period.
  for (const PoolObj& idle : m_pool) {
    if (idle.Obj == item) {
      engine::Log::Warning("Repeat unload " + item->Name());
      return;
    }
  }
  m_pool.push_back(PoolObj{item, GameTime()});
}

void AssetPool::AB::GC() {
  const float now = GameTime();
  // Walking backwards lets an erase shift only entries already visited. The test comes before the
  // decrement, so an empty list ends at once instead of wrapping the unsigned index.
  for (std::size_t i = m_pool.size(); i-- > 0;) {
    // With a limit of 180, an instance returned at 100 is kept at 280, since the comparison is
    // strict, and goes in the first pass after that. The reference points into the list, so it
    // must not be used after the erase.
    const PoolObj& idle = m_pool[i];
    if (!idle.Obj) {
      m_pool.erase(m_pool.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (idle.Time + static_cast<float>(Const::Pool_GC_TIME) < now) {
      AsyncAsset::Destroy(idle.Obj);
      m_pool.erase(m_pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// --- AssetPool ---

AssetPool::AssetPool() = default;
AssetPool::~AssetPool() = default;

void AssetPool::Start() {
  // Parked instances are children of this object, so switching it off hides them while their own
  // active flags stay as the last user left them.
  if (engine::SceneObject* own = Owner()) own->SetActive(false);
  // Held weakly: a destroyed pool counts as absent, and its timer runs nothing.
  engine::Ref<AssetPool> self(this);
  m_gcTimer = Framework::Event::Schedule::instance().ScheduleUpdate(
      [self] {
        if (self) self->GC();
      },
      g_gcInterval, 0.0f);
}

void AssetPool::OnDestroy() {
  Framework::Event::Schedule::instance().UnSchedule(m_gcTimer);
  m_gcTimer.Reset();
  // The records' handles call back into this pool; letting them go ends the
  // cycle between the pool and its loads.
  m_pool.clear();
}

engine::Ref<AssetPool::AB> AssetPool::Find(const std::string& name) const {
  auto it = m_pool.find(name);
  return it == m_pool.end() ? engine::Ref<AB>() : it->second;
}

// Unlike Find, creates the record when it is absent, so request methods use this one and
// UnloadToPool uses Find.
engine::Ref<AssetPool::AB> AssetPool::Record(const std::string& name) {
  auto it = m_pool.find(name);
  if (it != m_pool.end()) return it->second;
  auto record = engine::MakeRef<AB>(name, engine::Ref<engine::SceneObject>(Owner()));
  m_pool.emplace(name, record);
  return record;
}

namespace {

// Takes the waiting callers out of the list first, so that a caller who
// asks again from its callback is answered from the finished record, then
// hands each one that is set to `answer`.
template <class Callback, class Answer>
void AnswerWaiting(std::vector<Callback>& waiting, Answer answer) {
  std::vector<Callback> taken = std::move(waiting);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  waiting.clear();
  for (const Callback& complete : taken) {
    if (complete) answer(complete);
  }
}

// The waiting callers of every kind, answered once the record's load is
// done.
void Finish(AssetPool::AB& record, const char* errorPrefix, bool success, const AssetHandle& handle) {
  // Flag, handle and object are all set before any callback runs, because a callback may request
  // the same name again and is then answered directly from them.
  record.SetLoadComplete(true);
  record.SetAsyncAsset(handle);
  record.SetObj(handle ? handle->mainAsset() : engine::Ref<engine::Object>());
  if (!success) engine::Log::Error(std::string(errorPrefix) + record.name());

  // Dequeue runs once per caller, so nobody shares an instance: three callers with one idle
  // instance get that one and two clones.
  AnswerWaiting(record.goAction(), [&](const GameObjectCallback& complete) {
    complete(success ? record.Dequeue() : engine::Ref<engine::SceneObject>());
  });
  AnswerWaiting(record.aaAction(),
                [&](const AssetCallback& complete) { complete(success, success ? handle : AssetHandle()); });
  AnswerWaiting(record.objAction(), [&](const ObjectCallback& complete) {
    complete(success ? record.obj() : engine::Ref<engine::Object>());
  });
}

}  // namespace

void AssetPool::StartLoad(const engine::Ref<AB>& record, const char* errorPrefix, bool async) {
  // The completion finds the record by name through the pool, so the handle
  // (which the record holds) does not hold the record.
  engine::Ref<AssetPool> self(this);
  // The prefix is captured as a bare pointer and must outlive the load; the callers here pass
  // string literals.
  AssetCallback completion = [self, name = record->name(), errorPrefix](bool success, AssetHandle handle) {
    if (!self) return;
    // The local reference keeps the record alive through Finish even if a callback destroys the
    // pool and clears its map.
    if (engine::Ref<AB> done = self->Find(name)) Finish(*done, errorPrefix, success, handle);
  };
  AssetHandle handle = AssetExtensions::LoadAsset(*AssetManager::instance(), record->name(), std::move(completion),
                                                  async, App::abMode());
  // A null result must not overwrite a handle that the completion may already have stored.
  if (handle) record->SetAsyncAsset(std::move(handle));
}

void AssetPool::LoadFromPool(const std::string& name, GameObjectCallback complete, bool async) {
  engine::Ref<AB> record = Record(name);
  if (record->loadComplete()) {
    if (complete) complete(record->Dequeue());
    return;
  }
  // Queued before the load starts, so a completion that runs inside StartLoad still answers this
  // caller. An empty callback is queued too and skipped when answering.
  record->goAction().push_back(std::move(complete));
  // A handle on an unfinished record means its load is under way, so the `async` flag and error
  // prefix of later requests have no effect.
  if (!record->asyncAsset()) StartLoad(record, "LoadFromPool Error: ", async);
}

void AssetPool::UnloadToPool(const engine::Ref<engine::SceneObject>& go, const std::string& name) {
  if (!go) return;
  // The fallback relies on the object still bearing the name Dequeue gave it; one renamed while in
  // use has to be returned with an explicit name.
  const std::string key = name.empty() ? go->Name() : name;
  engine::Ref<AB> record = Find(key);
  if (!record) return;
  go->SetName(key);
  record->Enqueue(go);
}

AssetHandle AssetPool::LoadAssetFromPool(const std::string& name, AssetCallback complete, bool async) {
  engine::Ref<AB> record = Record(name);
  if (record->loadComplete()) {
    const AssetHandle& handle = record->asyncAsset();
    // The record keeps no success flag, so the outcome is read again from the handle's error.
    if (complete) complete(handle && Framework::IsBlank(handle->error()), handle);
  } else {
    record->aaAction().push_back(std::move(complete));
    if (!record->asyncAsset()) StartLoad(record, "LoadAssetFromPool Error: ", async);
  }
  // Read after StartLoad, so the first request already gets the handle that its own call stored.
  return record->asyncAsset();
}

void AssetPool::LoadObjectFromPool(const std::string& name, ObjectCallback complete, bool async) {
  engine::Ref<AB> record = Record(name);
  if (record->loadComplete()) {
    if (complete) complete(record->obj());
    return;
  }
  record->objAction().push_back(std::move(complete));
  if (!record->asyncAsset()) StartLoad(record, "LoadObjectFromPool Error: ", async);
}

void AssetPool::GC() {
  for (auto& [name, record] : m_pool) record->GC();
}

}  // namespace Framework::Pool
