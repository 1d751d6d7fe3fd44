// libFuzzer target for whole bundle archives: any bytes opened as a bundle
// give a bundle or none (with a warning), and every entry of a bundle that
// opens gives its object or none (with an error naming the entry), never a
// crash, a hang or an exception. Whatever an input opened or built is
// unloaded before the next one.
//
// Input: the archive's bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "fuzz_support.h"

using fuzz::Check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartQuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Ref<engine::AssetBundle> bundle =
      engine::AssetBundle::LoadFromMemory(std::vector<std::uint8_t>(data, data + size));
  if (!bundle) return 0;
  const std::vector<std::string> names = bundle->GetAllAssetNames();
  for (const std::string& name : names) {
    Check(bundle->Contains(name));
    bundle->LoadAsset(name);
  }
  bundle->LoadAllAssets();
  bundle->Unload(true);
  Check(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  fuzz::StartQuietEngine().RunFrame();  // the frame's destruction step takes what the bundle built
  return 0;
}
