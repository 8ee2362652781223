#pragma once
// The parents' config.ini in the user data folder, for choices a parent makes once
// for every start: lines `key=value`, `#` starts a comment.
//   kiosk=1|0    the child lock (as --kiosk); 0 or no line: unlocked
//   lang=ja|en   the language (as --lang) instead of the system's
// An absent file asks for nothing; a line not understood is logged and ignored. The
// command line wins over the file.
#include <string>

namespace engine {

struct ParentsConfig {
    bool kiosk = false;
    std::string lang; // empty: the system's
};

ParentsConfig readParentsConfig(const std::string& file);

} // namespace engine
