/*
 * Loads a JSON description of named image sequences and serves them by name. References reads only
 * the sheet name; Parse checks the document, resolves that sheet, turns each entry's frame names
 * into sprites and rejects repeated names before it builds the MarkImg. The constructor then
 * indexes the entries for Get. The checks here throw std::runtime_error with the place of the
 * fault in the message.
 */
#include "widgets/mark_img.h"

#include <stdexcept>

#include "engine/assets/asset_kind.h"
#include "engine/base/json_file.h"
#include "engine/graphics/sprite_sheet.h"

namespace Framework {

namespace {

using engine::JsonTypeName;
using nlohmann::json;

// Shared by References and Parse, so that both can read "sheet", and Parse "m_config", without
// checking again. The entries themselves are not looked at here.
json ParseMarkImgDocument(std::string_view text, const std::string& where) {
  json doc = engine::ParseJson(text, where);
  if (!doc.is_object()) throw std::runtime_error(where + ": expected an object, got " + JsonTypeName(doc));
  for (const auto& [key, value] : doc.items())
    if (key != "sheet" && key != "m_config") throw std::runtime_error(where + ": unknown member \"" + key + "\"");
  const auto sheet = doc.find("sheet");
  // The type test comes before get, which throws a JSON library error on a value that is not a
  // string.
  if (sheet == doc.end() || !sheet->is_string() || sheet->get<std::string>().empty())
    throw std::runtime_error(where +
                             ": \"sheet\" must be the asset name of a sprite sheet, e.g. "
                             "\"assets/res/ui/tex/marks.sheet\"");
  const auto config = doc.find("m_config");
  if (config == doc.end() || !config->is_array())
    throw std::runtime_error(where + ": \"m_config\" must be an array of image entries");
  return doc;
}

// A missing member gives the fallback, which the caller takes from the entry's own default; a
// negative number is refused.
float MarkImgSeconds(const json& entry, const char* member, float fallback, const std::string& at) {
  const auto it = entry.find(member);
  if (it == entry.end()) return fallback;
  if (!engine::IsJsonFloat(*it) || it->get<float>() < 0)
    throw std::runtime_error(at + ": \"" + member + "\" must be a number of seconds, got " + it->dump());
  return it->get<float>();
}

MarkImgEntry ReadMarkImgEntry(const json& entry, const engine::SpriteSheet& sheet, const std::string& at) {
  if (!entry.is_object()) throw std::runtime_error(at + ": expected an object, got " + JsonTypeName(entry));
  // An unknown member is an error, so a misspelt optional one such as m_loop does not silently
  // leave the default in place.
  for (const auto& [key, value] : entry.items())
    if (key != "m_name" && key != "m_intervalTime" && key != "m_loop" && key != "m_loopIntervalTime" &&
        key != "m_sprite")
      throw std::runtime_error(at + ": unknown member \"" + key + "\"");
  MarkImgEntry out;
  const auto name = entry.find("m_name");
  if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
    throw std::runtime_error(at + ": \"m_name\" must be the image's name");
  out.m_name = name->get<std::string>();
  out.m_intervalTime = MarkImgSeconds(entry, "m_intervalTime", out.m_intervalTime, at);
  out.m_loopIntervalTime = MarkImgSeconds(entry, "m_loopIntervalTime", out.m_loopIntervalTime, at);
  if (const auto loop = entry.find("m_loop"); loop != entry.end()) {
    if (!loop->is_boolean()) throw std::runtime_error(at + ": \"m_loop\" must be true or false");
    out.m_loop = loop->get<bool>();
  }
  const auto frames = entry.find("m_sprite");
  if (frames == entry.end() || !frames->is_array() || frames->empty())
    throw std::runtime_error(at + ": \"m_sprite\" must be a non-empty array of frame names of the sheet");
  for (const json& frame : *frames) {
    // null is a frame without a sprite and keeps its place: ["a", null, "b"] gives three frames,
    // the middle one empty.
    if (frame.is_null()) {
      out.m_sprite.emplace_back();
      continue;
    }
    // Anything but a string becomes a null sprite here, so a number and an unknown name get the
    // same error.
    engine::Ref<engine::Sprite> sprite = frame.is_string() ? sheet.Find(frame.get<std::string>()) : nullptr;
    if (!sprite)
      throw std::runtime_error(at + ": \"m_sprite\": " + frame.dump() + " is not a frame of the sheet '" +
                               sheet.Name() + "'");
    out.m_sprite.push_back(std::move(sprite));
  }
  return out;
}

engine::Ref<engine::Object> ReadMarkImg(std::vector<std::uint8_t> bytes, const std::string& where,
                                        const engine::AssetResolver& resolve) {
  // The text is a view of `bytes`, which lives until Parse returns.
  return MarkImg::Parse({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, where, resolve);
}

}  // namespace

// Maps each name to its index. emplace keeps the first of equal names, though Parse lets no
// duplicates through.
MarkImg::MarkImg(std::vector<MarkImgEntry> config) : m_config(std::move(config)) {
  for (std::size_t i = 0; i < m_config.size(); ++i) m_data.emplace(m_config[i].m_name, i);
}

// Null for an unknown name; otherwise a pointer into m_config, valid no longer than this object.
const MarkImgEntry* MarkImg::Get(std::string_view name) const {
  const auto it = m_data.find(name);
  return it == m_data.end() ? nullptr : &m_config[it->second];
}

std::vector<std::string> MarkImg::References(std::string_view json, const std::string& where) {
  return {ParseMarkImgDocument(json, where)["sheet"].get<std::string>()};
}

engine::Ref<MarkImg> MarkImg::Parse(std::string_view text, const std::string& where,
                                    const engine::AssetResolver& resolve) {
  const json doc = ParseMarkImgDocument(text, where);
  const std::string asset = doc["sheet"].get<std::string>();
  engine::Ref<engine::Object> found = resolve ? resolve(asset) : engine::Ref<engine::Object>();
  engine::Ref<engine::SpriteSheet> sheet = found.Cast<engine::SpriteSheet>();
  if (!sheet) throw std::runtime_error(where + ": \"sheet\": asset \"" + asset + "\" is not a sprite sheet");
  std::vector<MarkImgEntry> config;
  std::map<std::string, int, std::less<>> seen;
  const json& entries = doc["m_config"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string at = where + ": \"m_config\"[" + std::to_string(i) + "]";
    config.push_back(ReadMarkImgEntry(entries[i], *sheet, at));
    // emplace fails on a repeated name and leaves the first index: if entries 0 and 2 share one,
    // the error is placed at 2 and names 0.
    if (!seen.emplace(config.back().m_name, static_cast<int>(i)).second)
      throw std::runtime_error(at + ": the name \"" + config.back().m_name + "\" is also that of entry " +
                               std::to_string(seen[config.back().m_name]));
  }
  return engine::MakeRef<MarkImg>(std::move(config));
}

// Ties the extension to both functions: references names the sheet without a resolver, while read
// needs one to fetch it.
OMBRIX_ASSET_KIND({.extensions = {"markimg"}, .read = &ReadMarkImg, .references = &MarkImg::References});

}  // namespace Framework
