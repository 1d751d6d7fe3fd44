#include "content/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Framework::Pool {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  std::string dotted;
  dotted.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string full = FullTypeName(type);
  // The last "." at template depth 0 ends the namespaces.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<')
      ++depth;
    else if (full[i] == '>')
      --depth;
    else if (full[i] == '.' && depth == 0)
      start = i + 1;
  }
  return full.substr(start);
}

}  // namespace Framework::Pool
