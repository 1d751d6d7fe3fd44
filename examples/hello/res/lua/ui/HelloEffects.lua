-- ui.HelloEffects: the widget effects in the upper third of the screen, a
-- Dialog on the Top layer: a greyed and a debounced button, a toggle with
-- state objects, a gradient title, an outlined label, a scrolling backdrop,
-- and a skeleton figure that jumps, then waves, with a red outline.
local Window = require('hello.window')

local HelloEffects = Window.New("HelloEffects")

function HelloEffects:OnLoad()
  local ui = self.ui
  ui.greyBtnEx:SetGray(true, false, 1)
  local taps = 0
  ui.tapBtnEx.onClick:AddListener(function()
    taps = taps + 1
    self:Print("click", "debounced tap " .. taps)
  end)
  ui.musicToggleEx.isOn = true

  local hero = ui.heroGo:GetComponent(Engine.SkeletonAnimation)
  local state = hero.AnimationState
  local function note(kind)
    return function(entry)
      self:Print("skeleton", kind .. " " .. entry.AnimationName)
    end
  end
  state.Start:AddListener(note("start"))
  state.Interrupt:AddListener(note("interrupt"))
  state.End:AddListener(note("end"))
  state.Complete:AddListener(note("complete"))
  state.Event:AddListener(function(entry, name)
    self:Print("skeleton", "event " .. name .. " of " .. entry.AnimationName)
  end)
  state:SetAnimation(0, "jump", false)
  state:AddAnimation(0, "wave", true, 0)
  LuaHelper.SetKelvoOutline(ui.heroGo, ui.Const.outline)
end

function HelloEffects:OnShow()
  self:Print("OnShow", self:Order())
end

return HelloEffects
