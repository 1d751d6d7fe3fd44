// The JSON encoding of field values (engine::Value) in template files.
//
//   null, bool, string      as themselves
//   int                     a JSON integer: 3
//   double                  a JSON number with a fraction or exponent: 3.0, 0.5
//                           (int and double fields take either)
//   list                    an array
//   record                  an object of field name -> value, in order; written
//                           as {"record": {...}} when its plain form would read
//                           as one of the forms below
//   Vector2/3/4, Quaternion {"Vector3": [x, y, z]}, {"Quaternion": [x, y, z, w]},
//   Color, Rect             {"Color": [r, g, b, a]}, {"Rect": [x, y, width, height]}
//   scene object            {"ref": "Child/Grandchild"}: a path of names inside
//                           the template, "" for its root
//   component               {"ref": "Child", "component": "Full.Type.Name"} and
//                           "index": n for the n-th (from 0) of that type
//   asset                   {"asset": "assets/res/ui/tex/icon.png"}, the entry
//                           name (read lower-cased)
//
// The declared type of the field (FieldInfo::typeName) adapts the reading: a
// math field (also inside lists) takes a bare array of numbers, and a field
// that refers to a component type takes {"ref": path} as that component of
// the object at the path.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/value.h"

namespace engine {

// Template documents keep the order of keys as written.
using Json = nlohmann::ordered_json;

// A JSON value that cannot be read as a Value, or a Value that cannot be
// written. The message leads with where inside the value: "item 2: field
// 'm_name': expected a string".
class ValueJsonError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A reference as written in a value.
struct JsonReference {
  enum class Kind { Object, Component, Asset };
  Kind kind = Kind::Object;
  std::string path;       // object path inside the template, or the asset name
  std::string component;  // component type name as written; empty: none given
  int index = 0;          // among the object's components of that type
  // The type the field declares for the value, e.g. "reference to ButtonEx";
  // empty when unknown.
  std::string declaredType;
};

// Finds what a reference names; throws ValueJsonError saying what is missing.
using JsonReferenceResolver = std::function<Ref<Object>(const JsonReference&)>;

// Reads a value. `declaredType` is the field's type name, or empty.
Value ValueFromJson(const Json& json, std::string_view declaredType, const JsonReferenceResolver& resolve);

// How an object a value refers to is written: a {"ref": ...} or {"asset": ...}
// form. Throws ValueJsonError for an object that cannot be written.
using JsonReferenceWriter = std::function<Json(const Object&)>;

// Writes a value; a null or destroyed reference is written as null. With the
// declared type "float" (also of list items and record fields) a number is
// written in the shortest form that reads back as the same float.
Json ValueToJson(const Value& value, std::string_view declaredType, const JsonReferenceWriter& writeReference);

// The name of a JSON value's type for messages: "a string", "an integer", ...
std::string JsonKindName(const Json& json);

}  // namespace engine
