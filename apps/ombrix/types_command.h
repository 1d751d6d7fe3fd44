// `ombrix types`: the reference of every component type the host knows,
// with the serialized fields that object templates (".prefab", scene.prefab)
// set, and the records those fields hold, as Markdown. docs/components.md is
// this output; a test keeps it current.
#pragma once

#include <ostream>
#include <string>

namespace ombrix {

// The reference text: one section per component type, sorted by full name,
// with its base and its own fields (name, expected value, default), then one
// section per record type a component field holds, directly, in lists or
// inside another record, with its keys (name, expected value, default).
std::string ComponentReference();

// Writes ComponentReference() to `out`; exit status 0.
int TypesCommand(std::ostream& out);

}  // namespace ombrix
