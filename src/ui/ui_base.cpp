/*
 * Takes a window through its life: changes to canvas, visibility and state come first, then
 * RunScript calls the matching Lua function. OnLoad has to run before the other steps, because it
 * fetches the script table and fills the function cache they call through. Sorting is a separate
 * path: SetSortingOrder picks the order, sets it on the canvas and hands it to the components
 * collected by AddSortingOrder.
 */
#include "ui/ui_base.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/script_value_lua.h"
#include "engine/math/layer_mask.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_sorting_order.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIBase, "Framework.UI.UIBase") {
  t.Field("m_uiLayer", &UIBase::m_uiLayer);
  t.Field("m_uiType", &UIBase::m_uiType);
  t.Field("m_destroyMode", &UIBase::m_destroyMode);
  t.Field("m_showOrHideMode", &UIBase::m_showOrHideMode);
  t.Field("m_uiState", &UIBase::m_uiState);
  t.Field("m_sortOrder", &UIBase::m_sortOrder);
}

UIBase::UIBase() = default;
UIBase::~UIBase() = default;

void UIBase::Awake() {
  if (engine::SceneObject* owner = Owner()) owner->SetActive(true);
}

void UIBase::Start() {
  // The component stays enabled only if the script table was bound before Start, which happens in
  // the Load step of RunScript.
  if (!m_table.IsValid()) SetEnabled(false);
}

void UIBase::OnDestroy() {
  // The Lua handles go before the base class tears down. No script function is called here, so the
  // script's own cleanup depends on an earlier OnUnload.
  m_onShow = {};
  m_onUpdate = {};
  m_onHide = {};
  m_onUnload = {};
  m_table = {};
  UIReference::OnDestroy();
}

int UIBase::sortingOrder() const { return m_canvas ? m_canvas->SortingOrder() : 0; }

void UIBase::OnLoad() {
  m_canvas = AddComponent<engine::Canvas>();
  m_graphicRaycaster = AddComponent<engine::GraphicRaycaster>();
  RunScript(Step::Load, {});
}

void UIBase::OnShow(const UIArgs& args) {
  // Set before the script runs, so uiState already reads Show inside its OnShow and stays so if
  // that call throws.
  m_uiState = UIState::Show;
  if (m_showOrHideMode == UIShowOrHideMode::Layer)
    Owner()->SetLayer(engine::LayerMask::g_uiLayer);
  else if (m_showOrHideMode == UIShowOrHideMode::Active)
    Owner()->SetActive(true);
  RunScript(Step::Show, args);
}

void UIBase::OnUpdate(const UIArgs& args) { RunScript(Step::Update, args); }

void UIBase::OnHide() {
  m_uiState = UIState::Hide;
  if (m_showOrHideMode == UIShowOrHideMode::Layer)
    Owner()->SetLayer(engine::LayerMask::g_hiddenLayer);
  else if (m_showOrHideMode == UIShowOrHideMode::Active)
    Owner()->SetActive(false);
  // In Active mode the script's OnHide runs when the object has already been deactivated.
  RunScript(Step::Hide, {});
}

void UIBase::OnUnload() { RunScript(Step::Unload, {}); }

void UIBase::RunScript(Step step, const UIArgs& args) {
  switch (step) {
    case Step::Load:
      m_table = GetScriptTable();
      CallScript(m_table.GetFunction("OnLoad"), "OnLoad", args);
      m_onShow = m_table.GetFunction("OnShow");
      m_onUpdate = m_table.GetFunction("OnUpdate");
      m_onHide = m_table.GetFunction("OnHide");
      m_onUnload = m_table.GetFunction("OnUnload");
      return;
    case Step::Show:
      CallScript(m_onShow, "OnShow", args);
      return;
    case Step::Update:
      CallScript(m_onUpdate, "OnUpdate", args);
      return;
    case Step::Hide:
      CallScript(m_onHide, "OnHide", args);
      return;
    case Step::Unload:
      CallScript(m_onUnload, "OnUnload", args);
      // Reached only when the script's OnUnload returns; if it throws, the cached functions stay.
      m_onShow = {};
      m_onUpdate = {};
      m_onHide = {};
      m_onUnload = {};
      return;
  }
}

// Values 7 and "a" become table, 7, "a"; with no values the result holds just the table.
std::vector<engine::lua::LuaValue> UIBase::GetArgs(const std::vector<engine::lua::LuaValue>& args) const {
  std::vector<engine::lua::LuaValue> out;
  out.reserve(args.size() + 1);
  out.emplace_back(m_table);
  out.insert(out.end(), args.begin(), args.end());
  return out;
}

void UIBase::CallScript(const engine::lua::LuaFunction& fn, const char* name, const UIArgs& args) const {
  if (!fn.IsValid())
    throw std::runtime_error("UIBase '" + (Owner() ? Owner()->Name() : std::string()) + "': the script '" +
                             ModulePath() + "' has no function " + name);
  fn.Call(GetArgs(LuaValueOf(args)));
}

void UIBase::SetSortingOrder(int sortingOrder) {
  // Allows an order to be set before OnLoad, which then finds this canvas and reuses it.
  if (!m_canvas) m_canvas = AddComponent<engine::Canvas>();
  m_canvas->SetOverrideSorting(true);
  // With a request of 200, an m_sortOrder of 50 gives 50, while 0 or a negative one gives 200.
  const int order = m_sortOrder > 0 ? m_sortOrder : sortingOrder;
  m_canvas->SetSortingOrder(order);
  OnSortingOrderChange(order);
}

void UIBase::OnSortingOrderChange(int newOrder) {
  // By index: a component may register another while it applies its order.
  for (std::size_t i = 0; i < m_sorting.size(); ++i) {
    // A copy, not a reference into m_sorting, which may reallocate if the call registers another
    // component. The size is read again each round, so that newcomer gets the order too.
    engine::Ref<UISortingOrder> order = m_sorting[i];
    if (order.IsAlive()) order->SetSortingOrder(newOrder);
  }
}

void UIBase::AddSortingOrder(UISortingOrder* order) {
  if (!order) return;
  // A second entry would make the component receive every order twice.
  if (std::find(m_sorting.begin(), m_sorting.end(), order) != m_sorting.end()) return;
  m_sorting.emplace_back(order);
}

}  // namespace Framework::UI
