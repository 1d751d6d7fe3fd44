/*
 * Converts field values to and from JSON, recursing through lists and records and handing the
 * declared type of each item or field down with it. Reading goes by the type of the JSON value;
 * the declared type settles only what the JSON leaves open, such as a bare array for a math field
 * or a reference that names no component. Writing tags math values with their type name and wraps
 * a record that would otherwise read back as another form. Objects are neither found nor named
 * here: the caller's resolver and writer do that. A ValueJsonError gains the place of each
 * enclosing item or field on its way out.
 */
#include "engine/scene/value_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/base/ascii.h"
#include "engine/base/json_file.h"
#include "engine/scene/type_info.h"

namespace engine {
namespace {

constexpr std::string_view g_listPrefix = "list of ";
constexpr std::string_view g_referencePrefix = "reference to ";

// --- math values as arrays of floats

struct MathKind {
  // Serves both as the declared type name and as the key of the tagged form. ValueToJson takes
  // that key from ToString(Value::Kind), so the two spellings must agree for a written value to
  // read back.
  const char* name;
  // At most 4, the length of the channel buffer in MathFromArray.
  std::size_t size;
  Value (*make)(const float* f);
};

const MathKind g_mathKinds[] = {
    {"Vector2", 2, [](const float* f) { return Value(Vector2(f[0], f[1])); }},
    {"Vector3", 3, [](const float* f) { return Value(Vector3(f[0], f[1], f[2])); }},
    {"Vector4", 4, [](const float* f) { return Value(Vector4(f[0], f[1], f[2], f[3])); }},
    {"Quaternion", 4, [](const float* f) { return Value(Quaternion(f[0], f[1], f[2], f[3])); }},
    {"Color", 4, [](const float* f) { return Value(Color(f[0], f[1], f[2], f[3])); }},
    {"Rect", 4, [](const float* f) { return Value(Rect(f[0], f[1], f[2], f[3])); }},
};

// An empty or unknown name gives nullptr, which callers take as "not a math type" and go on to the
// other forms.
const MathKind* FindMathKind(std::string_view name) {
  for (const MathKind& kind : g_mathKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

// The channels of a math value in the order of its JSON array.
bool MathChannels(const Value& v, std::vector<float>& out) {
  // Each order here must match the constructor call in g_mathKinds, or a value would come back
  // with its channels swapped.
  if (const Vector2* p = v.As<Vector2>())
    out = {p->x, p->y};
  else if (const Vector3* p = v.As<Vector3>())
    out = {p->x, p->y, p->z};
  else if (const Vector4* p = v.As<Vector4>())
    out = {p->x, p->y, p->z, p->w};
  else if (const Quaternion* p = v.As<Quaternion>())
    out = {p->x, p->y, p->z, p->w};
  else if (const Color* p = v.As<Color>())
    out = {p->r, p->g, p->b, p->a};
  else if (const Rect* p = v.As<Rect>())
    out = {p->x, p->y, p->width, p->height};
  else
    return false;
  return true;
}

// Whether a number has a float value; a double beyond the range of a float
// has none (converting it would be undefined).
bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max(); }

// The length must match exactly: [1, 2] for a Vector3 throws "Vector3 needs an array of 3 numbers,
// got an array of 2".
Value MathFromArray(const MathKind& kind, const Json& json) {
  if (!json.is_array() || json.size() != kind.size)
    throw ValueJsonError(std::string(kind.name) + " needs an array of " + std::to_string(kind.size) + " numbers, got " +
                         (json.is_array() ? "an array of " + std::to_string(json.size()) : JsonKindName(json)));
  float channels[4] = {};
  for (std::size_t i = 0; i < kind.size; ++i) {
    const Json& item = json[i];
    // Integers pass as well as fractions, so [1, 0.5] is a valid Vector2.
    if (!item.is_number())
      throw ValueJsonError("item " + std::to_string(i) + ": expected a number, got " + JsonKindName(item));
    const double d = item.get<double>();
    if (!FitsFloat(d))
      throw ValueJsonError("item " + std::to_string(i) + ": " + item.dump() + " is out of the range of a float");
    channels[i] = static_cast<float>(d);
  }
  return kind.make(channels);
}

// The shortest decimal that reads back as the same float, so that files say
// 0.1 rather than 0.10000000149011612.
double ShortestDouble(float f) {
  char buffer[32];
  // to_chars writes no terminating zero, so one is added at `end` for strtod. The shortest form of
  // a float is far below 32 characters, which leaves room for it.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  if (ec != std::errc()) return f;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// --- declared types

std::string_view ListItemType(std::string_view declared) {
  // Strips one level: "list of list of Color" gives "list of Color", and that gives "Color". For a
  // type that is not a list the result is empty, meaning unknown. The view points into the
  // caller's string.
  return declared.starts_with(g_listPrefix) ? declared.substr(g_listPrefix.size()) : std::string_view();
}

// The declared type of a field of a record type, or empty.
std::string RecordFieldType(std::string_view declared, const std::string& field) {
  // An unregistered type, one that is not a record, an unknown field and a field without a type
  // name all end as empty too; the value is then handled without a declared type.
  if (declared.empty()) return {};
  const TypeInfo* type = TypeRegistry::Find(declared);
  if (!type || type->GetKind() != TypeInfo::Kind::Record) return {};
  const FieldInfo* info = type->FindField(field);
  return info && info->typeName ? info->typeName() : std::string();
}

// Runs `read` and puts `where` in front of the message of a ValueJsonError. The innermost call
// catches first, so the outermost place ends up leading, as in "item 2: field 'm_name': ...".
// Other exceptions pass through unchanged.
template <class F>
auto Within(const std::string& where, F&& read) {
  try {
    return read();
  } catch (const ValueJsonError& e) {
    throw ValueJsonError(where + ": " + e.what());
  }
}

std::string ItemPlace(std::size_t i) { return "item " + std::to_string(i); }
std::string FieldPlace(const std::string& name) { return "field '" + name + "'"; }

// --- special object forms

bool IsSpecialForm(const Json& json) {
  // These tests must cover the object forms that ValueFromJson recognizes before it falls back to
  // a plain record. A form missing here would be written plain and read back as something else.
  if (json.contains("ref") || json.contains("asset")) return true;
  // Also keeps begin() below from being used on an empty object.
  if (json.size() != 1) return false;
  const std::string& key = json.begin().key();
  return FindMathKind(key) || (key == "record" && json.begin().value().is_object());
}

// The key must be present, which callers ensure beforehand. The result refers into `json` and
// lives only as long as it does.
const std::string& StringMember(const Json& json, const char* key) {
  const Json& value = json.at(key);
  if (!value.is_string() || value.get_ref<const std::string&>().empty())
    throw ValueJsonError(std::string("\"") + key + "\" must be a non-empty string, got " +
                         (value.is_string() ? "an empty one" : JsonKindName(value)));
  return value.get_ref<const std::string&>();
}

// Makes a misspelled key an error instead of silently ignoring it: {"ref": "A", "idx": 1} throws
// about "idx".
void OnlyKeys(const Json& json, std::initializer_list<std::string_view> allowed, const char* form) {
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) throw ValueJsonError(std::string("unknown key \"") + key + "\" in " + form);
  }
}

// Checks the written form, collects it in a JsonReference and leaves the lookup to `resolve`. When
// both "ref" and "asset" are there, "ref" decides the form and "asset" is then refused as an
// unknown key.
Value ReadReference(const Json& json, std::string_view declared, const JsonReferenceResolver& resolve) {
  JsonReference ref;
  ref.declaredType = std::string(declared);
  if (json.contains("ref")) {
    OnlyKeys(json, {"ref", "component", "index"}, "a reference");
    const Json& path = json.at("ref");
    // Not read with StringMember, because an empty path is valid here: it names the root.
    if (!path.is_string()) throw ValueJsonError("\"ref\" must be a string, got " + JsonKindName(path));
    ref.path = path.get<std::string>();
    if (json.contains("component")) {
      ref.kind = JsonReference::Kind::Component;
      ref.component = StringMember(json, "component");
    } else if (declared.starts_with(g_referencePrefix)) {
      // A field of a component type takes the path of the object that has it.
      const TypeInfo* type = TypeRegistry::Find(declared.substr(g_referencePrefix.size()));
      // Any other declared type, or one that is not registered, leaves the reference pointing at
      // the object itself.
      if (type && type->GetKind() == TypeInfo::Kind::Component) {
        ref.kind = JsonReference::Kind::Component;
        ref.component = type->FullName();
      }
    }
    if (json.contains("index")) {
      const Json& index = json.at("index");
      // Tested after the kind is settled, so a component type taken from the field's declaration
      // is enough and "component" need not be written.
      if (ref.kind != JsonReference::Kind::Component) throw ValueJsonError("\"index\" needs a \"component\"");
      // The upper bound keeps the conversion to int exact. An unsigned number too large for 64
      // signed bits turns negative in the conversion and is refused by the same test.
      if (!index.is_number_integer() || index.get<std::int64_t>() < 0 || index.get<std::int64_t>() > 100000)
        throw ValueJsonError("\"index\" must be a non-negative integer, got " + index.dump());
      ref.index = index.get<int>();
    }
  } else {
    OnlyKeys(json, {"asset"}, "an asset reference");
    ref.kind = JsonReference::Kind::Asset;
    ref.path = AsciiLower(StringMember(json, "asset"));
  }
  // Without a resolver a reference reads as null, but only after its form was checked, so
  // malformed references still throw.
  if (!resolve) return Value();
  return Value(resolve(ref));
}

// Fields keep the order of the document. For a wrapped record the caller passes the inner object
// with the same declared type, so its fields find their types as in the plain form.
Value ReadRecord(const Json& json, std::string_view declared, const JsonReferenceResolver& resolve) {
  ValueRecord record;
  for (const auto& entry : json.items()) {
    // Plain names, not a structured binding: lambdas capture them.
    const std::string& key = entry.key();
    const Json& item = entry.value();
    std::string type = RecordFieldType(declared, key);
    record.Set(key, Within(FieldPlace(key), [&] { return ValueFromJson(item, type, resolve); }));
  }
  return Value(std::move(record));
}

}  // namespace

// Only the type is passed on: the temporary is the default value of that type, so a large array or
// object is not copied just to name it.
std::string JsonKindName(const Json& json) { return JsonTypeName(nlohmann::json(json.type())); }

// A mismatch between the declared and the JSON type is mostly not an error here: a string in an
// int field comes back as a string Value, for the caller to judge.
Value ValueFromJson(const Json& json, std::string_view declared, const JsonReferenceResolver& resolve) {
  switch (json.type()) {
    case Json::value_t::null:
      return Value();
    case Json::value_t::boolean:
      return Value(json.get<bool>());
    case Json::value_t::number_integer:
      return Value(json.get<std::int64_t>());
    // The parser stores non-negative integers as unsigned, so a plain 3 arrives here. Anything
    // above the largest signed 64-bit integer cannot be held by a Value.
    case Json::value_t::number_unsigned: {
      auto u = json.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw ValueJsonError("the integer " + json.dump() + " is out of range");
      return Value(static_cast<std::int64_t>(u));
    }
    case Json::value_t::number_float:
      // 1e39 throws for a "float" field but is kept where no type or another one is declared. The
      // Value holds a double either way.
      if (declared == "float" && !FitsFloat(json.get<double>()))
        throw ValueJsonError(json.dump() + " is out of the range of a float");
      return Value(json.get<double>());
    case Json::value_t::string:
      return Value(json.get<std::string>());
    case Json::value_t::array: {
      // Must come before the list reading: [1, 2, 3] is a Vector3 for a field declared so, and a
      // list of three integers without a declared type.
      if (const MathKind* kind = FindMathKind(declared)) return MathFromArray(*kind, json);
      std::string_view itemType = ListItemType(declared);
      ValueList list;
      list.reserve(json.size());
      for (std::size_t i = 0; i < json.size(); ++i)
        list.push_back(Within(ItemPlace(i), [&] { return ValueFromJson(json[i], itemType, resolve); }));
      return Value(std::move(list));
    }
    case Json::value_t::object: {
      if (json.contains("ref") || json.contains("asset")) return ReadReference(json, declared, resolve);
      if (json.size() == 1) {
        const std::string& key = json.begin().key();
        // The tag decides even against the declared type: {"Color": [1, 0, 0, 1]} gives a Color in
        // any field.
        if (const MathKind* kind = FindMathKind(key))
          return Within(key, [&] { return MathFromArray(*kind, json.begin().value()); });
        // Unwraps one level and reads the inner object directly as a record, without testing it
        // for special forms again. That is how a record with a field named "ref" survives the
        // round trip.
        if (key == "record" && json.begin().value().is_object())
          return ReadRecord(json.begin().value(), declared, resolve);
      }
      return ReadRecord(json, declared, resolve);
    }
    default:
      throw ValueJsonError("a value cannot be " + JsonKindName(json));
  }
}

Json ValueToJson(const Value& value, std::string_view declared, const JsonReferenceWriter& writeReference) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return *value.AsBool();
    case Value::Kind::Int:
      return *value.AsInt();
    case Value::Kind::Double: {
      double d = *value.AsDouble();
      // JSON has no infinity or NaN, and the library would write null for them without complaint.
      if (!std::isfinite(d)) throw ValueJsonError("the number " + std::to_string(d) + " has no JSON form");
      // Shortened only when the double is exactly a float value, so no digits are lost:
      // 0.10000000149011612 becomes 0.1, while 0.1234567891 is written as it is.
      if (declared == "float" && static_cast<double>(static_cast<float>(d)) == d)
        return ShortestDouble(static_cast<float>(d));
      return d;
    }
    case Value::Kind::String:
      return *value.AsString();
    case Value::Kind::Object: {
      const Ref<Object>& ref = *value.AsObject();
      if (!ref) return nullptr;
      // Reached by live references only, so null ones can be written without a writer.
      if (!writeReference) throw ValueJsonError("cannot write " + value.Describe());
      return writeReference(*ref.Get());
    }
    case Value::Kind::List: {
      Json array = Json::array();
      const ValueList& list = *value.AsList();
      std::string_view itemType = ListItemType(declared);
      for (std::size_t i = 0; i < list.size(); ++i)
        array.push_back(Within(ItemPlace(i), [&] { return ValueToJson(list[i], itemType, writeReference); }));
      return array;
    }
    case Value::Kind::Record: {
      Json object = Json::object();
      for (const auto& entry : value.AsRecord()->Entries()) {
        const auto& name = entry.first;
        const auto& item = entry.second;
        std::string type = RecordFieldType(declared, name);
        object[name] = Within(FieldPlace(name), [&] { return ValueToJson(item, type, writeReference); });
      }
      // Tested on the finished object, since the look of the output is what the reader sees. A
      // record whose only field is "Color" becomes {"record": {"Color": ...}}.
      if (IsSpecialForm(object)) return Json{{"record", std::move(object)}};
      return object;
    }
    // Only the six math kinds are left here, so MathChannels always finds its channels and its
    // result needs no check.
    default: {
      std::vector<float> channels;
      MathChannels(value, channels);
      Json array = Json::array();
      for (float f : channels) {
        if (!std::isfinite(f)) throw ValueJsonError(value.Describe() + " has no JSON form");
        array.push_back(ShortestDouble(f));
      }
      // The tag is written even when the declared type would allow a bare array, so the value
      // reads back without knowing the field's type.
      return Json{{ToString(value.GetKind()), std::move(array)}};
    }
  }
}

}  // namespace engine
