/*
 * Registers the probe types' fields by name and records probe calls in one journal shared by all
 * probes. Because it is shared, the test fixture clears it before and after a test.
 */
#include "engine/support/probe.h"

namespace probe {

const engine::EnumInfo& EnumInfoOf(Mode) {
  static const engine::EnumInfo g_info{"Probe.Mode", {{"Off", 0}, {"Slow", 1}, {"Fast", 2}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(Entry, "Probe.Entry") {
  t.Field("m_name", &Entry::m_name);
  t.Field("m_target", &Entry::m_target);
  t.Field("m_weight", &Entry::m_weight);
}

OMBRIX_DEFINE_TYPE(Probe, "Tests.Probe") {
  t.Field("m_count", &Probe::m_count);
  t.Field("m_text", &Probe::m_text);
  t.Field("m_mode", &Probe::m_mode);
  t.Field("m_target", &Probe::m_target);
  t.Field("m_peer", &Probe::m_peer);
  t.Field("m_list", &Probe::m_list);
  t.Field("m_entry", &Probe::m_entry);
}

OMBRIX_DEFINE_TYPE(SubProbe, "Tests.Deep.SubProbe") {}

std::vector<std::string>& Probe::Journal() {
  static std::vector<std::string> g_journal;
  return g_journal;
}

void Probe::Note(const std::string& call) {
  Journal().push_back((Owner() ? Owner()->Name() : std::string("?")) + ":" + call);
  // The line is already in the journal when the hook runs, so calls the hook triggers are noted
  // after it.
  if (auto it = hooks.find(call); it != hooks.end()) it->second(*this);
}

}  // namespace probe
