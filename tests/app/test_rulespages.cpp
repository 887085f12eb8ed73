// Every registered game has its rules page, under the name the Help menu
// and the game selector look it up by: families added later bring theirs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/htmlreader.h"
#include "engine/core/gamedb.h"
#include "games/registry.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

struct NoWriter : HtmlWriter {
    void new_font(const std::optional<HtmlFont>&) override {}
    void new_margin(const std::string&, int) override {}
    void send_label_data(const std::string&) override {}
    void send_paragraph(int) override {}
    void send_line_break() override {}
    void send_hor_rule() override {}
    void send_literal_data(const std::string&) override {}
    void send_flowing_data(const std::string&) override {}
    void anchor_bgn(const std::string&, const std::string&, const std::string&) override {}
    void anchor_end() override {}
    void handle_image(const std::string&, const std::string&, bool, const std::string&, int, int) override {}
};

TEST(RulesPages, EveryRegisteredGameHasItsPage) {
    GameManager gm;
    registerGames(gm);
    const fs::path rules = fs::path(testing_support::sourceDir()) / "data" / "html" / "rules";
    std::string missing;
    for (const GameInfo* gi : gm.getAllGames()) {
        const std::string name = gi->rules_filename.value_or(rulesPageName(*gi));
        if (!fs::is_regular_file(rules / name)) {
            missing += "\n  " + name + " (" + gi->name + ", id " + std::to_string(gi->id) + ")";
            continue;
        }
        // The page's title names the window while it is shown.
        std::ifstream in(rules / name);
        std::stringstream page;
        page << in.rdbuf();
        NoWriter w;
        const auto title = renderHtml(page.str(), w);
        EXPECT_TRUE(title && !title->empty()) << name << " has no title";
    }
    EXPECT_TRUE(missing.empty()) << "games without a rules page in data/html/rules:" << missing;
}

}  // namespace
}  // namespace tavro
