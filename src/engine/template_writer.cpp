/*
 * Throws TemplateError whatever object it is given; no text is returned.
 */
#include "engine/template_writer.h"

#include "engine/template_reader.h"

namespace engine {

std::string WriteTemplate(const Ref<SceneObject>&, const AssetNamer&) {
  throw TemplateError("WriteTemplate: not available yet");
}

}  // namespace engine
