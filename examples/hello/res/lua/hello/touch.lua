-- hello.touch: a world object in the middle of the screen that pans with
-- one finger and zooms with two, through GestureProcessorMono. The click and
-- drag effects come from the scene's MouseClick (scene.prefab), with the
-- templates under res/touch/.
local Touch = {}

local function Vec(v)
  return string.format("(%.0f, %.0f)", v.x, v.y)
end

function Touch.Start()
  LuaHelper.LoadFromPool("res/touch/world.prefab", function(world)
    -- The world sits just below the middle of the screen, over the
    -- background and under the windows (its renderer's sorting order 1).
    world.transform:SetParent(LuaHelper.uiRoot, false)
    world.transform.localPosition = Engine.Vector3(0, -200, 0)
    world:SetActive(true)

    local gestures = world:AddComponent(GestureProcessorMono)
    -- The tip dialog is modal: its dim covers the whole screen, and a
    -- gesture started over it would be blocked.
    gestures.UIObstacle = false
    local last, pinchDis, pinchScale
    gestures:AddSingleTouchBeginListener(function(pos) last = pos end)
    gestures:AddSingleMovingListener(function(pos)
      local p = world.transform.localPosition
      world.transform.localPosition = Engine.Vector3(p.x + pos.x - last.x, p.y + pos.y - last.y, 0)
      last = pos
      print("hello: pan to " .. Vec(world.transform.localPosition))
    end)
    gestures:AddDoubleTouchBeginListener(function(centre, dis)
      pinchDis, pinchScale = dis, world.transform.localScale.x
      print(string.format("hello: pinch begins at %s, distance %.3f", Vec(centre), dis))
    end)
    gestures:AddDoubleMovingListener(function(centre, dis)
      local s = pinchScale * dis / pinchDis
      world.transform.localScale = Engine.Vector3(s, s, 1)
      print(string.format("hello: pinch at %s, distance %.3f, scale %.2f", Vec(centre), dis, s))
    end)
    -- One finger stays down after a pinch: it pans on from where it is.
    gestures:AddDoubleTouchEndListener(function(pos) last = pos end)
  end, false)
end

return Touch
