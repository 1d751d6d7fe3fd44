// Each engine keeps its own queues, lists, screen, touches, default font and
// warn-once flags: what one run leaves unfinished never reaches the next.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/display/display.h"
#include "engine/graphics/material.h"
#include "engine/layout/horizontal_layout_group.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/layer_mask.h"
#include "engine/platform/device.h"
#include "engine/pointer/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

namespace {

using namespace engine;

constexpr const char* kWarning = "uses the shader 'UI/Missing', which is not loaded";

// An overlay canvas with a row laid out by a group, holding a red image of a
// material whose shader is not loaded.
struct RowScene {
  Ref<RectTransform> row;
  Ref<Image> image;

  RowScene() {
    Ref<SceneObject> root = SceneObject::Create("Root");
    root->SetLayer(LayerMask::g_uiLayer);
    root->AddComponent<Canvas>();
    row = Child("Row", *root);
    row->Owner()->AddComponent<HorizontalLayoutGroup>();
    image = Child("Image", *row->Owner())->Owner()->AddComponent<Image>();
    image->SetColor(Color::Red());
    image->SetMaterial(MakeRef<Material>("UI/Missing", "missing"));
  }

  static Ref<RectTransform> Child(const std::string& name, SceneObject& parent) {
    Ref<SceneObject> obj = SceneObject::Create(name, &parent);
    obj->SetLayer(parent.Layer());
    Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
    rect->SetSizeDelta({40, 40});
    return rect;
  }
};

class EngineServices : public ::testing::Test {
 protected:
  EngineServices() { Device::SetScreenSize(160, 120); }
  ~EngineServices() override { Device::Reset(); }
};

TEST_F(EngineServices, WhatOneEngineLeavesDoesNotReachTheNext) {
  LogCapture log;
  Ref<RectTransform> row;
  Ref<Font> firstFont;
  {
    Engine first(EngineConfig{60.0});
    RowScene scene;
    first.RunFrame();
    EXPECT_EQ(Display::Pixels().GetPixel(80, 60), Color32(255, 0, 0, 255));
    EXPECT_EQ(log.Count(LogSeverity::Warning, kWarning), 1u);
    // Left unfinished: a layout rebuild, a touch, a setting, glyphs in the
    // default font's atlas.
    scene.image->SetLayoutDirty();
    Input::SetMultiTouchEnabled(false);
    Input::PressTouch(0, {80, 60});
    firstFont = Font::Default();
    ASSERT_TRUE(firstFont->RequestCharactersInTexture(std::string_view("Q"), 20));
    row = scene.row;
  }
  EXPECT_EQ(row.Raw()->RefCount(), 1) << "the layout queue let go of the row with its engine";
  EXPECT_EQ(Display::DrawCount(), 0) << "without an engine nothing was drawn";
  EXPECT_THROW(Input::PressTouch(1, {0, 0}), std::logic_error);

  Engine second(EngineConfig{60.0});
  EXPECT_EQ(Display::DrawCount(), 0) << "a screen of its own, not drawn yet";
  EXPECT_TRUE(Input::MultiTouchEnabled());
  const Ref<Font> font = Font::Default();
  EXPECT_NE(font, firstFont);
  CharacterInfo glyph;
  EXPECT_FALSE(font->GetCharacterInfo(U'Q', glyph, 20)) << "an atlas without the first run's glyphs";
  RowScene scene;
  second.RunFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_EQ(Display::Pixels().GetPixel(80, 60), Color32(255, 0, 0, 255));
  EXPECT_EQ(log.Count(LogSeverity::Warning, kWarning), 2u) << "warned once by each engine";
}

}  // namespace
