// Registration of the engine's own types with a Lua state, under `Engine`:
// the math value types, objects, scene objects, components and the UI and
// rendering classes. Each class's bindings are in the *_lua.cpp beside it.
#pragma once

namespace engine::lua {
class LuaState;
template <class T>
class ClassBinding;
}  // namespace engine::lua

namespace engine {

class Renderer;

// Value types (see engine/lua/value_types.h for how they cross).
void BindVector2(lua::LuaState& state);
void BindVector3(lua::LuaState& state);
void BindVector4(lua::LuaState& state);
void BindColor(lua::LuaState& state);
void BindRect(lua::LuaState& state);
void BindQuaternion(lua::LuaState& state);
// Every value type.
void BindValueTypes(lua::LuaState& state);

// Engine.UIEvent, the events of widgets (see ui_event_lua.h).
void BindUIEvent(lua::LuaState& state);

// Objects and the scene (each needs the classes above it bound first).
void BindObject(lua::LuaState& state);  // with Engine.HideFlags
void BindGameObject(lua::LuaState& state);
void BindComponent(lua::LuaState& state);
void BindBehaviour(lua::LuaState& state);
void BindTransform(lua::LuaState& state);
void BindRectTransform(lua::LuaState& state);  // with its Axis and Edge

// Rendering resources and the UI.
void BindTexture2D(lua::LuaState& state);  // with TextureFormat, FilterMode, TextureWrapMode
void BindSprite(lua::LuaState& state);
void BindShader(lua::LuaState& state);
void BindMaterial(lua::LuaState& state);
void BindCamera(lua::LuaState& state);  // with CameraClearFlags
void BindCanvas(lua::LuaState& state);  // with RenderMode
void BindCanvasScaler(lua::LuaState& state);
void BindGraphic(lua::LuaState& state);  // with MaskableGraphic
void BindImage(lua::LuaState& state);
void BindRawImage(lua::LuaState& state);
void BindBaseMeshEffect(lua::LuaState& state);
void BindShadow(lua::LuaState& state);  // with Outline
void BindRectMask2D(lua::LuaState& state);
void BindMask(lua::LuaState& state);
void BindGraphicRaycaster(lua::LuaState& state);  // with its BlockingObjects
void BindInput(lua::LuaState& state);             // with TouchPhase
void BindPointerEventData(lua::LuaState& state);  // with BaseEventData
void BindTouchInputModule(lua::LuaState& state);  // with BaseInputModule
void BindEventSystem(lua::LuaState& state);       // with ExecuteEvents
void BindEventTrigger(lua::LuaState& state);      // with EventTriggerType
// The widgets (each with its enumerations).
void BindSelectable(lua::LuaState& state);
void BindButton(lua::LuaState& state);
void BindToggle(lua::LuaState& state);
void BindToggleGroup(lua::LuaState& state);
void BindSlider(lua::LuaState& state);
void BindInputField(lua::LuaState& state);
void BindMesh(lua::LuaState& state);
void BindMaterialPropertyBlock(lua::LuaState& state);
void BindRenderer(lua::LuaState& state);
// Renderer:SetPropertyBlock and GetPropertyBlock, for BindRenderer to add to
// its binding (after BindMaterialPropertyBlock).
void BindRendererPropertyBlock(lua::ClassBinding<Renderer>& renderer);
void BindSpriteRenderer(lua::LuaState& state);
void BindMeshFilter(lua::LuaState& state);
void BindMeshRenderer(lua::LuaState& state);
void BindParticleSystem(lua::LuaState& state);  // with ParticleSystemRenderer

// Static classes.
void BindTime(lua::LuaState& state);
void BindScreen(lua::LuaState& state);
void BindLayerMask(lua::LuaState& state);
void BindRectTransformUtility(lua::LuaState& state);

// Every engine type, in dependency order (bases before the classes that
// derive from them).
void BindEngine(lua::LuaState& state);

}  // namespace engine
