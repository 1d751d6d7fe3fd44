// LuaHelper's members over scene objects, sorting orders, coordinates and
// tweens, called from scripts against the default UI scene (1080x1920).
#include <gtest/gtest.h>

#include "core/log_viewer.h"
#include "engine/scene/time.h"
#include "ui/ui_manager_fixture.h"

namespace {

using ui_test::LuaValue;

// Each script runs as a chunk of its own, so what a later step or Eval needs is a global, and
// locals are only for use within one chunk.
class LuaHelperObjectsTest : public ui_test::WindowTest {
 protected:
  // Takes an expression, not a statement, and gives only its first value.
  LuaValue Eval(const std::string& expression) { return Run("return " + expression).at(0); }
};

TEST_F(LuaHelperObjectsTest, InstantiateAndEntityIdentity) {
  // The last argument decides which position survives the new parent. The parent stands at x = 10
  // and the template at x = 1. With true the copy keeps world x = 1, with false it keeps local x =
  // 1 and lands at world x = 11. A blank name leaves the name the object already has.
  Run(R"(
    parent = Engine.GameObject.New("Parent").transform
    parent.position = Engine.Vector3.New(10, 0, 0)
    template = Engine.GameObject.New("Template")
    template.transform.position = Engine.Vector3.New(1, 2, 3)
    empty = LuaHelper.Instantiate(nil, nil, nil, false)
    named = LuaHelper.Instantiate(template, "Copy", parent, true)
    blank = LuaHelper.Instantiate(template, "  ", parent, false)
    moved = Engine.GameObject.New("Moved")
    moved.transform.position = Engine.Vector3.New(4, 5, 6)
    moved.transform.localScale = Engine.Vector3.New(2, 2, 2)
    moved.transform.localEulerAngles = Engine.Vector3.New(0, 0, 30)
    LuaHelper.EntityIdentity(moved, "Kept", parent, true)
    zeroed = Engine.GameObject.New("Zeroed")
    zeroed.transform.position = Engine.Vector3.New(4, 5, 6)
    LuaHelper.EntityIdentity(zeroed, "", nil, false)
    LuaHelper.EntityIdentity(nil, "x", parent, true)  -- absent: nothing
  )");
  // EntityIdentity resets scale and rotation in any case, which is why the scale of 2 and the turn
  // of 30 degrees are gone from moved. Its position stays at y = 5 because of the true, while
  // zeroed, given false, goes back to the origin.
  const std::pair<const char*, LuaValue> cases[] = {
      {"empty.name", LuaValue("GameObject")},
      {"empty.transform.parent == nil", LuaValue(true)},
      {"named.name", LuaValue("Copy")},
      {"named.transform.parent == parent", LuaValue(true)},
      {"named.transform.position.x", LuaValue(1.0)},  // world position kept
      {"blank.name", LuaValue("Template(Clone)")},
      {"blank.transform.position.x", LuaValue(11.0)},  // local position kept
      {"moved.name", LuaValue("Kept")},
      {"moved.transform.position.y", LuaValue(5.0)},
      {"moved.transform.localScale.x", LuaValue(1.0)},
      {"moved.transform.localEulerAngles.z", LuaValue(0.0)},
      {"zeroed.name", LuaValue("Zeroed")},
      {"zeroed.transform.parent == nil", LuaValue(true)},
      {"zeroed.transform.position.z", LuaValue(0.0)},
  };
  for (const auto& [expression, expected] : cases) {
    // Names the failing expression, since the check itself prints only the values.
    SCOPED_TRACE(expression);
    EXPECT_EQ(Eval(expression), expected);
  }
  // One object is destroyed at once and the other with the normal Destroy, to show the difference
  // in time: only the first is null before the next frame has run. A nil object is accepted.
  Run("LuaHelper.DestroyImmediate(named); LuaHelper.Destroy(blank); LuaHelper.Destroy(nil)");
  EXPECT_EQ(Eval("LuaHelper.IsNull(named)"), LuaValue(true));
  EXPECT_EQ(Eval("LuaHelper.IsNull(blank)"), LuaValue(false));  // at the end of the frame
  Frames(1);
  EXPECT_EQ(Eval("LuaHelper.IsNull(blank)"), LuaValue(true));
}

TEST_F(LuaHelperObjectsTest, SortingOrdersReachEveryCanvasAndRendererBelow) {
  // Root holds Child, and Child holds Hidden, which is inactive and carries both a canvas and a
  // renderer. The order must therefore pass through a level without a canvas and reach an inactive
  // object two levels down.
  Run(R"(
    root = Engine.GameObject.New("Root")
    local child = Engine.GameObject.New("Child", Engine.Canvas)
    child.transform:SetParent(root.transform)
    local hidden = Engine.GameObject.New("Hidden", Engine.Canvas, Engine.SpriteRenderer)
    hidden.transform:SetParent(child.transform)
    hidden:SetActive(false)
    childCanvas = child:GetComponent(Engine.Canvas)
    hiddenCanvas = hidden:GetComponent(Engine.Canvas)
    renderer = hidden:GetComponent(Engine.SpriteRenderer)
    LuaHelper.SetUISortingOrder(root, 300, false, true)
  )");
  // Without addCanvas the root stays without canvas (and so without raycaster).
  EXPECT_EQ(Eval("root:GetComponent(Engine.Canvas) == nil and root:GetComponent(Engine.GraphicRaycaster) == nil"),
            LuaValue(true));
  // Both canvases have 300, and their sum checks them in one expression.
  EXPECT_EQ(Eval("childCanvas.sortingOrder + hiddenCanvas.sortingOrder"), LuaValue(600));
  EXPECT_EQ(Eval("childCanvas.overrideSorting and hiddenCanvas.overrideSorting"), LuaValue(true));
  // Now a canvas is asked for, so the root gets one together with a raycaster. Root and the
  // deepest canvas both take 7, which gives 14.
  Run("LuaHelper.SetUISortingOrder(root, 7, true, true)");
  EXPECT_EQ(Eval("root:GetComponent(Engine.Canvas).sortingOrder + hiddenCanvas.sortingOrder"), LuaValue(14));
  EXPECT_EQ(Eval("root:GetComponent(Engine.GraphicRaycaster) ~= nil"), LuaValue(true));
  // Takes the canvas and the raycaster off the root again, so it ends as it began.
  Run("LuaHelper.RemoveUISortingOrder(root, true)");
  EXPECT_EQ(Eval("root:GetComponent(Engine.Canvas) == nil and root:GetComponent(Engine.GraphicRaycaster) == nil"),
            LuaValue(true));
  // The particle call reaches renderers below the root, even on the inactive object. The other
  // call gets no object at all and must do nothing.
  Run("LuaHelper.SetParticleSortingOrder(root, 42); LuaHelper.SetKelvoSortingOrder(nil, 1)");
  EXPECT_EQ(Eval("renderer.sortingOrder"), LuaValue(42));
}

// The same element, 200x100 at (100, 200) from the centre of its root, on a
// screen-space-camera canvas (the UI root, through the UI camera) and on an
// overlay canvas (no camera): its pivot is at screen point (640, 1160).
TEST_F(LuaHelperObjectsTest, CoordinatesOnCameraAndOverlayCanvases) {
  // SetParent is called with false, so the element keeps its local values under either canvas and
  // both elements have the same layout. near allows for rounding, since the points pass through
  // camera and canvas transforms in floating point.
  Run(R"(
    local function element(parent)
      local go = Engine.GameObject.New("Element", Engine.RectTransform)
      go.transform:SetParent(parent, false)
      go.transform.sizeDelta = Engine.Vector2.New(200, 100)
      go.transform.anchoredPosition = Engine.Vector2.New(100, 200)
      return go.transform
    end
    onCamera = element(LuaHelper.uiRoot)
    local overlay = Engine.GameObject.New("Overlay", Engine.Canvas)
    overlay:GetComponent(Engine.Canvas).renderMode = Engine.RenderMode.ScreenSpaceOverlay
    onOverlay = element(overlay.transform)
    pivot = Engine.Vector2.New(640, 1160)
    function near(a, b) return math.abs(a - b) < 1e-3 end
  )");
  // The element covers x 540 to 740 and y 1110 to 1210 on the screen. So (735, 1205) is just
  // inside, while (745, 1160) is past the right edge and (640, 1215) above the top. The point
  // (690, 1170) lies 50 and 10 from the pivot, which are the local coordinates expected.
  const char* cases[] = {
      "near(LuaHelper.ScreenPointToUIPoint(onCamera, Engine.Vector2.New(690, 1170)).x, 50)",
      "near(LuaHelper.ScreenPointToUIPoint(onCamera, Engine.Vector2.New(690, 1170)).y, 10)",
      "near(LuaHelper.ScreenPointToWorldPoint(onCamera, pivot).x, onCamera.position.x)",
      "near(LuaHelper.ScreenPointToWorldPoint(onCamera, pivot).y, onCamera.position.y)",
      "near(LuaHelper.WorldToScreenPoint(onCamera.position).x, 640)",
      "near(LuaHelper.WorldToScreenPoint(onCamera.position).y, 1160)",
      "LuaHelper.RectangleContainsScreenPoint(onCamera, Engine.Vector2.New(735, 1205), LuaHelper.uiCamera)",
      "not LuaHelper.RectangleContainsScreenPoint(onCamera, Engine.Vector2.New(745, 1160), LuaHelper.uiCamera)",
      "near(LuaHelper.WorldPosToUiLocalPointIn3DScene(LuaHelper.uiCamera, onCamera.position, onCamera).x, 0)",
      // overlay: world units are screen pixels, no camera
      "near(LuaHelper.ScreenPointToWorldPointByCamera(onOverlay, pivot, nil).x, 640)",
      "near(onOverlay.position.y, 1160)",
      "LuaHelper.RectangleContainsScreenPoint(onOverlay, Engine.Vector2.New(735, 1205), nil)",
      "not LuaHelper.RectangleContainsScreenPoint(onOverlay, Engine.Vector2.New(640, 1215), nil)",
      // absent rectangles
      "LuaHelper.ScreenPointToUIPoint(nil, pivot).x == 0",
      "not LuaHelper.RectangleContainsScreenPoint(nil, pivot, nil)",
  };
  for (const char* expression : cases) EXPECT_EQ(Eval(expression), LuaValue(true)) << expression;
}

TEST_F(LuaHelperObjectsTest, TweensStartedFromScripts) {
  // Two moves act on the same box, one named slide and one without an identifier, and a number
  // tween runs beside them. The call with a nil target starts nothing, so three tweens are active.
  Run(R"(
    trace = {}
    box = Engine.GameObject.New("Box").transform
    LuaHelper.DOLocalMoveY(box, 100, 0, 0.5, function() trace[#trace + 1] = "moved" end, "slide")
    LuaHelper.DOLocalMoveY(box, 50, 0, 0.5, nil, "")  -- no identifier
    LuaHelper.DOLocalMoveY(nil, 1, 0, 1, nil, "nothing")
    values = {}
    LuaHelper.ToFloat(0, 10, 0.1, 0.2, function(v) values[#values + 1] = v end,
                      function() trace[#trace + 1] = "counted" end)
  )");
  EXPECT_EQ(Eval("Engine.Varlo.activeCount"), LuaValue(3));
  // 20 frames are about 0.33 s. The number tween, with 0.1 s of delay and 0.2 s of running, has
  // ended by then, while the moves of 0.5 s are still under way.
  Frames(20);
  // An empty identifier stops nothing, not even the tween started with one. The true makes the
  // named tween jump to its end and call back, so the box is at 100 and "moved" follows "counted".
  // No frame may run before the position is checked, or the remaining move to 50 would change it.
  Run("LuaHelper.VarloKill('', true); LuaHelper.VarloKill('slide', true)");
  EXPECT_EQ(Eval("box.localPosition.y"), LuaValue(100.0));
  EXPECT_EQ(Eval("Engine.Varlo.activeCount"), LuaValue(1));  // the one without identifier
  EXPECT_EQ(Eval("table.concat(trace, ' ')"), LuaValue("counted moved"));
  EXPECT_EQ(Eval("#values >= 12 and #values <= 13"), LuaValue(true));  // 0.2 s at 60 frames per second
  EXPECT_EQ(Eval("values[#values]"), LuaValue(10.0));
  // The first value passed on is already past the start, so a script is not called with the
  // starting value itself.
  EXPECT_EQ(Eval("values[1] > 0 and values[1] < values[2]"), LuaValue(true));
}

TEST_F(LuaHelperObjectsTest, FrameRateAndLogViewerFromScripts) {
  // The frame rate is assigned like a field from Lua but must reach the engine's own setting,
  // which is why it is then read from both sides. AtlasRequested only has to be callable.
  Run("LuaHelper.targetFrameRate = 30; LuaHelper.AtlasRequested()");
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
  EXPECT_EQ(Eval("LuaHelper.targetFrameRate"), LuaValue(30));
  // Checked first, so that the viewer being shown afterwards can only be due to the call from the
  // script.
  EXPECT_FALSE(Framework::LogViewer::Current().IsShown());
  Run("LuaHelper.ShowVesko()");
  EXPECT_TRUE(Framework::LogViewer::Current().IsShown());
}

}  // namespace
