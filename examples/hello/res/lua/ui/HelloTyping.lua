-- ui.HelloTyping: the typewriter and the language texts in the lower third
-- of the text phase (frames 126 to 199), a Dialog on the Top layer in front
-- of HelloText: a line that types itself, a greeting made of language ids
-- and values, and a button that switches the language of every text.
local Window = require('hello.window')
local Language = require('hello.language')

local HelloTyping = Window.New("HelloTyping")

function HelloTyping:OnLoad()
  local ui = self.ui
  local line = ui.lineTxtEx
  line.writeIntervalTime = ui.Const.interval
  line.onTypeWriterChange:AddListener(function(progress, text)
    print("hello: HelloTyping step " .. Window.Value(progress) .. " " .. text)
  end)
  line.onTypeWriterComplete:AddListener(function(text)
    print("hello: HelloTyping end " .. text)
  end)
  -- Text 2 with the text of id 3 and two values as its arguments.
  ui.greetTxtEx:SetLanguageId(2):AddFormatLangId({3}):AddFormatContent(3, 2.25):RefreshText()
  self:Button(ui.switchGo).onClick:AddListener(function()
    local lang = Language.Switch()
    LuaHelper.RefreshAllText(function()
      print("hello: HelloTyping language " .. lang .. " " .. ui.greetTxtEx.text)
    end)
  end)
end

function HelloTyping:OnShow()
  self:Print("OnShow", self.ui.greetTxtEx.text)
  self.ui.lineTxtEx.typewriterText = "Hi <color=#ffd54a>Ombrix</color>，<b>打字机</b>！"
end

return HelloTyping
