// UIBase: the window component on the root object of every window template.
// The window manager drives it through load, show, update, hide and unload;
// it does the host's half of each step (canvas, raycaster, drawing layer or
// activation, state, sorting order) and calls the function of the same name
// in the window's Lua table, with the table as the first argument:
//
//   OnLoad(table)            canvas and raycaster added when missing, the
//                            script table bound ("ui" and "uiBase" stored in
//                            it), "OnLoad" called; then "OnShow", "OnUpdate",
//                            "OnHide" and "OnUnload" are looked up once, so a
//                            script may still define them inside OnLoad
//   OnShow(table, args...)   state Show; Layer mode: own object on layer 5,
//                            Active mode: own object activated
//   OnUpdate(table, args...) a shown window shown again; no state change
//   OnHide(table)            state Hide; Layer mode: own object on layer 31
//                            (still active, not drawn), Active mode: deactivated
//   OnUnload(table)          the four cached functions are dropped afterwards
//
// A function missing when it must be called is an error (std::runtime_error
// naming the window, the module and the function) raised to whoever drove the
// step; what the step did before the call stays done. Errors raised by the
// script functions propagate as engine::lua::LuaError.
//
// Sorting: SetSortingOrder switches on the canvas's override sorting and sets
// m_sortOrder when that is above 0, else the given order; the order used is
// passed to every registered sorting-order component in registration order.
#pragma once

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/lua/lua_function.h"
#include "engine/lua/lua_value.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_args.h"
#include "ui/ui_enums.h"
#include "ui/ui_to_lua.h"

namespace Framework::UI {

class UISortingOrder;

class UIBase : public UIToLua {
  OMBRIX_COMPONENT(UIBase, UIToLua)

  UIBase();
  ~UIBase() override;

  virtual UILayer uiLayer() const { return m_uiLayer; }
  virtual UIType uiType() const { return m_uiType; }
  virtual UIDestroyMode destroyMode() const { return m_destroyMode; }
  UIShowOrHideMode showOrHideMode() const noexcept { return m_showOrHideMode; }
  UIState uiState() const noexcept { return m_uiState; }
  // The current sorting order of the window's canvas (0 before OnLoad).
  int sortingOrder() const;
  int sortOrder() const noexcept { return m_sortOrder; }

  // Settings of the template (for code that builds windows).
  void SetUiLayer(UILayer layer) noexcept { m_uiLayer = layer; }
  void SetUiType(UIType type) noexcept { m_uiType = type; }
  void SetDestroyMode(UIDestroyMode mode) noexcept { m_destroyMode = mode; }
  void SetShowOrHideMode(UIShowOrHideMode mode) noexcept { m_showOrHideMode = mode; }
  void SetSortOrder(int order) noexcept { m_sortOrder = order; }

  virtual void OnLoad();
  virtual void OnShow(const UIArgs& args);
  virtual void OnUpdate(const UIArgs& args);
  virtual void OnHide();
  virtual void OnUnload();

  // A new array: the script table first, then the given values in order.
  std::vector<engine::lua::LuaValue> GetArgs(const std::vector<engine::lua::LuaValue>& args) const;

  void SetSortingOrder(int sortingOrder);
  void OnSortingOrderChange(int newOrder);
  // Registers a sorting-order component once; it is never removed (a
  // destroyed one stays in the list and is passed over).
  void AddSortingOrder(UISortingOrder* order);
  const std::vector<engine::Ref<UISortingOrder>>& sortingOrders() const noexcept { return m_sorting; }

  // The component of that kind on the window's own object, added when there
  // is none.
  template <class T>
  engine::Ref<T> AddComponent() {
    engine::Ref<T> found = Owner()->GetComponent<T>();
    return found ? found : Owner()->AddComponent<T>();
  }

  const engine::Ref<engine::Canvas>& canvas() const noexcept { return m_canvas; }
  const engine::Ref<engine::GraphicRaycaster>& graphicRaycaster() const noexcept { return m_graphicRaycaster; }
  const engine::lua::LuaTable& table() const noexcept { return m_table; }

 protected:
  // The script's half of each step, after the host's: Load binds the script
  // table, calls its OnLoad and caches the other four functions, Unload
  // calls OnUnload and drops them, the others call the cached function. A
  // window that has no script overrides it.
  enum class Step { Load, Show, Update, Hide, Unload };
  virtual void RunScript(Step step, const UIArgs& args);

  // Activates the window's own object.
  void Awake() override;
  // A window that has no script table yet disables its own component.
  void Start() override;
  // Lets go of the script table and its functions.
  void OnDestroy() override;

 private:
  // Calls a cached function with the arguments; a missing one is an error.
  void CallScript(const engine::lua::LuaFunction& fn, const char* name, const UIArgs& args) const;

  UILayer m_uiLayer = UILayer::Default;
  UIType m_uiType = UIType::Window;
  UIDestroyMode m_destroyMode = UIDestroyMode::SceneChange;
  UIShowOrHideMode m_showOrHideMode = UIShowOrHideMode::Layer;
  UIState m_uiState = UIState::Hide;
  int m_sortOrder = 0;
  engine::Ref<engine::Canvas> m_canvas;
  engine::Ref<engine::GraphicRaycaster> m_graphicRaycaster;
  engine::lua::LuaTable m_table;
  engine::lua::LuaFunction m_onShow;
  engine::lua::LuaFunction m_onUpdate;
  engine::lua::LuaFunction m_onHide;
  engine::lua::LuaFunction m_onUnload;
  std::vector<engine::Ref<UISortingOrder>> m_sorting;
};

}  // namespace Framework::UI
