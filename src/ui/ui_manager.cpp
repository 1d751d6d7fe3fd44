/*
 * Keeps one record per requested window name and drives it from load to release. A show request by
 * name creates or reuses the record; a finished load goes through OnLoadComplete, which
 * instantiates, places and binds the window before the record overload of ShowUI displays it.
 * m_uIData is the current window's entry, and m_windowStack holds the entries behind it by name,
 * so going back is another show request. Window scripts run inside these steps and may call the
 * manager again, so records and windows are checked anew after such calls.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/asset_extensions.h"
#include "content/asset_manager.h"
#include "content/pool_manager.h"
#include "core/const.h"
#include "engine/base/ascii.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text.h"

namespace Framework::UI {

using engine::Ref;
using OmbrixAsset::AsyncAsset;

namespace {

// Indexed by UILayer value, so the order must match that enum and the order in which AttachTo
// assigns layers[0] to layers[3].
constexpr const char* g_layerNames[] = {"Background", "Default", "Popup", "Top"};

Ref<engine::RectTransform> RectOf(const engine::SceneObject& obj) {
  return Ref<engine::RectTransform>(obj.GetTransform().AsRect());
}

// Both parameters are taken by value so that they live in the coroutine's frame across the wait.
engine::Routine WaitThen(engine::WaitForEndOfFrame wait, UIManager::Action action) {
  co_await wait;
  if (action) action();
}

}  // namespace

const UIArgs UIManager::EMPTYOBJECTARRAY{};

OMBRIX_DEFINE_TYPE(UIManager, "Framework.UI.UIManager") {
  t.Field("m_uiCamera", &UIManager::m_uiCamera);
  t.Field("m_uiRoot", &UIManager::m_uiRoot);
  t.Field("m_background", &UIManager::m_background);
  t.Field("m_default", &UIManager::m_default);
  t.Field("m_popup", &UIManager::m_popup);
  t.Field("m_top", &UIManager::m_top);
}

UIManager::UIManager() = default;
UIManager::~UIManager() = default;

// The root and the layers are checked before the component is added or changed, so a throw leaves
// the UI root as it was. A missing camera does not throw; the field just stays empty.
Ref<UIManager> UIManager::AttachTo(engine::SceneObject& uiRoot) {
  const std::string where = "UIManager: the UI root '" + uiRoot.Name() + "'";
  Ref<engine::RectTransform> root = RectOf(uiRoot);
  if (!root) throw std::invalid_argument(where + " has no rect transform");
  std::array<Ref<engine::RectTransform>, 4> layers;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    Ref<engine::SceneObject> child = uiRoot.FindChild(g_layerNames[i]);
    if (child) layers[i] = RectOf(*child);
    if (!layers[i])
      throw std::invalid_argument(where + " has no child '" + g_layerNames[i] + "' with a rect transform");
  }
  Ref<engine::Camera> camera;
  if (Ref<engine::SceneObject> cameraObject = uiRoot.FindChild("UICamera"))
    camera = cameraObject->GetComponent<engine::Camera>();
  if (!camera)
    if (Ref<engine::Canvas> canvas = uiRoot.GetComponent<engine::Canvas>()) camera = canvas->WorldCamera();

  Ref<UIManager> manager = uiRoot.GetComponent<UIManager>();
  if (!manager) manager = uiRoot.AddComponent<UIManager>();
  manager->m_uiCamera = camera;
  manager->m_uiRoot = root;
  manager->m_background = layers[0];
  manager->m_default = layers[1];
  manager->m_popup = layers[2];
  manager->m_top = layers[3];
  // m_uiParent holds copies of the four fields, so it has to be filled again after they change,
  // even if Create has already filled it.
  manager->FillLayerRoots();
  return manager;
}

void UIManager::Create() {
  ComponentSingleton::Create();
  m_windowStack.clear();
  m_windowStack.reserve(8);
  m_data = RecordMap(32);
  m_order.clear();
  Ref<Pool::PoolManager> pools = Pool::PoolManager::instance();
  m_windowPool = pools->Get<Pool::Pool<UIWindowData>>();
  m_pool = pools->Get<Pool::Pool<UIData>>();
  FillLayerRoots();
}

void UIManager::FillLayerRoots() { m_uiParent = {m_background, m_default, m_popup, m_top}; }

// The cast to an unsigned type lets one comparison reject both ends: a value of -1 becomes a huge
// index and gives an empty reference, as 4 does.
Ref<engine::RectTransform> UIManager::LayerRoot(UILayer layer) const {
  const auto index = static_cast<std::size_t>(layer);
  return index < m_uiParent.size() ? m_uiParent[index] : Ref<engine::RectTransform>();
}

Ref<UIData> UIManager::GetUI(const std::string& name) const {
  auto it = m_data.find(name);
  return it == m_data.end() ? Ref<UIData>() : it->second;
}

// The wish to be shown is not enough: a window still loading is wanted but has no live object yet,
// so this returns false for it.
bool UIManager::IsShow(const std::string& name) const {
  Ref<UIData> data = GetUI(name);
  return data && data->show() && data->uiBase().IsAlive() && data->uiBase()->uiState() == Framework::UI::UIState::Show;
}

Ref<UIBase> UIManager::GetUIBase(const std::string& name) const {
  Ref<UIData> data = GetUI(name);
  return data && data->uiBase().IsAlive() ? data->uiBase() : Ref<UIBase>();
}

// Returns a copy, so a caller can release records while walking it. m_order and m_data must change
// together, because at() throws for a name the map lacks.
std::vector<Ref<UIData>> UIManager::records() const {
  std::vector<Ref<UIData>> out;
  out.reserve(m_order.size());
  for (const std::string& name : m_order) out.push_back(m_data.at(name));
  return out;
}

// Compares the record itself as well as its name, so a stale reference fails once its name has
// left the map or belongs to another record.
bool UIManager::IsLive(const Ref<UIData>& data) const {
  if (!data || data->name().empty()) return false;
  auto it = m_data.find(data->name());
  return it != m_data.end() && it->second == data;
}

bool UIManager::IsCurrentRecord(const Ref<UIData>& data) const { return m_uIData && m_uIData->data() == data; }

void UIManager::ShowUI(const std::string& name, bool immediate, Action complete, const UIArgs& args) {
  if (name.empty()) {
    engine::Log::Error("UI: " + name + " is null or empty!");
    return;
  }
  if (Ref<UIData> data = GetUI(name)) {
    // A window destroyed from outside is loaded again.
    if (data->uIState() == UILoadState::Complete && !data->uiBase().IsAlive()) {
      // Control then leaves this block, and the code below makes a new record under the same name.
      Forget(data);
    } else {
      data->SetShow(true);
      data->SetArgs(args);
      if (data->uIState() == UILoadState::Complete) {
        ShowUI(data);
        if (complete) complete();
      }
      return;
    }
  }

  Ref<UIData> data = m_pool->Get();
  data->SetName(name);
  data->SetShow(true);
  data->SetArgs(args);
  data->SetUIState(UILoadState::Loading);
  // The record must be in the map and Loading before LoadUI is called: a synchronous load can
  // complete inside that call, and TakeLoad turns away a record that is not live.
  m_data.emplace(name, data);
  m_order.push_back(name);

  Ref<UIManager> self(this);
  auto completion = [self, data, immediate, complete](bool success, Ref<AsyncAsset> handle) {
    if (!self.IsAlive()) return;
    if (immediate) {
      self->OnLoadComplete(data, success, handle, complete);
      return;
    }
    // The manager can be destroyed during this wait too, hence the second IsAlive test inside the
    // callback.
    self->WaitForEndOfFrame([self, data, success, handle, complete] {
      if (self.IsAlive()) self->OnLoadComplete(data, success, handle, complete);
    });
  };
  Ref<AsyncAsset> handle =
      OmbrixAsset::AssetExtensions::LoadUI(*OmbrixAsset::AssetManager::instance(), name, completion, !immediate);
  if (!IsLive(data)) return;  // a synchronous load already failed and released it
  if (handle) {
    // Stored while the load is still running so that Forget can unload it. A load that completed
    // inside LoadUI has already stored its handle through TakeLoad.
    if (!data->asyncAsset()) data->SetAsyncAsset(handle);
  } else if (data->uIState() == UILoadState::Loading) {
    // No handle and no call back: the load was refused.
    engine::Log::Error("UI: " + engine::AsciiLower(std::string(Const::LOADUI) + name + ".prefab") + " load fail!");
    Forget(data);
  }
}

void UIManager::OnLoadComplete(const Ref<UIData>& data, bool success, const Ref<AsyncAsset>& handle,
                               const Action& complete) {
  if (!TakeLoad(data, handle)) return;
  const std::string path = handle ? handle->assetName() : data->name();
  if (!success) {
    engine::Log::Error("UI: " + path + " load fail!");
    Forget(data);
    return;
  }
  if (!data->show()) {
    // Asked to hide while loading: not shown, and not kept.
    Forget(data);
    if (complete) complete();
    return;
  }
  const WindowInstance window = Instantiate(data, *handle, path);
  if (!window.ui) return;
  // The order matters: placing first means OnLoad runs with the window already under its layer
  // root, and ShowUI needs the live window that Bind puts into the record.
  Place(*window.object, *window.ui);
  Bind(data, window);
  ShowUI(data);
  if (complete) complete();
}

bool UIManager::TakeLoad(const Ref<UIData>& data, const Ref<AsyncAsset>& handle) {
  if (!IsLive(data)) {
    // The record was released while loading (destroyed, cleared): nothing to
    // show, and the handle goes.
    if (handle && OmbrixAsset::AssetManager::hasInstance())
      OmbrixAsset::AssetManager::instance()->UnloadAsset(handle, true);
    return false;
  }
  if (data->uIState() != UILoadState::Loading) return false;  // a handle completed again
  if (!data->asyncAsset()) data->SetAsyncAsset(handle);
  return true;
}

UIManager::WindowInstance UIManager::Instantiate(const Ref<UIData>& data, AsyncAsset& handle, const std::string& path) {
  Ref<engine::SceneObject> instance = handle.Instantiate("");
  if (!instance) {
    engine::Log::Error("UI: " + path + " instantiate fail!");
    Forget(data);
    return {};
  }
  // The template's own name is the window's name; content entries keep it
  // only lower-cased, so the instance takes the name asked for.
  instance->SetName(data->name());
  Ref<UIBase> ui = instance->GetComponent<UIBase>();
  if (!ui) {
    engine::Log::Error("UI: " + instance->Name() + " 'UIBase' is not find!");
    // The instance is destroyed before Forget unloads the asset it was made from.
    AsyncAsset::Destroy(instance);
    Forget(data);
    return {};
  }
  return {std::move(instance), std::move(ui)};
}

void UIManager::Bind(const Ref<UIData>& data, const WindowInstance& window) {
  data->SetUiBase(window.ui);
  // Set before OnLoad, so a script that asks the manager for its own window there finds a finished
  // record instead of one still loading.
  data->SetUIState(UILoadState::Complete);
  try {
    window.ui->OnLoad();
  } catch (...) {
    // A window whose script failed to load is not kept half bound (its other
    // functions never cached): the next show request loads it again.
    if (IsLive(data) && data->uiBase() == window.ui) {
      // Skipped when OnLoad itself already had the record released, so nothing is destroyed or
      // released twice.
      AsyncAsset::Destroy(window.object);
      Forget(data);
    }
    throw;
  }
}

void UIManager::Place(engine::SceneObject& instance, UIBase& ui) {
  Ref<engine::RectTransform> parent = LayerRoot(ui.uiLayer());
  if (parent.IsAlive())
    instance.SetParent(parent->Owner(), true);
  else
    engine::Log::Error("UI: " + instance.Name() + " has no layer root for its layer " +
                       std::to_string(static_cast<int>(ui.uiLayer())));
  engine::Transform& transform = instance.GetTransform();
  transform.SetLocalPosition(engine::Vector3::Zero());
  transform.SetLocalScale(engine::Vector3::One());
  transform.SetLocalRotation(engine::Quaternion::Identity());
  if (engine::RectTransform* rect = transform.AsRect()) {
    // Each corner lies one unit outside its anchor: with anchors stretched over a 1920 x 1080
    // parent, the window measures 1922 x 1082. This comes after the position reset so that the
    // offsets have the last word.
    rect->SetOffsetMin({-1.0f, -1.0f});
    rect->SetOffsetMax({1.0f, 1.0f});
  }
}

// Makes a loaded window visible; a record without a live window is ignored. A Window first
// replaces the current one and gets a new entry, while a Dialog goes straight to the sorting step.
void UIManager::ShowUI(const Ref<UIData>& data) {
  if (!data) return;
  Ref<UIBase> ui = data->uiBase();
  if (!ui.IsAlive()) return;
  if (ui->uiType() == UIType::Window) {
    // The replaced window's OnHide may show or close windows itself: whatever
    // window is current once it returns is replaced in turn, and an entry
    // already pushed or closed by then is not touched again.
    while (m_uIData && m_uIData->data() != data) {
      Ref<UIWindowData> current = m_uIData;
      if (Ref<UIData> previous = current->data()) {
        previous->SetShow(false);
        HideUI(previous);
      }
      if (m_uIData != current) continue;
      // A stacked entry keeps just its name, because the record may be released and reused while
      // the entry waits. HideUI later finds the window again by that name.
      current->SetData({});
      m_windowStack.push_back(current);
      m_uIData.Reset();
    }
    if (!data->uiBase().IsAlive()) return;  // closed or cleared meanwhile
    Ref<UIWindowData> entry = m_windowPool->Get();
    entry->SetName(data->name());
    entry->SetData(data);
    m_uIData = entry;
  }
  if (!ui.IsAlive()) return;  // hiding the previous window may have destroyed this one
  // Must precede the sorting, which counts in sibling order: as last sibling the window gets the
  // highest order in its layer.
  ui->Owner()->SetAsLastSibling();
  ApplySortingOrders(data);
}

// Numbers the visible windows of the layer and, on reaching the shown one, calls its script.
// Example with the steps 2000 and 200: in Popup (2) behind two visible windows, k is 2 and the
// order is 2 x 2000 + 2 x 200 = 4400.
void UIManager::ApplySortingOrders(const Ref<UIData>& data) {
  const Ref<UIBase>& shown = data->uiBase();
  const int layer = static_cast<int>(shown->uiLayer());
  Ref<engine::RectTransform> root = LayerRoot(shown->uiLayer());
  Ref<engine::SceneObject> parent = root.IsAlive() ? Ref<engine::SceneObject>(root->Owner()) : shown->Owner()->Parent();
  if (!parent) return;
  // Walks a copy, because OnShow and OnUpdate may add, move or destroy siblings; the IsAlive test
  // below skips those destroyed meanwhile.
  const std::vector<Ref<engine::SceneObject>> children = parent->Children();
  int k = 0;
  for (const Ref<engine::SceneObject>& child : children) {
    if (!child.IsAlive()) continue;
    Ref<UIBase> ui = child->GetComponent<UIBase>();
    if (!ui) continue;  // not a window
    const int order = layer * Const::UI_START_SORTINGORDER + k * Const::UI_INTERVAL_SORTINGORDER;
    if (ui == shown) {
      // Set before the script call, so OnShow and OnUpdate already run with the new order.
      ui->SetSortingOrder(order);
      ++k;
      if (ui->uiState() == Framework::UI::UIState::Hide)
        ui->OnShow(data->args());
      else
        ui->OnUpdate(data->args());
    } else if (ui->uiState() == Framework::UI::UIState::Show) {
      ui->SetSortingOrder(order);
      ++k;
    }
  }
}

// Example: B is current with A on the stack. B's entry is returned, A's is popped, and A is shown
// with that entry as its argument; the completion then hides B. With an empty stack the window is
// simply hidden.
void UIManager::HideUI(const std::string& name) {
  if (name.empty()) {
    engine::Log::Error("UI: " + name + " is null or empty!");
    return;
  }
  Ref<UIData> data = GetUI(name);
  if (!data) return;
  if (IsCurrentRecord(data)) {
    // Empties m_uIData first; otherwise showing the window behind would push the closing one back
    // onto the stack.
    ReturnEntry(m_uIData);
    if (!m_windowStack.empty()) {
      Ref<UIWindowData> entry = m_windowStack.back();
      m_windowStack.pop_back();
      Ref<UIManager> self(this);
      // Copied because ShowUI takes the name by reference while the completion clears the entry.
      const std::string entryName = entry->name();
      // The closing window is hidden once the one behind it is shown, unless
      // that was this window itself (its older entry), which is current again.
      ShowUI(
          entryName, false,
          [self, data, name, entry]() mutable {
            if (!self.IsAlive()) return;
            // By the time this runs, the name may belong to another record or the window may be
            // current again; in either case it must not be hidden.
            if (self->GetUI(name) == data && !self->IsCurrentRecord(data)) {
              data->SetShow(false);
              self->HideUI(data);
            }
            self->ReturnEntry(entry);
          },
          UIArgs{entry});
      return;
    }
  }
  // For a record still loading this flag is the whole effect: the call below finds no window and
  // returns, and OnLoadComplete reads the flag later.
  data->SetShow(false);
  HideUI(data);
}

// Does nothing for a window already hidden, so OnHide is not repeated. The record's show flag is
// left to the callers, which clear it beforehand.
void UIManager::HideUI(const Ref<UIData>& data) {
  if (!data) return;
  Ref<UIBase> ui = data->uiBase();
  if (!ui.IsAlive() || ui->uiState() == Framework::UI::UIState::Hide) return;
  ui->OnHide();
  if (ui->destroyMode() == UIDestroyMode::Hide) DestroyUI(data);
}

void UIManager::DestroyUI(const Ref<UIData>& data) {
  if (!IsLive(data)) return;
  Ref<UIBase> ui = data->uiBase();
  if (ui.IsAlive()) {
    // OnUnload runs while the object still exists. It may release the record itself, in which case
    // Forget below finds it no longer live and returns.
    ui->OnUnload();
    AsyncAsset::Destroy(Ref<engine::SceneObject>(ui->Owner()));
  }
  Forget(data);
}

// The IsLive guard keeps a record from going back to the pool twice. Handle and name are read
// before Clear. The argument must not refer to the map's own element, since the erase would
// destroy it.
void UIManager::Forget(const Ref<UIData>& data) {
  if (!IsLive(data)) return;
  // The current entry keeps its name, not the record: the pool hands the
  // record out again for another window.
  if (IsCurrentRecord(data)) m_uIData->SetData({});
  Ref<AsyncAsset> handle = data->asyncAsset();
  m_data.erase(data->name());
  m_order.erase(std::find(m_order.begin(), m_order.end(), data->name()));
  if (handle && OmbrixAsset::AssetManager::hasInstance())
    OmbrixAsset::AssetManager::instance()->UnloadAsset(handle, true);
  data->Clear();
  m_pool->Release(data);
}

// Resets the caller's own reference, so passing m_uIData also leaves no current window, and a
// second call with the same variable does nothing.
void UIManager::ReturnEntry(Ref<UIWindowData>& entry) {
  if (!entry) return;
  entry->Clear();
  m_windowPool->Release(entry);
  entry.Reset();
}

void UIManager::HideAllUI(bool destroy) {
  // A snapshot is walked because OnHide and DestroyUI can release records; those gone by their
  // turn are skipped.
  for (const Ref<UIData>& data : records()) {
    if (!IsLive(data)) continue;
    Ref<UIBase> ui = data->uiBase();
    if (ui.IsAlive()) {
      if (ui->uiState() == Framework::UI::UIState::Show) ui->OnHide();
    } else if (data->uIState() == UILoadState::Loading) {
      data->SetShow(false);  // a load in progress does not show it
    }
    if (destroy) DestroyUI(data);
  }
  // Done after the loop, so entries created by windows that an OnHide opened are dropped as well.
  ReturnEntry(m_uIData);
  RemoveAllWindowStackData();
}

// The arguments belong to the entry, so they move with it onto the stack and are within reach of
// the window when it is shown again with that entry.
void UIManager::SetCurrentWindowInfo(const UIArgs& args) {
  if (m_uIData) m_uIData->SetArgs(args);
}

void UIManager::SetWindowInfo(const std::string& name, const UIArgs& args) {
  // Searches from the top, so the newest entry of the name is changed. With the stack A, B, A,
  // this changes the last A, whereas RemoveWindowStackData removes the first.
  for (auto it = m_windowStack.rbegin(); it != m_windowStack.rend(); ++it) {
    if ((*it)->name() == name) {
      (*it)->SetArgs(args);
      return;
    }
  }
}

void UIManager::RemoveWindowStackData(const std::string& name) {
  // The oldest entry of that name goes: the stack is kept bottom first.
  auto it = std::find_if(m_windowStack.begin(), m_windowStack.end(),
                         [&name](const Ref<UIWindowData>& entry) { return entry->name() == name; });
  if (it == m_windowStack.end()) return;
  // Keeps a reference of its own, since the erase removes the one held by the stack.
  Ref<UIWindowData> entry = *it;
  m_windowStack.erase(it);
  ReturnEntry(entry);
}

void UIManager::RemoveAllWindowStackData() {
  while (!m_windowStack.empty()) {
    Ref<UIWindowData> entry = m_windowStack.back();
    m_windowStack.pop_back();
    ReturnEntry(entry);
  }
}

void UIManager::SetEventSystemEnable(bool enabled) {
  engine::EventSystem* current = engine::EventSystem::Current();
  if (!enabled) {
    if (current) {
      // Remembered because a disabled system may no longer be the current one when input is
      // enabled again.
      m_disabledEventSystem = Ref<engine::EventSystem>(current);
      current->SetEnabled(false);
    }
    return;
  }
  if (current) current->SetEnabled(true);
  if (m_disabledEventSystem.IsAlive()) m_disabledEventSystem->SetEnabled(true);
  m_disabledEventSystem.Reset();
}

engine::RoutineHandle UIManager::WaitForEndOfFrame(Action action) {
  return StartRoutine(WaitThen(m_waitForEndOfFrame, std::move(action)));
}

// Starting under the same fixed name it stops keeps one refresh running at a time; the callback of
// a stopped refresh is not called.
void UIManager::RefreshAllText(Action callback) {
  StopRoutine(std::string_view(g_refreshRoutineName));
  StartRoutine(CorRefreshAllText(std::move(callback)), g_refreshRoutineName);
}

namespace {

UIManager::TextRefresh& DefaultTextRefresh() {
  // Built on first use, so a static initialiser in another source file can register before this
  // file's own statics are set up.
  static UIManager::TextRefresh refresh;
  return refresh;
}

// The cast holds because this function is paired with Text::StaticType() in CorRefreshAllText.
void LayOutAgain(engine::Component& text) { static_cast<engine::Text&>(text).SetAllDirty(); }

}  // namespace

void UIManager::SetDefaultTextRefresh(TextRefresh refresh) { DefaultTextRefresh() = refresh; }

engine::Routine UIManager::CorRefreshAllText(Action callback) {
  TextRefresh how = m_textRefresh.type ? m_textRefresh : DefaultTextRefresh();
  if (!how.type) how = {&engine::Text::StaticType(), &LayOutAgain};
  std::vector<Ref<engine::Component>> texts;
  // Collected before the wait: a text created during the 0.2 seconds is not refreshed, and one
  // destroyed meanwhile is skipped by the IsAlive test.
  if (m_uiRoot.IsAlive()) texts = m_uiRoot->Owner()->GetComponentsInChildren(*how.type, true);
  co_await engine::WaitForSeconds{0.2};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].IsAlive()) {
      try {
        how.refresh(*texts[i]);
      } catch (const std::exception& e) {
        engine::Log::Error(texts[i]->DebugName() + ": text refresh failed: " + e.what());
      }
    }
    // Spreads the work over frames: 12 texts pause after indices 0, 5 and 10, giving batches of 1,
    // 5, 5 and 1.
    if (i % 5 == 0) co_await m_waitForEndOfFrame;
  }
  if (callback) callback();
}

}  // namespace Framework::UI
