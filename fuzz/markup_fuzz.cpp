// libFuzzer target for the text widget's markup: any text, at any font size,
// preferred width and image size, goes through the mark parser in both of
// its passes and through the typewriter's cutting and its step texts,
// never a crash, a hang or undefined behaviour. The typewriter's segments
// must follow each other inside the plain text it returns.
//
// Input: byte 0 picks the font size, byte 1 the image size, byte 2 the
// preferred width; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/scene/engine.h"
#include "widgets/text_ex_mark.h"
#include "widgets/typewriter.h"

namespace {

std::unique_ptr<engine::Engine> g_engine;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_engine = std::make_unique<engine::Engine>(engine::EngineConfig{60.0});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int fontSize = data[0] % 80;
  const int imgSize = data[1] % 4 == 0 ? 0 : data[1];
  const float preferredWidth = static_cast<float>(data[2]) / 4.0f;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  Framework::MarkList marks;
  for (const Framework::MarkPass pass : {Framework::MarkPass::Display, Framework::MarkPass::Index})
    Framework::FindMark(text, marks, fontSize, preferredWidth, imgSize, pass);
  Framework::MarkPool::Current().GetToPool(marks);
  Framework::StripStyleTags(text);

  std::vector<Framework::Typewriter> segments;
  const std::string plain = Framework::Typewriter::Find(text, segments);
  const int count = static_cast<int>(engine::utf8::CodePointCount(plain));
  int at = 0;
  for (const Framework::Typewriter& s : segments) {
    if (s.startIndex != at || s.endIndex < s.startIndex || s.endIndex > count) __builtin_trap();
    at = s.endIndex;
  }
  if (at != count) __builtin_trap();
  // Up to 64 steps spread over the run, the last past its end.
  std::string shown;
  const int stride = count / 64 + 1;
  for (int n = 0; n <= count + stride; n += stride) Framework::Typewriter::TextFor(segments, n, shown);
  Framework::Typewriter::GetToPool(segments);
  return 0;
}
