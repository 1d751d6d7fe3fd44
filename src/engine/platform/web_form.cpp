/*
 * Collects form fields in order and builds a POST body and its content type from them. Body and
 * ContentType both decide the format through multipart(), so they match only if no field is added
 * between the two calls. The boundary is picked at construction and again when a new field's data
 * contains it, which lets Body write the data without searching it.
 */
#include "engine/platform/web_form.h"

#include <algorithm>
#include <random>
#include <string_view>

namespace engine {
namespace {

constexpr const char* g_defaultFileName = "file.dat";
constexpr const char* g_defaultMimeType = "application/octet-stream";

bool Contains(const std::vector<std::uint8_t>& data, std::string_view needle) {
  return std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end();
}

// A value inside a quoted multipart header parameter: quotes and line breaks
// are percent-escaped so that the value cannot end the parameter or the line.
std::string QuoteSafe(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

void Append(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

std::string FormUrlEncode(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, since a negative char would index outside the hex table below.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '*';
    if (plain)
      out += static_cast<char>(c);
    else if (c == ' ')
      out += '+';
    else {
      // High half first: byte 0xE9 becomes "%E9".
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

WebForm::WebForm() { ChooseBoundary(); }

void WebForm::AddField(std::string name, std::string value) {
  Field f;
  f.name = std::move(name);
  f.data.assign(value.begin(), value.end());
  m_fields.push_back(std::move(f));
  // Checked after the push because ChooseBoundary looks at the stored fields, the new one
  // included. A boundary or content type read earlier may be out of date after this.
  if (Contains(m_fields.back().data, m_boundary)) ChooseBoundary();
}

void WebForm::AddBinaryData(std::string name, std::vector<std::uint8_t> data, std::string fileName,
                            std::string mimeType) {
  Field f;
  f.name = std::move(name);
  f.data = std::move(data);
  // Set even for empty data, so one such field turns the whole form into multipart.
  f.binary = true;
  f.fileName = fileName.empty() ? g_defaultFileName : std::move(fileName);
  f.mimeType = mimeType.empty() ? g_defaultMimeType : std::move(mimeType);
  m_fields.push_back(std::move(f));
  if (Contains(m_fields.back().data, m_boundary)) ChooseBoundary();
}

bool WebForm::multipart() const noexcept {
  return std::any_of(m_fields.begin(), m_fields.end(), [](const Field& f) { return f.binary; });
}

void WebForm::ChooseBoundary() {
  static constexpr char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static std::mt19937 rng{std::random_device{}()};
  // The array holds 62 characters and a closing zero, so its size is 63 and the last valid index
  // 61.
  std::uniform_int_distribution<int> pick(0, sizeof(alphabet) - 2);
  for (;;) {
    std::string candidate = "OmbrixFormBoundary";
    for (int i = 0; i < 24; ++i) candidate += alphabet[pick(rng)];
    // Tests the data of all fields, as a new boundary must also suit the older ones.
    const bool clash =
        std::any_of(m_fields.begin(), m_fields.end(), [&](const Field& f) { return Contains(f.data, candidate); });
    if (!clash) {
      m_boundary = std::move(candidate);
      return;
    }
  }
}

std::vector<std::uint8_t> WebForm::Body() const {
  std::vector<std::uint8_t> out;
  if (!multipart()) {
    bool first = true;
    for (const Field& f : m_fields) {
      if (!first) out.push_back('&');
      first = false;
      // Name and value are escaped separately, so "&" and "=" inside them cannot split a pair: "a
      // b" with "1&2" gives "a+b=1%262".
      Append(out, FormUrlEncode(f.name));
      out.push_back('=');
      Append(out, FormUrlEncode(std::string(f.data.begin(), f.data.end())));
    }
    return out;
  }
  for (const Field& f : m_fields) {
    Append(out, "--" + m_boundary + "\r\n");
    std::string head = "Content-Disposition: form-data; name=\"" + QuoteSafe(f.name) + "\"";
    if (f.binary) {
      head += "; filename=\"" + QuoteSafe(f.fileName) + "\"\r\nContent-Type: " + QuoteSafe(f.mimeType);
    } else {
      head += "\r\nContent-Type: text/plain; charset=\"utf-8\"";
    }
    // The blank line ends the part's headers; the data follows byte for byte, without escaping.
    Append(out, head + "\r\n\r\n");
    out.insert(out.end(), f.data.begin(), f.data.end());
    // This line break belongs to the next boundary line and not to the data.
    Append(out, "\r\n");
  }
  // The trailing "--" marks the end of the last part.
  Append(out, "--" + m_boundary + "--\r\n");
  return out;
}

std::string WebForm::ContentType() const {
  if (multipart()) return "multipart/form-data; boundary=" + m_boundary;
  return "application/x-www-form-urlencoded";
}

}  // namespace engine
