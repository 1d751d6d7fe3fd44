/*
 * Registers the engine's types with a Lua state by calling one Bind function per type or group of
 * related types, in a fixed order. BindEngine does the full registration and begins with the value
 * types, which BindValueTypes can also register alone. No state is kept here between calls; the
 * Lua state passed in is handed to every binder.
 */
#include "engine/bindings/engine_lua.h"

namespace engine {

// These binders are declared here, not in engine_lua.h. A definition with different parameters
// would be a separate overload, leaving the calls below unresolved at link time.
void BindFont(lua::LuaState& state);           // with FontStyle
void BindTextGenerator(lua::LuaState& state);  // TextAnchor, HorizontalWrapMode, VerticalWrapMode
void BindText(lua::LuaState& state);
void BindAnimationState(lua::LuaState& state);  // with TrackEntry, SkeletonData
void BindSkeletonAnimation(lua::LuaState& state);
void BindLayout(
    lua::LuaState& state);  // LayoutElement, the layout groups, ContentSizeFitter, LayoutRebuilder, LayoutUtility
void BindScrollRect(lua::LuaState& state);  // with MovementType
void BindWebForm(lua::LuaState& state);
void BindWebRequest(lua::LuaState& state);
void BindSystemInfo(lua::LuaState& state);
void BindVarlo(lua::LuaState& state);  // Ease, LoopType, Tween, Tweener, Sequence

void BindValueTypes(lua::LuaState& state) {
  BindVector2(state);
  BindVector3(state);
  BindVector4(state);
  BindColor(state);
  BindRect(state);
  BindQuaternion(state);
}

// Place the call for a new type after the one that binds its base class.
void BindEngine(lua::LuaState& state) {
  BindValueTypes(state);
  BindUIEvent(state);
  BindObject(state);
  BindGameObject(state);
  BindComponent(state);
  BindBehaviour(state);
  BindTransform(state);
  BindRectTransform(state);
  BindTexture2D(state);
  BindFont(state);
  BindSprite(state);
  BindShader(state);
  BindMaterial(state);
  BindCamera(state);
  BindCanvas(state);
  BindCanvasScaler(state);
  BindGraphic(state);
  BindImage(state);
  BindRawImage(state);
  BindTextGenerator(state);
  BindText(state);
  BindBaseMeshEffect(state);
  BindShadow(state);
  BindRectMask2D(state);
  BindMask(state);
  BindGraphicRaycaster(state);
  BindInput(state);
  BindPointerEventData(state);
  BindTouchInputModule(state);
  BindEventSystem(state);
  BindEventTrigger(state);
  BindSelectable(state);
  BindButton(state);
  BindToggle(state);
  BindToggleGroup(state);
  BindSlider(state);
  BindInputField(state);
  BindMesh(state);
  // Has to precede BindRenderer, whose binding takes in SetPropertyBlock and GetPropertyBlock.
  BindMaterialPropertyBlock(state);
  BindRenderer(state);
  BindSpriteRenderer(state);
  BindMeshFilter(state);
  BindMeshRenderer(state);
  BindParticleSystem(state);
  BindAnimationState(state);
  BindSkeletonAnimation(state);
  BindTime(state);
  BindScreen(state);
  BindLayerMask(state);
  BindRectTransformUtility(state);
  BindLayout(state);
  BindScrollRect(state);
  BindWebForm(state);
  BindWebRequest(state);
  BindSystemInfo(state);
  BindVarlo(state);
}

}  // namespace engine
