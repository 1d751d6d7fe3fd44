#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/platform/web_request.h"

namespace engine {

void BindWebRequest(lua::LuaState& state) {
  /// @lua class Engine.WebRequest
  /// A GET, POST or image download, advanced once per frame after the fixed
  /// steps. Make it, set its time-out, Send, then read it once isDone.
  lua::ClassBinding<WebRequest>(state, "Engine.WebRequest")
      /// @lua Engine.WebRequest.Get(url: string) -> Engine.WebRequest
      .StaticMethod("Get", [](std::string url) { return WebRequest::Get(std::move(url)); })
      /// @lua Engine.WebRequest.Post(url: string, form: Engine.WebForm?) -> Engine.WebRequest
      .StaticMethod("Post", [](std::string url, Ref<WebForm> form) { return WebRequest::Post(std::move(url), form); })
      /// @lua Engine.WebRequest.GetTexture(url: string) -> Engine.WebRequest
      /// The body decoded as a PNG or JPEG texture.
      .StaticMethod("GetTexture", [](std::string url) { return WebRequest::GetTexture(std::move(url)); })
      /// @lua Engine.WebRequest.timeout: integer (RW)
      /// Seconds for the whole transfer (0: none); set before Send.
      .Property("timeout", &WebRequest::timeout, &WebRequest::SetTimeout)
      /// @lua Engine.WebRequest:Send()
      /// Starts it; sending twice is an error ("WebRequest '<url>' was already sent").
      .Method("Send", &WebRequest::Send)
      /// @lua Engine.WebRequest.isDone: boolean (R)
      .Property("isDone", &WebRequest::isDone)
      /// @lua Engine.WebRequest.downloadProgress: number (R)
      .Property("downloadProgress", &WebRequest::downloadProgress)
      /// @lua Engine.WebRequest.error: string (R)
      /// "" on success; else "HTTP/1.1 404 Not Found", "Request timeout", ...
      .Property("error", [](const WebRequest& r) { return r.error(); })
      /// @lua Engine.WebRequest.responseCode: integer (R)
      .Property("responseCode", [](const WebRequest& r) { return static_cast<std::int64_t>(r.responseCode()); })
      /// @lua Engine.WebRequest.url: string (R)
      .Property("url", [](const WebRequest& r) { return r.url(); })
      /// @lua Engine.WebRequest.method: string (R)
      .Property("method", [](const WebRequest& r) { return r.method(); })
      /// @lua Engine.WebRequest.text: string (R)
      /// The body as text (without a byte order mark).
      .Property("text", &WebRequest::text)
      /// @lua Engine.WebRequest.data: string (R)
      /// The body as a byte-exact string.
      .Property("data", [](const WebRequest& r) { return std::string(r.data().begin(), r.data().end()); })
      /// @lua Engine.WebRequest.texture: Engine.Texture2D|nil (R)
      .Property("texture", &WebRequest::texture)
      /// @lua Engine.WebRequest:Dispose()
      /// Cancels it and drops its buffers.
      .Method("Dispose", &WebRequest::Dispose)
      .Register();
}

}  // namespace engine
