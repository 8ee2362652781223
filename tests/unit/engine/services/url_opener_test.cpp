/*
 * Checks which addresses the URL opener passes on to its backend and which it refuses. A recording
 * backend collects addresses instead of launching anything, so accepted ones can be compared in
 * order. Refusals are observed through the return value, the reason from refusal() and the warning
 * in the log. The child lock is a separate gate that blocks even an address that is otherwise
 * accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/UrlOpener.h"
#include "unit/game/toolkit/LogCapture.h"

namespace engine::services {
namespace {

TEST(UrlOpener, OpensPlainHttpsAddressesAndRefusesEverythingElse) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The prefix is 18 characters long, so prefix and filler together are exactly kMaxLength. One
    // more x gives the shortest address that is too long.
    const std::string longPath(UrlOpener::kMaxLength - std::string("https://a.example/").size(), 'x');
    // The control character case passes a length of 21, which is 20 characters of address plus the
    // byte 0x01.
    const std::vector<Case> cases = {
        {"https://example.com/apps/pimoro/index.html", true},
        {"https://info.example-host.jp/app/?info=app&ano=172&type=an", true},
        {"https://example.com", true},
        {"https://example.com?q=1#top", true},
        {"https://a.example/" + longPath, true},
        {"https://a.example/" + longPath + "x", false}, // one over the bound
        {"http://example.com/", false},
        {"HTTPS://example.com/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://search?q=pub:someone", false},
        {"https://a b/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {std::string("https://example.com/\x01", 21), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@example.com/", false},
        {"https://example.com:8080/", false},
        {"https://-example.com/", false},
        {"https://example.com\\@evil.example/", false},
        {" https://example.com/", false},
        {"", false},
    };
    std::vector<std::string> opened;
    UrlOpener::install(makeRecordingUrlOpener([&](const std::string& url) { opened.push_back(url); }));
    LogCapture log;
    std::vector<std::string> want;
    for (const Case& c : cases) {
        // An empty reason means the address is acceptable. open() must agree with it for each
        // case, so the two cannot drift apart.
        EXPECT_EQ(UrlOpener::refusal(c.url).empty(), c.opens) << c.url;
        EXPECT_EQ(UrlOpener::get().open(c.url), c.opens) << c.url;
        if (c.opens) want.push_back(c.url);
    }
    EXPECT_EQ(opened, want);
    int refusals = 0;
    for (auto& [level, msg] : log.lines)
        refusals += level == LogLevel::Warning && msg.rfind("url: not opening '", 0) == 0;
    // Every refused case must leave exactly one warning, and accepted ones none.
    EXPECT_EQ(refusals, int(cases.size() - want.size()));
    // The recorder's callback refers to the local vector, so it has to be removed before the
    // vector goes out of scope.
    UrlOpener::install(nullptr);
}

TEST(UrlOpener, ARefusedAddressIsLoggedShortAndPrintable) {
    LogCapture log;
    // The address is over 500 characters and holds a terminal escape. The log line must shorten it
    // and leave the escape byte out, so that a hostile address cannot flood or recolour a console.
    UrlOpener::get().open("javascript:\x1b[31m" + std::string(500, 'a'));
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0].second;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_LT(line.size(), 220u);
}

TEST(UrlOpener, TheChildLockKeepsEveryAddressClosedUntilItIsLifted) {
    std::vector<std::string> opened;
    UrlOpener::install(makeRecordingUrlOpener([&](const std::string& url) { opened.push_back(url); }));
    const std::string url = "https://example.com/apps/pimoro/index.html";
    // The lock is static and outlasts the backend, so it must be lifted again before the test
    // ends.
    UrlOpener::setChildLock(true);
    EXPECT_FALSE(UrlOpener::get().open(url));
    UrlOpener::setChildLock(false);
    EXPECT_TRUE(UrlOpener::get().open(url));
    EXPECT_EQ(opened, std::vector<std::string>{url});
    UrlOpener::install(nullptr);
}

} // namespace
} // namespace engine::services
