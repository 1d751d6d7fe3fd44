// The asset pool: one load per asset name, instances handed out, returned,
// reused and cleaned up on the simulated clock.
#include "content/asset_pool.h"

#include <gtest/gtest.h>

#include "content/asset_manager.h"
#include "engine/assets/text_asset.h"
#include "pool_fixture.h"

namespace {

using engine::LogSeverity;
using engine::Ref;
using engine::SceneObject;
using Framework::OmbrixAsset::AssetManager;
using Framework::OmbrixAsset::AsyncAsset;
using Framework::Pool::AssetPool;
using pool_test::kMissing;
using pool_test::kNote;
using pool_test::kSpark;

// Tests of the pool on top of PoolTest, which brings the engine, the log and the frame helpers.
// Pool() asks for the instance on each call instead of keeping a reference, so a test that
// destroys the pool reaches its replacement afterwards.
class AssetPoolTest : public pool_test::PoolTest {
 protected:
  AssetPool& Pool() { return *AssetPool::instance(); }
  // An instance loaded at once.
  Ref<SceneObject> Take(const std::string& name = kSpark) {
    // The callback writes to this local by reference, so the request has to be the synchronous
    // kind (last argument false). A callback that ran after the return would write to a dead
    // variable.
    Ref<SceneObject> got;
    Pool().LoadFromPool(
        name, [&got](Ref<SceneObject> go) { got = go; }, false);
    return got;
  }
  // Find's result is used without a check, so the name needs a record: request it at least once
  // before counting.
  std::size_t Idle(const std::string& name = kSpark) { return Pool().Find(name)->pool().size(); }
};

TEST_F(AssetPoolTest, RequestsBeforeTheLoadShareItAndEachGetsItsOwnInstance) {
  std::vector<Ref<SceneObject>> got;
  auto note = [&got](Ref<SceneObject> go) { got.push_back(go); };
  Pool().LoadFromPool(kSpark, note, true);
  Pool().LoadFromPool(kSpark, nullptr, true);  // a missing callback waits too and is skipped
  Pool().LoadFromPool(kSpark, note, true);
  Pool().LoadFromPool(kSpark, note, true);
  EXPECT_EQ(AssetManager::instance()->GetAsyncLoading().size(), 1u);  // one load
  EXPECT_TRUE(got.empty());

  // Nothing is answered until frames run. Of the four requests one has no callback, so three
  // instances arrive.
  Frames(2);
  ASSERT_EQ(got.size(), 3u);
  for (const auto& go : got) {
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Name(), kSpark);  // named after the asset
    EXPECT_TRUE(go->ActiveInHierarchy());
  }
  // All three pairs are compared, since two inequalities alone would let the first and the last be
  // the same object.
  EXPECT_NE(got[0], got[1]);
  EXPECT_NE(got[1], got[2]);
  EXPECT_NE(got[0], got[2]);
  EXPECT_TRUE(Pool().Find(kSpark)->goAction().empty());

  // Finished: answered at once, with a new instance while none is idle.
  Ref<SceneObject> now = Take();
  EXPECT_TRUE(now);
  EXPECT_NE(now, got[0]);
}

TEST_F(AssetPoolTest, ReturnedInstancesAreHiddenAndTheLastReturnedComesBackFirst) {
  // Asking for the instance makes sure there is a pool for the next frame to start.
  AssetPool::instance();
  Frames(1);  // the pool has started: its own object is inactive
  Ref<SceneObject> a = Take();
  Ref<SceneObject> b = Take();
  Ref<SceneObject> layer = SceneObject::Create("Layer");
  // With a parent of its own, a shows that a return moves the instance under the pool's object. b
  // covers the return of an instance without a parent.
  a->SetParent(layer.Get());
  Pool().UnloadToPool(a);
  Pool().UnloadToPool(b, kSpark);
  for (const auto& go : {a, b}) {
    EXPECT_EQ(go->Parent().Get(), Pool().Owner());
    EXPECT_FALSE(go->ActiveInHierarchy());
    // The instance's own flag stays on; it is hidden only because the pool's object above it is
    // inactive. A test of ActiveSelf therefore can't tell an idle instance from one in use.
    EXPECT_TRUE(go->ActiveSelf());
  }
  EXPECT_FALSE(Pool().Owner()->ActiveSelf());

  Pool().UnloadToPool(b);  // returned twice: one entry and a warning
  EXPECT_TRUE(m_log.Contains(LogSeverity::Warning, std::string("Repeat unload ") + kSpark));
  EXPECT_EQ(Idle(), 2u);

  EXPECT_EQ(Take(), b);  // as it is: still under the pool's object
  EXPECT_EQ(b->Parent().Get(), Pool().Owner());
  // The idle entries work as a stack: a then b went in, so b then a come out. The third request
  // finds none left and gets a new instance.
  EXPECT_EQ(Take(), a);
  Ref<SceneObject> fresh = Take();
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
}

TEST_F(AssetPoolTest, UnloadToPoolFindsTheRecordByNameOnly) {
  Ref<SceneObject> renamed = Take();
  renamed->SetName("Renamed");
  Pool().UnloadToPool(renamed);  // no record "Renamed": stays where it is
  EXPECT_FALSE(renamed->Parent());
  EXPECT_EQ(Idle(), 0u);

  // The explicit name picks the record, and the return restores the object's name, so a later
  // return without a name finds the record again.
  Pool().UnloadToPool(renamed, kSpark);  // with the pool name it is pooled and renamed
  EXPECT_EQ(renamed->Name(), kSpark);
  EXPECT_EQ(Idle(), 1u);

  Ref<SceneObject> stranger = SceneObject::Create("stranger");
  Pool().UnloadToPool(stranger, "res/none.prefab");
  EXPECT_FALSE(stranger->Parent());
  EXPECT_FALSE(Pool().Find("res/none.prefab"));  // nothing recorded for it
  Pool().UnloadToPool(nullptr);
  // A reference whose object was already destroyed is ignored like a null one, even with a valid
  // pool name: the count stays at the one entry from above.
  Ref<SceneObject> gone = SceneObject::Create("gone");
  engine::Object::DestroyImmediate(gone.Raw());
  Pool().UnloadToPool(gone, kSpark);
  EXPECT_EQ(Idle(), 1u);
}

TEST_F(AssetPoolTest, IdleInstancesDestroyedElsewhereCountAsAbsent) {
  Ref<SceneObject> a = Take();
  Ref<SceneObject> b = Take();
  Pool().UnloadToPool(a);
  Pool().UnloadToPool(b);
  // b was returned last and is next in line, so the request below has to get past the destroyed
  // entry before it reaches a.
  engine::Object::DestroyImmediate(b.Raw());
  EXPECT_EQ(Take(), a);  // b is passed over

  Pool().UnloadToPool(a);
  engine::Object::DestroyImmediate(a.Raw());
  Pool().GC();
  EXPECT_EQ(Idle(), 0u);  // the clean-up forgets it
}

TEST_F(AssetPoolTest, CleanUpDestroysWhatWasIdleForMoreThan180Seconds) {
  Ref<SceneObject> early = Take();
  Ref<SceneObject> late = Take();
  RunUntil(100);
  Pool().UnloadToPool(early);
  RunUntil(150);
  // late may stay idle until 150 + 180 = 330, beyond the last time this test reaches, so the
  // clean-up that takes early has to leave it.
  Pool().UnloadToPool(late);

  RunUntil(280);
  Pool().GC();  // 100 + 180 is not less than 280
  EXPECT_EQ(Idle(), 2u);

  // The scheduler's clean-up every 10 seconds takes it within the next one.
  const double due = 280.25;
  // The reference tests false once its object is destroyed, which ends the loop. The limit is 280
  // plus one 10 second interval and half a second of slack; it also stops the loop if the clean-up
  // never comes.
  while (early) {
    m_engine.RunFrame();
    ASSERT_LE(engine::Time::TimeSinceStart(), 290.5);
  }
  EXPECT_GE(engine::Time::TimeSinceStart(), due);
  EXPECT_TRUE(late);
  EXPECT_EQ(Idle(), 1u);
  EXPECT_EQ(Take(), late);
}

TEST_F(AssetPoolTest, OneLoadAnswersWaitingCallersOfEveryKind) {
  Ref<SceneObject> instance;
  std::vector<std::string> order;
  Ref<AsyncAsset> handle;
  Ref<engine::Object> object;
  Pool().LoadObjectFromPool(
      kSpark,
      [&](Ref<engine::Object> o) {
        order.push_back("object");
        object = o;
      },
      true);
  Pool().LoadFromPool(
      kSpark,
      [&](Ref<SceneObject> go) {
        order.push_back("instance");
        instance = go;
      },
      true);
  Ref<AsyncAsset> returned = Pool().LoadAssetFromPool(
      kSpark,
      [&](bool success, Ref<AsyncAsset> h) {
        EXPECT_TRUE(success);
        order.push_back("handle");
        handle = h;
      },
      true);
  EXPECT_TRUE(returned);
  Frames(2);
  // Callers are answered by kind, not by request order: the object request was made first and is
  // answered last.
  EXPECT_EQ(order, (std::vector<std::string>{"instance", "handle", "object"}));
  EXPECT_EQ(handle, returned);
  EXPECT_TRUE(instance);
  ASSERT_TRUE(object);
  // An object request hands out the loaded template, whereas an instance request gets an object
  // made for the caller. Changes to this one would touch the shared asset.
  EXPECT_TRUE(object.Cast<SceneObject>()->IsTemplate());  // the main asset itself

  // Finished: every kind is answered at once from the record.
  bool answered = false;
  EXPECT_EQ(Pool().LoadAssetFromPool(
                kSpark, [&](bool success, Ref<AsyncAsset> h) { answered = success && h == returned; }, true),
            returned);
  // No frame has run since the request, so the callback must have been called inside it.
  EXPECT_TRUE(answered);
  Ref<engine::Object> again;
  Pool().LoadObjectFromPool(
      kSpark, [&](Ref<engine::Object> o) { again = o; }, true);
  EXPECT_EQ(again, object);
  EXPECT_EQ(AssetManager::instance()->GetAsyncComplete().size(), 1u);  // one load in all

  Ref<engine::Object> text;
  Pool().LoadObjectFromPool(
      kNote, [&](Ref<engine::Object> o) { text = o; }, false);
  ASSERT_TRUE(text.Cast<engine::TextAsset>());
  EXPECT_EQ(text.Cast<engine::TextAsset>()->text(), "note");
  // The record for this name is already loaded and its asset is text, so the request is answered
  // with nothing instead of failing on the type.
  Ref<SceneObject> none = Take(kNote);  // not a template: no instance
  EXPECT_FALSE(none);
}

TEST_F(AssetPoolTest, AFailedLoadLogsItsKindAndAnswersNone) {
  // The three request functions take different callbacks. Each case wraps one behind a common
  // signature and adds to the counter only for an empty or failed answer.
  struct Case {
    const char* name;
    std::function<void(AssetPool&, const std::string&, int&)> request;
    const char* error;
  };
  // Each kind uses a name of its own, so no case meets a record that an earlier one has already
  // finished.
  const std::vector<Case> cases = {
      {"res/fx/a.prefab",
       [](AssetPool& p, const std::string& n, int& nones) {
         p.LoadFromPool(
             n, [&nones](Ref<SceneObject> go) { nones += go ? 0 : 1; }, true);
       },
       "LoadFromPool Error: res/fx/a.prefab"},
      {"res/fx/b.prefab",
       [](AssetPool& p, const std::string& n, int& nones) {
         p.LoadAssetFromPool(
             n, [&nones](bool success, Ref<AsyncAsset>) { nones += success ? 0 : 1; }, true);
       },
       "LoadAssetFromPool Error: res/fx/b.prefab"},
      {"res/fx/c.prefab",
       [](AssetPool& p, const std::string& n, int& nones) {
         p.LoadObjectFromPool(
             n, [&nones](Ref<engine::Object> o) { nones += o ? 0 : 1; }, true);
       },
       "LoadObjectFromPool Error: res/fx/c.prefab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int nones = 0;
    c.request(Pool(), c.name, nones);
    c.request(Pool(), c.name, nones);
    Frames(2);
    EXPECT_EQ(nones, 2);
    // Two callers waited on the same load, yet the error is logged once: it belongs to the load,
    // not to the caller.
    EXPECT_EQ(m_log.Count(LogSeverity::Error, c.error), 1u);
    EXPECT_TRUE(Pool().Find(c.name)->loadComplete());
    // Finished for good: later requests are answered none at once, no new load.
    c.request(Pool(), c.name, nones);
    EXPECT_EQ(nones, 3);
    EXPECT_EQ(m_log.Count(LogSeverity::Error, c.error), 1u);
  }
  EXPECT_FALSE(Take(kMissing));
  EXPECT_EQ(m_log.Count(LogSeverity::Error, std::string("LoadFromPool Error: ") + kMissing), 1u);
}

TEST_F(AssetPoolTest, ADestroyedPoolIsReplacedAndItsLoadsCallNobody) {
  int calls = 0;
  Pool().LoadFromPool(
      kSpark, [&calls](Ref<SceneObject>) { ++calls; }, true);
  Ref<AssetPool> old = AssetPool::instance();
  // The load is still pending here, as no frame has run since the request.
  engine::Object::DestroyImmediate(old->Owner());
  Frames(2);
  EXPECT_EQ(calls, 0);
  // This check has to come before the next call to instance(), which would create the new pool.
  EXPECT_FALSE(AssetPool::hasInstance());
  EXPECT_NE(AssetPool::instance(), old);
  EXPECT_TRUE(Take());
}

}  // namespace
