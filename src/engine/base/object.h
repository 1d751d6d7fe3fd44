// Base of every engine object: scene objects, components, textures,
// materials, ... An object has a name, a process-unique instance id and can be
// destroyed. See ref_counted.h for the lifetime rule.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/hide_flags.h"
#include "engine/base/ref_counted.h"

namespace engine {

class Object : public RefCounted {
 public:
  explicit Object(std::string name = {});
  ~Object() override;

  const std::string& Name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  std::uint64_t InstanceId() const noexcept { return m_id; }

  // The object's hide flags (see hide_flags.h) as the bit set scripts use;
  // any int is kept as given.
  int HideFlagsValue() const noexcept { return m_hideFlags; }
  void SetHideFlags(int flags) noexcept { m_hideFlags = flags; }
  void SetHideFlags(HideFlags flags) noexcept { m_hideFlags = ToInt(flags); }
  bool HasHideFlag(HideFlags flag) const noexcept { return (m_hideFlags & ToInt(flag)) == ToInt(flag); }

  // Short type name used in messages, e.g. "GameObject", "Texture2D".
  virtual const char* KindName() const { return "Object"; }
  std::string DebugName() const override;

  // Destroys at once: runs the object's teardown (OnDestroyObject), then marks
  // it destroyed. Destroying twice does nothing. Deferred destruction (at the
  // end of the frame) is the frame loop's, see engine/frame_loop.h.
  static void DestroyImmediate(Object* obj);

 protected:
  // Teardown hook: release what the object owns, detach from owners. Runs
  // once, while IsAlive() is still true.
  virtual void OnDestroyObject() {}

 private:
  std::string m_name;
  std::uint64_t m_id;
  int m_hideFlags = 0;
  bool m_destroying = false;
};

}  // namespace engine
