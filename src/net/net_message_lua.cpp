#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "net/net_lua.h"
#include "net/net_message.h"

namespace net {

using engine::lua::ClassBinding;
using engine::lua::LuaCallback;
using engine::lua::LuaFunction;

namespace {

NetMessage::Receiver ToReceiver(LuaCallback<void(int, std::string)> callback) {
  if (!callback) return {};
  return [callback = std::move(callback)](int code, const std::string& text) { callback(code, text); };
}

}  // namespace

void BindNet(engine::lua::LuaState& state) {
  /// @lua class NetMessage
  /// The game-server channel: one TCP connection at a time, frames of a
  /// message code and a text. Every Connect makes a new connection, so
  /// Register, ListenRecieve and SetExceptionAction are called after each
  /// Connect. Received messages arrive in NetMessage's frame update, at most
  /// one per frame; an error raised by a message callback is logged and the
  /// channel goes on.
  auto binding = ClassBinding<NetMessage>(state, "NetMessage");
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua NetMessage:Connect(host: string, port: integer, callback: function(ok: boolean))
      /// Drops the current connection and connects to a numeric IPv4 or IPv6
      /// address (no host names). The callback gets the result at a later
      /// frame update; an error it raises leaves it pending for the next one.
      .Method("Connect",
              [](NetMessage& self, const std::string& host, int port, LuaCallback<void(bool)> callback) {
                MessageBase::ConnectCallBack onResult;
                if (callback) onResult = [callback = std::move(callback)](bool ok) { callback(ok); };
                self.Connect(host, port, std::move(onResult));
              })
      /// @lua NetMessage:DisConnect()
      /// Closes and drops the current connection.
      .Method("DisConnect", &NetMessage::DisConnect)
      /// @lua NetMessage:Register(msgCode: integer, callback: function(code: integer, text: string))
      /// Adds a callback for messages of the code to the current connection;
      /// callbacks of one code run in the order added. Not consulted while a
      /// listener is set. Nothing happens before the first Connect.
      .Method("Register",
              [](NetMessage& self, int msgCode, LuaFunction callback) {
                self.Register(msgCode, ToReceiver(LuaCallback<void(int, std::string)>(std::move(callback))));
              })
      /// @lua NetMessage:UnRegisterAll()
      /// Removes every registration of the current connection (the listener stays).
      .Method("UnRegisterAll", &NetMessage::UnRegisterAll)
      /// @lua NetMessage:ListenRecieve(callback: function(code: integer, text: string)|nil)
      /// Sets the current connection's receive-all listener, which then gets
      /// every message in place of the registrations; nil clears it.
      .Method("ListenRecieve",
              [](NetMessage& self, LuaCallback<void(int, std::string)> callback) {
                self.ListenRecieve(ToReceiver(std::move(callback)));
              })
      /// @lua NetMessage:Send(msgCode: integer, data: string|nil)
      /// Sends the text under the code's low 16 bits. Blank or nil text, or
      /// no connection, does nothing; a text over 32761 bytes is an error.
      /// Before the connection is established the message is logged and dropped.
      .Method("Send", &NetMessage::Send)
      /// @lua NetMessage:SetExceptionAction(action: function|nil)
      /// Called after a send or receive error of the current connection, and
      /// once when the server closes it (after the frames it sent before).
      .Method("SetExceptionAction",
              [](NetMessage& self, LuaCallback<void()> action) {
                MessageBase::ExceptionAction onError;
                if (action) onError = [action = std::move(action)] { action(); };
                self.SetExceptionAction(std::move(onError));
              })
      /// @lua NetMessage:Update()
      /// The frame update: delivers a pending connect result, then receives
      /// at most one message. Runs every frame by itself.
      .Method("Update", &NetMessage::Update)
      /// @lua NetMessage.connected: boolean (R)
      /// A connection is established.
      .Property("connected", &NetMessage::connected)
      .Register();
}

}  // namespace net
