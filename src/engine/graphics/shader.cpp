#include "engine/graphics/shader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "engine/base/json_file.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

// The built-in shaders never change: the process's.
struct BuiltInShaders {
  std::vector<Ref<Shader>> builtIn;

  BuiltInShaders() {
    builtIn.push_back(MakeRef<Shader>("UI/Default", 3000, std::vector<std::string>{"_MainTex", "_Color"}));
    builtIn.push_back(MakeRef<Shader>("UI/UIEffect", 3000,
                                      std::vector<std::string>{"_MainTex", "_Color", "_TonePower", "_PixelPower"},
                                      std::vector<std::string>{"TONE_GRAY", "EFFECT_PIXEL", "EFFECT_BLUR"}));
  }
};

const BuiltInShaders& BuiltIn() {
  static const BuiltInShaders shaders;
  return shaders;
}

// Shaders loaded from content belong to the run that loaded them. Those
// registered without an engine (a module's own shaders, registered from a
// static initialiser, or a tool reading content) are the process's, and
// every engine finds them after its own.
struct LoadedShaders {
  std::vector<Ref<Shader>> loaded;  // newest last
};

std::vector<Ref<Shader>>& Loaded() { return Engine::RunningServiceOrWithoutEngine<LoadedShaders>().loaded; }

Ref<Shader> FindIn(const std::vector<Ref<Shader>>& shaders, const std::string& name) {
  for (auto it = shaders.rbegin(); it != shaders.rend(); ++it)
    if (*it && (*it)->Name() == name) return *it;
  return nullptr;
}

std::vector<std::string> StringList(const nlohmann::json& value, const std::string& where, const char* member) {
  if (!value.is_array()) throw std::runtime_error(where + ": \"" + member + "\" must be an array of strings");
  std::vector<std::string> out;
  for (const auto& item : value) {
    if (!item.is_string()) throw std::runtime_error(where + ": \"" + member + "\" must be an array of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

// The name in the first `Shader "Name"` clause of shader source ("" when
// there is none). A plain scan: a pattern matcher recurses once per
// character and overflows the stack on long runs.
std::string SourceShaderName(std::string_view text) {
  constexpr std::string_view keyword = "Shader";
  for (std::size_t at = text.find(keyword); at != std::string_view::npos; at = text.find(keyword, at + 1)) {
    std::size_t open = at + keyword.size();
    while (open < text.size() && std::isspace(static_cast<unsigned char>(text[open]))) ++open;
    if (open == text.size() || text[open] != '"') continue;
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) break;  // no quote after this one: no later clause closes either
    if (close > open + 1) return std::string(text.substr(open + 1, close - open - 1));
  }
  return {};
}

}  // namespace

Shader::Shader(std::string name, int renderQueue, std::vector<std::string> properties,
               std::vector<std::string> keywords)
    : Object(std::move(name)),
      m_renderQueue(renderQueue),
      m_properties(std::move(properties)),
      m_keywords(std::move(keywords)) {}

bool Shader::HasProperty(const std::string& name) const {
  return std::find(m_properties.begin(), m_properties.end(), name) != m_properties.end();
}

namespace {

struct PropertyIds {
  std::map<std::string, int, std::less<>> ids;
  std::vector<const std::string*> names;  // by id; keys of `ids`
};

// The process's, like instance ids: an id once given stays its name's.
PropertyIds& Properties() {
  static PropertyIds properties;
  return properties;
}

}  // namespace

int Shader::PropertyToID(const std::string& name) {
  PropertyIds& p = Properties();
  auto [it, added] = p.ids.try_emplace(name, static_cast<int>(p.names.size()));
  if (added) p.names.push_back(&it->first);
  return it->second;
}

const std::string* Shader::PropertyName(int id) {
  const PropertyIds& p = Properties();
  if (id < 0 || static_cast<std::size_t>(id) >= p.names.size()) return nullptr;
  return p.names[static_cast<std::size_t>(id)];
}

Ref<Shader> Shader::Find(const std::string& name) {
  if (Ref<Shader> s = FindIn(Loaded(), name)) return s;
  if (Engine::Exists())
    if (Ref<Shader> s = FindIn(Engine::WithoutEngineService<LoadedShaders>().loaded, name)) return s;
  return FindIn(BuiltIn().builtIn, name);
}

void Shader::Register(const Ref<Shader>& shader) {
  if (!shader) return;
  std::vector<Ref<Shader>>& loaded = Loaded();
  loaded.erase(std::remove_if(loaded.begin(), loaded.end(), [](const Ref<Shader>& s) { return !s; }), loaded.end());
  loaded.push_back(shader);
}

Ref<Shader> Shader::Parse(std::string_view text, const std::string& where) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '{') {
    nlohmann::json doc = ParseJson(text, where);
    std::string name;
    int queue = 3000;
    std::vector<std::string> properties, keywords;
    for (const auto& [key, value] : doc.items()) {
      if (key == "name") {
        if (!value.is_string() || value.get<std::string>().empty())
          throw std::runtime_error(where + ": \"name\" must be a non-empty string");
        name = value.get<std::string>();
      } else if (key == "renderQueue") {
        // Non-negative integers are unsigned in the parsed document.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 5000)
          throw std::runtime_error(where + ": \"renderQueue\" must be an integer from 0 to 5000");
        queue = value.get<int>();
      } else if (key == "properties") {
        properties = StringList(value, where, "properties");
      } else if (key == "keywords") {
        keywords = StringList(value, where, "keywords");
      } else {
        throw std::runtime_error(where + ": unknown member \"" + key + "\"");
      }
    }
    if (name.empty()) throw std::runtime_error(where + ": missing \"name\"");
    return MakeRef<Shader>(std::move(name), queue, std::move(properties), std::move(keywords));
  }
  std::string name = SourceShaderName(text);
  if (name.empty())
    throw std::runtime_error(where +
                             ": neither a JSON shader description nor shader source with a Shader \"Name\" clause");
  return MakeRef<Shader>(std::move(name));
}

}  // namespace engine
