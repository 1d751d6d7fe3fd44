#include "core/launch.h"

#include <stdexcept>

#include "core/app.h"
#include "core/debugger.h"
#include "engine/device.h"
#include "engine/field.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

OMBRIX_DEFINE_TYPE(Launch, "Launch") { t.Property("m_data", &Launch::DataValue, &Launch::SetDataValue); }

Launch::Launch() : m_data(engine::MakeRef<AppInfo>()) {}

engine::Ref<Launch> Launch::CreateStartupObject(engine::Ref<AppInfo> record, std::string objectName) {
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(std::move(objectName));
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

nlohmann::json ToJson(const engine::Value& v, const std::string& where) {
  using Kind = engine::Value::Kind;
  switch (v.GetKind()) {
    case Kind::Bool: return *v.AsBool();
    case Kind::Int: return *v.AsInt();
    case Kind::Double: return *v.AsDouble();
    case Kind::String: return *v.AsString();
    default: throw engine::FieldError("Launch.m_data: field " + where + " cannot hold " + v.Describe());
  }
}

}  // namespace

engine::Value Launch::DataValue() const {
  const nlohmann::ordered_json fields = m_data->ToJson();
  engine::ValueRecord record;
  for (const auto& [name, v] : fields.items()) {
    if (v.is_boolean()) record.Set(name, v.get<bool>());
    else if (v.is_number_integer()) record.Set(name, v.get<std::int64_t>());
    else record.Set(name, v.get<std::string>());
  }
  return record;
}

void Launch::SetDataValue(const engine::Value& value) {
  const engine::ValueRecord* record = value.AsRecord();
  if (!record) throw engine::FieldError("Launch.m_data: expected a record, got " + value.Describe());
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, v] : record->Entries()) object[name] = ToJson(v, name);
  try {
    m_data = AppInfo::FromJson(object, "Launch.m_data");
  } catch (const std::exception& e) {
    throw engine::FieldError(e.what());
  }
}

void Launch::Awake() {
  App::Init(m_data);
  Framework::Debugger::Start(App::logLevel());
  // The asset manager's maxLoader = Const::MAX_LOADER joins here with the
  // asset manager; then the scheduler's Start, then the pool registry's
  // Create(64).
  engine::DontDestroyOnLoad(this);
  // SDKManager::InstanceSDK() joins here with the platform services.
  engine::Device::SetSleepTimeout(engine::Device::g_neverSleep);
  m_startedUp = true;
}

void Launch::Start() {
  // The script host's instance is touched here once it exists.
}

void Launch::Update() {
  // The asset manager's step, then the scheduler's step with the scaled
  // delta, join here as those subsystems exist.
}
