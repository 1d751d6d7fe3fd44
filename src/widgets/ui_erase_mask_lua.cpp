#include <functional>

#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/pointer/pointer_event_data.h"
#include "widgets/ui_erase_mask.h"
#include "widgets/widgets_lua.h"

namespace widgets {

namespace {

using ProgressCallback = engine::lua::LuaCallback<void(float)>;

// A script's progress callback as the eraser keeps it; reading the
// property finds the script's function in it again.
struct ScriptProgress {
  ProgressCallback callback;
  void operator()(float progress) const {
    if (callback) callback(progress);
  }
};

}  // namespace

void BindUIEraseMask(engine::lua::LuaState& state) {
  /// @lua class UIEraseMask : Engine.Behaviour
  /// A scratch card on a raw image: dragging erases the cover picture with
  /// a round brush; the progress (erased pixels / all pixels) is reported
  /// after every change, and erasing stops at the progress limit (0.6).
  engine::lua::ClassBinding<UIEraseMask>(state, "UIEraseMask")
      .Base<engine::Behaviour>()
      /// @lua UIEraseMask:StartErase()
      /// (Re)starts with a fresh copy of the cover: nothing erased, not
      /// suspended. A cover that cannot be read is an error in the log.
      .Method("StartErase", &UIEraseMask::StartErase)
      /// @lua UIEraseMask:UpdateProgressLimit(progress: number)
      /// A limit above the current one resumes erasing; then it is the limit.
      .Method("UpdateProgressLimit", &UIEraseMask::UpdateProgressLimit)
      /// @lua UIEraseMask:StopErase()
      /// Suspends erasing.
      .Method("StopErase", &UIEraseMask::StopErase)
      /// @lua UIEraseMask:OnPointerDown(eventData: Engine.PointerEventData)
      /// Starts a stroke at the event's position.
      .Method("OnPointerDown", &UIEraseMask::OnPointerDown)
      /// @lua UIEraseMask:OnDrag(eventData: Engine.PointerEventData)
      /// Adds the event's position to the stroke (and stamps a curve).
      .Method("OnDrag", &UIEraseMask::OnDrag)
      /// @lua UIEraseMask:OnPointerUp(eventData: Engine.PointerEventData)
      /// Ends the stroke.
      .Method("OnPointerUp", &UIEraseMask::OnPointerUp)
      /// @lua UIEraseMask.onProgressUpdate: function(progress: number)|nil (RW)
      /// Called with the progress after every change (one function; nil:
      /// none). Its error leaves the pointer handler and is logged.
      .Property(
          "onProgressUpdate",
          [](const UIEraseMask& e) {
            const auto* script = e.onProgressUpdate().target<ScriptProgress>();
            return script ? script->callback : ProgressCallback();
          },
          [](UIEraseMask& e, ProgressCallback callback) {
            if (callback)
              e.SetOnProgressUpdate(ScriptProgress{std::move(callback)});
            else
              e.SetOnProgressUpdate(nullptr);
          })
      .Register();
}

}  // namespace widgets
