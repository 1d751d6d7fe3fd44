// Web requests: GET, POST of a form and download of an image as a texture,
// over libcurl's multi interface, advanced on the main thread.
//
// A request is made with Get, Post or GetTexture, configured (SetTimeout)
// and started with Send. The engine advances every running request once per
// frame (PollAll, the frame stage "WebRequests"); nothing runs on other
// threads that touches a request. Wait blocks until one request is done.
//
// URLs: "http://" and "https://" (certificates verified, redirects followed)
// go to the network; "file://", "jar:file://" and plain paths are read from
// the file system at Send and are done at once, so that content records serve
// packaged and downloaded files alike. Any other scheme fails with
// "Unsupported protocol".
//
// Errors (error()): empty on success; "HTTP/1.1 <code> <reason>" for an
// HTTP status of 400 or above (the server's reason phrase, else the standard
// one; the body the server sent stays readable); a short text for a transport
// failure ("Cannot connect to destination host", "Request timeout",
// "Cannot resolve destination host", ...); "Cannot open file <path>" for a
// file that cannot be read.
//
// Lifetime: a request that loses its last Ref while running is cancelled and
// its transfer cleaned up. Dispose cancels and drops the buffers; the request
// then reads as done with the error "unknown error" (what content records
// report once their request is gone).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/async_operation.h"
#include "engine/graphics/texture2d.h"
#include "engine/platform/web_form.h"

namespace engine {

class WebRequest final : public AsyncOperation {
 public:
  static Ref<WebRequest> Get(std::string url);
  // A null form sends an empty URL-encoded body.
  static Ref<WebRequest> Post(std::string url, Ref<WebForm> form);
  // When done without error, the body is decoded to a readable Texture2D; a
  // body that is no PNG or JPEG sets the error (the decoder's message).
  static Ref<WebRequest> GetTexture(std::string url);

  ~WebRequest() override;

  // Seconds for the whole transfer; 0 (and any negative value) is none.
  // Takes effect at Send; changing it afterwards throws std::logic_error.
  void SetTimeout(int seconds);
  int timeout() const noexcept { return m_timeout; }

  // Starts the request. Sending twice throws std::logic_error.
  void Send();
  bool sent() const noexcept { return m_sent; }

  bool isDone() const override { return m_done; }
  // Same as downloadProgress.
  float progress() const override;
  // Received bytes over the announced length, 0 while that is unknown, 1 when
  // done.
  float downloadProgress() const;

  const std::string& url() const noexcept { return m_url; }
  const std::string& method() const noexcept { return m_method; }
  const std::string& error() const noexcept { return m_error; }
  // The HTTP status; 0 while there is none (not done, file reads, transport
  // failures).
  long responseCode() const noexcept { return m_responseCode; }

  const std::vector<std::uint8_t>& data() const noexcept { return m_data; }
  // The body as text; a leading UTF-8 byte order mark is left out.
  std::string text() const;
  // GetTexture only, once done; null otherwise and when decoding failed.
  Ref<Texture2D> texture() const { return m_texture; }

  void Dispose();
  bool disposed() const noexcept { return m_disposed; }

  // Advances every running request without blocking. The engine calls it
  // once per frame.
  static void PollAll();
  // Blocks until this request is done or maxSeconds have passed, advancing
  // every running request meanwhile. Returns isDone(). A request that was
  // never sent is not waited for.
  bool Wait(double maxSeconds);
  // Number of requests currently in transfer.
  static std::size_t RunningCount();

  std::string DebugName() const override { return "WebRequest '" + m_url + "'"; }

 private:
  enum class Kind { Get, Post, Texture };
  struct Transfer;
  friend struct Transfer;

  WebRequest(Kind kind, std::string url);
  void SendFile(const std::string& path);
  void StartTransfer();
  void FinishTransfer(int curlCode);
  void Finish(std::string error);
  void CancelTransfer() noexcept;

  Kind m_kind;
  std::string m_url;
  std::string m_method;
  Ref<WebForm> m_form;
  int m_timeout = 0;
  bool m_sent = false;
  bool m_done = false;
  bool m_disposed = false;
  std::string m_error;
  long m_responseCode = 0;
  std::vector<std::uint8_t> m_data;
  Ref<Texture2D> m_texture;
  std::unique_ptr<Transfer> m_transfer;
};

}  // namespace engine
