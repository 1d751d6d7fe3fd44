// Framework.Singleton.Singleton<T>: gives a plain class one lazily created
// instance that lives to the end of the process.
//
//   class Schedule : public Framework::Singleton::Singleton<Schedule> {
//    public:
//     static constexpr std::string_view g_typeName = "Schedule";
//   };
//   Schedule::instance().Start();
//
// T needs a public parameterless constructor and its type name `g_typeName`
// (the short class name, used in the log line). On first use the holder
// INSTANCE builds T and then calls Create, the last step of construction, so
// an override of Create in T runs; the base Create writes the info log line
// "单例 <type name> 实例化". First uses from several threads at once build
// exactly one instance and all receive it. The instance is never replaced or
// released: the holder keeps a reference to it that it never gives back, so
// no exit-time destructor touches it.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/ref_counted.h"

namespace Framework::Singleton {

template <class T>
class Singleton : public engine::RefCounted {
 public:
  static T& instance() { return INSTANCE::Get(); }

  // Hooks for derived classes. Create logs the instantiation; Clear does
  // nothing.
  virtual void Create() { engine::Log::Info("单例 " + std::string(T::g_typeName) + " 实例化"); }
  virtual void Clear() {}

 protected:
  Singleton() = default;

 private:
  class INSTANCE {
   public:
    static T& Get() {
      // A function-local static: initialized once, thread-safe.
      static T& g_instance = Make();
      return g_instance;
    }

   private:
    static T& Make() {
      engine::Ref<T> made = engine::MakeRef<T>();
      made->Retain();  // the holder's reference, never released
      static_cast<Singleton&>(*made).Create();
      return *made;
    }
  };
};

}  // namespace Framework::Singleton
