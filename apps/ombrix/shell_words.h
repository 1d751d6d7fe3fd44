// Splitting a command line into words as a POSIX shell does, without ever
// running a shell: words are separated by blanks; single quotes keep
// everything up to the next single quote; double quotes keep everything up
// to the next double quote, where a backslash escapes only $, `, ", \ and a
// newline; outside quotes a backslash keeps the next character. Nothing is
// expanded: no variables, no globs, no ~, no command substitution, and
// operators such as |, ; or > are plain characters of a word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// Throws std::invalid_argument naming the fault (an unterminated quote, a
// backslash at the very end).
std::vector<std::string> SplitShellWords(std::string_view text);

}  // namespace ombrix
