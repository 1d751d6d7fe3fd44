-- ui.HelloTip: a Dialog on the Popup layer. Dialogs leave the window stack
-- alone, so the windows below it come and go while it stays; its OK button
-- closes it.
local Window = require('hello.window')

local HelloTip = Window.New("HelloTip")

function HelloTip:OnLoad()
  local ui = self.ui
  self:Print("OnLoad", self:Constants({"autoClose", "message", "modal", "dim"}) ..
    " button=" .. ui.okGo.name .. " image=" .. ui.dimGo.name)
  self:Button(ui.okGo).onClick:AddListener(function()
    print("hello: clicked ok")
    LuaHelper.HideUI("HelloTip")
  end)
end

function HelloTip:OnShow(message)
  self:Print("OnShow", self:Order() .. " args " .. tostring(message))
end

return HelloTip
