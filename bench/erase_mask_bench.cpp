// One stamp of the scratch card's brush (radius 48) on a 512x512 cover, on
// pixels not erased before, beside writing the same disc's pixels once
// into a plain buffer (the spans worked out beforehand): the floor of any
// stamp. Goal: a stamp costs at most 3 times the plain writes.
//
//   erase_stamp   stamp_ns, write_ns, ratio (stamp / write)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/raw_image.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "widgets/ui_erase_mask.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Ref;

constexpr int kSide = 512;
constexpr int kBrush = 48;
// Centres a brush apart: 25 stamps that share no pixel, then a fresh cover.
constexpr int kStampsPerCover = 25;
constexpr float kCentres[] = {-192, -96, 0, 96, 192};

// The disc's span of columns on each of its rows, for the plain writes.
struct Span {
  int row, first, last;
};

std::vector<Span> DiscSpans(float cx, float cy) {
  std::vector<Span> spans;
  const float r2 = float(kBrush * kBrush);
  for (int j = int(cy) - kBrush; j < int(cy) + kBrush; ++j) {
    int first = 1, last = 0;
    for (int i = int(cx) - kBrush; i < int(cx) + kBrush; ++i) {
      const float dx = float(i) - cx, dy = float(j) - cy;
      if (dx * dx + dy * dy > r2) continue;
      if (first > last) first = i;
      last = i;
    }
    if (first <= last) spans.push_back({j + kSide / 2, first + kSide / 2, last + kSide / 2});
  }
  return spans;
}

double Nanoseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::nano>(Clock::now() - from).count();
}

void BM_EraseStamp(benchmark::State& state) {
  engine::Engine eng{engine::EngineConfig{60.0}};
  Ref<engine::SceneObject> root = engine::SceneObject::Create("Canvas");
  root->AddComponent<engine::Canvas>();
  Ref<engine::SceneObject> obj = engine::SceneObject::Create("Card", root.Get());
  obj->SetActive(false);
  obj->AddComponent<engine::RectTransform>()->SetSizeDelta({kSide, kSide});
  Ref<engine::RawImage> image = obj->AddComponent<engine::RawImage>();
  image->SetTexture(engine::MakeRef<engine::Texture2D>(kSide, kSide));
  Ref<UIEraseMask> card = obj->AddComponent<UIEraseMask>();
  card->SetUiTex(image);
  card->SetBrushRadius(kBrush);
  card->UpdateProgressLimit(2);  // never stops
  obj->SetActive(true);
  card->StartErase();

  std::vector<engine::Vector2> centres;
  std::vector<std::vector<Span>> discs;
  for (float y : kCentres)
    for (float x : kCentres) {
      centres.push_back({x + 0.5f, y + 0.25f});
      discs.push_back(DiscSpans(x + 0.5f, y + 0.25f));
    }
  std::vector<engine::Color32> plain(std::size_t(kSide) * kSide, engine::Color32(200, 200, 200, 255));

  double stampNs = 0, writeNs = 0;
  std::int64_t stamps = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (const engine::Vector2 centre : centres) card->Erase(centre, false);
    const double stamp = Nanoseconds(start);

    const Clock::time_point writes = Clock::now();
    for (const std::vector<Span>& disc : discs)
      for (const Span& s : disc) {
        engine::Color32* row = plain.data() + std::size_t(s.row) * kSide;
        for (int i = s.first; i <= s.last; ++i) row[i].a = 0;
      }
    benchmark::DoNotOptimize(plain.data());
    const double write = Nanoseconds(writes);

    state.SetIterationTime(stamp * 1e-9);
    stampNs += stamp;
    writeNs += write;
    stamps += kStampsPerCover;
    // A fresh cover for the next round (not timed), so every stamp erases.
    card->StartErase();
    for (engine::Color32& p : plain) p.a = 255;
  }
  state.counters["stamp_ns"] = stampNs / double(stamps);
  state.counters["write_ns"] = writeNs / double(stamps);
  state.counters["ratio"] = stampNs / writeNs;
  state.SetItemsProcessed(stamps);
}
BENCHMARK(BM_EraseStamp)->Name("erase_stamp")->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
