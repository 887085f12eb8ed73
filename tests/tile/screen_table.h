// What the end-to-end tests expect to see of the table: the sizes of the
// card set a fresh start shows, where the program lays a deal out in a table
// of a given size (worked out by the engine on the headless front end, with
// card scaling on as in the program), and what a picture of the table holds.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../support/paths.h"
#include "../games/games_test_util.h"
#include "app/cardsetparser.h"
#include "app/picture.h"

namespace tavro::screentest {

namespace fs = std::filesystem;

// The card set a fresh start shows: the options' default with the image library.
inline const std::string FRESH_START_SET = "cardset-neo";

inline std::optional<HeadlessCardSet> cardSizes(const std::string& folder) {
    const fs::path dir = fs::path(tavro::testing_support::buildDir()) / "data" / "cardsets" / folder;
    const auto set = read_cardset_config(dir.string(), (dir / "config.txt").string());
    if (!set) return std::nullopt;
    HeadlessCardSet sizes;
    sizes.cardw = set->CARDW;
    sizes.cardh = set->CARDH;
    sizes.xoffset = set->CARD_XOFFSET;
    sizes.yoffset = set->CARD_YOFFSET;
    sizes.shadow_xoffset = set->SHADOW_XOFFSET;
    sizes.shadow_yoffset = set->SHADOW_YOFFSET;
    return sizes;
}

// The deal laid out as the program lays it out in a table (canvas) of that
// size. A card's place in the table's window is its x and y plus the canvas
// margins; its size is the images' scaled size.
std::unique_ptr<gamestest::Played> layOut(int gameid, const HeadlessCardSet& sizes, const std::string& deal,
                                          int table_width, int table_height);

// A rectangle of pixels, right and bottom excluded; empty when nothing matched.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
};

// The box around the pixels of the rectangle that pass the test, and their number.
inline std::pair<Box, int> pixelsWhere(const Picture& pic, const std::function<bool(const Rgba&)>& test,
                                       Box area = {}) {
    if (area.empty()) area = {0, 0, pic.width(), pic.height()};
    Box box{area.right, area.bottom, area.left, area.top};
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(pic.pixel(x, y))) {
                ++n;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    if (n == 0) box = {};
    return {box, n};
}

// Card faces and the rims of the backs are white; the felt never is.
inline bool cardWhite(const Rgba& c) { return c.r >= 235 && c.g >= 235 && c.b >= 235; }

// Where the cards of a laid-out game are in the table's window.
inline Box cardsBox(const gamestest::Played& p) {
    const Size size = p.app.card_images.getSize();
    Box box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const auto& c : p.game->cards) {
        box.left = std::min(box.left, c->x);
        box.top = std::min(box.top, c->y);
        box.right = std::max(box.right, c->x + size.width);
        box.bottom = std::max(box.bottom, c->y + size.height);
    }
    const int xm = p.app.table.xmargin, ym = p.app.table.ymargin;
    return {box.left + xm, box.top + ym, box.right + xm, box.bottom + ym};
}

// Klondike's number.
inline constexpr int KLONDIKE = 2;

// A legal move of one card in a numbered deal, as the stacks it goes
// between (ids) and the top cards it leaves and lands on.
struct TableMove {
    std::string deal;    // as the command line gives it
    std::string number;  // as the game shows it
    int from = 0;
    int to = 0;
};

// The first deal of Klondike (from 1 up) with such a move.
std::optional<TableMove> firstLegalMove(const HeadlessCardSet& sizes);

}  // namespace tavro::screentest
