// Checks a trace against expectations given on the command line:
//   trace_check TRACE EXPECT...
// EXPECT is KEY=VALUE[,KEY=VALUE...]: some line has all of them (KEY is a field or a
// JSON pointer such as /objects/0/path). A leading "!" means no line has them.
// Every line must be JSON with "t", "frame" and "ev", and time and frame never go back.
#include <cstdio>
#include <sstream>
#include <utility>

#include "TraceReader.h"

namespace {

using tracecheck::Json;
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs parseExpectation(const std::string& wanted) {
    Pairs pairs;
    std::stringstream in(wanted);
    for (std::string item; std::getline(in, item, ',');) {
        const auto eq = item.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error("expectation '" + wanted + "': '" + item + "' is not KEY=VALUE");
        pairs.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    return pairs;
}

bool lineMatches(const Json& line, const Pairs& pairs) {
    for (const auto& [key, value] : pairs) {
        const Json* v = tracecheck::lookup(line, key);
        if (!v || !tracecheck::matches(*v, value)) return false;
    }
    return true;
}

std::string monotonyProblem(const std::vector<Json>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i]["t"].get<double>() < lines[i - 1]["t"].get<double>() ||
            lines[i]["frame"].get<long>() < lines[i - 1]["frame"].get<long>())
            return "line " + std::to_string(i + 1) + " goes back in time";
    return "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: trace_check TRACE [!]KEY=VALUE[,KEY=VALUE...]...\n");
        return 2;
    }
    try {
        const std::vector<Json> lines = tracecheck::readTrace(argv[1]);
        int failures = 0;
        if (std::string why = monotonyProblem(lines); !why.empty()) {
            std::fprintf(stderr, "trace_check: %s\n", why.c_str());
            ++failures;
        }
        for (int i = 2; i < argc; ++i) {
            std::string wanted = argv[i];
            const bool negated = !wanted.empty() && wanted[0] == '!';
            if (negated) wanted.erase(0, 1);
            const Pairs pairs = parseExpectation(wanted);
            bool found = false;
            for (const Json& line : lines)
                found = found || lineMatches(line, pairs);
            if (found == negated) {
                std::fprintf(stderr, "trace_check: %s line matches %s\n", negated ? "a" : "no",
                             wanted.c_str());
                ++failures;
            }
        }
        if (failures == 0) std::printf("trace_check: %zu lines, every expectation holds\n", lines.size());
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trace_check: %s\n", e.what());
        return 1;
    }
}
