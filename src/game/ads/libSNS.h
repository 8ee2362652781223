#pragma once
// Leaving the toy: web links through the platform's URL opener, screenshots and
// texts through the share service.
#include <string>

class libSNS {
public:
    /// Asks the platform to open url (https addresses only).
    static void openLink(const std::string& url);
};
