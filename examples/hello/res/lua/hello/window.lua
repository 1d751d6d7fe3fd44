-- hello.window: what the example's window scripts share. Window.New(name)
-- makes a window script table whose lines read "hello: <name>.<Callback>
-- ..." with what the script sees; each window defines its own OnLoad and
-- OnShow and keeps the OnUpdate, OnHide and OnUnload given here.
local Window = {}

-- A value as text: numbers without a needless ".0", colours as their four
-- channels, everything else with tostring.
function Window.Value(value)
  if type(value) == "number" then
    return string.format("%g", value)
  end
  if type(value) == "userdata" and value.r ~= nil then
    return string.format("(%.2f, %.2f, %.2f, %.2f)", value.r, value.g, value.b, value.a)
  end
  return tostring(value)
end

-- The values of an array, comma separated.
function Window.List(values)
  local parts = {}
  for i, value in ipairs(values) do
    parts[i] = Window.Value(value)
  end
  return table.concat(parts, ", ")
end

function Window.New(name)
  local window = {}

  function window:Print(callback, text)
    print("hello: " .. name .. "." .. callback .. (text and (" " .. text) or ""))
  end

  -- "name=value" for each named constant of the reference table, in the
  -- order given (a table's own order is not fixed).
  function window:Constants(names)
    local parts = {}
    for _, key in ipairs(names) do
      parts[#parts + 1] = key .. "=" .. Window.Value(self.ui.Const[key])
    end
    return table.concat(parts, " ")
  end

  -- The sorting order the window manager gave the window's canvas.
  function window:Order()
    return "sortingOrder=" .. self.uiBase.sortingOrder
  end

  -- The Engine.Button on an exported scene object.
  function window:Button(go)
    return go:GetComponent(Engine.Button)
  end

  function window:OnUpdate(...)
    self:Print("OnUpdate", self:Order() .. " args " .. Window.List({...}))
  end
  function window:OnHide()
    self:Print("OnHide")
  end
  function window:OnUnload()
    self:Print("OnUnload")
  end
  return window
end

return Window
