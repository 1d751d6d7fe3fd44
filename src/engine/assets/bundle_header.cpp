/*
 * Turns a bundle's name and scene flag into a short JSON text and back again. Reading is strict: a
 * member it does not know or a value of the wrong type throws, and the message starts with the
 * header entry's name.
 */
#include "engine/assets/bundle_header.h"

#include "engine/base/json_file.h"

namespace engine {

namespace {
constexpr int kFormat = 1;
}

std::string WriteBundleHeader(const BundleHeader& header) {
  // Members in a fixed order (nlohmann's object keeps them sorted).
  nlohmann::json doc = {{"format", kFormat}, {"name", header.name}, {"streamedScene", header.streamedScene}};
  return doc.dump();
}

BundleHeader ReadBundleHeader(std::string_view text) {
  nlohmann::json doc = ParseJson(text, kBundleHeaderEntry);
  auto fail = [](const std::string& why) { throw std::runtime_error(std::string(kBundleHeaderEntry) + ": " + why); };
  if (!doc.is_object()) fail("expected an object, got " + JsonTypeName(doc));
  BundleHeader header;
  bool haveName = false;
  for (const auto& [key, value] : doc.items()) {
    if (key == "format") {
      // The integer test comes first because get would also convert a float, and 1.5 would then
      // pass as 1.
      if (!value.is_number_integer() || value.get<long long>() != kFormat)
        fail("unsupported \"format\" " + value.dump() + " (expected " + std::to_string(kFormat) + ")");
    } else if (key == "name") {
      // On a non-string, get would throw the library's own type error, so the type is tested
      // before the text is.
      if (!value.is_string() || value.get<std::string>().empty()) fail("\"name\" must be a non-empty string");
      header.name = value.get<std::string>();
      haveName = true;
    } else if (key == "streamedScene") {
      if (!value.is_boolean()) fail("\"streamedScene\" must be a boolean, got " + JsonTypeName(value));
      header.streamedScene = value.get<bool>();
    } else {
      fail("unknown member \"" + key + "\"");
    }
  }
  if (!haveName) fail("missing \"name\"");
  return header;
}

}  // namespace engine
