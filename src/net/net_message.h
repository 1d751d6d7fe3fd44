// NetMessage: the scripts' facade of the game-server channel, a component
// singleton (NetMessage.instance). It holds zero or one connection object:
// every Connect makes a new one, so registrations, the listener and the
// exception action belong to that connection and are set after each
// Connect. Its frame update delivers a pending connect result and then
// receives at most one message, all on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/component_singleton.h"
#include "net/protobuf_message.h"

class NetMessage : public Framework::Singleton::ComponentSingleton<NetMessage> {
  OMBRIX_COMPONENT(NetMessage, engine::Behaviour)

 public:
  // (code, text) of a received message.
  using Receiver = ProtobufMessage::Receiver;

  // There is a connection object and it is connected.
  bool connected() const { return m_msg && m_msg->connected(); }

  // Disconnects and drops the current connection object, then starts a new
  // one's attempt to the numeric address; the result reaches the callback at
  // a later Update.
  void Connect(const std::string& host, int port, MessageBase::ConnectCallBack callback);
  void DisConnect();
  // Adds a callback for the code to the current connection (none: nothing).
  void Register(int msgCode, Receiver callback);
  // Sets the current connection's receive-all listener (empty clears it).
  void ListenRecieve(Receiver callback);
  void UnRegisterAll();
  // Sends the text under the code's low 16 bits; blank or absent text, or no
  // connection, does nothing and logs nothing. Throws std::length_error for a
  // text over 32761 bytes.
  void Send(std::int64_t msgCode, const std::optional<std::string>& data);
  void SetExceptionAction(MessageBase::ExceptionAction action);

  // Delivers a pending connect result (an error raised by the callback
  // leaves it pending and propagates), then receives one message when the
  // connection is established. Runs every frame; scripts may call it too.
  void Update() override;

  // The current connection object, for the host's own use.
  const std::shared_ptr<ProtobufMessage>& connection() const { return m_msg; }

 protected:
  void OnDestroy() override { DisConnect(); }

 private:
  std::shared_ptr<ProtobufMessage> m_msg;
};
