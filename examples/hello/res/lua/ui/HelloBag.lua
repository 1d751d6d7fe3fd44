-- ui.HelloBag: a Window stacked over HelloMain. It opens the HelloTip
-- dialog and closes itself half a second later (or when its Close button is
-- tapped), which brings HelloMain back.
local Window = require('hello.window')

local HelloBag = Window.New("HelloBag")

function HelloBag:Close()
  if self.closeTimer then
    Framework.Event.Schedule.instance:UnSchedule(self.closeTimer)
    self.closeTimer = nil
  end
  LuaHelper.HideUI("HelloBag")
end

function HelloBag:OnLoad()
  local ui = self.ui
  self:Print("OnLoad", self:Constants({"capacity", "title", "sorted", "frame"}) ..
    " button=" .. ui.closeGo.name .. " images=" .. ui.potionGo.name .. "," .. ui.lockedPotionGo.name)
  self:Button(ui.closeGo).onClick:AddListener(function()
    print("hello: clicked close bag")
    self:Close()
  end)
end

function HelloBag:OnShow(item, count)
  self:Print("OnShow", self:Order() .. " args " .. Window.List({item, count}))
  LuaHelper.ShowUI("HelloTip", "the bag closes by itself")
  self.closeTimer = Framework.Event.Schedule.instance:ScheduleOnce(0.5, function()
    self.closeTimer = nil
    print("hello: HelloBag closes itself")
    self:Close()
  end)
end

return HelloBag
