// The routines behind the facade's HTTP members: one attempt of a GET, POST
// or image download, polled once per frame (at the end of the frame) until
// the web request is done, then either the one report or, while attempts
// remain after a failure, a wait of `interval` seconds of scaled time and
// the next attempt. A request has failed when the web request gives an
// error text (connection failures, time-outs and HTTP statuses of 400 and
// above give one).
//
// GET and POST: the next attempt is a new routine on the script host, and
// this one ends. Images: the next attempt runs inside this routine, which
// ends with it. The report runs exactly once, after the last attempt; an
// error it raises ends the routine (and is logged by the routine
// scheduler). A routine ended by the script host's end never reports.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/graphics/sprite.h"
#include "engine/platform/web_form.h"
#include "engine/scene/routine.h"

namespace script_api {

struct WebRequestPlan {
  std::string url;
  bool post = false;
  engine::Ref<engine::WebForm> form;  // POST only; null sends an empty form
  int timeout = 0;                    // seconds; 0 is none
  float interval = 0;                 // seconds of scaled time between attempts
  int requestCount = 1;               // attempts; 1 or less is one
  bool text = true;                   // the body as text (no byte order mark) or as bytes
};

// The error text (nullopt when there is none) and the body (text or bytes
// as the plan chose; on a failed last attempt whatever the server sent).
using WebBodyReport = std::function<void(const std::optional<std::string>& error, const std::string& body)>;
// The error text and, when there is none, a sprite of the whole downloaded
// texture (pivot at the lower-left corner, 100 pixels per unit).
using WebSpriteReport =
    std::function<void(const std::optional<std::string>& error, const engine::Ref<engine::Sprite>& sprite)>;

engine::Routine WebRequestRoutine(WebRequestPlan plan, WebBodyReport report);
engine::Routine WebImageRoutine(WebRequestPlan plan, WebSpriteReport report);

}  // namespace script_api
