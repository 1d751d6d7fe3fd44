/*
 * Asks for the root's size anew on each call, checking that a manager exists before using its
 * instance.
 */
#include "widgets/ui_root_size.h"

#include "ui/ui_manager.h"

namespace Framework::UI {

std::optional<engine::Vector2> UIRootSize() {
  if (!UIManager::hasInstance()) return std::nullopt;
  const engine::Ref<engine::RectTransform>& root = UIManager::instance()->uiRoot();
  if (!root) return std::nullopt;
  return root->Size();
}

}  // namespace Framework::UI
