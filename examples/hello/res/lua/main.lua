-- Main: the entry module of the hello example. The host runs it once at
-- start-up and then calls the global functions below.

-- Settings from launch.json and app.json.
print(string.format("hello: %s %s (channel %s, asset version %s)",
  App.productName, App.version, App.channel, App.assetVersion))
print("hello: define symbols HELLO=" .. tostring(HELLO) .. " DEBUG_UI=" .. tostring(DEBUG_UI))

-- Stored preferences persist between runs.
local runs = LuaHelper.GetInt("hello.runs", 0) + 1
LuaHelper.SetInt("hello.runs", runs)
LuaHelper.Save()
print("hello: run number " .. runs)

-- The packaged manifests, read as raw files and installed; from now on every
-- module and asset is found through them.
local function install(file, update)
  local handle = LuaHelper.FileAssetLoad(file)
  if handle.error ~= "" then
    print("hello: " .. file .. " could not be read: " .. handle.error)
  else
    update(handle.text)
  end
  LuaHelper.UnloadAsset(handle, true)
end
install("Manifest.json", LuaHelper.UpdateManifestConfig)
install("ManifestMapping.json", LuaHelper.UpdateManifestMappingConfig)
print("hello: manifests installed, asset version " .. App.assetVersion)

-- A module found by its dotted name: res/lua/hello/greeter.lua.
local Greeter = require('hello.greeter')
local Touch = require('hello.touch')
local Language = require('hello.language')
local greeter = Greeter.new("Ombrix")

local frames = 0

-- After frame 120 the example runs in phases: each is a full-screen window
-- of its own (res/ui/prefab/<window>.prefab, res/lua/ui/<window>.lua),
-- shown at its first frame and hidden at its last; `make run` takes one
-- screenshot in each.
local phases = {
  { window = "HelloText", first = 125, last = 199 },
  { window = "HelloTyping", first = 126, last = 199 },
  { window = "HelloList", first = 200, last = 279 },
  { window = "HelloGuide", first = 280, last = 359 },
}

function Start()
  print("hello: " .. greeter:Greet())
  -- An asynchronous load: the asset manager calls back on a later frame.
  LuaHelper.AssetBundleAsyncLoad("res/conf/greeting.txt", function(ok, handle)
    if ok then
      print("hello: loaded greeting.txt: " .. handle.text:gsub("%s+$", ""))
    else
      print("hello: greeting.txt failed: " .. handle.error)
    end
    LuaHelper.UnloadAsset(handle, true)
  end)
  -- The first window (res/ui/prefab/HelloMain.prefab with its script
  -- res/lua/ui/HelloMain.lua) opens at the end of the frame its load completes.
  LuaHelper.ShowUI("HelloMain", "welcome")
  Touch.Start()
  -- The platform services' buttons along the bottom (res/lua/ui/HelloServices.lua).
  LuaHelper.ShowUI("HelloServices")
  -- The widget effects (res/lua/ui/HelloEffects.lua), in the upper third.
  LuaHelper.ShowUI("HelloEffects")
  -- Tweens, HTTP, a QR code and a capture (res/lua/ui/HelloShowcase.lua),
  -- and the debug overlay with its LOG button.
  LuaHelper.ShowUI("HelloShowcase")
  App.showGUI = true
end

function Update(realtime, frameCount, delta, unscaledDelta)
  frames = frames + 1
  if frameCount % 60 == 0 then
    print(string.format("hello: frame %d at %.2f s", frameCount, realtime))
  end
  for _, phase in ipairs(phases) do
    if frameCount == phase.first then
      LuaHelper.ShowUI(phase.window)
    elseif frameCount == phase.last then
      LuaHelper.HideUI(phase.window)
    end
  end
end

function LateUpdate() end

function FixedUpdate() end

function OnApplicationPause(paused)
  print("hello: " .. (paused and "paused" or "resumed") .. " after " .. frames .. " frames")
end

function Destroy()
  print("hello: goodbye after " .. frames .. " frames")
end

function GetScript(name)
  return require(name)
end

-- The string table of the language texts (res/lua/hello/language.lua).
function GetLanguage(id)
  return Language.Get(id)
end

function PlaySound(name)
  print("hello: sound " .. name)
end
