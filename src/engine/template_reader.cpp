/*
 * All three entry points throw TemplateError with the source name or path in front, so no caller
 * gets an object or a list back.
 */
#include "engine/template_reader.h"

namespace engine {

Ref<SceneObject> ReadTemplate(std::string_view, const std::string& source, const AssetResolver&) {
  throw TemplateError(source + ": not available yet");
}

std::vector<std::string> TemplateAssetReferences(std::string_view, const std::string& source) {
  throw TemplateError(source + ": not available yet");
}

std::vector<Ref<SceneObject>> LoadSceneFile(const std::filesystem::path& path, const AssetResolver&) {
  throw TemplateError(path.string() + ": not available yet");
}

}  // namespace engine
