// Framework.TextEx.FormatData: one format argument of a language text,
// either a further string-table id (languageId, looked up at every show) or a
// value (data). Records are values recycled through the running engine's
// pool of free arguments (without an engine, the process's own), shared by
// all texts. Main thread only.
#pragma once

#include <vector>

#include "core/script_value.h"

namespace Framework {

class FormatData {
 public:
  int languageId = 0;  // 0: `data` is the argument
  ScriptValue data;

  void SetLanguageId(int id) {
    languageId = id;
    data = ScriptValue();
  }
  void SetData(ScriptValue value) {
    data = std::move(value);
    languageId = 0;
  }

  // The oldest free record, or a new one; its fields are those it was
  // returned with (GetToPool empties them).
  static FormatData GetFromPool();
  // Empties every record, queues them in list order and empties the list.
  static void GetToPool(std::vector<FormatData>& list);
};

}  // namespace Framework
