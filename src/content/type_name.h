// Names of C++ types as the pools show them: the demangled name with "."
// between namespaces ("Framework.Pool.Pool<Framework.UI.UIData>") and the
// short name, the last part outside any template arguments ("Pool<...>" of
// that is "Pool<Framework.UI.UIData>", of "Framework.UI.UIData" "UIData").
#pragma once

#include <string>
#include <typeinfo>

namespace Framework::Pool {

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Framework::Pool
