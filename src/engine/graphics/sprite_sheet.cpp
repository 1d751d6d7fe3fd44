/*
 * Reads a JSON sheet, one image with named rectangles on it, into sprites looked up by name.
 * ParseSheetDocument checks the outer shape; Parse then resolves the image once and sends each
 * rectangle through Sprite::Parse. The sprites of a sheet share that one texture, and a rectangle
 * that fails makes the whole parse throw.
 */
#include "engine/graphics/sprite_sheet.h"

#include <stdexcept>

#include "engine/base/json_file.h"

namespace engine {

namespace {

nlohmann::json ParseSheetDocument(std::string_view json, const std::string& where) {
  nlohmann::json doc = ParseJson(json, where);
  if (!doc.is_object()) throw std::runtime_error(where + ": expected an object, got " + JsonTypeName(doc));
  for (const auto& [key, value] : doc.items())
    if (key != "texture" && key != "sprites" && key != "pixelsPerUnit")
      throw std::runtime_error(where + ": unknown member \"" + key + "\"");
  const auto texture = doc.find("texture");
  if (texture == doc.end() || !texture->is_string() || texture->get<std::string>().empty())
    throw std::runtime_error(where +
                             ": \"texture\" must be the asset name of the sheet's image, e.g. "
                             "\"assets/res/ui/tex/marks.png\"");
  // An empty object passes. What each name maps to is checked later, by Sprite::Parse.
  const auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object())
    throw std::runtime_error(where + ": \"sprites\" must be an object of named rectangles [x, y, w, h]");
  return doc;
}

}  // namespace

Ref<Sprite> SpriteSheet::Find(std::string_view name) const {
  const auto it = m_sprites.find(name);
  return it == m_sprites.end() ? Ref<Sprite>() : it->second;
}

std::vector<std::string> SpriteSheet::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, sprite] : m_sprites) names.push_back(name);
  return names;
}

// Does not look at the rectangles, yet an unknown member or an absent "sprites" makes it throw
// just as Parse does.
std::vector<std::string> SpriteSheet::TextureReferences(std::string_view json, const std::string& where) {
  return {ParseSheetDocument(json, where)["texture"].get<std::string>()};
}

Ref<SpriteSheet> SpriteSheet::Parse(std::string_view json, const std::string& where, const Sprite::Resolver& resolve) {
  const nlohmann::json doc = ParseSheetDocument(json, where);
  const std::string asset = doc["texture"].get<std::string>();
  Ref<Object> found = resolve ? resolve(asset) : Ref<Object>();
  if (!found) throw std::runtime_error(where + ": \"texture\": asset \"" + asset + "\" not found");
  Ref<SpriteSheet> sheet(new SpriteSheet());
  sheet->m_texture = found.Cast<Texture2D>();
  // Each rectangle is read as a sprite document of its own, so that a sheet
  // checks exactly what a sprite entry checks.
  const auto texture = [found](const std::string&) { return found; };
  for (const auto& [name, rect] : doc["sprites"].items()) {
    nlohmann::json one = {{"texture", asset}, {"rect", rect}};
    // Left out when absent, so that Sprite::Parse applies its own default of 100.
    if (doc.contains("pixelsPerUnit")) one["pixelsPerUnit"] = doc["pixelsPerUnit"];
    Ref<Sprite> sprite = Sprite::Parse(one.dump(), where + ": \"sprites\": \"" + name + "\"", texture);
    // Sprite::Create named the sprite after the texture. The new name has to be set before the
    // next line moves the reference away.
    sprite->SetName(name);
    sheet->m_sprites.emplace(name, std::move(sprite));
  }
  return sheet;
}

}  // namespace engine
