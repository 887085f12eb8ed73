// Statistics windows answered from a script: each window shown takes the
// next scripted answer (or closes) and is remembered with what it showed.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/statswindows.h"

namespace tavro {

class ScriptedStatsWindows : public StatsWindows {
public:
    struct Shown {
        std::string kind;  // "statistics", "log" or "status"
        int mode = 0;
        PlayerKey player;
        int gameid = 0;
        std::string text;  // the heading, or the status box's text
    };

    StatsWindowResult statistics(int mode, const PlayerKey& player, int gameid, const std::string& header) override {
        shown.push_back({"statistics", mode, player, gameid, header});
        return next();
    }
    StatsWindowResult log(int mode, const PlayerKey& player, const std::string& header) override {
        shown.push_back({"log", mode, player, 0, header});
        return next();
    }
    StatsWindowResult statusBox(const std::string& text) override {
        shown.push_back({"status", 100, std::nullopt, 0, text});
        return next();
    }

    std::deque<StatsWindowResult> answers;
    std::vector<Shown> shown;

private:
    StatsWindowResult next() {
        if (answers.empty()) return {};
        StatsWindowResult r = answers.front();
        answers.pop_front();
        return r;
    }
};

}  // namespace tavro
