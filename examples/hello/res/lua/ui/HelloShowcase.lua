-- ui.HelloShowcase: a Dialog on the Top layer that shows the tweening
-- library (the panel slides in, a number counts up), an HTTP fetch of a
-- local file URL, a QR code of the game's address and a capture of the
-- panel saved as PNG.
local Window = require('hello.window')

local HelloShowcase = Window.New("HelloShowcase")

function HelloShowcase:OnLoad()
  self:Print("OnLoad", self:Constants({"slideFrom", "countTo"}))
end

function HelloShowcase:OnShow()
  local ui = self.ui
  local panel = ui.panelGo.transform
  local count = ui.countGo:GetComponent(Engine.Text)
  local fetched = ui.fetchedGo:GetComponent(Engine.Text)
  self:Print("OnShow", self:Order())

  -- The panel slides in from the right, then the capture is taken.
  local home = panel.anchoredPosition.x
  panel.anchoredPosition = Engine.Vector2.New(home + ui.Const.slideFrom, panel.anchoredPosition.y)
  Engine.Varlo.DOAnchorPosX(panel, home, 0.6):SetEase(Engine.Ease.OutBack):SetId("showcase")
    :OnComplete(function()
      print("hello: showcase slid in to x=" .. string.format("%g", panel.anchoredPosition.x))
      local file = LuaHelper.Combine(LuaHelper.persistentDataPath, "showcase/panel.png")
      LuaHelper.SaveScreenCaptureToPNG(file, panel, function()
        local png = io.open(file, "rb")
        local header = png:read(24)
        png:close()
        -- The picture's size from its header: 4-byte big-endian numbers at 17 and 21.
        local w, h = string.unpack(">I4I4", header, 17)
        print(string.format("hello: capture saved to %s (%dx%d PNG)", file, w, h))
      end)
    end)

  -- A number counting up.
  LuaHelper.ToFloat(0, ui.Const.countTo, 0.2, 1.0, function(value)
    count.text = string.format("%d", math.floor(value + 0.5))
  end, function()
    print("hello: counted up to " .. count.text)
  end)

  -- The game's own address as a QR code.
  local address = "http://" .. App.address .. "/hello"
  LuaHelper.GenerateQRToImage(address, ui.qrGo:GetComponent(Engine.Image))
  print("hello: QR code of " .. address .. " (" .. LuaHelper.Length(address) .. " characters)")

  -- A local file written and read back through a web request.
  local path = LuaHelper.Combine(LuaHelper.persistentDataPath, "showcase/note.txt")
  LuaHelper.WriteAllBytes(path, "fetched 你好")
  LuaHelper.WWWGetText("file://" .. path, function(error, text)
    if error then
      print("hello: fetch failed: " .. error)
      fetched.text = "fetch failed"
    else
      print("hello: fetched file://" .. path .. ": " .. text .. " (" .. LuaHelper.Length(text) .. " characters)")
      fetched.text = text
    end
  end, 5, 0.5, 2)
end

return HelloShowcase
