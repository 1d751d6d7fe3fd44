#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/base/file_system.h"
#include "engine/graphics/image_codec.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"

namespace engine {
namespace {

// Every running request, in the order they were sent. The multi handle and
// this list live to the end of the process, so a request released during
// static destruction still finds them. They are the process's, not an
// engine's: requests run and are waited for without an engine too.
struct MultiState {
  CURLM* multi = nullptr;
  std::vector<WebRequest*> running;
};

MultiState& Multi() {
  static MultiState* state = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    auto* s = new MultiState;
    s->multi = curl_multi_init();
    return s;
  }();
  return *state;
}

bool g_multiMade = false;

MultiState* MultiIfMade() { return g_multiMade ? &Multi() : nullptr; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// "scheme://..." with a scheme of letters, digits, '+', '-' and '.'.
bool HasScheme(std::string_view url) {
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return false;
  for (std::size_t i = 0; i < sep; ++i) {
    const char c = url[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
    if (!ok) return false;
  }
  return true;
}

const char* ReasonPhrase(long code) {
  switch (code) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 407:
      return "Proxy Authentication Required";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 412:
      return "Precondition Failed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 416:
      return "Range Not Satisfiable";
    case 417:
      return "Expectation Failed";
    case 418:
      return "I'm a teapot";
    case 421:
      return "Misdirected Request";
    case 422:
      return "Unprocessable Entity";
    case 423:
      return "Locked";
    case 424:
      return "Failed Dependency";
    case 425:
      return "Too Early";
    case 426:
      return "Upgrade Required";
    case 428:
      return "Precondition Required";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 451:
      return "Unavailable For Legal Reasons";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    case 505:
      return "HTTP Version Not Supported";
    case 506:
      return "Variant Also Negotiates";
    case 507:
      return "Insufficient Storage";
    case 508:
      return "Loop Detected";
    case 510:
      return "Not Extended";
    case 511:
      return "Network Authentication Required";
    default:
      return code < 500 ? "Client Error" : "Server Error";
  }
}

std::string TransportError(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return "Cannot connect to destination host";
    case CURLE_OPERATION_TIMEDOUT:
      return "Request timeout";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Cannot resolve destination host";
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "Cannot resolve proxy";
    case CURLE_URL_MALFORMAT:
      return "Malformed URL";
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "Unsupported protocol";
    case CURLE_TOO_MANY_REDIRECTS:
      return "Redirect limit exceeded";
    case CURLE_GOT_NOTHING:
      return "Received no data in response";
    case CURLE_SEND_ERROR:
      return "Failed to transmit data";
    case CURLE_RECV_ERROR:
      return "Failed to receive data";
    case CURLE_PARTIAL_FILE:
      return "Received incomplete data";
    case CURLE_OUT_OF_MEMORY:
      return "Out of memory";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Cannot verify the destination host's certificate";
    case CURLE_SSL_CONNECT_ERROR:
      return "Unable to complete SSL connection";
    case CURLE_SSL_CACERT_BADFILE:
      return "SSL CA certificate error";
    case CURLE_BAD_CONTENT_ENCODING:
      return "Unrecognized content encoding";
    default:
      return std::string("Unknown error: ") + curl_easy_strerror(code);
  }
}

}  // namespace

// The libcurl side of one running request: the easy handle, its header list,
// the body being posted and what the callbacks learned so far.
struct WebRequest::Transfer {
  explicit Transfer(WebRequest& o) : owner(o), easy(curl_easy_init()) {}
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  static size_t OnBody(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->owner.m_data.insert(t->owner.m_data.end(), ptr, ptr + n);
    return n;
  }

  // Keeps the reason phrase of the latest status line. A new status line
  // (after a redirect or an interim answer) starts a new body.
  static size_t OnHeader(char* ptr, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(ptr, n);
    if (line.rfind("HTTP/", 0) == 0) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
      t->statusReason.clear();
      const std::size_t codeAt = line.find(' ');
      if (codeAt != std::string_view::npos) {
        std::string_view rest = line.substr(codeAt + 1);
        const std::size_t reasonAt = rest.find(' ');
        if (reasonAt != std::string_view::npos) {
          std::string_view reason = rest.substr(reasonAt + 1);
          while (!reason.empty() && reason.back() == ' ') reason.remove_suffix(1);
          t->statusReason.assign(reason);
        }
      }
      t->owner.m_data.clear();
      t->received = 0;
      t->expected = 0;
    }
    return n;
  }

  static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    t->expected = dlTotal;
    t->received = dlNow;
    return 0;
  }

  WebRequest& owner;
  CURL* easy;
  curl_slist* headers = nullptr;
  std::vector<std::uint8_t> body;
  std::string statusReason;
  curl_off_t expected = 0;
  curl_off_t received = 0;
  bool inMulti = false;
};

WebRequest::WebRequest(Kind kind, std::string url) : m_kind(kind), m_url(std::move(url)) {
  m_method = kind == Kind::Post ? "POST" : "GET";
}

WebRequest::~WebRequest() { CancelTransfer(); }

Ref<WebRequest> WebRequest::Get(std::string url) { return Ref<WebRequest>(new WebRequest(Kind::Get, std::move(url))); }

Ref<WebRequest> WebRequest::Post(std::string url, Ref<WebForm> form) {
  Ref<WebRequest> r(new WebRequest(Kind::Post, std::move(url)));
  r->m_form = std::move(form);
  return r;
}

Ref<WebRequest> WebRequest::GetTexture(std::string url) {
  return Ref<WebRequest>(new WebRequest(Kind::Texture, std::move(url)));
}

void WebRequest::SetTimeout(int seconds) {
  if (m_sent) throw std::logic_error("The time-out of " + DebugName() + " cannot change after Send");
  m_timeout = std::max(seconds, 0);
}

void WebRequest::Send() {
  if (m_disposed) throw std::logic_error(DebugName() + " was disposed and cannot be sent");
  if (m_sent) throw std::logic_error(DebugName() + " was already sent");
  m_sent = true;
  const std::string_view url = m_url;
  if (url.empty()) return Finish("Malformed URL: the URL is empty");
  if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) return StartTransfer();
  if (StartsWithNoCase(url, "jar:file://")) return SendFile(m_url.substr(std::strlen("jar:file://")));
  if (StartsWithNoCase(url, "file://")) {
    std::string path = m_url.substr(std::strlen("file://"));
    if (StartsWithNoCase(path, "localhost/")) path.erase(0, std::strlen("localhost"));
    return SendFile(path);
  }
  if (HasScheme(url)) return Finish("Unsupported protocol: " + m_url);
  SendFile(m_url);
}

void WebRequest::SendFile(const std::string& path) {
  std::optional<std::string> bytes;
  try {
    bytes = FileSystem::ReadFile(path);
  } catch (const std::exception&) {
    bytes.reset();
  }
  if (!bytes) return Finish("Cannot open file " + path);
  m_data.assign(bytes->begin(), bytes->end());
  Finish({});
}

void WebRequest::StartTransfer() {
  MultiState& state = Multi();
  g_multiMade = true;
  if (!state.multi) return Finish("Out of memory");
  m_transfer = std::make_unique<Transfer>(*this);
  Transfer& t = *m_transfer;
  if (!t.easy) {
    m_transfer.reset();
    return Finish("Out of memory");
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, this);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(m_timeout));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  if (m_kind == Kind::Post) {
    const WebForm empty;
    const WebForm& form = m_form ? *m_form : empty;
    t.body = form.Body();
    t.headers = curl_slist_append(t.headers, ("Content-Type: " + form.ContentType()).c_str());
    // No "Expect: 100-continue" round trip before the body.
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.empty() ? "" : reinterpret_cast<const char*>(t.body.data()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  }
  const CURLMcode added = curl_multi_add_handle(state.multi, e);
  if (added != CURLM_OK) {
    m_transfer.reset();
    return Finish(std::string("Cannot start the request: ") + curl_multi_strerror(added));
  }
  t.inMulti = true;
  state.running.push_back(this);
}

void WebRequest::CancelTransfer() noexcept {
  if (!m_transfer) return;
  if (m_transfer->inMulti) {
    MultiState& state = Multi();
    curl_multi_remove_handle(state.multi, m_transfer->easy);
    std::erase(state.running, this);
  }
  m_transfer.reset();
}

void WebRequest::FinishTransfer(int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(m_transfer->easy, CURLINFO_RESPONSE_CODE, &status);
  const std::string reason = m_transfer->statusReason;
  CancelTransfer();
  m_responseCode = status;
  if (code != CURLE_OK) return Finish(TransportError(code));
  if (status >= 400) {
    return Finish("HTTP/1.1 " + std::to_string(status) + " " + (reason.empty() ? ReasonPhrase(status) : reason));
  }
  Finish({});
}

void WebRequest::Finish(std::string error) {
  m_error = std::move(error);
  if (m_kind == Kind::Texture && m_error.empty()) {
    try {
      m_texture = DecodeImage(m_data, m_url);
    } catch (const std::exception& e) {
      m_error = e.what();
    }
  }
  m_done = true;
}

float WebRequest::progress() const { return downloadProgress(); }

float WebRequest::downloadProgress() const {
  if (m_done) return 1.0f;
  if (!m_transfer || m_transfer->expected <= 0) return 0.0f;
  const double part = static_cast<double>(m_transfer->received) / static_cast<double>(m_transfer->expected);
  return static_cast<float>(std::clamp(part, 0.0, 1.0));
}

std::string WebRequest::text() const {
  std::size_t skip = 0;
  if (m_data.size() >= 3 && m_data[0] == 0xEF && m_data[1] == 0xBB && m_data[2] == 0xBF) skip = 3;
  return std::string(m_data.begin() + static_cast<std::ptrdiff_t>(skip), m_data.end());
}

void WebRequest::Dispose() {
  CancelTransfer();
  m_form.Reset();
  m_texture.Reset();
  std::vector<std::uint8_t>().swap(m_data);
  m_disposed = true;
  m_done = true;
  m_error = "unknown error";
}

void WebRequest::PollAll() {
  MultiState* state = MultiIfMade();
  if (!state || state->running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(state->multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(state->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    const CURLcode result = msg->data.result;
    char* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    auto* request = reinterpret_cast<WebRequest*>(priv);
    // Keep the request alive while it records its result.
    Ref<WebRequest> hold(request);
    request->FinishTransfer(result);
  }
}

bool WebRequest::Wait(double maxSeconds) {
  if (!m_sent || m_done) return m_done;
  using Clock = std::chrono::steady_clock;
  if (!(maxSeconds > 0)) maxSeconds = 0;
  maxSeconds = std::min(maxSeconds, 1e6);
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
  PollAll();
  while (!m_done) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    curl_multi_poll(Multi().multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 50)), nullptr);
    PollAll();
  }
  return m_done;
}

std::size_t WebRequest::RunningCount() {
  MultiState* state = MultiIfMade();
  return state ? state->running.size() : 0;
}

// Running requests advance after the fixed steps, before the frame updates
// that read their results.
OMBRIX_ENGINE_EXTENSION(10, "WebRequests", [](Engine& engine) {
  engine.Frame().InsertAfter("FixedUpdate", "WebRequests", [] { WebRequest::PollAll(); });
});

}  // namespace engine
