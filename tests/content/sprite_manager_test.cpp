// The sprite and texture loader: one shared load per path, waiting
// callbacks, the cache.
#include "content/sprite_manager.h"

#include <gtest/gtest.h>

#include "content/asset_pool.h"
#include "pool_fixture.h"

namespace {

using engine::LogSeverity;
using engine::Ref;
using engine::Sprite;
using engine::Texture2D;
using Framework::OmbrixAsset::SpriteManager;
using pool_test::kIcon;
using pool_test::kMissing;
using pool_test::kNote;

class SpriteManagerTest : public pool_test::PoolTest {
 protected:
  // Looked up on each call and dereferenced unchecked, so instance() must yield an object wherever
  // a test uses this.
  SpriteManager& Manager() { return *SpriteManager::instance(); }
};

TEST_F(SpriteManagerTest, RequestsBeforeTheImageShareOneLoadAndAreAnsweredInOrder) {
  std::vector<std::pair<int, Ref<Sprite>>> got;
  Manager().LoadSprite(kIcon, [&got](Ref<Sprite> s) { got.emplace_back(1, s); });
  Manager().LoadSprite(kIcon, [&got](Ref<Sprite> s) { got.emplace_back(2, s); });
  // The second request joins the load that the first one began, while each callback keeps its own
  // place in the waiting list.
  EXPECT_EQ(Manager().asyncAssets().size(), 1u);
  EXPECT_EQ(Framework::Pool::AssetPool::instance()->records().size(), 1u);
  EXPECT_EQ(Manager().WaitingSprites(kIcon), 2u);
  // Both callbacks are still waiting up to here; the answers arrive while these frames run.
  Frames(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, 1);
  EXPECT_EQ(got[1].first, 2);
  Ref<Sprite> sprite = got[0].second;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(got[1].second, sprite);
  // Delivery empties the waiting list, so a callback is not called again by a later request for
  // the same path.
  EXPECT_EQ(Manager().WaitingSprites(kIcon), 0u);

  // The whole texture, pivot at the lower-left corner.
  EXPECT_EQ(sprite->Rect(), engine::Rect(0, 0, 8, 4));
  EXPECT_EQ(sprite->Pivot(), engine::Vector2(0, 0));
  EXPECT_EQ(sprite->Texture()->width(), 8);

  // From the cache, before the call returns.
  Ref<Sprite> cached;
  Manager().LoadSprite(kIcon, [&cached](Ref<Sprite> s) { cached = s; });
  EXPECT_EQ(cached, sprite);

  // The texture of the same load, also at once.
  Ref<Texture2D> texture;
  // The sprite request already brought the image in, so asking for the texture adds no load: the
  // entry count below stays at 1.
  Manager().LoadTexture(kIcon, [&texture](Ref<Texture2D> t) { texture = t; });
  EXPECT_EQ(texture, sprite->Texture());
  EXPECT_EQ(Manager().asyncAssets().size(), 1u);
}

// The texture request starts the load and the sprite request joins it. The sprite must wrap the
// very texture handed to the other callback, not a second copy.
TEST_F(SpriteManagerTest, OneLoadAnswersBothKindsWaitingOnIt) {
  Ref<Texture2D> texture;
  Ref<Sprite> sprite;
  Manager().LoadTexture(kIcon, [&texture](Ref<Texture2D> t) { texture = t; });
  Manager().LoadSprite(kIcon, [&sprite](Ref<Sprite> s) { sprite = s; });
  Frames(2);
  ASSERT_TRUE(texture);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->Texture(), texture);
}

TEST_F(SpriteManagerTest, AListenerThatAsksAgainIsAnsweredOnce) {
  int outer = 0;
  int inner = 0;
  // The inner request is made while the waiting callbacks are being answered. An inner count of 1
  // rules out both a lost answer and a double one, such as from the cache and again from the list
  // being walked.
  Manager().LoadSprite(kIcon, [&](Ref<Sprite>) {
    ++outer;
    Manager().LoadSprite(kIcon, [&inner](Ref<Sprite>) { ++inner; });
  });
  Frames(2);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

TEST_F(SpriteManagerTest, ALoadWithoutATextureAnswersNobodyAndLaterRequestsWait) {
  for (const char* path : {kMissing, kNote}) {
    SCOPED_TRACE(path);
    int calls = 0;
    Manager().LoadSprite(path, [&calls](Ref<Sprite>) { ++calls; });
    Manager().LoadTexture(path, [&calls](Ref<Texture2D>) { ++calls; });
    Frames(2);
    // This request comes after the load has ended without a texture. It joins the unanswered ones,
    // so two sprite callbacks and one texture callback are left waiting for each path.
    Manager().LoadSprite(path, [&calls](Ref<Sprite>) { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Manager().WaitingSprites(path), 2u);
    EXPECT_EQ(Manager().WaitingTextures(path), 1u);
  }
  // Three requests named the missing path, yet the load error is logged once, because they share
  // one load.
  EXPECT_EQ(m_log.Count(LogSeverity::Error, std::string("LoadAssetFromPool Error: ") + kMissing), 1u);
}

TEST_F(SpriteManagerTest, ACachedImageWhoseTextureWasDestroyedIsAbsent) {
  Ref<Sprite> sprite;
  Manager().LoadSprite(kIcon, [&sprite](Ref<Sprite> s) { sprite = s; });
  Frames(2);
  ASSERT_TRUE(sprite);
  // The image stays requested and loaded, but its texture is gone. Later requests must not be
  // handed the dead object, so neither callback below runs.
  engine::Object::DestroyImmediate(sprite->Texture().Raw());
  int calls = 0;
  Manager().LoadSprite(kIcon, [&calls](Ref<Sprite>) { ++calls; });
  Manager().LoadTexture(kIcon, [&calls](Ref<Texture2D>) { ++calls; });
  Frames(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(SpriteManagerTest, BlankPathsAreRefusedWithTheirLogLine) {
  for (const std::string path : {"", "  "}) {
    // Clearing per path keeps the first round's lines out of the second round's counts.
    m_log.Clear();
    int calls = 0;
    Manager().LoadSprite(path, [&calls](Ref<Sprite>) { ++calls; });
    Manager().LoadTexture(path, [&calls](Ref<Texture2D>) { ++calls; });
    EXPECT_EQ(m_log.Count(LogSeverity::Error, "SpriteManager.LoadSprite path == " + path), 1u);
    EXPECT_EQ(m_log.Count(LogSeverity::Error, "SpriteManager.LoadTexture path == " + path), 1u);
    EXPECT_EQ(calls, 0);
  }
  // A blank path is turned away before any load entry is made for it.
  EXPECT_TRUE(Manager().asyncAssets().empty());
}

}  // namespace
