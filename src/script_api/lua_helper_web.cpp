// LuaHelper's HTTP members: each makes the routine of web_routine.h and
// starts it on the script host, or returns it unstarted.
#include "script_api/lua_helper.h"

namespace {

using script_api::PendingRoutine;
using script_api::WebRequestPlan;

WebRequestPlan Plan(const std::string& url, engine::Ref<engine::WebForm> form, bool post, int timeout, float interval,
                    int requestCount, bool text) {
  return WebRequestPlan{url, post, std::move(form), timeout, interval, requestCount, text};
}

engine::Ref<PendingRoutine> Pending(WebRequestPlan plan, LuaHelper::WebCallback complete) {
  std::string name = (plan.post ? "POST " : "GET ") + plan.url;
  return engine::MakeRef<PendingRoutine>(script_api::WebRequestRoutine(std::move(plan), std::move(complete)),
                                         std::move(name));
}

}  // namespace

void LuaHelper::WWWGetText(const std::string& url, WebCallback complete, int timeout, float interval,
                           int requestCount) {
  GetRequest(url, std::move(complete), timeout, interval, requestCount, true)->Start();
}
void LuaHelper::WWWGetByte(const std::string& url, WebCallback complete, int timeout, float interval,
                           int requestCount) {
  GetRequest(url, std::move(complete), timeout, interval, requestCount, false)->Start();
}
LuaHelper::PendingRoutineRef LuaHelper::GetRequest(const std::string& url, WebCallback complete, int timeout,
                                                   float interval, int requestCount, bool bText) {
  return Pending(Plan(url, nullptr, false, timeout, interval, requestCount, bText), std::move(complete));
}

void LuaHelper::WWWPostText(const std::string& url, engine::Ref<engine::WebForm> form, WebCallback complete,
                            int timeout, float interval, int requestCount) {
  PostRequest(url, std::move(form), std::move(complete), timeout, interval, requestCount, true)->Start();
}
void LuaHelper::WWWPostByte(const std::string& url, engine::Ref<engine::WebForm> form, WebCallback complete,
                            int timeout, float interval, int requestCount) {
  PostRequest(url, std::move(form), std::move(complete), timeout, interval, requestCount, false)->Start();
}
LuaHelper::PendingRoutineRef LuaHelper::PostRequest(const std::string& url, engine::Ref<engine::WebForm> form,
                                                    WebCallback complete, int timeout, float interval, int requestCount,
                                                    bool bText) {
  return Pending(Plan(url, std::move(form), true, timeout, interval, requestCount, bText), std::move(complete));
}

engine::Ref<engine::WebForm> LuaHelper::GetWWWForm() { return engine::MakeRef<engine::WebForm>(); }

void LuaHelper::GetUrlSprite(const std::string& url, SpriteCallback complete, int timeout, float interval,
                             int requestCount) {
  DownloadImage(url, std::move(complete), timeout, interval, requestCount)->Start();
}
LuaHelper::PendingRoutineRef LuaHelper::DownloadImage(const std::string& url, SpriteCallback complete, int timeout,
                                                      float interval, int requestCount) {
  return engine::MakeRef<PendingRoutine>(
      script_api::WebImageRoutine(Plan(url, nullptr, false, timeout, interval, requestCount, true),
                                  std::move(complete)),
      "IMAGE " + url);
}
