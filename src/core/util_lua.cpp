#include "core/core_lua.h"
#include "core/util.h"
#include "engine/lua/class_binding.h"

namespace core {

using engine::lua::CallContext;
using engine::lua::ClassBinding;
using Framework::Bytes;
using Framework::Util;

namespace {

// Byte arrays cross as Lua strings (byte-exact) where a string cannot mean
// anything else, and as sequences of integers 0..255 where an overload on
// text exists.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

int PushDate(CallContext& ctx) {
  const engine::DateTime now = Util::DateNow();
  lua_State* L = ctx.L();
  lua_createtable(L, 0, 8);
  const auto field = [L](const char* name, int value) {
    lua_pushinteger(L, value);
    lua_setfield(L, -2, name);
  };
  field("year", now.year);
  field("month", now.month);
  field("day", now.day);
  field("hour", now.hour);
  field("minute", now.minute);
  field("second", now.second);
  field("millisecond", now.millisecond);
  field("dayOfWeek", now.dayOfWeek);
  return 1;
}

}  // namespace

void BindUtil(engine::lua::LuaState& state) {
  /// @lua class Framework.Util
  /// Small services shared by host and scripts. Stored preferences are kept
  /// under the MD5 digest text of the key.
  ClassBinding<Util>(state, "Framework.Util")
      /// @lua Framework.Util.GetPlatform() -> string
      /// Always "Android".
      .StaticMethod("GetPlatform", &Util::GetPlatform)
      /// @lua Framework.Util.SimpleEncrypt(text: string) -> string
      /// The text's UTF-16LE code units complemented byte by byte.
      .StaticMethod("SimpleEncrypt", [](const std::string& text) { return Util::SimpleEncrypt(text); })
      /// @lua Framework.Util.SimpleEncrypt(bytes: integer[]) -> integer[]
      /// Every byte replaced by 255 minus the byte.
      .StaticMethod("SimpleEncrypt", [](Bytes bytes) { return Util::SimpleEncrypt(bytes); })
      /// @lua Framework.Util.SimpleDecrypt(text: string) -> string
      /// The same as SimpleEncrypt (its own inverse).
      .StaticMethod("SimpleDecrypt", [](const std::string& text) { return Util::SimpleDecrypt(text); })
      /// @lua Framework.Util.SimpleDecrypt(bytes: integer[]) -> integer[]
      .StaticMethod("SimpleDecrypt", [](Bytes bytes) { return Util::SimpleDecrypt(bytes); })
      /// @lua Framework.Util.WriteAllBytes(path: string, bytes: string|integer[])
      /// Creates the directory, replaces the file, writes the bytes.
      .StaticMethod("WriteAllBytes", [](const std::string& path,
                                        const std::string& bytes) { Util::WriteAllBytes(path, ToBytes(bytes)); })
      .StaticMethod("WriteAllBytes",
                    [](const std::string& path, const Bytes& bytes) { Util::WriteAllBytes(path, bytes); })
      /// @lua Framework.Util.WriteAllText(path: string, text: string)
      /// Creates the directory, replaces the file, writes UTF-8 without a byte order mark.
      .StaticMethod("WriteAllText", &Util::WriteAllText)
      /// @lua Framework.Util.GetMD5(file: string) -> string
      /// Digest text of the file's contents; "" when there is no such file.
      .StaticMethod("GetMD5", [](const std::string& file) { return Util::GetMD5(file); })
      /// @lua Framework.Util.GetMD5(bytes: integer[]) -> string
      .StaticMethod("GetMD5", [](const Bytes& bytes) { return Util::GetMD5(bytes); })
      /// @lua Framework.Util.GetTextMD5(txt: string) -> string
      /// "" for empty text, otherwise 32 lower-case hex digits.
      .StaticMethod("GetTextMD5", &Util::GetTextMD5)
      /// @lua Framework.Util.GetString(key: string, defaultValue: string) -> string
      .StaticMethod("GetString", &Util::GetString)
      /// @lua Framework.Util.GetInt(key: string, defaultValue: integer) -> integer
      .StaticMethod("GetInt", &Util::GetInt)
      /// @lua Framework.Util.GetFloat(key: string, defaultValue: number) -> number
      .StaticMethod("GetFloat", &Util::GetFloat)
      /// @lua Framework.Util.GetBool(key: string, defaultValue: boolean) -> boolean
      /// True exactly when the stored string is "True".
      .StaticMethod("GetBool", &Util::GetBool)
      /// @lua Framework.Util.SetString(key: string, value: string)
      .StaticMethod("SetString", &Util::SetString)
      /// @lua Framework.Util.SetInt(key: string, value: integer)
      .StaticMethod("SetInt", &Util::SetInt)
      /// @lua Framework.Util.SetFloat(key: string, value: number)
      .StaticMethod("SetFloat", &Util::SetFloat)
      /// @lua Framework.Util.SetBool(key: string, value: boolean)
      /// Stores "True" or "False".
      .StaticMethod("SetBool", &Util::SetBool)
      /// @lua Framework.Util.DeleteKey(key: string)
      .StaticMethod("DeleteKey", &Util::DeleteKey)
      /// @lua Framework.Util.DeleteAll()
      /// Removes every stored preference.
      .StaticMethod("DeleteAll", &Util::DeleteAll)
      /// @lua Framework.Util.Save()
      /// Writes the stored preferences to disk now.
      .StaticMethod("Save", &Util::Save)
      /// @lua Framework.Util.Get32Random() -> string
      /// 32 random lower-case hex digits.
      .StaticMethod("Get32Random", &Util::Get32Random)
      /// @lua Framework.Util.GetStringBuilder(args: string[]) -> string
      /// The texts joined with no separator.
      .StaticMethod("GetStringBuilder", &Util::GetStringBuilder)
      /// @lua Framework.Util.Now() -> integer
      /// Seconds since 1970-01-01 UTC as a signed 32-bit integer.
      .StaticMethod("Now", &Util::Now)
      /// @lua Framework.Util.DateNow() -> table
      /// The local date and time: year, month, day, hour, minute, second, millisecond, dayOfWeek (0 Sunday).
      .RawStaticMethod("DateNow", PushDate)
      /// @lua Framework.Util.GetDeviceUniqueIdentifier() -> string
      /// The device identifier in 8-4-4-4-12 form, or "".
      .StaticMethod("GetDeviceUniqueIdentifier", &Util::GetDeviceUniqueIdentifier)
      .Register();
}

}  // namespace core
