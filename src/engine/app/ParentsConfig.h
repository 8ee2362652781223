#pragma once
// The parents' config.ini in the user data folder, for choices a parent makes once
// for every start: lines `key=value`, `#` starts a comment, keys in any case.
//   kiosk=1|0    the child lock (as --kiosk); 0 or no line: unlocked
//   lang=ja|en   the language (as --lang) instead of the system's
// Editors save it in more than one way: a UTF-8 byte-order mark is skipped, UTF-16
// with its byte-order mark (either order) is read as well. An absent file asks for
// nothing; a line not understood is logged and ignored. The command line wins over
// the file. A file that may ask for the lock but cannot be read, or a kiosk line not
// understood, leaves the lock off and says why in `lockRefused`, for the adult to
// see on screen: a log line alone would go unread while the child quits the toy.
#include <string>

namespace engine {

struct ParentsConfig {
    bool kiosk = false;
    std::string lang;        // empty: the system's
    std::string lockRefused; // why a lock the file may ask for is not on; empty: none
};

/// Reads the file (through the bounded reader); logs what it cannot use.
ParentsConfig readParentsConfig(const std::string& file);
/// The same for the file's bytes; `file` names it in the log.
ParentsConfig parseParentsConfig(const std::string& bytes, const std::string& file);

} // namespace engine
