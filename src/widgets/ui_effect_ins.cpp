/*
 * Applies grey, pixel and blur effects to graphics, and an outline to skeletal animations, by
 * choosing materials and setting their properties. The three graphic effects go through
 * EffectMaterial, which finds or installs the graphic's effect material and hands it back to be
 * changed in place, so grey can be combined with either of the others. The outline works through
 * the renderer's material override instead, and keeps its colour and width in the mesh renderer's
 * property block.
 */
#include "widgets/ui_effect_ins.h"

#include "content/shader_pool.h"
#include "engine/base/hide_flags.h"
#include "engine/base/log.h"
#include "engine/render/material_property_block.h"

namespace Framework {

// The new material is attached to nothing; it lives only as long as the caller, or whatever the
// caller gives it to, holds the reference.
engine::Ref<engine::Material> UIEffectIns::GetMaterial(const std::string& shaderPath) {
  engine::Ref<engine::Shader> shader = Pool::ShaderPool::instance().GetShader(shaderPath);
  if (!shader) {
    engine::Log::Error("Not find shader:" + shaderPath);
    return {};
  }
  auto material = engine::MakeRef<engine::Material>(shader);
  material->SetName(shader->Name());
  material->SetHideFlags(engine::HideFlags::DontSave);
  return material;
}

engine::Ref<engine::Material> UIEffectIns::CopyOf(const std::string& shaderPath, const engine::Material& base) {
  engine::Ref<engine::Material> material = GetMaterial(shaderPath);
  if (material) material->CopyPropertiesFromMaterial(base);
  return material;
}

engine::Ref<engine::Material> UIEffectIns::GetMaterial(const std::string& shaderPath, engine::Graphic& graphic) {
  engine::Ref<engine::Shader> shader = Pool::ShaderPool::instance().GetShader(shaderPath);
  if (!shader) {
    engine::Log::Error("Not find shader:" + shaderPath);
    return {};
  }
  engine::Ref<engine::Material> current = graphic.Material();
  // The test is on the shader's name, so a material already using the shader is returned with its
  // keywords and values intact, which lets repeated effect calls build on each other.
  if (!current || current->shaderName() != shader->Name()) {
    auto material = engine::MakeRef<engine::Material>(shader);
    material->SetName(shader->Name());
    material->SetHideFlags(engine::HideFlags::DontSave);
    if (current) material->CopyPropertiesFromMaterial(*current);
    graphic.SetMaterial(material);
    return material;
  }
  return current;
}

// The raw pointer is good only while the graphic keeps this material, so use it at once and don't
// store it. Null covers a missing or dead graphic as well as a missing shader, and the setters
// then do nothing.
engine::Material* UIEffectIns::EffectMaterial(engine::Graphic* graphic) {
  if (!graphic || !graphic->IsAlive()) return nullptr;
  engine::Ref<engine::Material> material = GetMaterial(g_effectShaderName, *graphic);
  // The graphic keeps the material; the caller changes it in place.
  return material.Get();
}

void UIEffectIns::SetGrayEffect(engine::Graphic* graphic, bool enabled, float power) {
  engine::Material* material = EffectMaterial(graphic);
  if (!material) return;
  if (enabled) {
    material->EnableKeyword(g_toneGray);
    material->SetFloat(g_tonePower, power);
  } else {
    // The power stays on the material; enabling again overwrites it.
    material->DisableKeyword(g_toneGray);
  }
}

void UIEffectIns::SetPixelEffect(engine::Graphic* graphic, bool enabled, float power) {
  engine::Material* material = EffectMaterial(graphic);
  if (!material) return;
  if (enabled) {
    // Pixelation and blur share one strength property, so the other keyword goes off first.
    // Switching off clears just the effect's own keyword: turning blur off while pixelation is on
    // leaves pixelation running.
    material->DisableKeyword(g_effectBlur);
    material->EnableKeyword(g_effectPixel);
    material->SetFloat(g_pixelPower, power);
  } else {
    material->DisableKeyword(g_effectPixel);
  }
}

void UIEffectIns::SetBlurEffect(engine::Graphic* graphic, bool enabled, float power) {
  engine::Material* material = EffectMaterial(graphic);
  if (!material) return;
  if (enabled) {
    material->DisableKeyword(g_effectPixel);
    material->EnableKeyword(g_effectBlur);
    // The blur's strength uses the pixelation's property.
    material->SetFloat(g_pixelPower, power);
  } else {
    material->DisableKeyword(g_effectBlur);
  }
}

bool UIEffectIns::SetGray(engine::Graphic* graphic, bool enable, float power) {
  if (!graphic || !graphic->IsAlive()) return false;
  if (!enable) {
    engine::Ref<engine::Material> material = graphic->Material();
    // This compares the material's name, not its shader; it works for materials from GetMaterial
    // because those are named after their shader.
    if (!material || material->Name() != g_effectShaderName) return false;
  }
  SetGrayEffect(graphic, enable, power);
  return true;
}

void UIEffectIns::SetKelvoOutline(engine::SkeletonAnimation* renderer, bool outline, const engine::Color& color,
                                  float outlineWidth) {
  if (!renderer || !renderer->IsAlive()) return;
  engine::Ref<engine::Material> base = renderer->SkeletonMaterial();
  if (!base) return;
  auto isOutline = [](const engine::Material& m) { return m.shaderName().find("Outline") != std::string::npos; };
  if (outline) {
    if (!isOutline(*base))
      if (engine::Ref<engine::Material> material = CopyOf(engine::SkeletonAnimation::g_outlineShaderName, *base))
        renderer->SetOverride(base, material);
    engine::Ref<engine::MeshRenderer> meshRenderer = renderer->GetMeshRenderer();
    if (!meshRenderer) return;
    engine::MaterialPropertyBlock block;
    // The current block is read first so that values already in it survive when it is written
    // back.
    meshRenderer->GetPropertyBlock(block);
    block.SetColor(engine::OutlineEffect::g_colorName, color);
    block.SetFloat(engine::OutlineEffect::g_widthName, outlineWidth);
    block.SetFloat(engine::OutlineEffect::g_thresholdEndName, kThresholdEnd);
    meshRenderer->SetPropertyBlock(block);
    return;
  }
  engine::Ref<engine::Material> current = renderer->OverrideOf(base.Get());
  // An override that is not an outline, or no override at all, is left as it is.
  if (!current || !isOutline(*current)) return;
  if (engine::Ref<engine::Material> material = CopyOf(engine::SkeletonAnimation::g_skeletonShaderName, *base))
    renderer->SetOverride(base, material);
}

}  // namespace Framework
