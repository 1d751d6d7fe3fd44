// Test support: an engine on the simulated clock per test, and Probe, a
// behaviour that writes every lifecycle call into a journal as
// "<object name>:<call>" and can run a hook inside any call.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace probe {

enum class Mode { Off = 0, Slow = 1, Fast = 2 };
const engine::EnumInfo& EnumInfoOf(Mode);

// A nested serializable record, as components carry them.
struct Entry {
  OMBRIX_RECORD(Entry)
  std::string m_name;
  engine::Ref<engine::Object> m_target;
  double m_weight = 1.0;
};

class Probe : public engine::Behaviour {
  OMBRIX_COMPONENT(Probe, engine::Behaviour)
  Probe() = default;

  static std::vector<std::string>& Journal();

  // Hooks by call name ("Awake", "Update", ...), run after the journal line.
  std::map<std::string, std::function<void(Probe&)>> hooks;

  // Serialized fields.
  int m_count = 0;
  std::string m_text;
  Mode m_mode = Mode::Off;
  engine::Ref<engine::SceneObject> m_target;
  engine::Ref<Probe> m_peer;
  std::vector<engine::Ref<engine::Object>> m_list;
  Entry m_entry;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

 private:
  void Note(const std::string& call);
};

// A subclass, for is-a queries and exact type names.
class SubProbe : public Probe {
  OMBRIX_COMPONENT(SubProbe, Probe)
  SubProbe() = default;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Probe::Journal().clear(); }
  ~EngineTest() override { Probe::Journal().clear(); }

  std::vector<std::string> TakeJournal() { return std::exchange(Probe::Journal(), {}); }
  static engine::Ref<engine::SceneObject> Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    return engine::SceneObject::Create(name, parent);
  }

  engine::Engine m_engine{engine::EngineConfig{60.0}};
};

}  // namespace probe
