// Framework.TextEx.Typewriter: one segment of a typewriter text. A text is
// cut into plain runs and tag pairs (<u>, <url>, <img>, <color=...>,
// <size=N>, <b>, <i>); each segment keeps its visible characters (`content`)
// and the markup around them (`format`, with "{0}" where the content goes),
// so that the first n characters of a text can be shown with every tag
// whole.
//
//   std::vector<Typewriter> list;
//   std::string plain = Typewriter::Find("Hi <b>there</b>", list);   // "Hi there"
//   Typewriter::TextFor(list, 4, out);                               // "Hi <b>t</b>"
//   Typewriter::GetToPool(list);
//
// The tag pattern has one greedy part between a tag's name and its content,
// so two pairs of the same kind of <u>, <url>, <img> or <color> make one
// segment from the first opening tag to the last pair's content; inner tags
// of a content are revealed character by character like text. Indices count
// code points of the plain text.
//
// Segments are values recycled through the running engine's segment pool
// (GetFromPool / GetToPool; without an engine, the process's own), whose
// strings keep their buffers, so a typewriter start allocates nothing once
// the pool is warm. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/compiled_pattern.h"

namespace Framework {

class Typewriter {
 public:
  int startIndex = 0;  // first character of the segment in the plain text
  int endIndex = 0;    // one past its last character
  std::string format;  // the markup with "{0}" where the content goes
  std::string content;

  // The oldest free segment, or a new one.
  static Typewriter GetFromPool();
  // Empties every segment's format and content, queues them in list order
  // and empties the list.
  static void GetToPool(std::vector<Typewriter>& list);

  // The tag pattern, compiled once.
  static const CompiledPattern& g_regex();

  // Returns the segments of `data` to the pool, cuts `value` into segments
  // (appended to `data`) and returns the plain text: every character that
  // will be revealed. Ill-formed UTF-8 is kept as text (it matches no tag).
  static std::string Find(std::string_view value, std::vector<Typewriter>& data);

  // The text that shows the first n characters of the segments: the
  // segments that end before n whole, then the first n - startIndex
  // characters of the one that holds character n. From n = the last
  // segment's end on, every segment is whole, so tags without content
  // (images) at the very end appear in the finished text. `out` is replaced.
  static void TextFor(const std::vector<Typewriter>& segments, int n, std::string& out);

  // The format filled with the first `characters` code points of the
  // content (all of it when there are fewer), appended to out.
  void AppendFilled(std::size_t characters, std::string& out) const;

 private:
  // Byte offset of the "{0}" in format: the content is spliced there, so a
  // brace of the surrounding markup is kept as it is.
  std::size_t m_contentAt = 0;
};

}  // namespace Framework
