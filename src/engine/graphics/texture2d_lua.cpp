#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/texture2d.h"
#include "engine/lua/callable_class.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

namespace {

std::string ByteString(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

void BindTexture2D(lua::LuaState& state) {
  /// @lua class Engine.Texture2D : Engine.Object
  /// A texture with pixels readable and writable from scripts. Pixel (0, 0)
  /// is the lower-left corner; pixel lists run from the bottom row up, left
  /// to right. Engine.Texture2D.whiteTexture and blackTexture are shared and
  /// cannot be changed (changing calls are errors).
  lua::ClassBinding<Texture2D>(state, "Engine.Texture2D")
      .Base<Object>()
      /// @lua Engine.Texture2D.New(width: integer, height: integer, format: Engine.TextureFormat?, mipChain: boolean?) -> Engine.Texture2D
      /// Also called as Engine.Texture2D(...). Format RGBA32 when nil; pixels
      /// start transparent black. Sides must be 1..16384.
      .StaticMethod("New",
                    [](int width, int height, std::optional<TextureFormat> format, std::optional<bool> mipChain) {
                      return MakeRef<Texture2D>(width, height, format.value_or(TextureFormat::RGBA32),
                                                mipChain.value_or(false));
                    })
      /// @lua static Engine.Texture2D.whiteTexture: Engine.Texture2D (R)
      .StaticProperty("whiteTexture", &Texture2D::WhiteTexture)
      /// @lua static Engine.Texture2D.blackTexture: Engine.Texture2D (R)
      .StaticProperty("blackTexture", &Texture2D::BlackTexture)
      /// @lua Engine.Texture2D.width: integer (R)
      .Property("width", &Texture2D::width)
      /// @lua Engine.Texture2D.height: integer (R)
      .Property("height", &Texture2D::height)
      /// @lua Engine.Texture2D.format: Engine.TextureFormat (R)
      .Property("format", &Texture2D::format)
      /// @lua Engine.Texture2D.isReadable: boolean (R)
      .Property("isReadable", &Texture2D::isReadable)
      /// @lua Engine.Texture2D.mipmapCount: integer (R)
      .Property("mipmapCount", &Texture2D::mipmapCount)
      /// @lua Engine.Texture2D.filterMode: Engine.FilterMode (RW)
      .Property("filterMode", &Texture2D::filterMode, &Texture2D::SetFilterMode)
      /// @lua Engine.Texture2D.wrapMode: Engine.TextureWrapMode (RW)
      .Property("wrapMode", &Texture2D::wrapMode, &Texture2D::SetWrapMode)
      /// @lua Engine.Texture2D:GetPixel(x: integer, y: integer) -> Engine.Color
      .Method("GetPixel", [](const Texture2D& t, int x, int y) { return Color(t.GetPixel(x, y)); })
      /// @lua Engine.Texture2D:SetPixel(x: integer, y: integer, color: Engine.Color)
      .Method("SetPixel", [](Texture2D& t, int x, int y, const Color& c) { t.SetPixel(x, y, c); })
      /// @lua Engine.Texture2D:GetPixelBilinear(u: number, v: number) -> Engine.Color
      .Method("GetPixelBilinear", &Texture2D::GetPixelBilinear)
      /// @lua Engine.Texture2D:GetPixels() -> Engine.Color[]
      .Method("GetPixels", &Texture2D::GetPixels)
      /// @lua Engine.Texture2D:SetPixels(colors: Engine.Color[])
      /// One colour per pixel; another count is an error.
      .Method("SetPixels", [](Texture2D& t, const std::vector<Color>& colors) { t.SetPixels(colors); })
      /// @lua Engine.Texture2D:SetPixels(x: integer, y: integer, blockWidth: integer, blockHeight: integer, colors: Engine.Color[])
      /// A block; it must lie inside the texture.
      .Method("SetPixels", [](Texture2D& t, int x, int y, int w, int h,
                              const std::vector<Color>& colors) { t.SetPixels(x, y, w, h, colors); })
      /// @lua Engine.Texture2D:Apply(updateMipmaps: boolean?, makeNoLongerReadable: boolean?)
      .Method("Apply",
              [](Texture2D& t, std::optional<bool> updateMipmaps, std::optional<bool> makeNoLongerReadable) {
                t.Apply(updateMipmaps.value_or(true), makeNoLongerReadable.value_or(false));
              })
      /// @lua Engine.Texture2D:Reinitialize(width: integer, height: integer, format: Engine.TextureFormat?, hasMipMap: boolean?) -> boolean
      .Method("Reinitialize",
              [](Texture2D& t, int width, int height, std::optional<TextureFormat> format, std::optional<bool> mip) {
                return format ? t.Reinitialize(width, height, *format, mip.value_or(false))
                              : t.Reinitialize(width, height);
              })
      /// @lua Engine.Texture2D:LoadImage(data: string|integer[]) -> boolean
      /// Replaces size and pixels with a PNG or JPEG image; false (texture
      /// unchanged) when the bytes are no such image.
      .Method("LoadImage",
              [](Texture2D& t, const std::string& data) {
                return t.LoadImage(std::vector<std::uint8_t>(data.begin(), data.end()));
              })
      .Method("LoadImage", &Texture2D::LoadImage)
      /// @lua Engine.Texture2D:ReadPixels(source: Engine.Rect, destX: integer, destY: integer, recalculateMipMaps: boolean?)
      /// Copies the screen's pixels in source (pixels from the lower-left
      /// corner) into the texture at (destX, destY); seen after Apply.
      .Method("ReadPixels",
              [](Texture2D& t, const Rect& source, int destX, int destY, std::optional<bool> mipMaps) {
                t.ReadPixels(source, destX, destY, mipMaps.value_or(true));
              })
      /// @lua Engine.Texture2D:EncodeToPNG() -> string
      /// The PNG file's bytes.
      .Method("EncodeToPNG", [](const Texture2D& t) { return ByteString(t.EncodeToPNG()); })
      /// @lua Engine.Texture2D:EncodeToJPG(quality: integer?) -> string
      /// The JPEG file's bytes; quality 1..100, 75 when nil.
      .Method("EncodeToJPG", [](const Texture2D& t,
                                std::optional<int> quality) { return ByteString(t.EncodeToJPG(quality.value_or(75))); })
      .Register();
  lua::MakeClassCallable(state, "Engine.Texture2D");

  /// @lua enum Engine.TextureFormat { RGB24 = 0, RGBA32 = 1, ARGB32 = 2 }
  lua::EnumBinding<TextureFormat>(state, "Engine.TextureFormat")
      .Value("RGB24", TextureFormat::RGB24)
      .Value("RGBA32", TextureFormat::RGBA32)
      .Value("ARGB32", TextureFormat::ARGB32)
      .Register();
  /// @lua enum Engine.FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 }
  lua::EnumBinding<FilterMode>(state, "Engine.FilterMode")
      .Value("Point", FilterMode::Point)
      .Value("Bilinear", FilterMode::Bilinear)
      .Value("Trilinear", FilterMode::Trilinear)
      .Register();
  /// @lua enum Engine.TextureWrapMode { Repeat = 0, Clamp = 1 }
  lua::EnumBinding<TextureWrapMode>(state, "Engine.TextureWrapMode")
      .Value("Repeat", TextureWrapMode::Repeat)
      .Value("Clamp", TextureWrapMode::Clamp)
      .Register();
}

}  // namespace engine
