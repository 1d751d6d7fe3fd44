-- ui.HelloList: the recycling scroll list's phase, a full-screen Dialog on
-- the Top layer: a list of 3000 entries and a grid of 240 cells, each shown
-- by a small pool of items; a Jump button (UpdateTo an index) and a Delete
-- button (the entry at the top slides away). The replay drags the list,
-- taps both buttons and drags the grid; every quarter of a second the
-- script prints what the list shows when that has changed.
local Window = require('hello.window')

local HelloList = Window.New("HelloList")

-- The entry at the top of a list and the range of data its pool shows.
local function Seen(list, step, perRow)
  local y = list:GetNowLocation().y
  local top = math.max(math.floor(y / step), 0) * perRow
  local item = list.content:Find(tostring(top))
  local low, high
  for i = 0, list.content.childCount - 1 do
    local child = list.content:GetChild(i)
    if child.gameObject.activeSelf then
      local index = tonumber(child.name)
      low = math.min(low or index, index)
      high = math.max(high or index, index)
    end
  end
  local text = item and item.gameObject:GetComponentInChildren(Engine.Text).text or "nothing"
  return string.format("y=%d top %s, pool shows %d..%d of %d", math.floor(y + 0.5), text, low, high, list.Count)
end

function HelloList:OnLoad()
  local ui = self.ui
  self.list, self.grid = ui.listScrollEx, ui.gridScrollEx
  -- The data: entry ids, so a delete shows which entry took the place.
  self.entries = {}
  for i = 1, ui.Const.entries do
    self.entries[i] = i
  end
  self.list.onItemUpdate = function(item, index)
    item:GetComponentInChildren(Engine.Text).text = "Entry " .. self.entries[index + 1]
  end
  self.grid.onItemUpdate = function(item, index)
    item:GetComponentInChildren(Engine.Text).text = tostring(index + 1)
  end
  self:Button(ui.jumpGo).onClick:AddListener(function()
    self.list:StopMovement()
    self.list:UpdateTo(#self.entries, ui.Const.jumpTo - 1)
    self:Print("jump", Seen(self.list, 110, 1))
  end)
  self:Button(ui.deleteGo).onClick:AddListener(function()
    local index = math.floor(self.list:GetNowLocation().y / 110)
    local id = table.remove(self.entries, index + 1)
    self.list:Delete(index)
    self:Print("delete", "Entry " .. id .. ", now " .. Seen(self.list, 110, 1))
  end)
end

function HelloList:OnShow()
  self.list:Init(#self.entries)
  self.grid:Init(self.ui.Const.cells)
  self:Print("OnShow", string.format("list of %d in %d items (%d groups), grid of %d in %d items (%d rows)",
    self.list.Count, self.list.content.childCount, self.list.GroupCnt,
    self.grid.Count, self.grid.content.childCount, self.grid.GroupCnt))
  local last = {}
  self.timer = Framework.Event.Schedule.instance:ScheduleUpdate(function()
    for _, which in ipairs({"list", "grid"}) do
      local seen = which == "list" and Seen(self.list, 110, 1) or Seen(self.grid, 145, 4)
      if seen ~= last[which] then
        last[which] = seen
        self:Print(which, seen)
      end
    end
  end, 0.25, 0)
end

function HelloList:OnHide()
  Framework.Event.Schedule.instance:UnSchedule(self.timer)
  self:Print("OnHide")
end

return HelloList
