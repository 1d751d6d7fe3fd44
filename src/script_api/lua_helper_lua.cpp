#include <optional>
#include <stdexcept>
#include <string>

#include "engine/lua/class_binding.h"
#include "engine/lua/host_object.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/lua_table.h"
#include "engine/lua/value_types.h"
#include "script_api/lua_helper.h"

namespace script_api {

using engine::lua::CallContext;
using engine::lua::ClassBinding;
using Framework::OmbrixAsset::AsyncAsset;

namespace {

using ScriptAssetCallback = engine::lua::LuaCallback<void(bool, engine::Ref<AsyncAsset>)>;
using ScriptObjectCallback = engine::lua::LuaCallback<void(engine::Ref<engine::Object>)>;
using ScriptSceneObjectCallback = engine::lua::LuaCallback<void(engine::Ref<engine::SceneObject>)>;
using ScriptAction = engine::lua::LuaCallback<void()>;
using ScriptFloatCallback = engine::lua::LuaCallback<void(float)>;
using ScriptWebCallback = engine::lua::LuaCallback<void(std::optional<std::string>, std::string)>;
using ScriptSpriteCallback = engine::lua::LuaCallback<void(std::optional<std::string>, engine::Ref<engine::Sprite>)>;
using ScriptTextureCallback = engine::lua::LuaCallback<void(engine::Ref<engine::Texture2D>)>;
using ScriptBytesCallback = engine::lua::LuaCallback<void(std::string)>;
using OptionalRect = engine::Ref<engine::RectTransform>;
using OptionalInt = std::optional<int>;
using OptionalFloat = std::optional<float>;
using ScriptEventCallback = engine::lua::LuaCallback<void(engine::BaseEventData&)>;
// A window name as scripts pass it: nil reaches the manager as "", which it
// reports in the log like an empty name.
using OptionalName = std::optional<std::string>;

// Byte arrays reach scripts as byte-exact strings.
LuaHelper::BytesCallback BytesToScript(ScriptBytesCallback callback) {
  if (!callback) return nullptr;
  return [callback = std::move(callback)](const Framework::Bytes& bytes) {
    if (callback) callback(std::string(bytes.begin(), bytes.end()));
  };
}

void LoadFromMemory(Framework::Bytes data, const std::string& name, const ScriptObjectCallback& action) {
  LuaHelper::AssetBundleLoadFromMemory(std::move(data), name, [&action](engine::Ref<engine::Object> asset) {
    if (action) action(asset);
  });
}
}  // namespace

void BindLuaHelper(engine::lua::LuaState& state) {
  /// @lua class LuaHelper
  /// The script facade: stored preferences, files, paths, manifests, content
  /// loading and application control in one flat list.
  ClassBinding<LuaHelper>(state, "LuaHelper")
      /// @lua static LuaHelper.isEditor: boolean (R)
      /// Always false.
      .StaticProperty("isEditor", &LuaHelper::isEditor)
      /// @lua LuaHelper.GetString(key: string, defaultValue: string) -> string
      .StaticMethod("GetString", &LuaHelper::GetString)
      /// @lua LuaHelper.GetInt(key: string, defaultValue: integer) -> integer
      .StaticMethod("GetInt", &LuaHelper::GetInt)
      /// @lua LuaHelper.GetFloat(key: string, defaultValue: number) -> number
      .StaticMethod("GetFloat", &LuaHelper::GetFloat)
      /// @lua LuaHelper.GetBool(key: string, defaultValue: boolean) -> boolean
      /// True exactly when the stored text is "True".
      .StaticMethod("GetBool", &LuaHelper::GetBool)
      /// @lua LuaHelper.SetString(key: string, value: string)
      .StaticMethod("SetString", &LuaHelper::SetString)
      /// @lua LuaHelper.SetInt(key: string, value: integer)
      .StaticMethod("SetInt", &LuaHelper::SetInt)
      /// @lua LuaHelper.SetFloat(key: string, value: number)
      .StaticMethod("SetFloat", &LuaHelper::SetFloat)
      /// @lua LuaHelper.SetBool(key: string, value: boolean)
      /// Stores "True" or "False".
      .StaticMethod("SetBool", &LuaHelper::SetBool)
      /// @lua LuaHelper.DeleteKey(key: string)
      .StaticMethod("DeleteKey", &LuaHelper::DeleteKey)
      /// @lua LuaHelper.DeleteAll()
      .StaticMethod("DeleteAll", &LuaHelper::DeleteAll)
      /// @lua LuaHelper.Save()
      /// Writes the stored preferences to disk now.
      .StaticMethod("Save", &LuaHelper::Save)
      /// @lua LuaHelper.GetMD5(path: string) -> string
      /// The digest text of the file's contents; "" when there is no file.
      .StaticMethod("GetMD5", &LuaHelper::GetMD5)
      /// @lua LuaHelper.WriteAllBytes(path: string, bytes: string|integer[])
      /// Creates the directory, replaces the file, writes the bytes.
      .StaticMethod("WriteAllBytes",
                    [](const std::string& path, const std::string& bytes) {
                      LuaHelper::WriteAllBytes(path, Framework::Bytes(bytes.begin(), bytes.end()));
                    })
      .StaticMethod("WriteAllBytes", &LuaHelper::WriteAllBytes)
      /// @lua LuaHelper.DeleteFileOrDirectory(path: string, cleanDirectory: boolean)
      /// Deletes a directory with its contents (or, with cleanDirectory, only
      /// its contents), else a file; symbolic links are removed, never followed.
      /// The file system root is refused with an error.
      .StaticMethod("DeleteFileOrDirectory", &LuaHelper::DeleteFileOrDirectory)
      /// @lua LuaHelper.IsNull(obj: any) -> boolean
      /// True for nil and for a destroyed host object.
      .RawStaticMethod("IsNull",
                       [](CallContext& ctx) {
                         lua_pushboolean(ctx.L(), engine::lua::IsNull(ctx.L(), ctx.First()));
                         return 1;
                       })
      /// @lua LuaHelper.IsNotNull(obj: any) -> boolean
      .RawStaticMethod("IsNotNull",
                       [](CallContext& ctx) {
                         lua_pushboolean(ctx.L(), !engine::lua::IsNull(ctx.L(), ctx.First()));
                         return 1;
                       })
      /// @lua static LuaHelper.persistentDataPath: string (R)
      /// The writable persistent data directory.
      .StaticProperty("persistentDataPath", &LuaHelper::persistentDataPath)
      /// @lua LuaHelper.GetFileNameWithoutExtension(path: string) -> string
      .StaticMethod("GetFileNameWithoutExtension", &LuaHelper::GetFileNameWithoutExtension)
      /// @lua LuaHelper.Combine(path1: string, path2: string) -> string
      .StaticMethod("Combine", &LuaHelper::Combine)
      /// @lua LuaHelper.StringToManifestConfig(text: string) -> Framework.IO.ManifestConfig
      /// Parses Manifest.json text; a malformed text is an error naming where.
      .StaticMethod("StringToManifestConfig", &LuaHelper::StringToManifestConfig)
      /// @lua LuaHelper.UpdateManifestConfig(text: string)
      /// Parses Manifest.json text, makes it App.manifest and sets App.assetVersion from it.
      .StaticMethod("UpdateManifestConfig", &LuaHelper::UpdateManifestConfig)
      /// @lua LuaHelper.UpdateManifestMappingConfig(text: string)
      /// Parses ManifestMapping.json text and makes it App.manifestMapping.
      .StaticMethod("UpdateManifestMappingConfig", &LuaHelper::UpdateManifestMappingConfig)
      /// @lua LuaHelper.AssetBundleLoad(path: string) -> Framework.OmbrixAsset.AsyncAsset
      /// Loads an asset from its bundle at once; the handle is complete.
      .StaticMethod("AssetBundleLoad", &LuaHelper::AssetBundleLoad)
      /// @lua LuaHelper.AssetBundleAsyncLoad(path: string, complete: function(success, handle)?) -> Framework.OmbrixAsset.AsyncAsset
      /// The asset manager completes the handle on a later frame step, in request order.
      .StaticMethod("AssetBundleAsyncLoad",
                    [](const std::string& path, ScriptAssetCallback complete) {
                      return LuaHelper::AssetBundleAsyncLoad(path, engine::lua::ToHostCallback(std::move(complete)));
                    })
      /// @lua LuaHelper.FileAssetLoad(path: string) -> Framework.OmbrixAsset.AsyncAsset
      /// Reads a raw file (downloaded content first, packaged otherwise) at once.
      .StaticMethod("FileAssetLoad", &LuaHelper::FileAssetLoad)
      /// @lua LuaHelper.FileAssetAsyncLoad(path: string, complete: function(success, handle)?) -> Framework.OmbrixAsset.AsyncAsset
      .StaticMethod("FileAssetAsyncLoad",
                    [](const std::string& path, ScriptAssetCallback complete) {
                      return LuaHelper::FileAssetAsyncLoad(path, engine::lua::ToHostCallback(std::move(complete)));
                    })
      /// @lua LuaHelper.UnloadAsset(asset: Framework.OmbrixAsset.AsyncAsset?, unloadAllLoadedObjects: boolean)
      /// Unloads one handle (nil is ignored); a handle still waiting never calls back.
      .StaticMethod("UnloadAsset", &LuaHelper::UnloadAsset)
      /// @lua LuaHelper.UnloadAssets(unloadAllLoadedObjects: boolean)
      /// Unloads every handle and forgets every record.
      .StaticMethod("UnloadAssets", &LuaHelper::UnloadAssets)
      /// @lua LuaHelper.LoadAsset(name: string, complete: function(success, handle)?, async: boolean) -> Framework.OmbrixAsset.AsyncAsset
      /// Loads the lower-cased path; at once (calling complete before it
      /// returns) or on a later frame step.
      .StaticMethod("LoadAsset",
                    [](const std::string& name, ScriptAssetCallback complete, bool async) {
                      return LuaHelper::LoadAsset(name, engine::lua::ToHostCallback(std::move(complete)), async);
                    })
      /// @lua LuaHelper.AssetBundleLoadFromMemory(data: string|integer[], name: string, action: function(asset)?)
      /// Opens a bundle from the bytes, calls action with the asset (nil when
      /// there is none), then unloads the bundle and its objects.
      .StaticMethod("AssetBundleLoadFromMemory",
                    [](const std::string& data, const std::string& name, const ScriptObjectCallback& action) {
                      LoadFromMemory(Framework::Bytes(data.begin(), data.end()), name, action);
                    })
      .StaticMethod("AssetBundleLoadFromMemory",
                    [](Framework::Bytes data, const std::string& name, const ScriptObjectCallback& action) {
                      LoadFromMemory(std::move(data), name, action);
                    })
      /// @lua LuaHelper.ShowUI(name: string|nil, ...)
      /// Shows the window of that name (loading "res/ui/prefab/<name>.prefab"
      /// first; it opens at the end of the frame whose load step completed it),
      /// passing the remaining arguments to its OnShow or OnUpdate. A nil or
      /// empty name is logged as an error.
      .StaticMethod("ShowUI",
                    [](const OptionalName& name, engine::lua::VarArgs args) {
                      LuaHelper::ShowUI(name.value_or(""), Framework::ScriptValueOf(args.values));
                    })
      /// @lua LuaHelper.ShowUIImmediate(name: string|nil, ...)
      /// Like ShowUI, with a synchronous load: the window is shown on return.
      .StaticMethod("ShowUIImmediate",
                    [](const OptionalName& name, engine::lua::VarArgs args) {
                      LuaHelper::ShowUIImmediate(name.value_or(""), Framework::ScriptValueOf(args.values));
                    })
      /// @lua LuaHelper.HideUI(name: string|nil)
      /// Hides the window; closing the current window returns to the one behind it.
      .StaticMethod("HideUI", [](const OptionalName& name) { LuaHelper::HideUI(name.value_or("")); })
      /// @lua LuaHelper.GetUIBase(name: string) -> Framework.UI.UIBase|nil
      /// The window; nil while it loads or when it was never shown.
      .StaticMethod("GetUIBase", &LuaHelper::GetUIBase)
      /// @lua LuaHelper.IsShowUI(name: string) -> boolean
      .StaticMethod("IsShowUI", &LuaHelper::IsShowUI)
      /// @lua LuaHelper.ClearUI()
      /// Hides and destroys every window and empties the window stack.
      .StaticMethod("ClearUI", &LuaHelper::ClearUI)
      /// @lua LuaHelper.RemoveWindowStackData(name: string)
      /// Removes the oldest window stack entry of that name.
      .StaticMethod("RemoveWindowStackData", &LuaHelper::RemoveWindowStackData)
      /// @lua LuaHelper.RefreshAllText(callback: function|nil)
      /// Refreshes every text below the UI root, five per frame after a
      /// 0.2-second wait, then calls back.
      .StaticMethod(
          "RefreshAllText",
          [](ScriptAction callback) { LuaHelper::RefreshAllText(engine::lua::ToHostCallback(std::move(callback))); })
      /// @lua static LuaHelper.uiCamera: Engine.Camera|nil (R)
      /// The window manager's UI camera.
      .StaticProperty("uiCamera", &LuaHelper::uiCamera)
      /// @lua static LuaHelper.uiRoot: Engine.RectTransform|nil (R)
      /// The window manager's UI root.
      .StaticProperty("uiRoot", &LuaHelper::uiRoot)
      /// @lua LuaHelper.GetCanvasSize() -> Engine.Vector2
      /// Width and height of the UI root's rectangle.
      .StaticMethod("GetCanvasSize", &LuaHelper::GetCanvasSize)
      /// @lua LuaHelper.SetGray(graphic: Engine.Graphic, enable: boolean, power: number)
      /// Grey tone on, or off when the graphic's material is the effect
      /// material ("UI/UIEffect"); other graphics are left alone.
      .StaticMethod("SetGray", &LuaHelper::SetGray)
      /// @lua LuaHelper.SetGrayInChildren(go: Engine.GameObject, enable: boolean, power: number)
      /// SetGray on every graphic under `go`, inactive ones included.
      .StaticMethod("SetGrayInChildren", &LuaHelper::SetGrayInChildren)
      /// @lua LuaHelper.SetKelvoOutline(go: Engine.GameObject, outline: boolean)
      /// The red outline, 6 pixels wide, of the first skeletal animation
      /// under `go` on or off.
      .StaticMethod("SetKelvoOutline", &LuaHelper::SetKelvoOutline)
      /// @lua LuaHelper.ChangeLayer(target: Engine.GameObject|nil, layerName: string)
      /// Puts `target` and its whole subtree on the named layer; an unknown
      /// name is an error.
      .StaticMethod("ChangeLayer", &LuaHelper::ChangeLayer)
      /// @lua LuaHelper.LoadFromPool(name: string, complete: function(go)|nil, async: boolean)
      /// An idle instance of the asset, or a new one (the asset loaded once).
      .StaticMethod("LoadFromPool",
                    [](const std::string& name, ScriptSceneObjectCallback complete, bool async) {
                      LuaHelper::LoadFromPool(name, engine::lua::ToHostCallback(std::move(complete)), async);
                    })
      /// @lua LuaHelper.LoadAssetFromPool(name: string, complete: function(success, handle)|nil, async: boolean) -> Framework.OmbrixAsset.AsyncAsset|nil
      /// The pool's handle of the asset, loaded once.
      .StaticMethod("LoadAssetFromPool",
                    [](const std::string& name, ScriptAssetCallback complete, bool async) {
                      return LuaHelper::LoadAssetFromPool(name, engine::lua::ToHostCallback(std::move(complete)),
                                                          async);
                    })
      /// @lua LuaHelper.LoadObjectFromPool(name: string, complete: function(obj)|nil, async: boolean)
      /// The asset itself, loaded once.
      .StaticMethod("LoadObjectFromPool",
                    [](const std::string& name, ScriptObjectCallback complete, bool async) {
                      LuaHelper::LoadObjectFromPool(name, engine::lua::ToHostCallback(std::move(complete)), async);
                    })
      /// @lua LuaHelper.UnloadToPool(go: Engine.GameObject|nil)
      /// Returns the instance to the pool named like the object (hidden until reused).
      .StaticMethod("UnloadToPool", &LuaHelper::UnloadToPool)
      /// @lua LuaHelper.InitShader(shaders: Engine.Object[])
      /// Registers the shaders by name (logging "Shader: <name>").
      .StaticMethod("InitShader", &LuaHelper::InitShader)
      /// @lua LuaHelper.GetShader(name: string) -> Engine.Shader|nil
      .StaticMethod("GetShader", &LuaHelper::GetShader)
      /// @lua LuaHelper.InitMaterial(materials: Engine.Object[])
      /// Registers the materials by name (logging "Material: <name>").
      .StaticMethod("InitMaterial", &LuaHelper::InitMaterial)
      /// @lua LuaHelper.AddEventTrigger(go: Engine.GameObject|nil, eventTriggerType: Engine.EventTriggerType, e: function(eventData))
      /// Appends an entry of that type calling e to the object's event
      /// trigger (added when missing); two calls make two entries. An event
      /// type outside 0..16 or a missing function is an error.
      .StaticMethod(
          "AddEventTrigger",
          [](const engine::Ref<engine::SceneObject>& go, engine::EventTriggerType type, ScriptEventCallback e) {
            if (!e) throw std::invalid_argument("LuaHelper.AddEventTrigger: e must be a function, got nil");
            LuaHelper::AddEventTrigger(go, type, engine::lua::ToHostCallback(std::move(e)));
          })
      /// @lua LuaHelper.RemoveEventTrigger(go: Engine.GameObject|nil, eventTriggerType: Engine.EventTriggerType)
      /// Removes every entry of that type.
      .StaticMethod("RemoveEventTrigger", &LuaHelper::RemoveEventTrigger)
      /// @lua LuaHelper.RemoveAllEventTrigger(go: Engine.GameObject|nil)
      /// Removes every entry; the component stays.
      .StaticMethod("RemoveAllEventTrigger", &LuaHelper::RemoveAllEventTrigger)
      /// @lua static LuaHelper.targetFrameRate: integer (RW)
      /// The frame rate the real clock sleeps to; -1 is the platform's default (60).
      .StaticProperty("targetFrameRate", &LuaHelper::targetFrameRate, &LuaHelper::SetTargetFrameRate)
      /// @lua LuaHelper.ShowVesko()
      /// Opens the in-game log viewer: the engine log's recent lines with
      /// their severities, filtered by the Log, Warning and Error buttons,
      /// scrolled by dragging, closed by Close.
      .StaticMethod("ShowVesko", &LuaHelper::ShowVesko)
      /// @lua LuaHelper.AtlasRequested()
      /// Does nothing.
      .StaticMethod("AtlasRequested", &LuaHelper::AtlasRequested)
      /// @lua LuaHelper.Instantiate(go: Engine.GameObject?, name: string?, parent: Engine.Transform?, worldPositionStays: boolean) -> Engine.GameObject
      /// A clone of go (a new empty object when go is nil or destroyed),
      /// renamed unless name is blank, attached under parent when given.
      .StaticMethod("Instantiate",
                    [](const engine::Ref<engine::SceneObject>& go, const OptionalName& name,
                       const engine::Ref<engine::Transform>& parent, bool worldPositionStays) {
                      return LuaHelper::Instantiate(go, name.value_or(""), parent, worldPositionStays);
                    })
      /// @lua LuaHelper.EntityIdentity(go: Engine.GameObject?, name: string?, parent: Engine.Transform?, worldPositionStays: boolean)
      /// Renames go (unless name is blank), attaches it under parent (the
      /// root when nil), zeroes its local position unless worldPositionStays,
      /// and resets its local rotation and scale.
      .StaticMethod("EntityIdentity",
                    [](const engine::Ref<engine::SceneObject>& go, const OptionalName& name,
                       const engine::Ref<engine::Transform>& parent, bool worldPositionStays) {
                      LuaHelper::EntityIdentity(go, name.value_or(""), parent, worldPositionStays);
                    })
      /// @lua LuaHelper.Destroy(obj: Engine.Object?)
      /// Destroys the object at the end of the frame.
      .StaticMethod("Destroy", &LuaHelper::Destroy)
      /// @lua LuaHelper.DestroyImmediate(obj: Engine.Object?)
      .StaticMethod("DestroyImmediate", &LuaHelper::DestroyImmediate)
      /// @lua LuaHelper.DontDestroyOnLoad(go: Engine.GameObject?)
      /// Keeps the object across scene changes.
      .StaticMethod("DontDestroyOnLoad", &LuaHelper::DontDestroyOnLoad)
      /// @lua LuaHelper.SetParticleSortingOrder(go: Engine.GameObject?, sortingOrder: integer)
      /// Every renderer under go, inactive ones included, gets the order.
      .StaticMethod("SetParticleSortingOrder", &LuaHelper::SetParticleSortingOrder)
      /// @lua LuaHelper.SetKelvoSortingOrder(go: Engine.GameObject?, sortingOrder: integer)
      /// The same as SetParticleSortingOrder.
      .StaticMethod("SetKelvoSortingOrder", &LuaHelper::SetKelvoSortingOrder)
      /// @lua LuaHelper.SetUISortingOrder(go: Engine.GameObject?, sortingOrder: integer, addCanvas: boolean, addRaycaster: boolean)
      /// Adds a canvas (addCanvas) and a raycaster (addRaycaster) when
      /// missing, then sorts every canvas under go on its own at that order.
      .StaticMethod("SetUISortingOrder", &LuaHelper::SetUISortingOrder)
      /// @lua LuaHelper.RemoveUISortingOrder(go: Engine.GameObject?, removeRaycaster: boolean)
      /// Destroys the raycaster (with removeRaycaster) and the canvas of go at once.
      .StaticMethod("RemoveUISortingOrder", &LuaHelper::RemoveUISortingOrder)
      /// @lua LuaHelper.ScreenPointToWorldPoint(rect: Engine.RectTransform?, point: Engine.Vector2) -> Engine.Vector3
      /// The world point on the rectangle's plane under the screen point,
      /// through the UI camera; zero when it cannot be projected.
      .StaticMethod("ScreenPointToWorldPoint", &LuaHelper::ScreenPointToWorldPoint)
      /// @lua LuaHelper.ScreenPointToWorldPointByCamera(rect: Engine.RectTransform?, point: Engine.Vector2, camera: Engine.Camera?) -> Engine.Vector3
      /// As ScreenPointToWorldPoint through camera (nil: an overlay canvas).
      .StaticMethod("ScreenPointToWorldPointByCamera", &LuaHelper::ScreenPointToWorldPointByCamera)
      /// @lua LuaHelper.ScreenPointToUIPoint(rect: Engine.RectTransform?, point: Engine.Vector2) -> Engine.Vector2
      /// The point in the rectangle's local space, through the UI camera; zero when it cannot be projected.
      .StaticMethod("ScreenPointToUIPoint", &LuaHelper::ScreenPointToUIPoint)
      /// @lua LuaHelper.WorldToScreenPoint(pos: Engine.Vector3) -> Engine.Vector2
      /// Through the UI camera.
      .StaticMethod("WorldToScreenPoint", &LuaHelper::WorldToScreenPoint)
      /// @lua LuaHelper.WorldPosToUiLocalPointIn3DScene(camera3D: Engine.Camera?, worldPos3D: Engine.Vector3, uiRectTransform: Engine.RectTransform?) -> Engine.Vector2
      /// The world point seen through camera3D, in the local space of uiRectTransform.
      .StaticMethod("WorldPosToUiLocalPointIn3DScene", &LuaHelper::WorldPosToUiLocalPointIn3DScene)
      /// @lua LuaHelper.RectangleContainsScreenPoint(rect: Engine.RectTransform?, screenPoint: Engine.Vector2, camera: Engine.Camera?) -> boolean
      /// With no camera the test is made for an overlay canvas.
      .StaticMethod("RectangleContainsScreenPoint", &LuaHelper::RectangleContainsScreenPoint)
      /// @lua LuaHelper.VarloKill(varloId: string?, complete: boolean)
      /// Kills every tween with the identifier (none for a blank one); with
      /// complete each first reaches its end and runs its completion.
      .StaticMethod("VarloKill",
                    [](const OptionalName& id, bool complete) { LuaHelper::VarloKill(id.value_or(""), complete); })
      /// @lua LuaHelper.DOLocalMoveY(target: Engine.Transform?, endValue: number, delay: number, duration: number, complete: function?, varloId: string?)
      /// Tweens the local y of target (default ease OutQuad); complete runs
      /// at the end; the tween takes varloId unless it is blank.
      .StaticMethod("DOLocalMoveY",
                    [](const engine::Ref<engine::Transform>& target, float endValue, float delay, float duration,
                       ScriptAction complete, const OptionalName& id) {
                      LuaHelper::DOLocalMoveY(target, endValue, delay, duration,
                                              engine::lua::ToHostCallback(std::move(complete)), id.value_or(""));
                    })
      /// @lua LuaHelper.ToFloat(start: number, end: number, delay: number, duration: number, callBack: function(value)?, complete: function?)
      /// Tweens a number; callBack gets the value after every step.
      .StaticMethod(
          "ToFloat",
          [](float start, float end, float delay, float duration, ScriptFloatCallback callBack, ScriptAction complete) {
            LuaHelper::ToFloat(start, end, delay, duration, engine::lua::ToHostCallback(std::move(callBack)),
                               engine::lua::ToHostCallback(std::move(complete)));
          })
      /// @lua LuaHelper.Length(str: string?) -> integer
      /// UTF-16 code units (a character outside the basic plane counts 2); 0 for nil.
      /// Text that is not valid UTF-8 is an error, as for the other text members.
      .StaticMethod("Length", &LuaHelper::Length)
      /// @lua LuaHelper.Substring(str: string?, startIndex: integer, length: integer) -> string?
      /// length UTF-16 units from the 0-based startIndex; nil and "" come back
      /// unchanged; a range outside the text is an error naming it.
      .StaticMethod("Substring", &LuaHelper::Substring)
      /// @lua LuaHelper.StartsWith(str: string?, start: string?) -> boolean
      /// False when either is nil.
      .StaticMethod("StartsWith", &LuaHelper::StartsWith)
      /// @lua LuaHelper.EndsWith(str: string?, start: string?) -> boolean
      .StaticMethod("EndsWith", &LuaHelper::EndsWith)
      /// @lua LuaHelper.Contains(str: string?, start: string?) -> boolean
      .StaticMethod("Contains", &LuaHelper::Contains)
      /// @lua LuaHelper.Split(str: string?, separator: string) -> string[]
      /// Cut at every occurrence of the separator's first character, empty
      /// pieces kept; nil gives {}; an empty separator is an error.
      .StaticMethod("Split", &LuaHelper::Split)
      /// @lua LuaHelper.TextFormat(str: string?, ...) -> string?
      /// Composite formatting: every item "{index[,alignment][:format]}" is
      /// replaced by the text of argument index (0-based). The arguments are
      /// the values after str, or the elements of one table given in their
      /// place. A blank str (nil, empty or white space) comes back unchanged.
      /// Supported: "{0}"; "{0,5}" right- and "{0,-5}" left-aligned in 5
      /// characters; "{{" and "}}" for braces; number formats D[n] (integers,
      /// at least n digits), X[n] and x[n] (integers, hexadecimal), F[n]
      /// (n decimals, default 2), N[n] (as F, thousands separated by ","),
      /// G (the default form). Integers print as integers, floats in their
      /// shortest round-trip form (0.1, 2, 1E+15, 1E-05); booleans as True or
      /// False; nil as "". A malformed str, an index with no argument, a
      /// format the argument's kind lacks or an argument with no text form (a
      /// table, a function, an object) is an error naming str and the
      /// character where it goes wrong.
      .StaticMethod(
          "TextFormat",
          [](const std::optional<std::string>& str, engine::lua::VarArgs args) {
            if (args.values.size() == 1 && args.values.front().GetKind() == engine::lua::LuaValue::Kind::Table)
              args.values = args.values.front().AsTable().ToArray();
            return LuaHelper::TextFormat(str, Framework::ScriptValueOf(args.values));
          })
      /// @lua LuaHelper.WWWGetText(url: string, complete: function(error, text)?, timeout: integer?, interval: number?, requestCount: integer?)
      /// GETs url and calls complete once, after the last attempt: error is nil
      /// on success, else the error text ("HTTP/1.1 404 Not Found", "Request
      /// timeout", ...). Up to requestCount attempts (1 or less: one),
      /// interval seconds of scaled time apart; timeout seconds each (0: none).
      .StaticMethod("WWWGetText",
                    [](const std::string& url, ScriptWebCallback complete, OptionalInt timeout, OptionalFloat interval,
                       OptionalInt count) {
                      LuaHelper::WWWGetText(url, engine::lua::ToHostCallback(std::move(complete)), timeout.value_or(0),
                                            interval.value_or(0), count.value_or(1));
                    })
      /// @lua LuaHelper.WWWGetByte(url: string, complete: function(error, bytes)?, timeout: integer?, interval: number?, requestCount: integer?)
      /// As WWWGetText; the body comes as a byte-exact string.
      .StaticMethod("WWWGetByte",
                    [](const std::string& url, ScriptWebCallback complete, OptionalInt timeout, OptionalFloat interval,
                       OptionalInt count) {
                      LuaHelper::WWWGetByte(url, engine::lua::ToHostCallback(std::move(complete)), timeout.value_or(0),
                                            interval.value_or(0), count.value_or(1));
                    })
      /// @lua LuaHelper.GetRequest(url: string, complete: function(error, body)?, timeout: integer, interval: number, requestCount: integer, bText: boolean) -> Framework.Routine
      /// The GET routine, not started: nothing happens until its Start.
      .StaticMethod(
          "GetRequest",
          [](const std::string& url, ScriptWebCallback complete, int timeout, float interval, int count, bool bText) {
            return LuaHelper::GetRequest(url, engine::lua::ToHostCallback(std::move(complete)), timeout, interval,
                                         count, bText);
          })
      /// @lua LuaHelper.WWWPostText(url: string, form: Engine.WebForm?, complete: function(error, text)?, timeout: integer?, interval: number?, requestCount: integer?)
      /// POSTs the form (nil: an empty one); otherwise as WWWGetText.
      .StaticMethod("WWWPostText",
                    [](const std::string& url, engine::Ref<engine::WebForm> form, ScriptWebCallback complete,
                       OptionalInt timeout, OptionalFloat interval, OptionalInt count) {
                      LuaHelper::WWWPostText(url, std::move(form), engine::lua::ToHostCallback(std::move(complete)),
                                             timeout.value_or(0), interval.value_or(0), count.value_or(1));
                    })
      /// @lua LuaHelper.WWWPostByte(url: string, form: Engine.WebForm?, complete: function(error, bytes)?, timeout: integer?, interval: number?, requestCount: integer?)
      .StaticMethod("WWWPostByte",
                    [](const std::string& url, engine::Ref<engine::WebForm> form, ScriptWebCallback complete,
                       OptionalInt timeout, OptionalFloat interval, OptionalInt count) {
                      LuaHelper::WWWPostByte(url, std::move(form), engine::lua::ToHostCallback(std::move(complete)),
                                             timeout.value_or(0), interval.value_or(0), count.value_or(1));
                    })
      /// @lua LuaHelper.PostRequest(url: string, form: Engine.WebForm?, complete: function(error, body)?, timeout: integer, interval: number, requestCount: integer, bText: boolean) -> Framework.Routine
      /// The POST routine, not started.
      .StaticMethod("PostRequest",
                    [](const std::string& url, engine::Ref<engine::WebForm> form, ScriptWebCallback complete,
                       int timeout, float interval, int count, bool bText) {
                      return LuaHelper::PostRequest(url, std::move(form),
                                                    engine::lua::ToHostCallback(std::move(complete)), timeout, interval,
                                                    count, bText);
                    })
      /// @lua LuaHelper.GetWWWForm() -> Engine.WebForm
      /// A new empty form.
      .StaticMethod("GetWWWForm", &LuaHelper::GetWWWForm)
      /// @lua LuaHelper.GetUrlSprite(url: string, complete: function(error, sprite)?, timeout: integer?, interval: number?, requestCount: integer?)
      /// Downloads an image (PNG or JPEG); complete gets nil and a sprite of
      /// the whole texture (pivot at its lower-left corner), or the error text
      /// and nil (also for a body that is no image).
      .StaticMethod("GetUrlSprite",
                    [](const std::string& url, ScriptSpriteCallback complete, OptionalInt timeout,
                       OptionalFloat interval, OptionalInt count) {
                      LuaHelper::GetUrlSprite(url, engine::lua::ToHostCallback(std::move(complete)),
                                              timeout.value_or(0), interval.value_or(0), count.value_or(1));
                    })
      /// @lua LuaHelper.DownloadImage(url: string, complete: function(error, sprite)?, timeout: integer, interval: number, requestCount: integer) -> Framework.Routine
      /// The image routine, not started.
      .StaticMethod("DownloadImage",
                    [](const std::string& url, ScriptSpriteCallback complete, int timeout, float interval, int count) {
                      return LuaHelper::DownloadImage(url, engine::lua::ToHostCallback(std::move(complete)), timeout,
                                                      interval, count);
                    })
      /// @lua LuaHelper.EncodeQR(contents: string, width: integer, height: integer) -> Engine.Color[]
      /// The QR code of the text's UTF-8 bytes (level L, a quiet zone of one
      /// module) as width * height colours, bottom row first, ready for
      /// Texture2D:SetPixels. An empty text is the encoder's error.
      .StaticMethod("EncodeQR",
                    [](const std::string& contents, int width, int height) {
                      const std::vector<engine::Color32> pixels = LuaHelper::EncodeQR(contents, width, height);
                      std::vector<engine::Color> colors;
                      colors.reserve(pixels.size());
                      for (const engine::Color32& p : pixels)
                        colors.emplace_back(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
                      return colors;
                    })
      /// @lua LuaHelper.GenerateQRToImage(url: string, image: Engine.Image?)
      /// A 256x256 texture of the QR code, shown by image (when given) as a
      /// new sprite of the whole texture.
      .StaticMethod("GenerateQRToImage", &LuaHelper::GenerateQRToImage)
      /// @lua LuaHelper.GenerateScreenCaptureTexture2D(rectTransform: Engine.RectTransform?, callback: function(texture)?) -> Framework.Routine
      /// The capture routine, not started. The capture reads the element's
      /// area (the UI root for nil) from the finished frame into an RGB24
      /// texture; the touch effects are hidden meanwhile. A zero-sized element
      /// gives nil and a warning.
      .StaticMethod("GenerateScreenCaptureTexture2D",
                    [](OptionalRect rect, ScriptTextureCallback callback) {
                      return LuaHelper::GenerateScreenCaptureTexture2D(
                          std::move(rect), engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateScreenCapture(rectTransform: Engine.RectTransform?, callback: function(texture)?)
      /// Captures at the end of this frame.
      .StaticMethod("GenerateScreenCapture",
                    [](OptionalRect rect, ScriptTextureCallback callback) {
                      LuaHelper::GenerateScreenCapture(std::move(rect),
                                                       engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateFullScreenCapture(callback: function(texture)?)
      .StaticMethod("GenerateFullScreenCapture",
                    [](ScriptTextureCallback callback) {
                      LuaHelper::GenerateFullScreenCapture(engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateScreenCaptureToPNG(rectTransform: Engine.RectTransform?, callback: function(bytes)?)
      /// The capture as PNG bytes (a byte-exact string).
      .StaticMethod("GenerateScreenCaptureToPNG",
                    [](OptionalRect rect, ScriptBytesCallback callback) {
                      LuaHelper::GenerateScreenCaptureToPNG(std::move(rect), BytesToScript(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateScreenCaptureToJPG(rectTransform: Engine.RectTransform?, callback: function(bytes)?)
      /// The capture as JPEG bytes, quality 75.
      .StaticMethod("GenerateScreenCaptureToJPG",
                    [](OptionalRect rect, ScriptBytesCallback callback) {
                      LuaHelper::GenerateScreenCaptureToJPG(std::move(rect), BytesToScript(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateFullScreenCaptureToPNG(callback: function(bytes)?)
      .StaticMethod("GenerateFullScreenCaptureToPNG",
                    [](ScriptBytesCallback callback) {
                      LuaHelper::GenerateFullScreenCaptureToPNG(BytesToScript(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateFullScreenCaptureToJPG(callback: function(bytes)?)
      .StaticMethod("GenerateFullScreenCaptureToJPG",
                    [](ScriptBytesCallback callback) {
                      LuaHelper::GenerateFullScreenCaptureToJPG(BytesToScript(std::move(callback)));
                    })
      /// @lua LuaHelper.SaveScreenCaptureToPNG(path: string, rectTransform: Engine.RectTransform?, callback: function?)
      /// Replaces the file at path with the PNG capture, then calls back; a
      /// file error is logged and the callback is not called.
      .StaticMethod("SaveScreenCaptureToPNG",
                    [](const std::string& path, OptionalRect rect, ScriptAction callback) {
                      LuaHelper::SaveScreenCaptureToPNG(path, std::move(rect),
                                                        engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.SaveScreenCaptureToJPG(path: string, rectTransform: Engine.RectTransform?, callback: function?)
      .StaticMethod("SaveScreenCaptureToJPG",
                    [](const std::string& path, OptionalRect rect, ScriptAction callback) {
                      LuaHelper::SaveScreenCaptureToJPG(path, std::move(rect),
                                                        engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.SaveFullScreenCaptureToPNG(path: string, callback: function?)
      .StaticMethod("SaveFullScreenCaptureToPNG",
                    [](const std::string& path, ScriptAction callback) {
                      LuaHelper::SaveFullScreenCaptureToPNG(path, engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.SaveFullScreenCaptureToJPG(path: string, callback: function?)
      .StaticMethod("SaveFullScreenCaptureToJPG",
                    [](const std::string& path, ScriptAction callback) {
                      LuaHelper::SaveFullScreenCaptureToJPG(path, engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.GenerateScreenCaptureToImage(rectTransform: Engine.RectTransform?, image: Engine.Image?, callback: function?)
      /// Shows the capture in image, then calls back; with no image nothing happens.
      .StaticMethod("GenerateScreenCaptureToImage",
                    [](OptionalRect rect, engine::Ref<engine::Image> image, ScriptAction callback) {
                      LuaHelper::GenerateScreenCaptureToImage(std::move(rect), std::move(image),
                                                              engine::lua::ToHostCallback(std::move(callback)));
                    })
      /// @lua LuaHelper.ScaleTexture2D(texture2D: Engine.Texture2D?, width: integer, height: integer) -> Engine.Texture2D?
      /// A resampled copy (bilinear, sampled at each pixel's lower-left corner); nil stays nil.
      .StaticMethod("ScaleTexture2D", &LuaHelper::ScaleTexture2D)
      /// @lua LuaHelper.Quit()
      /// Ends the application after the current frame.
      .StaticMethod("Quit", &LuaHelper::Quit)
      /// @lua LuaHelper.OpenURL(url: string)
      .StaticMethod("OpenURL", &LuaHelper::OpenURL)
      .Register();
}

}  // namespace script_api
