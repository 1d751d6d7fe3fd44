// Test support for the widgets: launch settings (the shader registry reads
// App.abMode), an engine on the simulated clock and a canvas to put
// widgets on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "core/app_info.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace widgets_test {

class AppFixture {
 protected:
  AppFixture() { App::Init(m_info); }
  ~AppFixture() { App::Reset(); }
  engine::Ref<AppInfo> m_info = engine::MakeRef<AppInfo>();
};

class WidgetTest : public ::testing::Test, protected AppFixture {
 protected:
  WidgetTest() { canvas = engine::SceneObject::Create("Canvas"), canvas->AddComponent<engine::Canvas>(); }
  template <class T>
  engine::Ref<T> Add(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine::SceneObject::Create(name, parent ? parent : canvas.Get())->AddComponent<T>();
  }

  engine::Engine eng{engine::EngineConfig{20.0}};  // frames of 0.05 s
  engine::LogCapture log;
  engine::Ref<engine::SceneObject> canvas;
};

}  // namespace widgets_test
