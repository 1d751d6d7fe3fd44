// ProtobufMessage: a connection that speaks the game server's frames
// (net/frame_codec.h). It builds and sends one frame per message, and its
// receive step takes at most one complete frame from the buffer and hands
// the message to the receive-all listener or, when none is set, to the
// registrations of its code.
//
// Script callbacks run inside Receive while the connection's lock is held;
// they may send, register, disconnect or connect again. An error raised
// during dispatch is logged (with its traceback for script errors) and the
// channel goes on with the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "net/frame_codec.h"
#include "net/frame_key_source.h"
#include "net/i_message.h"
#include "net/message_base.h"
#include "net/net_key.h"

class ProtobufMessage : public MessageBase {
 public:
  // The receive-all listener: (code, text).
  using Receiver = std::function<void(int, const std::string&)>;

  // A registration record: the callbacks of one message code.
  class Msg {
   public:
    virtual ~Msg() = default;
    virtual void Execute(int msgCode, std::string_view bytes) = 0;
    virtual const std::type_info& PayloadType() const = 0;
  };

  // Callbacks taking (code, payload) of one payload type T (default
  // constructible, with MergeFrom(bytes)), called in the order added.
  template <class T>
  class TypedMsg : public Msg {
   public:
    using Callback = std::function<void(int, const T&)>;
    struct Entry {
      std::size_t id;
      std::shared_ptr<const Callback> callback;
    };

    void Execute(int msgCode, std::string_view bytes) override {
      T payload;
      payload.MergeFrom(bytes);
      if (callback.empty()) return;
      const std::vector<Entry> list = callback;  // a callback may change the list
      for (const Entry& e : list) (*e.callback)(msgCode, payload);
    }
    const std::type_info& PayloadType() const override { return typeid(T); }

    std::vector<Entry> callback;
  };

  // The private key masks each frame's key; by default the one of the
  // launch settings.
  ProtobufMessage() : ProtobufMessage(net::ConfiguredNetKey()) {}
  explicit ProtobufMessage(net::FrameKey privateKey) : m_privateKey(privateKey) {}

  // Frames the message (its code cut to the low 16 bits) with a freshly
  // drawn key and sends it, from a buffer of the largest frame's size made
  // on the first send. Throws std::length_error for a payload over
  // 32761 bytes; nothing is sent then.
  void Send(std::int64_t msgCode, const IMessage& msg);
  // Reads waiting bytes, then decodes and dispatches at most one frame. A
  // length field below 6 is logged with the length, the connection is closed
  // and the exception action runs. So it goes, once, when the server has
  // closed the connection in order and every whole frame it sent before has
  // been dispatched.
  void Receive();

  // Adds a callback for the code and returns its id for UnRegister. A code
  // registered with another payload type throws std::logic_error ("invalid
  // cast ...").
  template <class T>
  std::size_t Register(int msgCode, typename TypedMsg<T>::Callback callback) {
    std::shared_ptr<Msg>& record = m_msg[msgCode];
    if (!record) record = std::make_shared<TypedMsg<T>>();
    TypedMsg<T>& typed = Typed<T>(*record, msgCode);
    typed.callback.push_back({++m_lastId, std::make_shared<const typename TypedMsg<T>::Callback>(std::move(callback))});
    return m_lastId;
  }
  // Removes one callback of the code; the record stays, possibly empty.
  template <class T>
  void UnRegister(int msgCode, std::size_t id) {
    auto found = m_msg.find(msgCode);
    if (found == m_msg.end()) return;
    auto& list = Typed<T>(*found->second, msgCode).callback;
    std::erase_if(list, [id](const auto& e) { return e.id == id; });
  }
  void UnRegisterAll() { m_msg.clear(); }
  // Sets or replaces the receive-all listener; an empty one clears it.
  void ListenRecieve(Receiver callback) { m_receive = std::move(callback); }

  // After a send, the masked key that went on the wire; after a receive, the
  // unmasked key of the frame read.
  net::FrameKey publicKey() const { return m_publicKey; }

 private:
  template <class T>
  static TypedMsg<T>& Typed(Msg& record, int msgCode) {
    if (record.PayloadType() != typeid(T))
      throw std::logic_error("invalid cast: message code " + std::to_string(msgCode) +
                             " is registered with another payload type");
    return static_cast<TypedMsg<T>&>(record);
  }
  void Dispatch(const net::Frame& frame);
  // Logs "Receive <ip>:<port>: <reason>" (error), closes the connection and
  // runs the exception action.
  void CloseOnFault(const std::string& reason);

  net::FrameKey m_privateKey;
  net::FrameKey m_publicKey;
  net::FrameKeySource m_keys;  // a fresh key for every frame sent
  // Kept from one message to the next, so that framing allocates nothing
  // once they have room: the frame taken (its payload is read before any
  // callback runs) and the bytes of the frame sent.
  net::Frame m_frame;
  std::vector<std::uint8_t> m_sendFrame;
  std::map<int, std::shared_ptr<Msg>> m_msg;
  Receiver m_receive;
  std::size_t m_lastId = 0;
};
