// The store's file text: the one-pass reading of a plain store and the reading of
// the whole document give the same keys, damage and verdict for every kind of text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/PrefsFormat.h"

namespace pf = engine::prefsformat;
using pf::Values;

namespace {

// What a reader gives back, gathered so that two readings can be compared field by field: its
// verdict, the values it could read, the notes on damage and the reason for a refusal.
struct Reading {
    bool ok = false;
    Values values;
    std::vector<std::string> damage;
    std::string why;
};

// Takes either reader, as pf::read and pf::readWhole can be called with the same arguments and
// fill the last three. Those start empty here, so nothing of an earlier text is left in them.
template <class Reader> Reading readWith(Reader reader, const std::string& text) {
    Reading r;
    r.ok = reader(text, r.values, r.damage, r.why);
    return r;
}

// Values compared with NaN equal to itself.
bool same(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    // Walks both in step, which needs them to hold their keys in the same order. index() is
    // compared too, so an int 1 and a float 1.0 under one key differ.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        const float* fa = std::get_if<float>(&ia->second);
        const float* fb = std::get_if<float>(&ib->second);
        // Both hold the same type here, so fb is set whenever fa is. NaN is unequal to itself, and
        // the comparison below would call two NaNs different.
        if (fa && std::isnan(*fa) && std::isnan(*fb)) continue;
        if (ia->second != ib->second) return false;
    }
    return true;
}

TEST(PrefsFormatTest, ReadingInOnePassAgreesWithReadingTheWholeDocument) {
    const struct {
        const char* what;
        std::string text;
        // Keys and damage notes expected. For the text beyond 32 bits that is 1 and 2: 2147483648
        // and -2147483649 are each one past the range of an int, 2147483647 is its top. A key
        // given twice counts for none of its copies, so {"a":1,"a":2} gives 0 and 1.
        std::size_t keys;
        std::size_t damaged;
    } cases[] = {
        {"plain", R"({"float":{"v":0.5,"n":"nan","i":"-inf"},"int":{"a":1,"b":-2},"string":{"s":"x"}})", 6,
         0},
        {"empty store", "{}", 0, 0},
        {"empty sections", R"({"float":{},"int":{},"string":{}})", 0, 0},
        {"wrong type", R"({"int":{"a":"1","b":2}})", 1, 1},
        {"float in int", R"({"int":{"a":1.5}})", 0, 1},
        {"beyond 32 bits", R"({"int":{"a":2147483648,"b":-2147483649,"c":2147483647}})", 1, 2},
        {"other text in float", R"({"float":{"a":"big"}})", 0, 1},
        {"null and true", R"({"int":{"a":null},"string":{"b":true}})", 0, 2},
        {"section no object", R"({"int":5,"string":{"s":"x"}})", 1, 1},
        {"section an array", R"({"int":[1,2]})", 0, 1},
        {"nested entry", R"({"int":{"a":{"b":1},"c":3}})", 1, 1},
        // The writer writes none of these: a damaged name or a damaged copy.
        {"unknown section", R"({"extra":{"b":1,"f":0.5,"n":"nan"},"more":2,"int":{"a":1}})", 3, 2},
        {"unknown section, a key twice", R"({"extra":{"a":1},"int":{"a":1}})", 0, 2},
        {"key twice", R"({"int":{"a":1,"a":2}})", 0, 1},
        {"key in two sections", R"({"string":{"a":"x"},"int":{"a":1}})", 0, 1},
        {"section twice", R"({"int":{"a":1},"int":{"b":2}})", 1, 1},
        {"not an object", "[1,2]", 0, 0},
        {"a bare value", "7", 0, 0},
        {"cut short", R"({"int":{"a":1)", 0, 0},
        {"nothing", "", 0, 0},
        {"trailing text", R"({"int":{"a":1}} x)", 0, 0},
        {"not UTF-8", "{\"string\":{\"a\":\"\xff\"}}", 0, 0},
        {"escapes", R"({"string":{"a\"b":"line\nnext \u00e9"}})", 1, 0},
        {"lines, one unreadable", "{\n\t\"int\": {\n\t\t\"a\": 1,\n\t\t\"b: 2,\n\t\t\"c\": 3\n\t}\n}\n", 2,
         1},
        {"lines of no store", "one\ntwo\n", 0, 0},
    };
    for (const auto& c : cases) {
        const Reading fast = readWith(pf::read, c.text), whole = readWith(pf::readWhole, c.text);
        EXPECT_EQ(fast.ok, whole.ok) << c.what;
        EXPECT_TRUE(same(fast.values, whole.values)) << c.what;
        EXPECT_EQ(fast.damage, whole.damage) << c.what;
        EXPECT_EQ(fast.why, whole.why) << c.what;
        // Held against one reading only, since the checks above already make the other equal. ok
        // and why are compared but not pinned, so a row of 0 and 0 does not say by itself whether
        // the text was refused.
        EXPECT_EQ(whole.values.size(), c.keys) << c.what;
        EXPECT_EQ(whole.damage.size(), c.damaged) << c.what;
    }
}

// A written store with one damage: what reads of it. The writer puts an entry on a
// line of its own, so a damage that is no JSON any more costs only that line; one
// that is still JSON costs the keys it touched.
TEST(PrefsFormatTest, AWrittenStoreThatIsNoJsonAnyMoreLosesOnlyItsDamagedLines) {
    const Values values{{"a", 1},
                        {"b", 2},
                        {"c", 3},
                        {"f", 0.5f},
                        {"g", 2.0f},
                        {"s", std::string("x")},
                        {"t", std::string("y")}};
    // The float section is written before int, and string after it: a cut inside b's line loses b,
    // c, s and t but leaves f and g.
    const std::string text = pf::write(values);
    // Changes the first match in a copy. Should the writer's layout change so that nothing
    // matches, the check names the text before replace throws for the bad position.
    auto damaged = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string text;
        // The keys that cannot be read afterwards. With the line break gone, a and b share a line
        // and both go; with c renamed to b, b stands twice and c not at all, so both go too. A
        // damaged section name costs no key.
        std::vector<std::string> lost;
    } cases[] = {
        {"a quote gone", damaged("\"b\": 2", "\"b: 2"), {"b"}},
        {"a colon gone", damaged("\"f\": 0.5", "\"f\" 0.5"), {"f"}},
        {"a comma gone before the next entry", damaged("\"a\": 1,", "\"a\": 1;"), {"a"}},
        {"a line break gone", damaged("\"a\": 1,\n", "\"a\": 1,x"), {"a", "b"}},
        {"a section's close gone", damaged("\"c\": 3\n\t}", "\"c\": 3\n\t]"), {"c"}},
        {"a section's name damaged", damaged("\"int\": {", "\"i\x01t\": {"), {}},
        {"a float section's name damaged", damaged("\"float\": {", "\"fl\"at\": {"), {}},
        {"cut short in the last value", text.substr(0, text.find("\"t\": \"y") + 7), {"t"}},
        {"cut short in a value", text.substr(0, text.find("\"b\": 2") + 5), {"b", "c", "s", "t"}},
        {"a key damaged into another's", damaged("\"c\": 3", "\"b\": 3"), {"b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reading r = readWith(pf::read, c.text);
        ASSERT_TRUE(r.ok) << r.why;
        // Damage is reported even in the rows that lose no key.
        EXPECT_FALSE(r.damage.empty());
        Values expected = values;
        for (const std::string& key : c.lost)
            expected.erase(key);
        EXPECT_TRUE(same(r.values, expected)) << c.text;
    }
}

TEST(PrefsFormatTest, AWrittenStoreReadsBackAsItWas) {
    const Values values{{"a", 1}, {"b", 0.25f}, {"c", std::string("ことば")}, {"d", -7}};
    Reading r = readWith(pf::read, pf::write(values));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.damage.empty());
    EXPECT_TRUE(same(r.values, values));
}

} // namespace
