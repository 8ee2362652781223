// Placeholder until the links and sharing land.
#include "game/ads/libSNS.h"

void libSNS::openLink(const std::string&) {}
