// Hide flags of engine objects: bits that tell editors and savers to leave an
// object alone. The host keeps them as plain values; DontSave (52) marks
// objects made at run time that must never be written into content.
#pragma once

namespace engine {

enum class HideFlags : int {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,         // DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset
  HideAndDontSave = 61,  // DontSave | HideInHierarchy | NotEditable
};

constexpr int ToInt(HideFlags flags) { return static_cast<int>(flags); }

}  // namespace engine
