-- ui.HelloGuide: guided steps over the whole screen (frames 280-359 of the
-- example). A hollow mask dims everything but one element at a time and
-- stops the taps beside it: first the Start button, then the panel, whose
-- click catcher hears a tap and hands it on to the Like button under it
-- (Share is exempted and gets its taps directly), and last the scratch
-- card, which the replay scratches about halfway.
local Window = require('hello.window')

local HelloGuide = Window.New("HelloGuide")

-- The hole's corners in the mask's space, as "(x, y)-(x, y)".
local function Hole(mask)
  local lo, hi = mask.targetMin, mask.targetMax
  return string.format("(%g, %g)-(%g, %g)", lo.x, lo.y, hi.x, hi.y)
end

function HelloGuide:Step(target, hint)
  self.mask:SetTarget(target)
  self.hint.text = hint
  self:Print("hole", Hole(self.mask) .. " over " .. target.gameObject.name)
end

function HelloGuide:OnLoad()
  local ui = self.ui
  self.mask = ui.maskGo:GetComponent(Framework.UI.UIHollowComponent)
  self.hint = ui.hintGo:GetComponent(Engine.Text)
  self.card = ui.cardGo:GetComponent(UIEraseMask)

  -- A tap the mask stops reaches the button on the mask itself.
  ui.maskBtnEx.onClick:AddListener(function() self:Print("mask", "stopped a tap") end)
  self:Button(ui.skipGo).onClick:AddListener(function() self:Print("clicked", "Skip") end)
  self:Button(ui.startGo).onClick:AddListener(function()
    self:Print("clicked", "Start")
    self:Step(ui.panelRectTf, "Tap Like, then Share")
  end)
  self:Button(ui.likeGo).onClick:AddListener(function() self:Print("clicked", "Like") end)
  ui.catcherPenEvent.onClick = function() self:Print("catcher", "heard a tap") end
  self:Button(ui.shareGo).onClick:AddListener(function()
    self:Print("clicked", "Share")
    self:Step(ui.cardRectTf, "Scratch the card")
  end)

  -- The card reports after every change; one line per mark passed.
  local marks = ui.Const.scratchMarks
  self.reports, self.progress, self.mark = 0, 0, marks
  self.card.onProgressUpdate = function(progress)
    self.reports = self.reports + 1
    self.progress = progress
    while progress >= self.mark do
      self:Print("card", string.format("scratched past %d%%", math.floor(self.mark * 100 + 0.5)))
      self.mark = self.mark + marks
    end
  end
  self.card:StartErase()
end

function HelloGuide:OnShow()
  self:Print("OnShow")
  self:Step(self.ui.startGo.transform, "Tap Start")
end

function HelloGuide:OnHide()
  self:Print("OnHide", string.format("card %.1f%% scratched in %d reports", self.progress * 100, self.reports))
end

return HelloGuide
