#include <optional>
#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/callable_class.h"
#include "engine/lua/class_binding.h"
#include "engine/platform/web_form.h"

namespace engine {

void BindWebForm(lua::LuaState& state) {
  /// @lua class Engine.WebForm
  /// The fields of a POST, in the order added: URL-encoded, or multipart as
  /// soon as one binary field is added.
  lua::ClassBinding<WebForm>(state, "Engine.WebForm")
      /// @lua Engine.WebForm.New() -> Engine.WebForm
      /// Also called as Engine.WebForm().
      .StaticMethod("New", [] { return MakeRef<WebForm>(); })
      /// @lua Engine.WebForm:AddField(name: string, value: string|number)
      .Method("AddField", [](WebForm& f, std::string name, std::string value) { f.AddField(name, value); })
      /// @lua Engine.WebForm:AddBinaryData(name: string, data: string, fileName: string?, mimeType: string?)
      /// data is a byte-exact string; the file name defaults to "file.dat",
      /// the type to "application/octet-stream".
      .Method("AddBinaryData",
              [](WebForm& f, std::string name, const std::string& data, const std::optional<std::string>& fileName,
                 const std::optional<std::string>& mimeType) {
                f.AddBinaryData(std::move(name), std::vector<std::uint8_t>(data.begin(), data.end()),
                                fileName.value_or(""), mimeType.value_or(""));
              })
      /// @lua Engine.WebForm.multipart: boolean (R)
      .Property("multipart", &WebForm::multipart)
      /// @lua Engine.WebForm.contentType: string (R)
      .Property("contentType", &WebForm::ContentType)
      .Register();
  lua::MakeClassCallable(state, "Engine.WebForm");
}

}  // namespace engine
