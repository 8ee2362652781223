#pragma once
// The adult's notice that the child lock a config.ini may ask for is off: shown in
// the platform's dialog at the start, in the toy's language, since a log line alone
// goes unread while the child quits the toy with Escape. One button; the toy plays
// on behind it.
#include <string>

namespace engine {

/// Shows the notice; `why` (the file and what is wrong with it) is shown as it is.
void showLockRefused(const std::string& why);

} // namespace engine
