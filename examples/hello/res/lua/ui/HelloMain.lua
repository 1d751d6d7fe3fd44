-- ui.HelloMain: the example's first window (a Window on the Default layer).
-- Its "Open bag" button saves the window's state in its stack entry and
-- opens the bag; when the bag closes, this window comes back with that
-- entry.
local Window = require('hello.window')

local HelloMain = Window.New("HelloMain")

function HelloMain:OnLoad()
  local ui = self.ui
  self:Print("OnLoad", self:Constants({"bagSlots", "greeting", "showHints", "accent"}) ..
    " button=" .. ui.openBagGo.name .. " image=" .. ui.starGo.name)
  self.bagVisits = 0
  self:Button(ui.openBagGo).onClick:AddListener(function()
    print("hello: clicked open bag")
    self.bagVisits = self.bagVisits + 1
    -- Kept in this window's stack entry and handed back on the return.
    Framework.UI.UIManager.instance:SetCurrentWindowInfo("bag", self.bagVisits)
    LuaHelper.ShowUI("HelloBag", "potion", 3)
  end)
end

-- First shown with the greeting of main.lua; shown again (when the window
-- above it closes) with its own stack entry as the one argument.
function HelloMain:OnShow(arg)
  if type(arg) == "string" then
    self:Print("OnShow", self:Order() .. " args " .. arg)
  else
    self:Print("OnShow", self:Order() .. " returned with entry " .. arg.name .. " saved " .. Window.List(arg.args))
  end
end

return HelloMain
