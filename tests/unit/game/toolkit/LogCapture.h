#pragma once
// Collects the engine log lines written while it lives, and keeps them off stderr,
// where the faults that tests provoke on purpose would only be noise.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
public:
    LogCapture() {
        token_ = engine::log::addListener(
            [this](engine::LogLevel level, const std::string& msg) { lines.emplace_back(level, msg); });
        engine::log::setStderrEnabled(false);
    }
    ~LogCapture() {
        engine::log::setStderrEnabled(true);
        engine::log::removeListener(token_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(engine::LogLevel level, const std::string& msg) const {
        int n = 0;
        for (auto& [l, m] : lines)
            n += l == level && m == msg;
        return n;
    }
    bool any(engine::LogLevel level) const {
        for (auto& line : lines)
            if (line.first == level) return true;
        return false;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    int token_ = 0;
};
