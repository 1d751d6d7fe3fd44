/*
 * Requests that finish without any transfer: the factories record kind, URL and form, and Send
 * marks the request done with an error at once. Progress and Wait both read that done flag, so
 * they change only through Send.
 */
#include "engine/web_request.h"

namespace engine {

struct WebRequest::Transfer {};

WebRequest::WebRequest(Kind kind, std::string url) : m_kind(kind), m_url(std::move(url)) {}
WebRequest::~WebRequest() = default;
Ref<WebRequest> WebRequest::Get(std::string url) { return Ref<WebRequest>(new WebRequest(Kind::Get, std::move(url))); }
Ref<WebRequest> WebRequest::Post(std::string url, Ref<WebForm> form) {
  Ref<WebRequest> r(new WebRequest(Kind::Post, std::move(url)));
  r->m_form = std::move(form);
  return r;
}
Ref<WebRequest> WebRequest::GetTexture(std::string url) {
  return Ref<WebRequest>(new WebRequest(Kind::Texture, std::move(url)));
}
void WebRequest::SetTimeout(int seconds) { m_timeout = seconds < 0 ? 0 : seconds; }
// Completion is synchronous: on return, progress has gone from 0 to 1 and Wait gives true.
void WebRequest::Send() {
  m_sent = true;
  m_done = true;
  m_error = "unknown error";
}
float WebRequest::progress() const { return downloadProgress(); }
float WebRequest::downloadProgress() const { return m_done ? 1.0f : 0.0f; }
std::string WebRequest::text() const { return std::string(m_data.begin(), m_data.end()); }
void WebRequest::Dispose() { m_disposed = true; }
void WebRequest::PollAll() {}
// Returns at once whatever the argument, so before Send it gives false.
bool WebRequest::Wait(double) { return m_done; }
std::size_t WebRequest::RunningCount() { return 0; }

}  // namespace engine
