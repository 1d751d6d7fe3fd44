// Framework.UIEffectIns: the material effects of the widgets. Grey tone,
// pixelation and blur switch keywords of the program's effect shader
// "UI/UIEffect" on a graphic's own material; the outline switches a
// skeletal animation between the runtime's plain and outline shaders.
//
// A graphic gets its own effect material the first time an effect needs it
// (GetMaterial with the graphic): a new material of the shader, named after
// the shader, marked not to be saved (hide flags 52), holding a copy of the
// graphic's previous material's properties. Later calls find it by its
// shader and reuse it. Shaders are looked up in the shader registry
// (ShaderPool::GetShader); a missing one logs "Not find shader:<name>" and
// nothing changes.
//
// The widgets' grey rule (SetGray): switching grey on always reaches the
// effect; switching it off only when the graphic's material is named
// "UI/UIEffect", so that un-greying a plain graphic makes no material.
#pragma once

#include <string>

#include "engine/canvas/graphic.h"
#include "engine/graphics/material.h"
#include "engine/math/color.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Framework {

class UIEffectIns {
 public:
  static constexpr const char* g_effectShaderName = "UI/UIEffect";
  static constexpr const char* g_toneGray = "TONE_GRAY";
  static constexpr const char* g_effectPixel = "EFFECT_PIXEL";
  static constexpr const char* g_effectBlur = "EFFECT_BLUR";
  static constexpr const char* g_tonePower = "_TonePower";
  static constexpr const char* g_pixelPower = "_PixelPower";
  // The outline's property values (the renderer's property block).
  static constexpr float kThresholdEnd = 0.25f;

  // A new material of the shader (do-not-save, named after the shader); none
  // when the registry has no such shader.
  static engine::Ref<engine::Material> GetMaterial(const std::string& shaderPath);
  // The graphic's material, first replaced by an own material of the shader
  // when its current one uses another shader; none without the shader.
  static engine::Ref<engine::Material> GetMaterial(const std::string& shaderPath, engine::Graphic& graphic);

  // Grey tone on ("TONE_GRAY", "_TonePower" = power) or off.
  static void SetGrayEffect(engine::Graphic* graphic, bool enabled, float power);
  // Pixelation on ("EFFECT_PIXEL", "_PixelPower"; blur off) or off.
  static void SetPixelEffect(engine::Graphic* graphic, bool enabled, float power);
  // Blur on ("EFFECT_BLUR", "_PixelPower"; pixelation off) or off.
  static void SetBlurEffect(engine::Graphic* graphic, bool enabled, float power);

  // The grey rule above; true when it reached the effect.
  static bool SetGray(engine::Graphic* graphic, bool enable, float power);

  // The outline of a skeletal animation on or off (nothing for a missing
  // one). The base is the primary material of its first atlas. On: unless
  // the base's shader is already an outline shader, a material of the
  // runtime's outline shader with the base's properties is entered as the
  // base's override (a new one every call); then "_OutlineColor",
  // "_OutlineWidth" and "_ThresholdEnd" (0.25) go into the mesh renderer's
  // property block. Off: only when the override of the base is an outline
  // material, a plain skeleton material with the base's properties takes
  // its place.
  static void SetKelvoOutline(engine::SkeletonAnimation* renderer, bool outline, const engine::Color& color,
                              float outlineWidth);

 private:
  // The graphic's effect material, or null (logged) without the shader.
  static engine::Material* EffectMaterial(engine::Graphic* graphic);
  // A material of the shader with the properties of `base`.
  static engine::Ref<engine::Material> CopyOf(const std::string& shaderPath, const engine::Material& base);
};

}  // namespace Framework
