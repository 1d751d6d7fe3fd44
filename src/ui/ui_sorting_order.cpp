/*
 * Brings a window's order to the content by two routes: directly in Start, and through an
 * end-of-frame routine after enabling. The renderer helpers work on a list owned by the derived
 * class, filled at creation or when found empty.
 */
#include "ui/ui_sorting_order.h"

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_base.h"

namespace Framework::UI {

namespace {

// Holds its own reference rather than a bare pointer, since the component or window may be
// destroyed during the wait. The order is read only afterwards, so a change made in the same frame
// counts.
engine::Routine DelayedOrder(engine::Ref<UISortingOrder> self) {
  co_await engine::WaitForEndOfFrame{};
  if (self && self->ui()) self->SetSortingOrder(self->ui()->sortingOrder());
}

}  // namespace

OMBRIX_DEFINE_TYPE(UISortingOrder, "Framework.UI.UISortingOrder") {
  t.Field("m_ui", &UISortingOrder::m_ui);
  t.Field("m_offset", &UISortingOrder::m_offset);
}

UISortingOrder::UISortingOrder() = default;
UISortingOrder::~UISortingOrder() = default;

engine::Ref<UIBase> UISortingOrder::ui() const { return m_ui; }
void UISortingOrder::SetUi(const engine::Ref<UIBase>& ui) { m_ui = ui; }

int UISortingOrder::WindowOrder() const { return m_ui ? m_ui->sortingOrder() : 0; }

void UISortingOrder::RegisterWithWindow() {
  if (m_ui) m_ui->AddSortingOrder(this);
}

void UISortingOrder::Start() {
  if (!m_ui && Owner()) m_ui = Owner()->GetComponentInParent<UIBase>(true);
  if (m_ui) SetSortingOrder(WindowOrder());
}

void UISortingOrder::OnEnable() {
  if (m_ui) DelaySetSortingOrder();
}

void UISortingOrder::DelaySetSortingOrder() {
  StartRoutine(DelayedOrder(engine::Ref<UISortingOrder>(this)), "DelaySetSortingOrder");
}

std::vector<engine::Ref<engine::Renderer>> UISortingOrder::CollectRenderers() const {
  if (!Owner()) return {};
  return Owner()->GetComponentsInChildren<engine::Renderer>(true);
}

void UISortingOrder::CollectAndRegister(std::vector<engine::Ref<engine::Renderer>>& renders) {
  renders = CollectRenderers();
  RegisterWithWindow();
}

void UISortingOrder::ApplyToRenderers(std::vector<engine::Ref<engine::Renderer>>& renders, int order) const {
  // An empty list is searched again on every call, while a filled one is not refreshed here. With
  // order 20 and offset 1 the renderers get 21.
  if (renders.empty()) renders = CollectRenderers();
  for (const engine::Ref<engine::Renderer>& r : renders)
    if (r) r->SetSortingOrder(order + m_offset);
}

}  // namespace Framework::UI
