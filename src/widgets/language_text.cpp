/*
 * Builds a text by looking up the format, resolving each argument and formatting, with line breaks
 * replaced last so that those inside arguments count too.
 */
#include "widgets/language_text.h"

#include <vector>

#include "core/composite_format.h"

namespace Framework {

std::optional<std::string> LanguageText(int languageId, std::span<const FormatData> args,
                                        const LanguageLookup& lookup) {
  std::optional<std::string> format = lookup(languageId);
  // Returns before any argument is looked up.
  if (!format) return std::nullopt;
  std::vector<ScriptValue> values;
  values.reserve(args.size());
  // A record with neither id nor value is looked up as id 0.
  for (const FormatData& arg : args)
    values.push_back(arg.languageId != 0 || arg.data.IsNone() ? ScriptValue(lookup(arg.languageId).value_or(""))
                                                              : arg.data);
  std::string text = CompositeFormat(*format, values);
  // Language texts write a line break as "/n".
  for (std::size_t at = text.find("/n"); at != std::string::npos; at = text.find("/n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace Framework
