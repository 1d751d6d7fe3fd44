// LuaHelper's QR codes, screen captures and texture scaling.
#include <filesystem>
#include <stdexcept>

#include "engine/graphics/image_codec.h"
#include "engine/graphics/sprite.h"
#include "script_api/lua_helper.h"
#include "script_api/qr_code.h"

using engine::Ref;

namespace {

// Shows the whole texture in the image as a new sprite, pivot (0, 0).
void Show(const Ref<engine::Image>& image, const Ref<engine::Texture2D>& texture) {
  if (image->Sprite()) image->SetSprite(nullptr);
  image->SetSprite(engine::Sprite::Create(
      texture, engine::Rect(0, 0, float(texture->width()), float(texture->height())), engine::Vector2(0, 0)));
}

void StartCapture(Ref<engine::RectTransform> target, LuaHelper::TextureCallback report) {
  script_api::PendingRoutine::StartOnHost(script_api::ScreenCaptureRoutine(std::move(target), std::move(report)),
                                          "ScreenCapture");
}

enum class Encoding { Png, Jpg };

std::vector<std::uint8_t> Encode(const engine::Texture2D& texture, Encoding encoding) {
  return encoding == Encoding::Png ? engine::EncodeToPNG(texture) : engine::EncodeToJPG(texture, 75);
}

void CaptureEncoded(Ref<engine::RectTransform> target, Encoding encoding, LuaHelper::BytesCallback callback) {
  StartCapture(std::move(target), [encoding, callback = std::move(callback)](const Ref<engine::Texture2D>& texture) {
    if (texture && callback) callback(Encode(*texture, encoding));
  });
}

void CaptureToFile(const std::string& path, Ref<engine::RectTransform> target, Encoding encoding,
                   std::function<void()> callback) {
  StartCapture(std::move(target), [path, encoding, callback = std::move(callback)](const Ref<engine::Texture2D>& t) {
    if (!t) return;
    std::filesystem::remove(path);  // throws on failure, which ends the routine
    Framework::Util::WriteAllBytes(path, Encode(*t, encoding));
    if (callback) callback();
  });
}

}  // namespace

std::vector<engine::Color32> LuaHelper::EncodeQR(const std::string& contents, int width, int height) {
  return script_api::EncodeQRPixels(contents, width, height);
}

void LuaHelper::GenerateQRToImage(const std::string& url, const Ref<engine::Image>& image) {
  constexpr int kSize = 256;
  Ref<engine::Texture2D> texture =
      engine::MakeRef<engine::Texture2D>(kSize, kSize, engine::TextureFormat::RGB24, false);
  texture->SetPixels32(EncodeQR(url, kSize, kSize));
  texture->Apply();
  if (image.IsAlive()) Show(image, texture);
}

LuaHelper::PendingRoutineRef LuaHelper::GenerateScreenCaptureTexture2D(Ref<engine::RectTransform> rectTransform,
                                                                       TextureCallback callback) {
  return engine::MakeRef<script_api::PendingRoutine>(
      script_api::ScreenCaptureRoutine(std::move(rectTransform), std::move(callback)), "ScreenCapture");
}
void LuaHelper::GenerateScreenCapture(Ref<engine::RectTransform> rectTransform, TextureCallback callback) {
  StartCapture(std::move(rectTransform), std::move(callback));
}
void LuaHelper::GenerateFullScreenCapture(TextureCallback callback) { StartCapture(nullptr, std::move(callback)); }

void LuaHelper::GenerateScreenCaptureToPNG(Ref<engine::RectTransform> rectTransform, BytesCallback callback) {
  CaptureEncoded(std::move(rectTransform), Encoding::Png, std::move(callback));
}
void LuaHelper::GenerateScreenCaptureToJPG(Ref<engine::RectTransform> rectTransform, BytesCallback callback) {
  CaptureEncoded(std::move(rectTransform), Encoding::Jpg, std::move(callback));
}
void LuaHelper::GenerateFullScreenCaptureToPNG(BytesCallback callback) {
  CaptureEncoded(nullptr, Encoding::Png, std::move(callback));
}
void LuaHelper::GenerateFullScreenCaptureToJPG(BytesCallback callback) {
  CaptureEncoded(nullptr, Encoding::Jpg, std::move(callback));
}

void LuaHelper::SaveScreenCaptureToPNG(const std::string& path, Ref<engine::RectTransform> rectTransform,
                                       std::function<void()> callback) {
  CaptureToFile(path, std::move(rectTransform), Encoding::Png, std::move(callback));
}
void LuaHelper::SaveScreenCaptureToJPG(const std::string& path, Ref<engine::RectTransform> rectTransform,
                                       std::function<void()> callback) {
  CaptureToFile(path, std::move(rectTransform), Encoding::Jpg, std::move(callback));
}
void LuaHelper::SaveFullScreenCaptureToPNG(const std::string& path, std::function<void()> callback) {
  CaptureToFile(path, nullptr, Encoding::Png, std::move(callback));
}
void LuaHelper::SaveFullScreenCaptureToJPG(const std::string& path, std::function<void()> callback) {
  CaptureToFile(path, nullptr, Encoding::Jpg, std::move(callback));
}

void LuaHelper::GenerateScreenCaptureToImage(Ref<engine::RectTransform> rectTransform, Ref<engine::Image> image,
                                             std::function<void()> callback) {
  StartCapture(std::move(rectTransform),
               [image = std::move(image), callback = std::move(callback)](const Ref<engine::Texture2D>& texture) {
                 if (!texture || !image.IsAlive()) return;
                 Show(image, texture);
                 if (callback) callback();
               });
}

Ref<engine::Texture2D> LuaHelper::ScaleTexture2D(const Ref<engine::Texture2D>& texture2D, int width, int height) {
  if (!texture2D.IsAlive()) return texture2D;
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("LuaHelper.ScaleTexture2D: the size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not positive");
  Ref<engine::Texture2D> scaled = engine::MakeRef<engine::Texture2D>(width, height, texture2D->format(), false);
  std::vector<engine::Color> pixels(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          texture2D->GetPixelBilinear(float(x) / float(width), float(y) / float(height));
  scaled->SetPixels(pixels);
  scaled->Apply();
  return scaled;
}
