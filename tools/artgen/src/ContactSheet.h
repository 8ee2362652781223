#pragma once
#include <string>
#include <vector>

#include "AtlasWriter.h"

namespace art {

// One cell per sprite, in sprite-number order: the picture on a checkerboard
// (so transparency shows), its number and its name.
void write_contact_sheet(const std::vector<Drawn>& sprites, const std::string& path);

} // namespace art
