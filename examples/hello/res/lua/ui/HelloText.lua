-- ui.HelloText: the text widget's markup on a full-screen window of its own
-- (frames 125 to 199): underlined and red-lined words, coloured words, an
-- animated star inside a line, and a link whose clicks print its href. The
-- lower third of the screen stays free for the typing window.
local Window = require('hello.window')

local HelloText = Window.New("HelloText")

function HelloText:OnLoad()
  self.ui.linkTxtEx.onHrefClick:AddListener(function(href)
    print("hello: HelloText href " .. href)
  end)
end

function HelloText:OnShow()
  self:Print("OnShow", "imgSize=" .. self.ui.starTxtEx.imgSize)
end

return HelloText
