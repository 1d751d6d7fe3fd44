// Send-message: calls a member of a scene object's components by its name,
// with one string, as code outside the program (the device side) addresses
// the host. Only the members that a component class lists as message
// receivers (TypeBuilder::Message) can be reached; any other name reaches
// nothing.
//
// The object is found as SceneObject::Find finds it (active in the
// hierarchy, by name or path). Every component of it whose type lists the
// member receives the call, in component order, disabled behaviours
// included. An exception out of a receiver propagates to the caller, and the
// components after it do not receive the call.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class SendMessageResult {
  Delivered,   // at least one component received the call
  NoObject,    // no active object has that name
  NoReceiver,  // the object has no component that receives that member
};

// Main thread only; needs a running engine.
SendMessageResult SendMessage(std::string_view objectName, std::string_view member, const std::string& argument);

}  // namespace engine
