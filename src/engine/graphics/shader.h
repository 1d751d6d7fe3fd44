// Shaders by name. The registry holds the built-in shaders "UI/Default" and
// "UI/UIEffect" and every shader loaded from content while it is alive; Find
// prefers the most recently loaded live shader of a name over a built-in one.
// Shaders registered while an engine runs are that engine's and go with it;
// those registered without one (a module's own shaders, a tool's) are found
// by every engine after its own.
//
// A .shader content entry is either JSON
//   {"name": "UI/UIEffect", "renderQueue": 3000,
//    "properties": ["_TonePower"], "keywords": ["TONE_GRAY"]}
// (only "name" is required) or shader source text whose name is given by its
// first `Shader "Name"` clause.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class Shader final : public Object {
 public:
  explicit Shader(std::string name, int renderQueue = 3000, std::vector<std::string> properties = {},
                  std::vector<std::string> keywords = {});
  const char* KindName() const override { return "Shader"; }

  // The shader's name is its Object name.
  int renderQueue() const { return m_renderQueue; }
  const std::vector<std::string>& properties() const { return m_properties; }
  const std::vector<std::string>& keywords() const { return m_keywords; }
  bool HasProperty(const std::string& name) const;

  // The process-wide id of a property name ("_MainTex"): the same name gives
  // the same id for the whole run, different names different ids. Materials
  // and property blocks accept either.
  static int PropertyToID(const std::string& name);
  // The name of an id PropertyToID gave; nullptr for any other int.
  static const std::string* PropertyName(int id);

  // Null when no live shader has the name.
  static Ref<Shader> Find(const std::string& name);
  // Enters a shader into the registry (content loading does this).
  static void Register(const Ref<Shader>& shader);

  // Reads a .shader entry; `where` names it in messages. Throws
  // std::runtime_error saying what is wrong. The shader is not registered.
  static Ref<Shader> Parse(std::string_view text, const std::string& where);

 private:
  int m_renderQueue;
  std::vector<std::string> m_properties;
  std::vector<std::string> m_keywords;
};

}  // namespace engine
