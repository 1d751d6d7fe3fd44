/*
 * Brings the application up from one scene component and then drives its work on each frame. A
 * process-wide table holds a start-up and a frame function for each step: SetStep fills it, Awake
 * runs the start-up functions between the core's own calls, and Update runs the frame functions in
 * table order. The settings record goes from the component to App in Awake, and is turned into a
 * serialized value and back by way of JSON.
 */
#include "core/launch.h"

#include <array>
#include <stdexcept>

#include "core/app.h"
#include "core/debugger.h"
#include "core/log_viewer.h"
#include "core/lua_host.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/field.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

OMBRIX_DEFINE_TYPE(Launch, "Launch") { t.Property("m_data", &Launch::DataValue, &Launch::SetDataValue); }

Launch::Launch() : m_data(engine::MakeRef<AppInfo>()) {}

engine::Ref<Launch> Launch::CreateStartupObject(engine::Ref<AppInfo> record, std::string objectName) {
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(std::move(objectName));
  // Adding a component to an active object would wake it at once, with the default record from the
  // constructor. The object stays inactive until SetData has run, and SetActive(true) then
  // triggers Awake.
  holder->SetActive(false);
  engine::Ref<Launch> launch = holder->AddComponent<Launch>();
  launch->SetData(std::move(record));
  holder->SetActive(true);
  return launch;
}

void Launch::SetData(engine::Ref<AppInfo> data) {
  if (!data) throw std::invalid_argument("Launch: the launch settings record is missing");
  m_data = std::move(data);
}

namespace {

struct StepWork {
  std::function<void()> startUp;
  std::function<void()> frame;
};

// Counts the steps from the last enumerator, 3 + 1 = 4, so a step added after PlatformServices
// must be named here instead.
constexpr std::size_t g_stepCount = static_cast<std::size_t>(Launch::Step::PlatformServices) + 1;

std::array<StepWork, g_stepCount>& Steps() {
  // Local to the function so that it is constructed on first use: SetStep is called from static
  // initialisers, whose order across source files is not fixed.
  static std::array<StepWork, g_stepCount> g_steps;
  return g_steps;
}

nlohmann::json ToJson(const engine::Value& v, const std::string& where) {
  using Kind = engine::Value::Kind;
  switch (v.GetKind()) {
    case Kind::Bool:
      return *v.AsBool();
    case Kind::Int:
      return *v.AsInt();
    case Kind::Double:
      return *v.AsDouble();
    case Kind::String:
      return *v.AsString();
    // Nested records, lists and other kinds are refused, with the field's name in the message.
    default:
      throw engine::FieldError("Launch.m_data: field " + where + " cannot hold " + v.Describe());
  }
}

}  // namespace

engine::Value Launch::DataValue() const {
  const nlohmann::ordered_json fields = m_data->ToJson();
  engine::ValueRecord record;
  // Every value that is neither a boolean nor an integer is read as a string; the JSON library
  // throws if it is not one.
  for (const auto& [name, v] : fields.items()) {
    if (v.is_boolean())
      record.Set(name, v.get<bool>());
    else if (v.is_number_integer())
      record.Set(name, v.get<std::int64_t>());
    else
      record.Set(name, v.get<std::string>());
  }
  return record;
}

void Launch::SetDataValue(const engine::Value& value) {
  const engine::ValueRecord* record = value.AsRecord();
  if (!record) throw engine::FieldError("Launch.m_data: expected a record, got " + value.Describe());
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, v] : record->Entries()) object[name] = ToJson(v, name);
  try {
    // The member is assigned only after FromJson returns, so a rejected value leaves the previous
    // record in place.
    m_data = AppInfo::FromJson(object, "Launch.m_data");
  } catch (const std::exception& e) {
    throw engine::FieldError(e.what());
  }
}

void Launch::SetStep(Step step, std::function<void()> startUp, std::function<void()> frame) {
  // Both functions are replaced together: filling a step again without a frame function removes
  // the earlier one. A step outside the table makes at() throw std::out_of_range.
  Steps().at(static_cast<std::size_t>(step)) = {std::move(startUp), std::move(frame)};
}

void Launch::RunStartUp(Step step) {
  if (const auto& work = Steps()[static_cast<std::size_t>(step)].startUp) work();
}

void Launch::Awake() {
  // Must come first, since the next line reads the log level from App.
  App::Init(m_data);
  Framework::Debugger::Start(App::logLevel());
  RunStartUp(Step::AssetManager);
  RunStartUp(Step::Scheduler);
  RunStartUp(Step::ObjectPools);
  engine::DontDestroyOnLoad(this);
  RunStartUp(Step::PlatformServices);
  engine::Device::SetSleepTimeout(engine::Device::g_neverSleep);
  m_startedUp = true;
}

void Launch::Start() {
  // The first use of the instance creates the script host: the Lua state,
  // the module loader and Main's first run. Main's Start follows in the
  // host's own start, before its first frame update.
  Lua::instance()->OnStart();
}

void Launch::Update() {
  for (const StepWork& work : Steps())
    if (work.frame) work.frame();
  // Unscaled time keeps the measured frame rate independent of the game's time scale.
  Framework::LogViewer::Current().Tick(engine::Time::UnscaledDeltaTime());
}

void Launch::LateUpdate() {
  // Nothing of the overlay is made while it has never been asked for.
  const bool show = App::showGUI();
  // Once the overlay exists, a false `show` still has to reach Draw, because that call is what
  // hides it.
  if (!show && !engine::Engine::Current().FindService<Framework::DebugOverlay>()) return;
  Framework::DebugOverlay::Current().Draw(show, fontStyle, Framework::LogViewer::Current().fps());
}
