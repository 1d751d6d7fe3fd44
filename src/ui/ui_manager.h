// Framework.UI.UIManager: opens, stacks, sorts, hides and unloads the game's
// windows. A component singleton on the root object of the UI (which also
// carries the root canvas and its scaler); its camera, UI root and four layer
// roots are serialized fields (AttachTo fills them from the default UI scene).
//
// Show request ShowUI(name, immediate, complete, args):
//   - a record of that name that is Complete: marked wanted, given the new
//     arguments and shown at once (OnShow, or OnUpdate when it is shown
//     already), then `complete` runs;
//   - a record that is Loading: only marked wanted with the new arguments (the
//     load in progress shows it with them; this `complete` is dropped);
//   - no record: a new one (from the record pool) is Loading and the template
//     "res/ui/prefab/<name>.prefab" is loaded (AssetExtensions::LoadUI); an
//     immediate request loads synchronously and shows before it returns, any
//     other continues at the end of the frame in which the load completed:
//     instantiate, named after the window (content entries keep a
//     template's name only lower-cased), put under its layer root
//     (local placement reset, offsets -1/+1 around its anchors), OnLoad, show,
//     `complete`.
// Showing a Window pushes the current window (if another) onto the window
// stack after hiding it; a Dialog leaves the stack alone. The shown window
// moves to the end of its layer root, and the visible windows of that layer
// get the orders layer x 2000 + k x 200 in sibling order (hidden windows keep
// theirs and use up no k; children without a UIBase are passed over).
// Hiding the current window pops the entry behind it and shows that window
// with the entry itself as the one argument; the closing window is hidden
// only once that window is shown (after a reload if it was destroyed).
//
// Records that are not loaded (decisions of this host):
//   - a hide request for a Loading record only clears its wish to be shown; a
//     load that then completes does not instantiate the window: the record
//     and its handle are released and the request's `complete` runs, so a
//     window waiting behind still closes;
//   - DestroyUI and HideAllUI(true) release a Loading record at once (its
//     pending completion calls nothing); HideAllUI(false) clears its wish;
//   - a failed load ("UI: <path> load fail!"), no instance ("... instantiate
//     fail!"), or an instance without UIBase ("UI: <name> 'UIBase' is not
//     find!", the stray instance destroyed) releases the record, so a later
//     show request loads again instead of waiting for ever;
//   - a window whose script raises an error in OnLoad is destroyed and its
//     record released before the error goes on to the caller (logged by
//     the frame loop for an asynchronous load), so the next show request
//     loads it again;
//   - a Complete record whose window object was destroyed from outside is
//     released and loaded again by the next show request.
// Messages go to the engine's error log; nothing is raised to the caller
// except errors of the window scripts.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/pool.h"
#include "core/component_singleton.h"
#include "engine/layout/rect_transform.h"
#include "engine/pointer/event_system.h"
#include "engine/render/camera.h"
#include "engine/scene/routine.h"
#include "ui/ui_args.h"
#include "ui/ui_base.h"
#include "ui/ui_data.h"

namespace Framework::UI {

class UIManager final : public Framework::Singleton::ComponentSingleton<UIManager> {
  OMBRIX_COMPONENT(UIManager, engine::Behaviour)

 public:
  using UIState = UILoadState;
  using UIData = Framework::UI::UIData;
  using UIWindowData = Framework::UI::UIWindowData;
  using Action = std::function<void()>;

  // The shared empty argument array.
  static const UIArgs EMPTYOBJECTARRAY;

  UIManager();
  ~UIManager() override;

  // Adds the manager to the UI root of the start-up scene (or takes the one
  // there) and fills its camera ("UICamera" below the root, else the root
  // canvas's camera), UI root and the layer roots "Background", "Default",
  // "Popup" and "Top" (children of the root). Throws std::invalid_argument
  // naming the root and what it lacks.
  static engine::Ref<UIManager> AttachTo(engine::SceneObject& uiRoot);

  // Creation hook: the singleton's log line, the record pools, the layer
  // roots by UILayer value.
  void Create() override;

  const engine::Ref<engine::Camera>& uiCamera() const noexcept { return m_uiCamera; }
  const engine::Ref<engine::RectTransform>& uiRoot() const noexcept { return m_uiRoot; }
  // The layer root of a UILayer value (empty for a value out of range).
  engine::Ref<engine::RectTransform> LayerRoot(UILayer layer) const;

  engine::Ref<UIData> GetUI(const std::string& name) const;
  bool IsShow(const std::string& name) const;
  engine::Ref<UIBase> GetUIBase(const std::string& name) const;

  void ShowUI(const std::string& name, bool immediate, Action complete, const UIArgs& args);
  void ShowUI(const std::string& name, const UIArgs& args) { ShowUI(name, false, nullptr, args); }
  void ShowUIImmediate(const std::string& name, const UIArgs& args) { ShowUI(name, true, nullptr, args); }
  void ShowUI(const engine::Ref<UIData>& data);
  void HideUI(const std::string& name);
  void HideUI(const engine::Ref<UIData>& data);
  void DestroyUI(const engine::Ref<UIData>& data);
  void HideAllUI(bool destroy);

  void SetCurrentWindowInfo(const UIArgs& args);
  void SetWindowInfo(const std::string& name, const UIArgs& args);
  bool CanReturnLastWindow() const noexcept { return m_windowStack.size() > 1; }
  void RemoveWindowStackData(const std::string& name);
  void RemoveAllWindowStackData();

  // Enables or disables the current event system (all UI input); enabling
  // also brings back the one this manager disabled.
  void SetEventSystemEnable(bool enabled);

  // Waits until the end of the current frame once, then calls `action`.
  engine::RoutineHandle WaitForEndOfFrame(Action action);
  // Stops a text refresh in progress and starts CorRefreshAllText.
  void RefreshAllText(Action callback);
  // Collects every text of the refresh's kind below the UI root (inactive
  // ones included), waits 0.2 seconds, refreshes text 0, then waits for the
  // end of the frame after every text whose index is a multiple of 5; calls
  // `callback` at the end. A text whose refresh fails is logged with the
  // error and the others are still refreshed.
  engine::Routine CorRefreshAllText(Action callback);

  // What a text refresh reaches and does to each: the text widget's kind and
  // its language refresh. The widgets stand above the window manager, so
  // they register it (SetDefaultTextRefresh, from a static initialiser); a
  // manager's own (SetTextRefresh) goes first. Without either, every engine
  // text is laid out again.
  struct TextRefresh {
    const engine::TypeInfo* type = nullptr;
    void (*refresh)(engine::Component& text) = nullptr;
  };
  static void SetDefaultTextRefresh(TextRefresh refresh);
  void SetTextRefresh(TextRefresh refresh) noexcept { m_textRefresh = refresh; }

  // The window stack, bottom first (the top is the last entry).
  const std::vector<engine::Ref<UIWindowData>>& windowStack() const noexcept { return m_windowStack; }
  // The current window's entry (none without a current window).
  const engine::Ref<UIWindowData>& currentWindow() const noexcept { return m_uIData; }
  // Every record, in the order the names were first requested.
  std::vector<engine::Ref<UIData>> records() const;

  static constexpr const char* g_refreshRoutineName = "CorRefreshAllText";

 private:
  using RecordMap = std::unordered_map<std::string, engine::Ref<UIData>>;

  void FillLayerRoots();
  bool IsCurrentRecord(const engine::Ref<UIData>& data) const;
  // The record is the one the map holds for its name.
  bool IsLive(const engine::Ref<UIData>& data) const;
  // A window's load has finished: instantiate, place, bind (OnLoad), show,
  // then `complete`.
  void OnLoadComplete(const engine::Ref<UIData>& data, bool success, const engine::Ref<OmbrixAsset::AsyncAsset>& handle,
                      const Action& complete);
  // The record still waits for this load (else a released record's handle
  // goes); it takes the handle.
  bool TakeLoad(const engine::Ref<UIData>& data, const engine::Ref<OmbrixAsset::AsyncAsset>& handle);
  struct WindowInstance {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<UIBase> ui;
  };
  // The template's instance named after the window, with its UIBase; none
  // (the record released, the message logged) when either is missing.
  WindowInstance Instantiate(const engine::Ref<UIData>& data, OmbrixAsset::AsyncAsset& handle, const std::string& path);
  // The record takes the window, Complete, and the window's OnLoad runs; a
  // script error there destroys the window and releases the record before
  // it goes on.
  void Bind(const engine::Ref<UIData>& data, const WindowInstance& window);
  // Puts a fresh instance under its layer root and resets its placement.
  void Place(engine::SceneObject& instance, UIBase& ui);
  // Out of the map, its handle released, cleared and back in its pool.
  void Forget(const engine::Ref<UIData>& data);
  void ReturnEntry(engine::Ref<UIWindowData>& entry);
  void ApplySortingOrders(const engine::Ref<UIData>& data);

  engine::Ref<engine::Camera> m_uiCamera;
  engine::Ref<engine::RectTransform> m_uiRoot;
  engine::Ref<engine::RectTransform> m_background;
  engine::Ref<engine::RectTransform> m_default;
  engine::Ref<engine::RectTransform> m_popup;
  engine::Ref<engine::RectTransform> m_top;
  std::array<engine::Ref<engine::RectTransform>, 4> m_uiParent;
  std::vector<engine::Ref<UIWindowData>> m_windowStack;
  RecordMap m_data;
  std::vector<std::string> m_order;  // names of m_data, first requested first
  engine::Ref<Pool::Pool<UIWindowData>> m_windowPool;
  engine::Ref<Pool::Pool<UIData>> m_pool;
  engine::Ref<UIWindowData> m_uIData;
  engine::WaitForEndOfFrame m_waitForEndOfFrame;
  engine::Ref<engine::EventSystem> m_disabledEventSystem;
  TextRefresh m_textRefresh;
};

}  // namespace Framework::UI
