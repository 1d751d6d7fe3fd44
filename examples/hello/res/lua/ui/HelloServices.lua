-- ui.HelloServices: a Dialog on the Top layer, three buttons along the bottom of
-- the screen whose buttons ask the platform services for a login, a
-- rewarded video and the device information, and print the answers. Without
-- a device side the simulation answers the login and the video at once,
-- inside the request, and never answers the device information; with
-- `ombrix run --device CMD` the answers come from the device side on later
-- frames.
local Window = require('hello.window')

local HelloServices = Window.New("HelloServices")

local function say(text)
  print("hello: services: " .. text)
end

local function Login()
  say("login requested")
  SDKManager.instance:OnWXLogin(function(code, text)
    local result = code == SDKBase.LoginCode.SUCCESSFUL and "SUCCESSFUL" or "FAILED"
    say("login " .. result .. " text " .. string.format("%q", tostring(text)))
  end)
end

function HelloServices:OnLoad()
  local ui = self.ui
  local scenario = ui.Const.scenario
  self:Button(ui.loginGo).onClick:AddListener(Login)
  self:Button(ui.videoGo).onClick:AddListener(function()
    say("rewarded video requested")
    SDKManager.instance:RewardVideoAdShow(scenario, function(result)
      say("rewarded video " .. result)
    end)
  end)
  self:Button(ui.deviceGo).onClick:AddListener(function()
    say("device info requested")
    SDKManager.instance:GetDeviceInfo(function(info)
      say("device info " .. info)
    end)
  end)
end

function HelloServices:OnShow()
  self:Print("OnShow", self:Order())
end

return HelloServices
