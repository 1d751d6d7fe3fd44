-- Main: the echo example. It connects to the game server named by App.url
-- ("host:port" from launch.json), says hello, pings every half second until
-- three replies have come back, then says goodbye and quits once the server
-- has answered the goodbye. A ping waits while an earlier message is still
-- unanswered, so a slow server is not flooded.
--
-- Try it against the reference peer, which echoes every message:
--   python3 tools/game_server_peer.py --port 9500 --launch examples/echo/launch.json --no-commands
--   ombrix pack examples/echo /tmp/echo && ombrix run --content /tmp/echo

-- Message codes this game and its server agree on.
local HELLO, PING, GOODBYE = 1, 2, 3
local REPLIES_WANTED = 3

local net = NetMessage.instance
local schedule = Framework.Event.Schedule.instance

local replies = 0
local pings = 0
local awaiting = false  -- a message is on its way and not answered yet
local pingTimer = nil

-- "127.0.0.1:9500" or "[::1]:9500" -> host, port; nil when it is neither.
local function splitAddress(url)
  local host, port = url:match("^%[(.+)%]:(%d+)$")
  if not host then host, port = url:match("^([^:]+):(%d+)$") end
  return host, tonumber(port)
end

local function quit(why)
  print("echo: " .. why .. ", quitting")
  LuaHelper.Quit()
end

local function send(code, text)
  awaiting = true
  net:Send(code, text)
end

local function sayGoodbye()
  print("echo: saying goodbye")
  net:Send(GOODBYE, "goodbye")
end

local function onReply(code, text)
  awaiting = false
  replies = replies + 1
  print(string.format("echo: reply %d (code %d): %s", replies, code, text))
  if replies == REPLIES_WANTED then
    -- Enough: stop pinging and say goodbye a moment later.
    schedule:UnSchedule(pingTimer)
    schedule:ScheduleOnce(0.5, sayGoodbye)
  end
end

local function ping()
  if awaiting then return end
  pings = pings + 1
  send(PING, "ping " .. pings)
end

local function onConnected(ok)
  if not ok then
    quit("could not connect to " .. App.url)
    return
  end
  print("echo: connected to " .. App.url)
  -- Registrations belong to this connection: they are made after Connect.
  net:Register(HELLO, onReply)
  net:Register(PING, onReply)
  net:Register(GOODBYE, function(code, text) quit("the server answered " .. text) end)
  net:SetExceptionAction(function() quit("the connection failed") end)

  send(HELLO, "hello from " .. App.productName)
  -- The first ping after half a second, then one every half second, with
  -- no end of its own: onReply stops it.
  pingTimer = schedule:ScheduleUpdate(0.5, ping, 0.5, 0)
end

function Start()
  local host, port = splitAddress(App.url)
  if not host then
    quit("App.url '" .. App.url .. "' is not host:port")
    return
  end
  print("echo: connecting to " .. App.url)
  net:Connect(host, port, onConnected)
end

function Update() end

function LateUpdate() end

function FixedUpdate() end

function Destroy()
  print(string.format("echo: %d pings sent, %d replies", pings, replies))
end
