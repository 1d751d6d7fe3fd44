#include "net/protobuf_message.h"

#include "engine/base/log.h"

void ProtobufMessage::Send(std::int64_t msgCode, const IMessage& msg) {
  const std::string payload = msg.ToByteArray();
  const net::FrameKey key = m_keys.Next();
  if (m_sendFrame.empty()) m_sendFrame.resize(net::g_maxFrameLength);
  const std::size_t length = net::EncodeFrame(msgCode, payload, key, m_privateKey, std::span(m_sendFrame));
  m_publicKey = key ^ m_privateKey;
  MessageBase::Send(std::span(m_sendFrame).first(length));
}

void ProtobufMessage::Receive() {
  ReceiveAsync();
  std::lock_guard guard(Lock());
  const net::DecodeResult result = m_receiveByte.TakeFrame(m_privateKey, m_frame);
  if (result.status == net::DecodeStatus::Incomplete) {
    // The frames the server sent before it closed have all been taken; what
    // is left (a cut frame, or nothing) can never complete.
    if (endOfStream()) CloseOnFault("the server closed the connection");
    return;
  }
  if (result.status == net::DecodeStatus::Malformed) {
    m_receiveByte.Clear();
    CloseOnFault("frame length " + std::to_string(result.length) +
                 " is below the 6-byte header; the connection is closed");
    return;
  }
  m_publicKey = m_frame.key;
  const int code = m_frame.code;  // a callback that receives again refills m_frame
  try {
    Dispatch(m_frame);
  } catch (const std::exception& e) {
    engine::Log::Error("message " + std::to_string(code) + ": " + e.what());
  }
}

void ProtobufMessage::CloseOnFault(const std::string& reason) {
  engine::Log::Error("Receive " + ip() + ":" + std::to_string(port()) + ": " + reason);
  Close();
  try {
    RaiseException();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("exception action: ") + e.what());
  }
}

void ProtobufMessage::Dispatch(const net::Frame& frame) {
  if (m_receive) {
    IMessage message;
    message.MergeFrom(frame.payload);
    const Receiver listener = m_receive;  // the listener may replace itself
    listener(frame.code, message.data());
    return;
  }
  const auto found = m_msg.find(frame.code);
  // A message whose code has no record is dropped silently.
  if (found == m_msg.end()) return;
  const std::shared_ptr<Msg> record = found->second;  // a callback may unregister all
  record->Execute(frame.code, frame.payload);
}
