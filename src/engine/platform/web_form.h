// A form for POST web requests: text fields and binary fields, in the order
// they were added. A form with any binary field is sent as
// "multipart/form-data", otherwise as "application/x-www-form-urlencoded".
//
// Names, file names and MIME types are quoted safely in multipart headers
// (a quote becomes %22, CR and LF become %0D and %0A), so no field can add
// header lines or parts of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref_counted.h"

namespace engine {

class WebForm final : public RefCounted {
 public:
  WebForm();

  void AddField(std::string name, std::string value);
  // An empty file name is sent as "file.dat", an empty MIME type as
  // "application/octet-stream".
  void AddBinaryData(std::string name, std::vector<std::uint8_t> data, std::string fileName = "",
                     std::string mimeType = "");

  // True when any binary field was added.
  bool multipart() const noexcept;
  bool empty() const noexcept { return m_fields.empty(); }

  // The request body and its Content-Type header value
  // ("multipart/form-data; boundary=..." or
  // "application/x-www-form-urlencoded").
  std::vector<std::uint8_t> Body() const;
  std::string ContentType() const;

  // The boundary between multipart parts; chosen per form so that it never
  // occurs in any field's data.
  const std::string& boundary() const noexcept { return m_boundary; }

 private:
  struct Field {
    std::string name;
    std::vector<std::uint8_t> data;
    bool binary = false;
    std::string fileName;
    std::string mimeType;
  };
  void ChooseBoundary();

  std::vector<Field> m_fields;
  std::string m_boundary;
};

// application/x-www-form-urlencoded escaping: letters, digits and "-._*"
// unchanged, space as "+", every other byte as %XX.
std::string FormUrlEncode(const std::string& text);

}  // namespace engine
