/*
 * Forwards script calls to the current connection object; apart from Connect, they do nothing when
 * there is none. Connect replaces that object, so a callback or exception action that reconnects
 * can drop m_msg in the middle of a call; Send and Update therefore hold their own shared_ptr
 * while such code may run.
 */
#include "net/net_message.h"

#include "core/util.h"

OMBRIX_DEFINE_TYPE(NetMessage, "NetMessage") {}

void NetMessage::Connect(const std::string& host, int port, MessageBase::ConnectCallBack callback) {
  DisConnect();
  m_msg = std::make_shared<ProtobufMessage>();
  m_msg->ConnectAsync(host, port, std::move(callback));
}

void NetMessage::DisConnect() {
  if (!m_msg) return;
  // Dropped only after Disconnect returns: a callback running inside the
  // object's own receive step keeps its own reference.
  const std::shared_ptr<ProtobufMessage> msg = std::move(m_msg);
  msg->Disconnect();
}

void NetMessage::Register(int msgCode, Receiver callback) {
  if (!m_msg) return;
  m_msg->Register<IMessage>(
      msgCode, [callback = std::move(callback)](int code, const IMessage& payload) { callback(code, payload.data()); });
}

void NetMessage::ListenRecieve(Receiver callback) {
  if (m_msg) m_msg->ListenRecieve(std::move(callback));
}

void NetMessage::UnRegisterAll() {
  if (m_msg) m_msg->UnRegisterAll();
}

void NetMessage::Send(std::int64_t msgCode, const std::optional<std::string>& data) {
  if (!data || Framework::IsBlank(*data) || !m_msg) return;
  const std::shared_ptr<ProtobufMessage> msg = m_msg;  // an exception action may connect again
  msg->Send(msgCode, IMessage(*data));
}

void NetMessage::SetExceptionAction(MessageBase::ExceptionAction action) {
  if (m_msg) m_msg->SetExceptionAction(std::move(action));
}

void NetMessage::Update() {
  if (!m_msg) return;
  if (const std::shared_ptr<ProtobufMessage> msg = m_msg;
      MessageBase::PendingCallBack pending = msg->connectCallBack()) {
    if (*pending) (*pending)(msg->connectResult());
    // Reached only if the callback did not throw. It clears the object that was polled, so an
    // attempt the callback started on a new one keeps its own pending result.
    msg->SetConnectCallBack(nullptr);
  }
  // m_msg is read again because the callback may have disconnected or connected anew.
  if (const std::shared_ptr<ProtobufMessage> msg = m_msg; msg && msg->connected()) msg->Receive();
}
