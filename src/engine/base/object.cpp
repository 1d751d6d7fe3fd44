#include "engine/base/object.h"

namespace engine {
namespace {
// Instance ids are unique in the process, across engines: never reset.
std::uint64_t g_nextId = 1;
}  // namespace

Object::Object(std::string name) : m_name(std::move(name)), m_id(g_nextId++) {}
Object::~Object() = default;

std::string Object::DebugName() const { return std::string(KindName()) + " '" + m_name + "'"; }

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive() || obj->m_destroying) return;
  obj->m_destroying = true;
  // Keep the object in memory while its teardown lets go of owners' refs.
  Ref<Object> keep(obj);
  obj->OnDestroyObject();
  obj->MarkDestroyed();
}

}  // namespace engine
