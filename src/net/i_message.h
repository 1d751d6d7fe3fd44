// IMessage: the payload of a game-server message, one text held as UTF-8.
#pragma once

#include <string>
#include <string_view>

class IMessage {
 public:
  IMessage() = default;
  explicit IMessage(std::string data) : m_data(std::move(data)) {}

  const std::string& data() const { return m_data; }
  void SetData(std::string value) { m_data = std::move(value); }

  // The text the bytes decode to as UTF-8; each ill-formed part becomes
  // U+FFFD.
  void MergeFrom(std::string_view bytes);
  // The text's UTF-8 bytes (ill-formed parts of a text set from bytes become
  // U+FFFD, so the server always receives well-formed UTF-8).
  std::string ToByteArray() const;

 private:
  std::string m_data;
};
