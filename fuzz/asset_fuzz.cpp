// libFuzzer target for content entries: any bytes under any of the readable
// extensions must give an engine object or an AssetError naming the entry,
// never a crash, a hang, undefined behaviour or another exception. The
// .prefab case also goes through the packer's dependency scan, and the .mat
// and .sprite cases through their reference scans.
//
// Input: byte 0 picks the extension; the rest is the entry's bytes. The only
// asset the resolver knows is a small texture, "assets/res/ui/tex/t.png".
// Whatever an input built is destroyed before the next one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/assets/template_reader.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/engine.h"

namespace {

constexpr const char* g_extensions[] = {".prefab", ".mat",   ".sprite", ".shader",   ".png",
                                        ".jpg",    ".asset", ".json",   ".skeleton", ".sheet"};
constexpr std::size_t g_extensionCount = sizeof(g_extensions) / sizeof(g_extensions[0]);
constexpr const char* g_textureName = "assets/res/ui/tex/t.png";

std::unique_ptr<engine::Engine> g_engine;
engine::Ref<engine::Texture2D> g_texture;

engine::Ref<engine::Object> Resolve(const std::string& name) {
  if (name == g_textureName) return g_texture;
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_engine = std::make_unique<engine::Engine>(engine::EngineConfig{60.0});
  g_texture = engine::MakeRef<engine::Texture2D>(4, 4);
  g_texture->SetName("t");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string ext = g_extensions[data[0] % g_extensionCount];
  const std::string entry = "assets/res/fuzz/e" + ext;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  if (ext == ".prefab") {
    try {
      engine::TemplateAssetReferences(text, entry);
    } catch (const engine::TemplateError&) {
    }
  } else {
    try {
      engine::AssetReferences(entry, text, entry);
    } catch (const engine::AssetError&) {
    }
  }

  engine::Ref<engine::Object> object;
  try {
    object = engine::ReadAsset(entry, std::move(bytes), entry, Resolve);
  } catch (const engine::AssetError&) {
  }
  // A template goes with its whole tree; a registered shader drops out of
  // the registry once destroyed.
  if (object) engine::Object::DestroyImmediate(object.Get());
  if (!g_texture) __builtin_trap();  // no entry may destroy the asset it refers to
  return 0;
}
