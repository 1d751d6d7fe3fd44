/*
 * Builds the small set of widgets the debug windows use, each function adding components to a
 * scene object and returning a reference to the part the caller will need. OverlayCanvas makes the
 * root, Rect hangs placed children below it, and Panel, Label and Button add their components to
 * the object that owns a given rect. Button is itself put together from the other three.
 */
#include "core/debug_ui.h"

#include "engine/canvas/canvas.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Framework::DebugUI {

using engine::Ref;

Ref<engine::RectTransform> OverlayCanvas(const std::string& name, int sortingOrder) {
  Ref<engine::SceneObject> root = engine::SceneObject::Create(name);
  root->SetLayer(5);
  Ref<engine::Canvas> canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(sortingOrder);
  root->AddComponent<engine::GraphicRaycaster>();
  engine::DontDestroyOnLoad(root.Get());
  return Ref<engine::RectTransform>(root->GetTransform().AsRect());
}

// With equal anchors `size` is the size itself; with anchors (0,0) to (1,1) it is added to the
// parent's, so (-40, -40) in a 1280 by 720 parent gives 1240 by 680.
Ref<engine::RectTransform> Rect(const std::string& name, engine::RectTransform& parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 position,
                                engine::Vector2 size) {
  Ref<engine::SceneObject> go = engine::SceneObject::Create(name, parent.Owner());
  go->SetLayer(5);
  Ref<engine::RectTransform> rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

Ref<engine::Image> Panel(engine::RectTransform& rect, engine::Color color) {
  Ref<engine::Image> image = rect.Owner()->AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

Ref<engine::Text> Label(engine::RectTransform& rect, const std::string& text, int fontSize, engine::Color color,
                        engine::TextAnchor alignment) {
  Ref<engine::Text> label = rect.Owner()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // A label lies over its button's panel, so it must not take the tap meant for the button.
  label->SetRaycastTarget(false);
  // Markup in a text, such as a logged line with tags in it, is shown as written.
  label->SetSupportRichText(false);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  return label;
}

Ref<engine::Button> Button(engine::RectTransform& rect, const std::string& label, int fontSize,
                           std::function<void()> onClick) {
  Ref<engine::Image> panel = Panel(rect, engine::Color(0.25f, 0.25f, 0.3f, 0.9f));
  Ref<engine::Button> button = rect.Owner()->AddComponent<engine::Button>();
  // The panel has to exist first, because the button tints it as its target graphic.
  button->SetTargetGraphic(panel);
  button->OnClick().AddListener(std::move(onClick));
  // The text gets a child object stretched over the whole button; for a button named "Close" the
  // child is "CloseLabel".
  Ref<engine::RectTransform> text =
      Rect(rect.Owner()->Name() + "Label", rect, engine::Vector2(0, 0), engine::Vector2(1, 1),
           engine::Vector2(0.5f, 0.5f), engine::Vector2(0, 0), engine::Vector2(0, 0));
  Label(*text, label, fontSize, engine::Color::White(), engine::TextAnchor::MiddleCenter);
  return button;
}

}  // namespace Framework::DebugUI
