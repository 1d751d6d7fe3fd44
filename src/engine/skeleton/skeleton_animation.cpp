/*
 * Plays a skeleton's clips and turns the result into a textured quad mesh each frame. Awake
 * prepares the filter, renderer, material and mesh, and MakeState creates the state that Update
 * steps. LateUpdate then runs UpdateMesh, which re-checks the material, has Pose fill m_bones and
 * m_slotColors, and writes four vertices per slot from them. The setters may swap data, animation
 * or material between frames. Pose needs both data and state, which UpdateMesh tests first, and
 * needs parents listed before their children.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/shader.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

OMBRIX_DEFINE_TYPE(SkeletonAnimation, "Engine.SkeletonAnimation") {
  t.Field("m_skeletonData", &SkeletonAnimation::m_skeletonData);
  t.Field("m_animationName", &SkeletonAnimation::m_animationName);
  t.Field("m_loop", &SkeletonAnimation::m_loop);
  t.Field("m_timeScale", &SkeletonAnimation::m_timeScale);
  t.Field("m_material", &SkeletonAnimation::m_material);
}

namespace {

// The comma expression runs the registration during static initialization; the variable exists
// only to carry that call.
[[maybe_unused]] const bool g_shadersRegistered = (SkeletonAnimation::RegisterShaders(), true);

constexpr float kDegToRad = 0.017453292f;

// The value of a timeline at `time`: the first key's before it, the last
// key's after it, linear in between.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float time, Get get) {
  // The list must not be empty, so callers test that first. After these two returns the time lies
  // strictly inside the key range, so the search below finds a key that has another before it.
  if (time <= keys.front().time) return get(keys.front());
  if (time >= keys.back().time) return get(keys.back());
  // Keys sharing a time make a jump: with keys at 0, 1, 1 and 2, time 1 gives k1 = the key at 2
  // and k0 = the second key at 1.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& k1 = *after;
  const Key& k0 = *(after - 1);
  const float span = k1.time - k0.time;
  // Angles 10 at 0.5 s and 30 at 1.5 s, sampled at 0.75 s, give t = 0.25 and the value 15.
  const float t = span > 0 ? (time - k0.time) / span : 1.0f;
  return get(k0) + (get(k1) - get(k0)) * t;
}

}  // namespace

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::RegisterShaders() {
  if (!Shader::Find(g_skeletonShaderName))
    Shader::Register(
        MakeRef<Shader>(g_skeletonShaderName, 3000, std::vector<std::string>{"_MainTex", "_Color", g_stencilRefName}));
  if (!Shader::Find(g_outlineShaderName))
    Shader::Register(MakeRef<Shader>(g_outlineShaderName, 3000,
                                     std::vector<std::string>{"_MainTex", "_Color", g_stencilRefName, "_OutlineColor",
                                                              "_OutlineWidth", "_ThresholdEnd"}));
}

void SkeletonAnimation::MakeState() {
  // Listeners go first, so destroying the old state cannot call back into scripts.
  if (m_state) {
    m_state->RemoveEveryListener();
    Object::DestroyImmediate(m_state.Get());
  }
  m_state = m_skeletonData ? MakeRef<AnimationState>(m_skeletonData) : Ref<AnimationState>();
  // Forgetting the last assignment makes the next AssignMaterial write to the renderer even if the
  // material is the same.
  m_assigned = nullptr;
  if (m_state && !m_animationName.empty()) m_state->SetAnimation(0, m_animationName, m_loop);
}

void SkeletonAnimation::SetSkeletonDataAsset(const Ref<SkeletonData>& data) {
  m_skeletonData = data;
  // Before Awake there is no mesh or state to refresh, so only the reference is stored and Awake
  // does the rest.
  if (m_awake) {
    if (Ref<MeshFilter> filter = GetComponent<MeshFilter>(); filter && data) filter->SetSharedMesh(m_mesh);
    MakeState();
    AssignMaterial();
    UpdateMesh();
  }
}

void SkeletonAnimation::SetAnimationName(std::string name) {
  m_animationName = std::move(name);
  // The local reference keeps the state alive while its callbacks run, since a listener may
  // replace or drop m_state.
  const Ref<AnimationState> state = m_state;
  if (!state) return;
  if (m_animationName.empty())
    state->ClearTrack(0);
  else
    state->SetAnimation(0, m_animationName, m_loop);
}

Ref<Material> SkeletonAnimation::SkeletonMaterial() const {
  if (m_skeletonData)
    if (Ref<Material> primary = m_skeletonData->PrimaryMaterial()) return primary;
  return m_material;
}

void SkeletonAnimation::SetSkeletonMaterial(const Ref<Material>& material) {
  m_material = material;
  m_assigned = nullptr;
  AssignMaterial();
}

Ref<Material> SkeletonAnimation::OverrideOf(const Material* original) const {
  // Entries match by object identity, so two materials with equal contents are still different
  // keys.
  for (const auto& [from, to] : m_overrides)
    if (from.Get() == original) return to;
  return {};
}

void SkeletonAnimation::SetOverride(const Ref<Material>& original, const Ref<Material>& replacement) {
  if (!original) return;
  for (auto& [from, to] : m_overrides)
    if (from.Get() == original.Get()) {
      // Replacing in place keeps one entry per original, which OverrideOf relies on when it
      // returns the first match.
      to = replacement;
      AssignMaterial();
      return;
    }
  m_overrides.emplace_back(original, replacement);
  AssignMaterial();
}

void SkeletonAnimation::RemoveOverride(const Material* original) {
  std::erase_if(m_overrides, [&](const auto& entry) { return entry.first.Get() == original; });
  AssignMaterial();
}

void SkeletonAnimation::AssignMaterial() {
  Ref<MeshRenderer> renderer = GetMeshRenderer();
  if (!renderer) return;
  Ref<Material> material = SkeletonMaterial();
  // Overrides are applied once, not chained: with A to B and B to C entered, a figure whose
  // material is A is drawn with B.
  if (Ref<Material> replaced = OverrideOf(material.Get())) material = replaced;
  if (!material || material.Get() == m_assigned.Get()) return;
  renderer->SetSharedMaterial(material);
  m_assigned = material;
}

Ref<MeshRenderer> SkeletonAnimation::GetMeshRenderer() const {
  return Owner() ? Owner()->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
}

int SkeletonAnimation::SortingOrder() const {
  Ref<MeshRenderer> renderer = GetMeshRenderer();
  return renderer ? renderer->SortingOrder() : 0;
}

void SkeletonAnimation::SetSortingOrder(int order) {
  if (Ref<MeshRenderer> renderer = GetMeshRenderer()) renderer->SetSortingOrder(order);
}

void SkeletonAnimation::Awake() {
  m_awake = true;
  SceneObject* owner = Owner();
  Ref<MeshFilter> filter = owner->GetComponent<MeshFilter>();
  if (!filter) filter = owner->AddComponent<MeshFilter>();
  Ref<MeshRenderer> renderer = GetMeshRenderer();
  if (!renderer) renderer = owner->AddComponent<MeshRenderer>();
  // Without skeleton data, a material already on the renderer is left alone; with data, the
  // figure's own material takes its place.
  if (!renderer->SharedMaterial() || m_skeletonData) {
    if (!SkeletonMaterial()) m_material = MakeRef<Material>(g_skeletonShaderName, "Skeleton");
    AssignMaterial();
  }
  // The mesh must exist before UpdateMesh, which returns early without one. The filter receives it
  // only when there is data, so a mesh set there by other means survives otherwise.
  m_mesh = MakeRef<Mesh>(owner->Name());
  if (m_skeletonData) filter->SetSharedMesh(m_mesh);
  MakeState();
  UpdateMesh();
}

void SkeletonAnimation::Update() {
  // A listener may destroy this skeleton (and drop m_state) during the step.
  if (const Ref<AnimationState> state = m_state) state->Update(static_cast<float>(Time::DeltaTime()) * m_timeScale);
}

void SkeletonAnimation::LateUpdate() { UpdateMesh(); }

void SkeletonAnimation::OnDestroy() {
  if (m_state) {
    m_state->RemoveEveryListener();
    Object::DestroyImmediate(m_state.Get());
    m_state = nullptr;
  }
  m_overrides.clear();
}

void SkeletonAnimation::Pose() {
  const SkeletonData& data = *m_skeletonData;
  // Everything restarts from the setup pose on each call, so a bone or slot that no current clip
  // drives falls back to its setup values.
  m_bones.resize(data.bones.size());
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    m_bones[i].position = data.bones[i].position;
    m_bones[i].rotation = data.bones[i].rotation;
    m_bones[i].scale = data.bones[i].scale;
  }
  m_slotColors.resize(data.slots.size());
  for (std::size_t i = 0; i < data.slots.size(); ++i) m_slotColors[i] = data.slots[i].color;

  for (const Ref<TrackEntry>& entry : m_state->Tracks()) {
    // An entry whose track time is still negative poses nothing.
    if (!entry || entry->TrackTime() < 0) continue;
    const float time = entry->AnimationTime();
    const SkeletonClip& clip = entry->Clip();
    // Keys are offsets from the setup pose, not from an earlier track's result. With setup
    // rotation 10, a key of 5 on track 0 and 20 on track 1 give 30, not 35. Colour keys replace
    // the setup colour outright.
    for (const BoneTimeline& tl : clip.bones) {
      BonePose& bone = m_bones[std::size_t(tl.bone)];
      const SkeletonBone& setup = data.bones[std::size_t(tl.bone)];
      if (!tl.rotate.empty())
        bone.rotation = setup.rotation + Sample(tl.rotate, time, [](const RotateKey& k) { return k.angle; });
      if (!tl.translate.empty())
        bone.position = setup.position + Sample(tl.translate, time, [](const TranslateKey& k) { return k.offset; });
    }
    for (const SlotTimeline& tl : clip.slots)
      if (!tl.color.empty())
        m_slotColors[std::size_t(tl.slot)] = Sample(tl.color, time, [](const ColorKey& k) { return k.color; });
  }

  // One forward pass is enough because a parent's transform is finished before its children read
  // it. With a parent at (10, 0) turned 90 degrees, a child at (5, 0) lands at (10, 5).
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    BonePose& b = m_bones[i];
    const float r = b.rotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // The local matrix scales first and then rotates.
    const float la = cs * b.scale.x, lb = -sn * b.scale.y, lc = sn * b.scale.x, ld = cs * b.scale.y;
    const int parent = data.bones[i].parent;
    if (parent < 0) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld, b.tx = b.position.x, b.ty = b.position.y;
      continue;
    }
    const BonePose& p = m_bones[std::size_t(parent)];
    b.a = p.a * la + p.b * lc;
    b.b = p.a * lb + p.b * ld;
    b.c = p.c * la + p.d * lc;
    b.d = p.c * lb + p.d * ld;
    b.tx = p.a * b.position.x + p.b * b.position.y + p.tx;
    b.ty = p.c * b.position.x + p.d * b.position.y + p.ty;
  }
}

void SkeletonAnimation::UpdateMesh() {
  if (!m_skeletonData || !m_state || !m_mesh) return;
  AssignMaterial();
  Pose();
  const SkeletonData& data = *m_skeletonData;
  // All slots take their texture coordinates from the first atlas, so the list must hold at least
  // one.
  const Texture2D& texture = *data.atlases.front().texture;
  const float tw = float(std::max(1, texture.width())), th = float(std::max(1, texture.height()));
  const std::size_t count = data.slots.size() * 4;
  m_positions.resize(count);
  m_uvs.resize(count);
  m_colors.resize(count);
  for (std::size_t s = 0; s < data.slots.size(); ++s) {
    const SkeletonSlot& slot = data.slots[s];
    const BonePose& b = m_bones[std::size_t(slot.bone)];
    // The quad is centred on the offset: offset 4 and size 10 span -1 to 9 in bone space.
    const float x0 = slot.offset.x - slot.size.x / 2, x1 = slot.offset.x + slot.size.x / 2;
    const float y0 = slot.offset.y - slot.size.y / 2, y1 = slot.offset.y + slot.size.y / 2;
    // Bottom-left, top-left, top-right, bottom-right.
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
    // Pixels become texture fractions: x 64 and width 32 in a 256-pixel texture give 0.25 to
    // 0.375.
    const float u0 = slot.region.x / tw, u1 = slot.region.XMax() / tw;
    const float v0 = slot.region.y / th, v1 = slot.region.YMax() / th;
    const float us[4] = {u0, u0, u1, u1}, vs[4] = {v0, v1, v1, v0};
    const Color32 colour(m_slotColors[s]);
    for (std::size_t k = 0; k < 4; ++k) {
      m_positions[4 * s + k] = {b.a * xs[k] + b.b * ys[k] + b.tx, b.c * xs[k] + b.d * ys[k] + b.ty, 0};
      m_uvs[4 * s + k] = {us[k], vs[k]};
      m_colors[4 * s + k] = colour;
    }
  }
  // Every element was written above, so nothing depends on what the buffers held before or hold
  // after this call.
  m_mesh->SwapVertexData(m_positions, m_uvs, m_colors);
  // Indices depend only on the slot count, so they are rebuilt only when it changes. Slot 1 yields
  // 4, 5, 6, 6, 7, 4.
  if (m_mesh->triangles().size() != data.slots.size() * 6) {
    std::vector<int> triangles;
    triangles.reserve(data.slots.size() * 6);
    for (int q = 0; q < int(data.slots.size()); ++q)
      for (int k : {0, 1, 2, 2, 3, 0}) triangles.push_back(4 * q + k);
    m_mesh->SetTriangles(std::move(triangles));
  }
}

}  // namespace engine
