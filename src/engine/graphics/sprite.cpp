/*
 * Builds sprites from a texture and a pixel rectangle, and turns them into world-space bounds and
 * texture coordinates. Parse and FromAsset both end in Create, which checks the numbers: Parse
 * fills in defaults for absent JSON members, FromAsset passes the whole texture. Create stores the
 * pivot in pixels, so Bounds needs just a division by pixels per unit. The UV methods divide by
 * the texture's size at the time of the call.
 */
#include "engine/graphics/sprite.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/base/json_file.h"

namespace engine {

namespace {

std::string Num(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Numbers(std::initializer_list<float> values) {
  std::string out = "(";
  for (float v : values) out += (out.size() > 1 ? ", " : "") + Num(v);
  return out + ")";
}

bool Finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// A JSON array of `count` numbers within a float's range.
std::vector<float> Floats(const nlohmann::json& doc, const char* member, std::size_t count, const std::string& where) {
  // at() throws nlohmann's own exception for an absent member, without `where`, so callers test
  // contains() first.
  const nlohmann::json& v = doc.at(member);
  bool ok = v.is_array() && v.size() == count;
  if (ok)
    for (const auto& item : v) ok = ok && IsJsonFloat(item);
  if (!ok)
    throw std::runtime_error(where + ": \"" + member + "\" must be an array of " + std::to_string(count) +
                             " numbers, got " + v.dump());
  std::vector<float> out;
  for (const auto& item : v) out.push_back(item.get<float>());
  return out;
}

// Shared by Parse and TextureReferences, so both refuse a bad "texture" with the same message. The
// other members are left for Parse to check.
nlohmann::json ParseDocument(std::string_view json, const std::string& where) {
  nlohmann::json doc = ParseJson(json, where);
  if (!doc.is_object()) throw std::runtime_error(where + ": expected an object, got " + JsonTypeName(doc));
  auto texture = doc.find("texture");
  if (texture == doc.end() || !texture->is_string() || texture->get<std::string>().empty())
    throw std::runtime_error(where +
                             ": \"texture\" must be the asset name of a texture, e.g. "
                             "\"assets/res/ui/tex/atlas.png\"");
  return doc;
}

}  // namespace

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, const engine::Rect& rect, Vector2 pivot, float pixelsPerUnit,
                           const Vector4& border) {
  if (!texture) throw std::invalid_argument("Sprite.Create: the texture is missing or destroyed");
  const std::string of = "Sprite.Create of texture '" + texture->Name() + "': ";
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Comparisons with NaN are false, so the range tests alone would let it through; Finite has to
  // catch it. A rect may touch the texture's far edges: x 192 with width 64 fits a width of 256.
  if (!Finite({rect.x, rect.y, rect.width, rect.height}) || rect.width <= 0 || rect.height <= 0 || rect.x < 0 ||
      rect.y < 0 || rect.XMax() > w || rect.YMax() > h)
    throw std::invalid_argument(of + "rect " + Numbers({rect.x, rect.y, rect.width, rect.height}) +
                                " must have a positive size and lie inside the texture (" + Num(w) + "x" + Num(h) +
                                ")");
  // Written as !(x > 0) so that NaN fails as well; Bounds divides by this value.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
    throw std::invalid_argument(of + "pixelsPerUnit must be positive, got " + Num(pixelsPerUnit));
  if (!Finite({pivot.x, pivot.y}))
    throw std::invalid_argument(of + "pivot " + Numbers({pivot.x, pivot.y}) + " must be finite");
  // Opposite borders may add up to exactly the rect's size, which leaves InnerUV an area of zero
  // width or height.
  if (!Finite({border.x, border.y, border.z, border.w}) || border.x < 0 || border.y < 0 || border.z < 0 ||
      border.w < 0 || border.x + border.z > rect.width || border.y + border.w > rect.height)
    throw std::invalid_argument(of + "border " + Numbers({border.x, border.y, border.z, border.w}) +
                                " (left, bottom, right, top) must be non-negative and fit the rect's " +
                                Num(rect.width) + "x" + Num(rect.height));
  Ref<Sprite> sprite(new Sprite());
  sprite->SetName(texture->Name());
  sprite->m_texture = texture;
  sprite->m_rect = rect;
  sprite->m_pivot = Vector2(pivot.x * rect.width, pivot.y * rect.height);
  sprite->m_pixelsPerUnit = pixelsPerUnit;
  sprite->m_border = border;
  return sprite;
}

Ref<Sprite> Sprite::FromAsset(const Ref<Object>& asset) {
  if (!asset) return {};
  // A sprite is handed back as it is, while each call with a texture makes a new Sprite, so two
  // such calls do not give the same object.
  if (Ref<Sprite> sprite = asset.Cast<Sprite>()) return sprite;
  if (Ref<Texture2D> texture = asset.Cast<Texture2D>())
    return Create(texture,
                  engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  return {};
}

engine::Bounds Sprite::Bounds() const {
  // With a 200x100 rect, a centre pivot of (100, 50) pixels and 100 pixels per unit, min is (-1,
  // -0.5) and size (2, 1). The box is built from its centre, hence min + size * 0.5, here the
  // origin.
  const Vector3 min(-m_pivot.x / m_pixelsPerUnit, -m_pivot.y / m_pixelsPerUnit, 0.0f);
  const Vector3 size(m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit, 0.0f);
  return engine::Bounds(min + size * 0.5f, size);
}

Vector4 Sprite::OuterUV() const {
  Ref<Texture2D> t = Texture();
  if (!t) return {};
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  return {m_rect.XMin() / w, m_rect.YMin() / h, m_rect.XMax() / w, m_rect.YMax() / h};
}

Vector4 Sprite::InnerUV() const {
  Ref<Texture2D> t = Texture();
  if (!t) return {};
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  // Left and bottom borders move the minimum inward, right and top the maximum. A rect 64 wide at
  // x 64 in a texture 256 wide, with borders of 16 left and right, spans 80/256 to 112/256, or
  // 0.3125 to 0.4375.
  return {(m_rect.XMin() + m_border.x) / w, (m_rect.YMin() + m_border.y) / h, (m_rect.XMax() - m_border.z) / w,
          (m_rect.YMax() - m_border.w) / h};
}

std::vector<std::string> Sprite::TextureReferences(std::string_view json, const std::string& where) {
  return {ParseDocument(json, where)["texture"].get<std::string>()};
}

Ref<Sprite> Sprite::Parse(std::string_view json, const std::string& where, const Resolver& resolve) {
  const nlohmann::json doc = ParseDocument(json, where);
  // Without this a misspelt member would pass unnoticed and its default would be used.
  // TextureReferences does not make this check.
  for (const auto& [key, value] : doc.items())
    if (key != "texture" && key != "rect" && key != "pivot" && key != "border" && key != "pixelsPerUnit")
      throw std::runtime_error(where + ": unknown member \"" + key + "\"");
  const std::string asset = doc["texture"].get<std::string>();
  // Calling an empty std::function would throw std::bad_function_call, so an absent resolver
  // counts as an asset not found.
  Ref<Object> found = resolve ? resolve(asset) : Ref<Object>();
  if (!found) throw std::runtime_error(where + ": \"texture\": asset \"" + asset + "\" not found");
  Ref<Texture2D> texture = found.Cast<Texture2D>();
  if (!texture)
    throw std::runtime_error(where + ": \"texture\": asset \"" + asset + "\" is a " + found->KindName() +
                             ", not a texture");
  engine::Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  if (doc.contains("rect")) {
    auto r = Floats(doc, "rect", 4, where);
    rect = engine::Rect(r[0], r[1], r[2], r[3]);
  }
  Vector2 pivot(0.5f, 0.5f);
  if (doc.contains("pivot")) {
    auto p = Floats(doc, "pivot", 2, where);
    pivot = Vector2(p[0], p[1]);
  }
  Vector4 border;
  if (doc.contains("border")) {
    auto b = Floats(doc, "border", 4, where);
    border = Vector4(b[0], b[1], b[2], b[3]);
  }
  float ppu = 100.0f;
  if (doc.contains("pixelsPerUnit")) {
    if (!IsJsonFloat(doc["pixelsPerUnit"]))
      throw std::runtime_error(where + ": \"pixelsPerUnit\" must be a number, got " + doc["pixelsPerUnit"].dump());
    ppu = doc["pixelsPerUnit"].get<float>();
  }
  // Floats has checked the shape of the arrays, Create checks the values. Its message gets `where`
  // in front and becomes the std::runtime_error that callers of Parse expect.
  try {
    return Create(texture, rect, pivot, ppu, border);
  } catch (const std::invalid_argument& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
}

}  // namespace engine
