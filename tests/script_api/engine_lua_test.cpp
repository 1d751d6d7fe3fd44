// The engine's classes as scripts reach them under Engine.
#include "engine/bindings/engine_lua.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "script_api/host_bindings.h"

namespace {

using engine::lua::LuaValue;

std::string Describe(const LuaValue& value) {
  std::string text = value.KindName();
  if (auto s = value.AsString())
    text += " \"" + std::string(*s) + "\"";
  else if (auto n = value.AsNumber())
    text += " " + std::to_string(*n);
  else if (auto b = value.AsBoolean())
    text += *b ? " true" : " false";
  return text;
}

// Gives each test an engine and a Lua state of its own with the host classes bound. Scripts run as
// chunks on that one state, so the globals a setup leaves are visible to later Eval and ErrorOf
// calls, while its locals end with the chunk. A setup therefore declares without "local" whatever
// its cases read.
class EngineLuaTest : public ::testing::Test {
 protected:
  EngineLuaTest() {
    // The canvas tests count on this size: the screen's centre is (540, 960), and a reference
    // width of 540 gives a scale of 2.
    engine::Device::SetScreenSize(1080, 1920);
    script_api::BindHost(lua);
  }

  // In a Lua chunk name the leading "=" means that the rest is shown as it is, hence the "test:1:"
  // that the error cases look for.
  std::vector<LuaValue> Run(const std::string& source) { return lua.DoChunk(source, "=test"); }
  // Putting "return" in front turns the expression into a chunk. Only the first result is kept,
  // and no result at all gives a default LuaValue, which stands for nil in these tests.
  LuaValue Eval(const std::string& expression) {
    const auto results = Run("return " + expression);
    return results.empty() ? LuaValue() : results.front();
  }
  // Gives the message of the Lua error that the script raises; an exception of another type passes
  // through. A script that ends normally is recorded as a failure, and the empty string returned
  // then makes the caller's search for a text fail as well.
  std::string ErrorOf(const std::string& source) {
    try {
      Run(source);
    } catch (const engine::lua::LuaError& e) {
      return e.Message();
    }
    ADD_FAILURE() << "no error from " << source;
    return {};
  }
  // Runs `setup`, then checks each expression against its value.
  template <size_t N>
  void ExpectAll(const std::string& setup, const std::pair<const char*, LuaValue> (&cases)[N]) {
    // The setup runs once and the cases follow in order on the same state, so a case that changes
    // an object changes it for the cases after it. The array's size is deduced, so a new case
    // needs no count.
    Run(setup);
    for (const auto& [expression, expected] : cases) {
      SCOPED_TRACE(expression);
      const LuaValue actual = Eval(expression);
      // Compared with == inside EXPECT_TRUE, so that the message is built by Describe for both
      // values.
      EXPECT_TRUE(actual == expected) << "got " << Describe(actual) << ", expected " << Describe(expected);
    }
  }

  // Declared before the Lua state and so destroyed after it: while the state is torn down, the
  // engine still exists.
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::lua::LuaState lua;
};

TEST_F(EngineLuaTest, ComponentsByClassTableAndByNameAsTheirMostDerivedClass) {
  // A component reaches the script with the metatable of its own class, however general the class
  // it was asked for: Transform finds the RectTransform and Graphic the Image. The class may be
  // given as a table, as a short name or with the Engine prefix, and separate lookups of one
  // component compare equal. An unknown name gives nil, as does a class the object does not have.
  const std::pair<const char*, LuaValue> cases[] = {
      {"getmetatable(go.transform).__name", "Engine.RectTransform"},
      {"getmetatable(go:GetComponent(Engine.Graphic)).__name", "Engine.Image"},
      {"getmetatable(go:GetComponent('Transform')).__name", "Engine.RectTransform"},
      {"go:GetComponent('Image') == go:GetComponent(Engine.Image)", true},
      {"go:GetComponent('Engine.Image') == go:GetComponent(Engine.MaskableGraphic)", true},
      {"go:GetComponent('NoSuchType')", nullptr},
      {"go:GetComponent(Engine.Camera)", nullptr},
      {"#go:GetComponents(Engine.Component)", 2},
      {"go:GetComponent(Engine.Image).gameObject == go", true},
      {"go:GetComponent(Engine.Image).name", "Panel"},
      {"go.transform:GetComponent(Engine.Image).transform == go.transform", true},
      {"child:GetComponentInParent(Engine.Image) == go:GetComponent(Engine.Image)", true},
      {"go:GetComponentInChildren(Engine.Canvas)", nullptr},  // the child is inactive
      {"go:GetComponentInChildren(Engine.Canvas, true) == child:GetComponent('Canvas')", true},
      {"#go:GetComponentsInChildren(Engine.Behaviour)", 1},
      {"#go:GetComponentsInChildren(Engine.Behaviour, true)", 2},
      {"child:GetComponent(Engine.Canvas).enabled", true},
      {"Engine.GameObject.Find('Panel') == go", true},
      {"go.transform:Find('Child').gameObject == child", true},
      {"go.transform.childCount", 1},
      {"go.transform:GetChild(0) == child.transform", true},
      {"child.transform.parent == go.transform", true},
      {"go.layer", 5},
      {"go.activeInHierarchy and not child.activeInHierarchy", true},
  };
  // Panel is switched off and on again and ends active; only the child ends inactive. The searches
  // through children depend on that: without the extra true they skip the child and count one
  // Behaviour, the Image, and with it they count the child's Canvas too. The child's canvas still
  // reads as enabled, since that flag is the component's own and does not follow the object.
  ExpectAll(R"(
    go = Engine.GameObject("Panel", Engine.RectTransform, "Image")
    go.layer = Engine.LayerMask.NameToLayer("UI")
    child = Engine.GameObject("Child")
    child.transform:SetParent(go.transform, false)
    child:AddComponent(Engine.Canvas)
    go:SetActive(false) go:SetActive(true) child:SetActive(false)
  )",
            cases);
}

TEST_F(EngineLuaTest, BadComponentTypesAreArgumentErrors) {
  Run("go = Engine.GameObject('Panel')");
  // The messages are matched as parts of the error text, so a case can name just what matters. For
  // the layer it is the position alone, which shows that the refusal arrives as a script error
  // with a place in the script. In the constructor the object's name counts as argument 1, so the
  // second component type, 'Nope', is argument 3.
  const std::pair<const char*, const char*> cases[] = {
      {"go:GetComponent(Engine.Vector2)",
       "test:1: bad argument #1 to 'GetComponent' (component type expected, got table (no component class))"},
      {"go:GetComponent(5)", "bad argument #1 to 'GetComponent' (component type expected, got number)"},
      {"go:AddComponent('Nope')", "AddComponent: no component type named 'Nope'"},
      {"go:AddComponent('Texture2D')", "AddComponent: no component type named 'Texture2D'"},  // not a component
      {"go:AddComponent(Engine.Image).color = 1",
       "bad value for property 'color' of Engine.Image (Engine.Color expected, got number)"},
      {"Engine.GameObject('x', Engine.Image, 'Nope')", "bad argument #3 to 'New' (no component type named 'Nope')"},
      {"Engine.GameObject('r', Engine.RectTransform).transform.anchorMin = {x = 0.5}",
       "bad value for property 'anchorMin' of Engine.RectTransform (Engine.Vector2 expected, got table (component 'y' "
       "is missing))"},
      {"go.transform:GetChild(3)", "Child index 3 of GameObject 'Panel' is out of range (0 children)"},
      {"go.layer = 32", "test:1:"},
  };
  // The cases share one Panel. The colour case leaves an Image on it, as the component is added
  // before the assignment is refused, but the cases after it do not depend on that.
  for (const auto& [source, message] : cases) {
    const std::string error = ErrorOf(source);
    EXPECT_NE(error.find(message), std::string::npos) << source << "\n" << error;
  }
}

TEST_F(EngineLuaTest, DestroyedObjectsCountAsNilAndRaiseOnUse) {
  // Destroy leaves its object alive until the frame ends, while DestroyImmediate takes effect
  // before the script goes on. The image belongs to go and is destroyed with it, so the script is
  // left holding two dead values and one that is still to die.
  Run(R"(
    go = Engine.GameObject("Login", Engine.RectTransform, Engine.Image)
    image = go:GetComponent(Engine.Image)
    later = Engine.GameObject("Later")
    Engine.Object.Destroy(later)
    Engine.Object.DestroyImmediate(go)
  )");
  EXPECT_EQ(Eval("LuaHelper.IsNull(go) and LuaHelper.IsNull(image)"), LuaValue(true));
  EXPECT_EQ(Eval("LuaHelper.IsNull(later)"), LuaValue(false));  // until the end of the frame
  // Reading a property is enough to raise. The message still gives the class and the name, so both
  // have to remain known after the object is gone.
  EXPECT_NE(ErrorOf("return go.name").find("Use of destroyed GameObject 'Login'"), std::string::npos);
  EXPECT_NE(ErrorOf("image.color = Engine.Color.red").find("Use of destroyed Image 'Login'"), std::string::npos);
  Run("Engine.Object.Destroy(go) Engine.Object.Destroy(nil)");  // nothing to do
  // The frame carries out the pending destruction. After it the value counts as null, and a search
  // by name no longer finds the object.
  eng.RunFrame();
  EXPECT_EQ(Eval("LuaHelper.IsNull(later)"), LuaValue(true));
  EXPECT_EQ(Eval("Engine.GameObject.Find('Later')"), LuaValue());
}

TEST_F(EngineLuaTest, TransformValuesAreCopies) {
  const std::pair<const char*, LuaValue> cases[] = {
      {"t.localPosition.x", 0.0},      // changing the copy changed nothing
      {"moved.localPosition.x", 5.0},  // assigned back
      {"moved.position.y", 12.0},      // under the parent at (0, 10, 0)
      {"math.floor(moved:TransformPoint(Engine.Vector3(1, 0, 0)).x * 1000 + 0.5)", 5866},  // 5 + cos 30
      {"moved:InverseTransformPoint(Engine.Vector3(5, 12, 0)).x", 0.0},
      {"math.floor(moved.localEulerAngles.z + 0.5)", 30},
      {"moved.parent == t", true},
  };
  ExpectAll(R"(
    t = Engine.GameObject("Parent").transform
    local p = t.localPosition
    p.x = 7
    t.position = Engine.Vector3(0, 10, 0)
    moved = Engine.GameObject("Moved").transform
    moved.parent = t
    local q = moved.localPosition
    q.x, q.y = 5, 2
    moved.localPosition = q
    moved.localEulerAngles = Engine.Vector3(0, 0, 30)
  )",
            cases);
  EXPECT_EQ(Eval("t.position.x"), LuaValue(0.0));
}

TEST_F(EngineLuaTest, ACanvasWithAnImageGivesItsRectSize) {
  // The screen is twice the reference size in both directions (1080 / 540 and 1920 / 960), so the
  // scale is 2 whichever side decides. In x the anchors stretch the icon across the 540 units of
  // the root, and a size delta of -100 leaves 440. In y both anchors are 0, so the delta of 200 is
  // the height itself. The forced update comes before the sizes are read, so that they reflect the
  // scaler and the anchors just set.
  const auto results = Run(R"(
    local root = Engine.GameObject("UIRoot", Engine.RectTransform, Engine.Canvas, Engine.CanvasScaler)
    local scaler = root:GetComponent(Engine.CanvasScaler)
    scaler.uiScaleMode = Engine.CanvasScaler.ScaleMode.ScaleWithScreenSize
    scaler.referenceResolution = Engine.Vector2(540, 960)
    local icon = Engine.GameObject("Icon", Engine.RectTransform, Engine.Image)
    icon.transform:SetParent(root.transform, false)
    local rt = icon.transform
    rt.anchorMin = Engine.Vector2(0, 0)
    rt.anchorMax = Engine.Vector2(1, 0)
    rt.sizeDelta = Engine.Vector2(-100, 200)
    local image = icon:GetComponent(Engine.Image)
    image.color = Engine.Color(1, 0, 0, 0.5)
    Engine.Canvas.ForceUpdateCanvases()
    local canvas = root:GetComponent("Canvas")
    return rt.rect.width, rt.rect.height, canvas.scaleFactor, image.canvas == canvas, image.color.a,
           root.transform.rect.width
  )");
  // Fatal, because the lines below index the results up to 5.
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[0], LuaValue(440.0));  // 540 wide over the anchors, less 100
  EXPECT_EQ(results[1], LuaValue(200.0));
  EXPECT_EQ(results[2], LuaValue(2.0));  // 1080 over the reference 540
  EXPECT_EQ(results[3], LuaValue(true));
  EXPECT_EQ(results[4], LuaValue(0.5));
  // The root's width is in canvas units: 1080 pixels over the scale of 2.
  EXPECT_EQ(results[5], LuaValue(540.0));

  // The overlay canvas draws the half-transparent red image over the bottom
  // 400 pixels of the screen, 880 wide.
  const auto pixels = Run(R"(
    local shot = Engine.Texture2D(2, 1)
    shot:ReadPixels(Engine.Rect(540, 100, 1, 1), 0, 0)
    shot:ReadPixels(Engine.Rect(540, 500, 1, 1), 1, 0)
    shot:Apply()
    return shot:GetPixel(0, 0).r, shot:GetPixel(1, 0).r
  )");
  // The first sample lies on the image and the second above it. Red 1 at alpha 0.5 over a
  // background without red gives about 0.5; the tolerance leaves room for channels stored in
  // steps, such as 128 / 255 = 0.502. A result that is not a number counts as 0 and fails the
  // check.
  EXPECT_NEAR(pixels.at(0).AsNumber().value_or(0), 0.5, 0.01);
  EXPECT_EQ(pixels.at(1), LuaValue(0.0));
}

// The item is 200 by 100 around the screen's centre (540, 960), so it covers x from 440 to 640 and
// y from 910 to 1010. The point (560, 970) is therefore 20 right of the pivot and 10 above it,
// (640, 1010) is the corner itself, and x = 641 is just outside. A point may be given as a vector
// of either size or as a plain table.
TEST_F(EngineLuaTest, RectTransformUtilityConvertsScreenPoints) {
  // Through no camera (an overlay canvas: screen pixels are world units) and
  // through a camera at z = -10 looking along +z at panels on z = 0 and z = -20.
  const std::pair<const char*, LuaValue> cases[] = {
      {"Text(U.ScreenPointToLocalPointInRectangle(rt, Engine.Vector2(560, 970)))", "true 20 10"},
      {"Text(U.ScreenPointToLocalPointInRectangle(rt, Engine.Vector3(560, 970, 7), nil))", "true 20 10"},
      {"Text(U.ScreenPointToWorldPointInRectangle(rt, {560, 970}))", "true 560 970 0"},
      {"U.RectangleContainsScreenPoint(rt, {640, 1010})", true},  // the corner is on it
      {"U.RectangleContainsScreenPoint(rt, {641, 960})", false},
      {"Text(U.WorldToScreenPoint(nil, Engine.Vector3(3, 4, 5)))", "3 4"},
      {"Text(U.ScreenPointToLocalPointInRectangle(panel, {540, 960}, cam))", "true 0 0"},
      {"U.RectangleContainsScreenPoint(panel, {540, 960}, cam)", true},
      {"Text(U.ScreenPointToLocalPointInRectangle(behind, {540, 960}, cam))", "false 0 0"},
      {"Text(U.ScreenPointToWorldPointInRectangle(behind, {540, 960}, cam))", "false 0 0 0"},
      {"Text(U.WorldToScreenPoint(cam, Engine.Vector3(0, 0, 5)))", "540 960"},
      // Snapping to pixels: the element's pivot is at (540.25, 960.75) on a
      // pixel-perfect canvas.
      {"Text(U.PixelAdjustPoint(Engine.Vector2(0, 0), snap, canvas))", "-0.25 0.25"},
      {"Text(U.PixelAdjustPoint(Engine.Vector2(0, 0), snap, nil))", "0 0"},
      {"tostring(U.PixelAdjustRect(snap, canvas))", "(x:-100.25, y:-49.75, width:200.00, height:100.00)"},
  };
  // Text joins several results into one string, so that a single case can check the success flag
  // together with the vector. A Vector2 prints two numbers because it has no z, and %g leaves out
  // trailing zeros. The snapping numbers follow from the pivot at (540.25, 960.75): the nearest
  // whole pixel is (540, 961), a shift of (-0.25, 0.25), which moves the rectangle's corner from
  // (-100, -50) to (-100.25, -49.75) and keeps its size. The panel at z = -20 lies behind the
  // camera, so its conversions give false and zeros.
  ExpectAll(R"(
    U = Engine.RectTransformUtility
    -- The results as text: booleans, then each vector's components.
    function Text(...)
      local parts = {}
      for _, v in ipairs({...}) do
        if type(v) == "boolean" then
          parts[#parts + 1] = tostring(v)
        else
          for _, c in ipairs({"x", "y", "z"}) do
            if v[c] then parts[#parts + 1] = string.format("%g", v[c]) end
          end
        end
      end
      return table.concat(parts, " ")
    end
    local root = Engine.GameObject("UIRoot", Engine.RectTransform, Engine.Canvas)
    canvas = root:GetComponent(Engine.Canvas)
    canvas.pixelPerfect = true
    local function Child(name, position)
      local t = Engine.GameObject(name, Engine.RectTransform).transform
      t:SetParent(root.transform, false)
      t.sizeDelta = Engine.Vector2(200, 100)
      t.anchoredPosition = position
      return t
    end
    rt = Child("Item", Engine.Vector2(0, 0))
    snap = Child("Snap", Engine.Vector2(0.25, 0.75))
    Engine.Canvas.ForceUpdateCanvases()
    cam = Engine.GameObject("Camera", Engine.Camera):GetComponent(Engine.Camera)
    cam.transform.position = Engine.Vector3(0, 0, -10)
    panel = Engine.GameObject("Panel", Engine.RectTransform).transform
    panel.sizeDelta = Engine.Vector2(4, 4)
    behind = Engine.GameObject("Behind", Engine.RectTransform).transform
    behind.position = Engine.Vector3(0, 0, -20)
  )",
            cases);
  // A nil camera is allowed and means that there is none; a nil rectangle is an argument error.
  EXPECT_NE(ErrorOf("U.RectangleContainsScreenPoint(nil, {0, 0})")
                .find("bad argument #1 to 'RectangleContainsScreenPoint' (Engine.RectTransform expected, got nil)"),
            std::string::npos);
}

TEST_F(EngineLuaTest, TexturesSpritesAndMaterials) {
  // The first case packs both sizes into one number: 4 * 10 + 2. The image bytes travel as an
  // ordinary Lua string, in which characters 2 to 4 of the PNG signature spell "PNG". Loading
  // resizes the texture, so copy goes from 1 by 1 to a width of 4. The load that fails comes after
  // the cases that read copy, so they do not depend on what it leaves behind. The sprite's pivot
  // is the middle of its 2 pixels, which is 1.
  const std::pair<const char*, LuaValue> cases[] = {
      {"tex.width * 10 + tex.height", 42},
      {"tex.format == Engine.TextureFormat.ARGB32", true},
      {"tex:GetPixel(1, 0) == Engine.Color.red", true},
      {"tex:GetPixel(0, 0).a", 0.0},
      {"png:sub(2, 4)", "PNG"},
      {"copy:LoadImage(png) and copy.width", 4},
      {"copy:GetPixel(1, 0) == Engine.Color.red", true},
      {"copy:LoadImage('not an image')", false},
      {"#tex:EncodeToJPG(90) > 0", true},
      {"sprite.rect.width", 2.0},
      {"sprite.texture == tex", true},
      {"sprite.pivot.x", 1.0},  // in pixels
      {"mat:GetFloat('_TonePower')", 0.5},
      {"mat:GetFloat(Engine.Shader.PropertyToID('_TonePower'))", 0.5},
      {"mat:IsKeywordEnabled('TONE_GRAY')", true},
      {"mat.shader == Engine.Shader.Find('UI/UIEffect')", true},
      {"clone:GetFloat('_TonePower') == 0.5 and clone ~= mat", true},
      {"mat.color == Engine.Color.green", true},
      {"image.sprite == sprite", true},
      {"image.rectTransform.sizeDelta.x", 2.0},  // native size
      {"image.mainTexture == tex", true},
  };
  // Several steps depend on the ones before: the pixel is set before the texture is encoded, the
  // float before the material is cloned, and the sprite before SetNativeSize, which takes the size
  // of 2 from it. A pixel that was never set stays transparent, as the alpha case checks.
  ExpectAll(R"(
    tex = Engine.Texture2D(4, 2, Engine.TextureFormat.ARGB32)
    tex:SetPixel(1, 0, Engine.Color.red)
    tex:Apply()
    png = tex:EncodeToPNG()
    copy = Engine.Texture2D(1, 1)
    sprite = Engine.Sprite.Create(tex, Engine.Rect(0, 0, 2, 2))
    mat = Engine.Material(Engine.Shader.Find("UI/UIEffect"))
    mat:SetFloat("_TonePower", 0.5)
    mat:EnableKeyword("TONE_GRAY")
    mat.color = Engine.Color.green
    clone = Engine.Material(mat)
    local go = Engine.GameObject("Icon", Engine.RectTransform, Engine.Image)
    image = go:GetComponent(Engine.Image)
    image.sprite = sprite
    image:SetNativeSize()
  )",
            cases);
}

TEST_F(EngineLuaTest, TimeScreenAndLayers) {
  // Two frames make the frame count 2. The engine was configured with 60, so the time step is 1 /
  // 60, which is compared with a small tolerance.
  eng.RunFrame();
  eng.RunFrame();
  // The width is multiplied by 10000 so that one number checks both screen sizes. A layer mask has
  // the bit of each layer's number set: UI is layer 5 and gives 32, and Default adds 1, which
  // makes 33. The names may be separate arguments or one table.
  const std::pair<const char*, LuaValue> cases[] = {
      {"Engine.Time.frameCount", 2},
      {"math.abs(Engine.Time.deltaTime - 1 / 60) < 1e-9", true},
      {"Engine.Screen.width * 10000 + Engine.Screen.height", 1080 * 10000 + 1920},
      {"Engine.LayerMask.NameToLayer('UI')", 5},
      {"Engine.LayerMask.LayerToName(31)", "Hidden"},
      {"Engine.LayerMask.GetMask('UI', 'Default')", 33},
      {"Engine.LayerMask.GetMask({'UI'})", 32},
  };
  // The setup itself assigns a valid time scale, the counterpart of the negative one refused
  // below.
  ExpectAll("Engine.Time.timeScale = 1", cases);
  EXPECT_NE(ErrorOf("Engine.Time.timeScale = -1").find("test:1:"), std::string::npos);
}

TEST_F(EngineLuaTest, EffectsMasksRaycastersMeshesAndParticles) {
  // Some cases pack two checks into one number: 32 is the effect distance (3, 2) as 3 * 10 + 2, 23
  // is the height 2 of the third vertex times 10 plus 3 triangle indices, and 26 is the size 2.5
  // times 10 plus 1 for the right colour. Where a comparison is joined to a number by "and", Lua
  // gives the number if the comparison holds, so 0 there means that the colour matched and the
  // list is empty. A property that was never set reads as 0, so the sum with _Unset stays 3.
  const std::pair<const char*, LuaValue> cases[] = {
      // Each comes out as its own class.
      {"Names(panel:GetComponents(Engine.Behaviour))", "Engine.Image Engine.Outline Engine.Mask Engine.RectMask2D"},
      {"Names(root:GetComponents(Engine.Behaviour))", "Engine.Canvas Engine.GraphicRaycaster"},
      {"Names(quad:GetComponents(Engine.Component))", "Engine.Transform Engine.MeshFilter Engine.MeshRenderer"},
      {"Names(fx:GetComponents(Engine.Renderer))", "Engine.ParticleSystemRenderer"},
      {"getmetatable(fx:GetComponent(Engine.Behaviour)).__name", "Engine.ParticleSystem"},
      {"panel:GetComponent(Engine.Shadow) == outline and outline.graphic == image", true},
      {"outline.effectDistance.x * 10 + outline.effectDistance.y", 32.0},
      {"outline.effectColor.a", 0.5},
      {"outline.useGraphicAlpha", false},
      {"mask.showMaskGraphic == false and mask.graphic == image and mask:MaskEnabled()", true},
      {"raycaster.blockingObjects == Engine.GraphicRaycaster.BlockingObjects.All", true},
      {"raycaster.ignoreReversedGraphics", false},
      {"raycaster.eventCamera == nil and raycaster.canvas == canvas", true},  // an overlay canvas
      {"tostring(rectMask.canvasRect)", "(x:-100.00, y:-50.00, width:200.00, height:100.00)"},
      {"disabledRect", nullptr},
      {"filter.sharedMesh == mesh and mesh.vertexCount", 3},
      {"mesh.vertices[3].y * 10 + #mesh.triangles", 23.0},
      {"mesh.colors[2] == Engine.Color.red and #mesh.uv", 0},
      {"clearedTriangles", 0},  // new vertex count: the triangles went
      {"ps.startSize * 10 + (ps.startColor == Engine.Color.green and 1 or 0)", 26.0},
      {"playedOnAwake and paused and ps.isStopped", true},
      {"ps.playOnAwake", false},
      {"block.isEmpty", false},
      {"block:GetColor(Engine.Shader.PropertyToID('_Color')) == Engine.Color.blue", true},
      {"block:GetInt('_Steps') + block:GetFloat('_Unset')", 3.0},
      {"block:HasProperty('_Steps') and not block:HasProperty('_Unset')", true},
      {"block:GetTexture('_MainTex') == Engine.Texture2D.whiteTexture", true},
      {"emptied", true},
      {"copied:GetColor('_Color') == Engine.Color.blue and not copied:HasProperty('_Later')", true},
      {"removed", true},
  };
  // States that pass during the setup are recorded in globals as they occur: the rectangle of the
  // mask while it is disabled, the particle system playing and then paused, and the blocks found
  // empty. The mask is enabled when the canvases are updated and enabled again before the cases
  // read its rectangle. Giving the second mesh one vertex instead of three drops its triangles,
  // whose indices would no longer fit. The value _Later is set after the block was handed to the
  // renderer, so it must be absent from the copy read back.
  ExpectAll(R"(
    function Names(components)
      local names = {}
      for i, c in ipairs(components) do names[i] = getmetatable(c).__name end
      return table.concat(names, " ")
    end
    root = Engine.GameObject("UIRoot", Engine.RectTransform, Engine.Canvas, Engine.GraphicRaycaster)
    canvas = root:GetComponent(Engine.Canvas)
    panel = Engine.GameObject("Panel", Engine.RectTransform, Engine.Image, Engine.Outline, Engine.Mask,
                              Engine.RectMask2D)
    panel.transform:SetParent(root.transform, false)
    panel.transform.sizeDelta = Engine.Vector2(200, 100)
    image = panel:GetComponent(Engine.Image)
    outline = panel:GetComponent(Engine.Outline)
    outline.effectDistance = Engine.Vector2(3, 2)
    outline.useGraphicAlpha = false
    mask = panel:GetComponent(Engine.Mask)
    mask.showMaskGraphic = false
    raycaster = root:GetComponent(Engine.GraphicRaycaster)
    raycaster.blockingObjects = "All"
    raycaster.ignoreReversedGraphics = false
    rectMask = panel:GetComponent(Engine.RectMask2D)
    Engine.Canvas.ForceUpdateCanvases()
    rectMask.enabled = false
    disabledRect = rectMask.canvasRect
    rectMask.enabled = true

    quad = Engine.GameObject("Quad", Engine.MeshFilter, Engine.MeshRenderer)
    mesh = Engine.Mesh("Triangle")
    mesh.vertices = {Engine.Vector3(0, 0, 0), Engine.Vector3(1, 0, 0), Engine.Vector3(0, 2, 0)}
    mesh.triangles = {0, 1, 2}
    mesh.colors = {Engine.Color.white, Engine.Color.red, Engine.Color.white}
    filter = quad:GetComponent(Engine.MeshFilter)
    filter.sharedMesh = mesh
    local other = Engine.Mesh()
    other.vertices = {Engine.Vector3(0, 0, 0), Engine.Vector3(1, 0, 0), Engine.Vector3(0, 1, 0)}
    other.triangles = {0, 1, 2}
    other.vertices = {Engine.Vector3(0, 0, 0)}
    clearedTriangles = #other.triangles

    fx = Engine.GameObject("Fx", Engine.ParticleSystem, Engine.ParticleSystemRenderer)
    ps = fx:GetComponent(Engine.ParticleSystem)
    playedOnAwake = ps.isPlaying
    ps:Pause()
    paused = ps.isPaused and not ps.isPlaying
    ps:Stop()
    ps.startSize = 2.5
    ps.startColor = Engine.Color.green
    ps.playOnAwake = false

    block = Engine.MaterialPropertyBlock()
    local empty = block.isEmpty
    block:SetColor("_Color", Engine.Color.blue)
    block:SetInt(Engine.Shader.PropertyToID("_Steps"), 3)
    block:SetTexture("_MainTex", Engine.Texture2D.whiteTexture)
    local scratch = Engine.MaterialPropertyBlock()
    scratch:SetFloat("_X", 1)
    scratch:Clear()
    emptied = empty and scratch.isEmpty
    local renderer = quad:GetComponent(Engine.MeshRenderer)
    renderer:SetPropertyBlock(block)
    block:SetFloat("_Later", 1)  -- the renderer keeps its own copy
    copied = Engine.MaterialPropertyBlock()
    renderer:GetPropertyBlock(copied)
    renderer:SetPropertyBlock(nil)
    renderer:GetPropertyBlock(scratch)
    removed = scratch.isEmpty
  )",
            cases);

  // The refusals depend on the mesh left by the setup, with its 3 vertices: index 5 is outside
  // them, and one texture coordinate is too few. Positions in the triangle message count from 0,
  // so the third entry of {0, 1, 5} is index 2.
  const std::pair<const char*, const char*> errors[] = {
      {"mesh.triangles = {0, 1, 5}", "triangle index 2 is 5, outside the 3 vertices"},
      {"mesh.uv = {{0, 0}}", "1 texture coordinates for 3 vertices"},
      {"block:SetFloat(-7, 1)", "test:1: MaterialPropertyBlock: no property has the id -7"},
      {"block:SetColor('_Color', 'red')", "no overload of 'SetColor' takes (string, string)"},
      {"filter.sharedMesh = block", "Engine.Mesh expected, got Engine.MaterialPropertyBlock"},
      {"raycaster.blockingObjects = 'Some'", "no member 'Some' in Engine.GraphicRaycaster.BlockingObjects"},
  };
  // The first case tries to replace the triangles of the shared mesh, and the check after the loop
  // relies on that attempt having been made.
  for (const auto& [source, message] : errors) {
    const std::string error = ErrorOf(source);
    EXPECT_NE(error.find(message), std::string::npos) << source << "\n" << error;
  }
  EXPECT_EQ(Eval("#mesh.triangles"), LuaValue(3));  // a refused list leaves the mesh as it was
}

}  // namespace
