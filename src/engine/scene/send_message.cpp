#include "engine/scene/send_message.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type_info.h"

namespace engine {

SendMessageResult SendMessage(std::string_view objectName, std::string_view member, const std::string& argument) {
  const Ref<SceneObject> target = SceneObject::Find(objectName);
  if (!target) return SendMessageResult::NoObject;
  bool delivered = false;
  // By index, holding each component: a receiver may add or destroy
  // components (or the object itself).
  for (std::size_t i = 0; target.IsAlive() && i < target->Components().size(); ++i) {
    const Ref<Component> component = target->Components()[i];
    if (!component.IsAlive()) continue;
    const TypeInfo::MessageReceiver* receiver = component->Type().FindMessage(member);
    if (!receiver) continue;
    delivered = true;
    (*receiver)(*component, argument);
  }
  return delivered ? SendMessageResult::Delivered : SendMessageResult::NoReceiver;
}

}  // namespace engine
