#include "script_api/web_routine.h"

#include "engine/platform/web_request.h"
#include "script_api/pending_routine.h"

namespace script_api {

namespace {

std::optional<std::string> ErrorOf(const engine::WebRequest& request) {
  if (request.error().empty()) return std::nullopt;
  return request.error();
}

// One attempt's request, sent, with the spec's time-out.
engine::Ref<engine::WebRequest> Send(const WebRequestSpec& spec, bool image) {
  engine::Ref<engine::WebRequest> request = image       ? engine::WebRequest::GetTexture(spec.url)
                                            : spec.post ? engine::WebRequest::Post(spec.url, spec.form)
                                                        : engine::WebRequest::Get(spec.url);
  request->SetTimeout(spec.timeout);
  request->Send();
  return request;
}

}  // namespace

engine::Routine WebRequestRoutine(WebRequestSpec spec, WebBodyReport report) {
  engine::Ref<engine::WebRequest> request = Send(spec, false);
  while (!request->isDone()) co_await engine::WaitForEndOfFrame{};
  --spec.requestCount;
  if (spec.requestCount <= 0 || request->error().empty()) {
    spec.requestCount = 0;
    const std::string body = spec.text ? request->text() : std::string(request->data().begin(), request->data().end());
    const std::optional<std::string> error = ErrorOf(*request);
    request->Dispose();
    if (report) report(error, body);
    co_return;
  }
  request->Dispose();
  co_await engine::WaitForSeconds{spec.interval};
  const std::string name = "WebRequest " + spec.url;
  PendingRoutine::StartOnHost(WebRequestRoutine(std::move(spec), std::move(report)), name);
}

engine::Routine WebImageRoutine(WebRequestSpec spec, WebSpriteReport report) {
  engine::Ref<engine::WebRequest> request = Send(spec, true);
  while (!request->isDone()) co_await engine::WaitForEndOfFrame{};
  --spec.requestCount;
  if (spec.requestCount <= 0 || request->error().empty()) {
    const std::optional<std::string> error = ErrorOf(*request);
    engine::Ref<engine::Sprite> sprite;
    if (!error)
      if (engine::Ref<engine::Texture2D> texture = request->texture())
        sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, float(texture->width()), float(texture->height())),
                                        engine::Vector2(0, 0));
    request->Dispose();
    if (report) report(error, sprite);
    co_return;
  }
  request->Dispose();
  co_await engine::WaitForSeconds{spec.interval};
  const std::string name = "WebImage " + spec.url;
  co_await PendingRoutine::StartOnHost(WebImageRoutine(std::move(spec), std::move(report)), name);
}

}  // namespace script_api
