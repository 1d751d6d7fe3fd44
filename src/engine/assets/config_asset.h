// A configuration asset: the JSON document of a .asset content entry.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace engine {

class ConfigAsset final : public Object {
 public:
  explicit ConfigAsset(nlohmann::json document, std::string name = {});
  const char* KindName() const override { return "ConfigAsset"; }

  const nlohmann::json& document() const { return m_document; }
  // The document written back as compact JSON.
  std::string text() const;

  // Throws engine::JsonError naming `where`, line and column.
  static Ref<ConfigAsset> Parse(std::string_view json, const std::string& where);

 private:
  nlohmann::json m_document;
};

}  // namespace engine
