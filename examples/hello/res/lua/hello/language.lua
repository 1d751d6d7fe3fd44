-- hello.language: the example's string table, in English and Chinese. Main's
-- GetLanguage reads it; Switch changes the language, and a window manager
-- text refresh (LuaHelper.RefreshAllText) shows every language text again.
local Language = { current = "en" }

local texts = {
  en = {
    [1] = "Typewriter",
    [2] = "Hello, {0}! {1} new letters, {2:F1} km away",
    [3] = "traveller",
    [4] = "Switch language",
  },
  zh = {
    [1] = "打字机",
    [2] = "你好，{0}！{1} 封新信，{2:F1} 公里外",
    [3] = "旅人",
    [4] = "切换语言",
  },
}

-- The text of an id in the current language, or nil.
function Language.Get(id)
  return texts[Language.current][id]
end

-- Goes to the other language and returns its name.
function Language.Switch()
  Language.current = Language.current == "en" and "zh" or "en"
  return Language.current
end

return Language
