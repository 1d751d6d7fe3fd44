-- hello.greeter: a small class, loaded with require('hello.greeter').
local Greeter = {}
Greeter.__index = Greeter

function Greeter.new(name)
  return setmetatable({name = name}, Greeter)
end

function Greeter:Greet()
  return "hello, " .. self.name .. "!"
end

return Greeter
