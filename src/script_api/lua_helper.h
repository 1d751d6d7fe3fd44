// LuaHelper: the script facade, one flat list of static members that the
// scripts call by name. Most forward to another part of the host in one
// call (stored preferences and files to Framework::Util, paths to
// Framework::PathUtil, manifests to the content manifests and App, loads to
// the asset manager, quitting and addresses to engine::Application); the rest
// do a small piece of work of their own. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/asset_pool.h"
#include "content/async_asset.h"
#include "core/manifest_config.h"
#include "core/script_value_lua.h"
#include "core/util.h"
#include "engine/base/object.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/graphics/shader.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/pointer/base_event_data.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script_api/pending_routine.h"
#include "script_api/screen_capture.h"
#include "script_api/web_routine.h"
#include "ui/ui_base.h"

class LuaHelper {
 public:
  // Always false: the host never runs inside an editor.
  static bool isEditor() { return false; }

  // Stored preferences (Framework::Util: each key stored under its MD5 text).
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // The preference read as text, with the default written "True" or
  // "False": true exactly when the stored text is "True" (case-sensitive).
  static bool GetBool(const std::string& key, bool defaultValue);
  // Stores the text "True" or "False".
  static void SetBool(const std::string& key, bool value);

  // The MD5 digest text of a file's contents; "" when there is no file.
  static std::string GetMD5(const std::string& path);
  // Creates the directory, replaces the file, writes the bytes.
  static void WriteAllBytes(const std::string& path, const Framework::Bytes& bytes);
  // A directory at the path: deleted with everything in it, or, with
  // cleanDirectory, emptied (each subdirectory with its contents, then each
  // file) and kept. Otherwise a file at the path is deleted; otherwise
  // nothing happens. Symbolic links are removed as links: what they point to
  // is never touched, so nothing outside the directory is deleted (also when
  // the path ends in "/" or "/."). The file system root is refused with
  // std::invalid_argument.
  static void DeleteFileOrDirectory(const std::string& path, bool cleanDirectory);

  // Paths (Framework::PathUtil).
  static std::string persistentDataPath();
  static std::string GetFileNameWithoutExtension(const std::string& path);
  static std::string Combine(const std::string& path1, const std::string& path2);

  // Manifests from their JSON text; a malformed text raises engine::JsonError
  // naming "Manifest.json" or "ManifestMapping.json" and where, and installs
  // nothing.
  static engine::Ref<Framework::IO::ManifestConfig> StringToManifestConfig(const std::string& text);
  // Makes the manifest App.manifest and its assetVersion App.assetVersion.
  static void UpdateManifestConfig(const std::string& text);
  // Makes the mapping App.manifestMapping.
  static void UpdateManifestMappingConfig(const std::string& text);

  // The asset manager's loads and unloads (paths unchanged).
  using AssetCallback = Framework::OmbrixAsset::AssetCallback;
  using AssetHandle = engine::Ref<Framework::OmbrixAsset::AsyncAsset>;
  static AssetHandle AssetBundleLoad(const std::string& path);
  static AssetHandle AssetBundleAsyncLoad(const std::string& path, AssetCallback complete);
  static AssetHandle FileAssetLoad(const std::string& path);
  static AssetHandle FileAssetAsyncLoad(const std::string& path, AssetCallback complete);
  static void UnloadAsset(AssetHandle asset, bool unloadAllLoadedObjects);
  // Unloads every handle and forgets every record.
  static void UnloadAssets(bool unloadAllLoadedObjects);
  // AssetExtensions::LoadAsset (the path lower-cased) with App.abMode.
  static AssetHandle LoadAsset(const std::string& name, AssetCallback complete, bool async);

  // Opens a bundle from the bytes, calls `action` with its asset `name` (null
  // when the bundle has no such asset or cannot be opened, which the bundle
  // layer logs), then unloads the bundle with every object loaded from it,
  // also when `action` raises an error. The asset is valid only inside
  // `action`.
  static void AssetBundleLoadFromMemory(Framework::Bytes data, const std::string& name,
                                        const std::function<void(engine::Ref<engine::Object>)>& action);

  // The window manager (Framework::UI::UIManager::instance()).
  static void ShowUI(const std::string& name, const Framework::UI::UIArgs& args);
  static void ShowUIImmediate(const std::string& name, const Framework::UI::UIArgs& args);
  static void HideUI(const std::string& name);
  static engine::Ref<Framework::UI::UIBase> GetUIBase(const std::string& name);
  static bool IsShowUI(const std::string& name);
  // Hides and destroys every window and empties the window stack.
  static void ClearUI();
  static void RemoveWindowStackData(const std::string& name);
  static void RefreshAllText(std::function<void()> callback);
  // The manager's UI camera and UI root (none without a manager), and the
  // UI root's width and height ((0, 0) without one).
  static engine::Ref<engine::Camera> uiCamera();
  static engine::Ref<engine::RectTransform> uiRoot();
  static engine::Vector2 GetCanvasSize();

  // Widget effects (Framework::UIEffectIns). SetGray follows the widgets'
  // grey rule (un-greying reaches only a "UI/UIEffect" material);
  // SetGrayInChildren applies it to every graphic under the object, inactive
  // ones included. SetKelvoOutline switches the outline of the first
  // skeletal animation under the object (inactive ones included), red, 6
  // pixels wide. Absent objects change nothing.
  static void SetGray(const engine::Ref<engine::Graphic>& graphic, bool enable, float power);
  static void SetGrayInChildren(const engine::Ref<engine::SceneObject>& go, bool enable, float power);
  static void SetKelvoOutline(const engine::Ref<engine::SceneObject>& go, bool outline);
  // Puts the object and its whole subtree on the layer of that name; an
  // unknown name raises std::invalid_argument and changes nothing.
  static void ChangeLayer(const engine::Ref<engine::SceneObject>& target, const std::string& layerName);

  // The asset pool of instances (Framework::Pool::AssetPool::instance()).
  static void LoadFromPool(const std::string& name, Framework::Pool::GameObjectCallback complete, bool async);
  static AssetHandle LoadAssetFromPool(const std::string& name, AssetCallback complete, bool async);
  static void LoadObjectFromPool(const std::string& name, Framework::Pool::ObjectCallback complete, bool async);
  // Returns the instance to the pool of its own name.
  static void UnloadToPool(const engine::Ref<engine::SceneObject>& go);
  // The shader and material registries.
  static void InitShader(const std::vector<engine::Ref<engine::Object>>& shaders);
  static engine::Ref<engine::Shader> GetShader(const std::string& name);
  static void InitMaterial(const std::vector<engine::Ref<engine::Object>>& materials);

  // Event triggers of a scene object (none: nothing happens). Add appends a
  // new entry of that type holding `e` (the component is added when
  // missing); entries are never merged. Remove takes away every entry of the
  // type, RemoveAll every entry; the component stays.
  using EventCallback = std::function<void(engine::BaseEventData&)>;
  static void AddEventTrigger(const engine::Ref<engine::SceneObject>& go, engine::EventTriggerType eventTriggerType,
                              EventCallback e);
  static void RemoveEventTrigger(const engine::Ref<engine::SceneObject>& go, engine::EventTriggerType eventTriggerType);
  static void RemoveAllEventTrigger(const engine::Ref<engine::SceneObject>& go);

  // The engine's target frame rate (-1: the platform's default).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Opens the in-game log viewer (core/log_viewer.h).
  static void ShowVesko();
  // Kept for the scripts that call it; does nothing.
  static void AtlasRequested() {}

  // Scene objects (lua_helper_objects.cpp). Null and destroyed objects are
  // absent: Destroy, DestroyImmediate, DontDestroyOnLoad and EntityIdentity
  // do nothing with them.
  // A clone of `go` (an empty new object when it is absent), renamed when
  // `name` is not blank, attached under `parent` when that is present.
  static engine::Ref<engine::SceneObject> Instantiate(const engine::Ref<engine::SceneObject>& go,
                                                      const std::string& name,
                                                      const engine::Ref<engine::Transform>& parent,
                                                      bool worldPositionStays);
  // Renames `go` (unless `name` is blank), attaches it under `parent` (at the
  // root when absent), zeroes its local position unless worldPositionStays,
  // and resets its local rotation and scale.
  static void EntityIdentity(const engine::Ref<engine::SceneObject>& go, const std::string& name,
                             const engine::Ref<engine::Transform>& parent, bool worldPositionStays);
  static void Destroy(const engine::Ref<engine::Object>& obj);
  static void DestroyImmediate(const engine::Ref<engine::Object>& obj);
  static void DontDestroyOnLoad(const engine::Ref<engine::SceneObject>& go);

  // Sorting orders. Every renderer under `go`, inactive ones included.
  static void SetParticleSortingOrder(const engine::Ref<engine::SceneObject>& go, int sortingOrder);
  static void SetKelvoSortingOrder(const engine::Ref<engine::SceneObject>& go, int sortingOrder);
  // Gives `go` a canvas (addCanvas, when it has none) and a raycaster
  // (addRaycaster, when it has a canvas but no raycaster), then every canvas
  // under it (itself and inactive ones included) its own sorting at that order.
  static void SetUISortingOrder(const engine::Ref<engine::SceneObject>& go, int sortingOrder, bool addCanvas,
                                bool addRaycaster);
  // Destroys at once the raycaster (with removeRaycaster) and then the canvas of `go`.
  static void RemoveUISortingOrder(const engine::Ref<engine::SceneObject>& go, bool removeRaycaster);

  // Coordinates, through the UI camera unless a camera is given (an absent
  // camera, or no window manager, means a screen-space overlay). Points that
  // cannot be projected, and absent rectangles, give the zero vector (false).
  static engine::Vector3 ScreenPointToWorldPoint(const engine::Ref<engine::RectTransform>& rect,
                                                 const engine::Vector2& point);
  static engine::Vector3 ScreenPointToWorldPointByCamera(const engine::Ref<engine::RectTransform>& rect,
                                                         const engine::Vector2& point,
                                                         const engine::Ref<engine::Camera>& camera);
  static engine::Vector2 ScreenPointToUIPoint(const engine::Ref<engine::RectTransform>& rect,
                                              const engine::Vector2& point);
  static engine::Vector2 WorldToScreenPoint(const engine::Vector3& pos);
  // worldPos3D seen through camera3D (depth dropped), in the local space of
  // uiRectTransform seen through the UI camera.
  static engine::Vector2 WorldPosToUiLocalPointIn3DScene(const engine::Ref<engine::Camera>& camera3D,
                                                         const engine::Vector3& worldPos3D,
                                                         const engine::Ref<engine::RectTransform>& uiRectTransform);
  static bool RectangleContainsScreenPoint(const engine::Ref<engine::RectTransform>& rect,
                                           const engine::Vector2& screenPoint,
                                           const engine::Ref<engine::Camera>& camera);

  // Tweens (the engine's tweening library, engine::Varlo).
  // Kills every tween of that identifier (none for a blank one), each first
  // brought to its end when `complete`.
  static void VarloKill(const std::string& varloId, bool complete);
  // Tweens the local y of `target` to endValue (default ease); `complete`
  // runs at the end; the tween takes varloId unless it is blank. An absent
  // target starts nothing.
  static void DOLocalMoveY(const engine::Ref<engine::Transform>& target, float endValue, float delay, float duration,
                           std::function<void()> complete, const std::string& varloId);
  // Tweens a number from start to end; callBack gets the value after every
  // step, complete runs at the end.
  static void ToFloat(float start, float end, float delay, float duration, std::function<void(float)> callBack,
                      std::function<void()> complete);

  // Texts counted in UTF-16 code units, as the scripts' other platform
  // counts them (lua_helper_strings.cpp). An absent text is nullopt. Text
  // that is not valid UTF-8 raises std::invalid_argument naming the member.
  static int Length(const std::optional<std::string>& str);
  // std::out_of_range naming the range when it leaves the text.
  static std::optional<std::string> Substring(const std::optional<std::string>& str, int startIndex, int length);
  static bool StartsWith(const std::optional<std::string>& str, const std::optional<std::string>& start);
  static bool EndsWith(const std::optional<std::string>& str, const std::optional<std::string>& start);
  static bool Contains(const std::optional<std::string>& str, const std::optional<std::string>& start);
  // Cut at every occurrence of the separator's first UTF-16 unit, empty
  // pieces kept; an absent or empty separator is std::invalid_argument.
  static std::vector<std::string> Split(const std::optional<std::string>& str,
                                        const std::optional<std::string>& separator);
  // Composite formatting (core/composite_format.h) of str with args; a blank
  // str comes back unchanged. A malformed str or an index with no argument
  // raises std::invalid_argument naming the member and the format text.
  static std::optional<std::string> TextFormat(const std::optional<std::string>& str,
                                               const std::vector<Framework::ScriptValue>& args);

  // HTTP (lua_helper_web.cpp, web_routine.h): routines on the script host
  // that report once, after the last of `requestCount` attempts (1 or less:
  // one), `interval` seconds of scaled time apart, each with a time-out of
  // `timeout` seconds (0: none). `complete` gets the error text (none on
  // success) and the body as text or as bytes.
  using WebCallback = script_api::WebBodyReport;
  using SpriteCallback = script_api::WebSpriteReport;
  using PendingRoutineRef = engine::Ref<script_api::PendingRoutine>;
  static void WWWGetText(const std::string& url, WebCallback complete, int timeout, float interval, int requestCount);
  static void WWWGetByte(const std::string& url, WebCallback complete, int timeout, float interval, int requestCount);
  static PendingRoutineRef GetRequest(const std::string& url, WebCallback complete, int timeout, float interval,
                                      int requestCount, bool bText);
  static void WWWPostText(const std::string& url, engine::Ref<engine::WebForm> form, WebCallback complete, int timeout,
                          float interval, int requestCount);
  static void WWWPostByte(const std::string& url, engine::Ref<engine::WebForm> form, WebCallback complete, int timeout,
                          float interval, int requestCount);
  static PendingRoutineRef PostRequest(const std::string& url, engine::Ref<engine::WebForm> form, WebCallback complete,
                                       int timeout, float interval, int requestCount, bool bText);
  static engine::Ref<engine::WebForm> GetWWWForm();
  // An image download; `complete` gets the error text and, without one, a
  // sprite of the whole texture (pivot at the lower-left corner).
  static void GetUrlSprite(const std::string& url, SpriteCallback complete, int timeout, float interval,
                           int requestCount);
  static PendingRoutineRef DownloadImage(const std::string& url, SpriteCallback complete, int timeout, float interval,
                                         int requestCount);

  // QR codes and captures (lua_helper_capture.cpp, qr_code.h,
  // screen_capture.h). `rectTransform` null means the UI root. A capture
  // that has no texture (a zero-sized element: a warning says so) gives
  // null to texture callbacks and calls nothing else.
  static std::vector<engine::Color32> EncodeQR(const std::string& contents, int width, int height);
  // A 256x256 RGB24 texture of the code, shown by `image` (when present) as
  // a new sprite of the whole texture, pivot at its lower-left corner.
  static void GenerateQRToImage(const std::string& url, const engine::Ref<engine::Image>& image);
  using TextureCallback = script_api::CaptureReport;
  using BytesCallback = std::function<void(const Framework::Bytes& bytes)>;
  static PendingRoutineRef GenerateScreenCaptureTexture2D(engine::Ref<engine::RectTransform> rectTransform,
                                                          TextureCallback callback);
  static void GenerateScreenCapture(engine::Ref<engine::RectTransform> rectTransform, TextureCallback callback);
  static void GenerateFullScreenCapture(TextureCallback callback);
  static void GenerateScreenCaptureToPNG(engine::Ref<engine::RectTransform> rectTransform, BytesCallback callback);
  // JPEG at quality 75.
  static void GenerateScreenCaptureToJPG(engine::Ref<engine::RectTransform> rectTransform, BytesCallback callback);
  static void GenerateFullScreenCaptureToPNG(BytesCallback callback);
  static void GenerateFullScreenCaptureToJPG(BytesCallback callback);
  // Replaces the file at `path` (its directory made when missing) with the
  // encoded capture, then calls `callback`; a file error is raised inside the
  // routine (logged) and the callback is not called.
  static void SaveScreenCaptureToPNG(const std::string& path, engine::Ref<engine::RectTransform> rectTransform,
                                     std::function<void()> callback);
  static void SaveScreenCaptureToJPG(const std::string& path, engine::Ref<engine::RectTransform> rectTransform,
                                     std::function<void()> callback);
  static void SaveFullScreenCaptureToPNG(const std::string& path, std::function<void()> callback);
  static void SaveFullScreenCaptureToJPG(const std::string& path, std::function<void()> callback);
  // Shows the capture in `image` (a new sprite, pivot (0, 0)) and then calls
  // `callback`; with no image nothing is shown or called.
  static void GenerateScreenCaptureToImage(engine::Ref<engine::RectTransform> rectTransform,
                                           engine::Ref<engine::Image> image, std::function<void()> callback);
  // A width x height copy in the source's format, each pixel the bilinear
  // sample of the source at its lower-left corner (x / width, y / height).
  // A null texture is returned as it is; a size that is not positive is
  // std::invalid_argument.
  static engine::Ref<engine::Texture2D> ScaleTexture2D(const engine::Ref<engine::Texture2D>& texture2D, int width,
                                                       int height);

  // Ends the application after the current frame.
  static void Quit();
  // Asks the system to open the address.
  static void OpenURL(const std::string& url);
};

namespace engine::lua {
class LuaState;
}

namespace script_api {
// Publishes LuaHelper to scripts; see lua_helper_lua.cpp.
void BindLuaHelper(engine::lua::LuaState& state);
}  // namespace script_api
