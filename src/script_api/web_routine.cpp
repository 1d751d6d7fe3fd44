#include "script_api/web_routine.h"

#include "engine/platform/web_request.h"
#include "script_api/pending_routine.h"

namespace script_api {

namespace {

std::optional<std::string> ErrorOf(const engine::WebRequest& request) {
  if (request.error().empty()) return std::nullopt;
  return request.error();
}

// One attempt's request, sent, with the plan's time-out.
engine::Ref<engine::WebRequest> Send(const WebRequestPlan& plan, bool image) {
  engine::Ref<engine::WebRequest> request = image       ? engine::WebRequest::GetTexture(plan.url)
                                            : plan.post ? engine::WebRequest::Post(plan.url, plan.form)
                                                        : engine::WebRequest::Get(plan.url);
  request->SetTimeout(plan.timeout);
  request->Send();
  return request;
}

}  // namespace

engine::Routine WebRequestRoutine(WebRequestPlan plan, WebBodyReport report) {
  engine::Ref<engine::WebRequest> request = Send(plan, false);
  while (!request->isDone()) co_await engine::WaitForEndOfFrame{};
  --plan.requestCount;
  if (plan.requestCount <= 0 || request->error().empty()) {
    plan.requestCount = 0;
    const std::string body = plan.text ? request->text() : std::string(request->data().begin(), request->data().end());
    const std::optional<std::string> error = ErrorOf(*request);
    request->Dispose();
    if (report) report(error, body);
    co_return;
  }
  request->Dispose();
  co_await engine::WaitForSeconds{plan.interval};
  const std::string name = "WebRequest " + plan.url;
  PendingRoutine::StartOnHost(WebRequestRoutine(std::move(plan), std::move(report)), name);
}

engine::Routine WebImageRoutine(WebRequestPlan plan, WebSpriteReport report) {
  engine::Ref<engine::WebRequest> request = Send(plan, true);
  while (!request->isDone()) co_await engine::WaitForEndOfFrame{};
  --plan.requestCount;
  if (plan.requestCount <= 0 || request->error().empty()) {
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
  co_await engine::WaitForSeconds{plan.interval};
  const std::string name = "WebImage " + plan.url;
  co_await PendingRoutine::StartOnHost(WebImageRoutine(std::move(plan), std::move(report)), name);
}

}  // namespace script_api
