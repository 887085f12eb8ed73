// Lara's Game and its Relaxed and Doubled forms.
#include "games/larasgame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/value.h"
#include "engine/host/host.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

// The ring of small reserves that a row is spread over; they fill s.reserves[0] to [19], and the
// extra reserve of the relaxed forms follows at index 20.
constexpr std::size_t SMALL_RESERVES = 20;

// Every stack that calls this belongs to a LarasGame, so the cast holds.
LarasGame& larasGame(Game& g) { return static_cast<LarasGame&>(g); }

// The talon row: the last of the game's rows.
Stack& talonRow(Game& g) { return *g.s.rows.back(); }

// False when the game has no app or no options, so the deal sound never starts there.
bool animationsOn(const Game& g) { return g.app && g.app->opt && g.app->opt->animations != 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Stacks
// ---------------------------------------------------------------------------

int LarasGame_Talon::dealRow(const DealRowArgs& args) {
    // Deals a card to each of the first rows through dealToStacks, then sends up to deal_to_talon
    // more cards to the talon row; the count returned adds those cards.
    LarasGame& g = larasGame(*game);
    const StackList& rows = args.rows ? *args.rows : g.s.rows;
    // Caps the rows at max_row, so a list that also holds the talon row never has its last entry
    // dealt to.
    const auto nrows = std::min(rows.size(), static_cast<std::size_t>(g.getKnobs().max_row));
    int n = 0;
    {
        const StateScope state(g, S_DEAL);
        n = dealToStacks(slice(rows, 0, nrows), args.flip, 0, args.frames);
        // The sound starts after the cards have moved, and only for an animated deal with
        // animations on.
        if (args.sound && args.frames != 0 && animationsOn(g)) g.startDealSample();
        Stack& aside = talonRow(g);
        for (int i = 0; i < g.getKnobs().deal_to_talon && !cards.empty(); ++i) {
            g.moveMove(1, *this, aside, args.frames);
            ++n;
        }
    }
    if (args.sound) g.stopSamples();
    return n;
}

// Deals one card to each stack, then sends extra cards to the talon row for its rank. An ace (rank
// 0) on stack 0 sends 1+2 = 3 extra, a rank of 11 on stack 5 sends 1, and a rank of 5 on stack 5
// sends 1. Returns 0 as soon as the talon runs out, else the number of stacks.
int LarasGame_Talon::dealToStacks(const StackList& stacks, int flip, int, int frames) {
    Game& g = *game;
    Stack& aside = talonRow(g);
    const StateScope state(g, S_DEAL);
    for (std::size_t n = 0; n < stacks.size(); ++n) {
        if (cards.empty()) return 0;
        if (flip) g.flipMove(*this);
        g.moveMove(1, *this, *stacks[n], frames);
        const int rank = stacks[n]->cards.back()->rank;
        int extra = rank == static_cast<int>(n) ? 1 : 0;
        if (rank == 0) extra += 2;
        if (rank >= 10) extra += 1;
        for (int i = 0; i < extra; ++i) {
            if (cards.empty()) return 0;
            g.moveMove(1, *this, aside, frames);
        }
    }
    return static_cast<int>(stacks.size());
}

// Dealing goes on while cards remain, or while a round remains for a game not yet won.
bool LarasGame_Talon::canDealCards() const {
    // The demonstration stops dealing after a long game.
    if (game->demo && game->moves.index >= 400) return false;
    return !cards.empty() || (round < max_rounds && !game->isGameWon());
}

// The top talon card's rank picks the row to spread; the talon must not be empty.
int LarasGame_Talon::getActiveRow() const { return cards.back()->rank; }

// A deal first sends the cards of the spread row back to it, then turns the next talon card to
// pick a new row and spreads that row over the reserves. With an empty talon and a round left, it
// gathers the rows instead and deals again.
int LarasGame_Talon::dealCards(bool sound) {
    LarasGame& g = larasGame(*game);
    if (sound && animationsOn(g)) g.startDealSample();
    int moved = 0;
    // The spread cards go back to their row, reserve 0 (the talon card) first.
    if (g.active_row) {
        Stack& row = *g.s.rows.at(static_cast<std::size_t>(*g.active_row));
        // Reserve 0 goes back first, so the talon card ends up under the row's other cards.
        for (std::size_t k = 0; k < SMALL_RESERVES; ++k) {
            Stack& r = *g.s.reserves[k];
            while (!r.cards.empty()) {
                g.moveMove(1, r, row, 3, 0);
                ++moved;
            }
        }
    }
    int result = 0;
    if (!cards.empty()) {
        g.setActiveRow(getActiveRow());
        Stack& row = *g.s.rows.at(static_cast<std::size_t>(*g.active_row));
        g.flipMove(*this);
        g.moveMove(1, *this, *g.s.reserves[0], 4, 0);
        std::size_t n = row.cards.size();
        // More cards than reserves: the top ones double up from the last reserve down.
        for (std::size_t k = SMALL_RESERVES - 1; n >= SMALL_RESERVES; --k, --n)
            g.moveMove(1, row, *g.s.reserves[k], 4, 0);
        for (; n > 0; --n) g.moveMove(1, row, *g.s.reserves[n], 4, 0);
        // A deal that used the last talon card still reports 1, so it counts as a deal.
        result = !cards.empty() ? static_cast<int>(cards.size()) : 1;
    } else if (round < max_rounds) {
        const StackList rows = slice(g.s.rows, 0, static_cast<std::size_t>(g.getKnobs().max_row));
        int gathered = 0;
        // The rows are gathered last to first and each card is turned face down on the talon.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            while (!(*it)->cards.empty()) {
                g.moveMove(1, **it, *this, 0);
                if (cards.back()->face_up) g.flipMove(*this);
                ++gathered;
            }
        }
        // Nothing is gathered from empty rows, so no round is used up and no deal follows.
        if (gathered > 0) {
            g.nextRoundMove(*this);
            g.dealToRows();
        }
        result = gathered > 0 ? std::max(1, static_cast<int>(cards.size())) : 0;
    }
    if (sound) g.stopSamples();
    // When nothing was dealt or gathered, the cards sent back still make the click count.
    return result > 0 ? result : moved;
}

std::string LarasGame_RowStack::getHelp() const { return _("Reserve. No building."); }

bool LarasGame_Reserve::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    // Only cards coming from one of the game's rows, the talon row included, are taken.
    return OpenStack::acceptsCards(from_stack, cs) && contains(game->s.rows, from_stack);
}

std::string LarasGame_Reserve::getHelp() const { return _("Reserve."); }

// ---------------------------------------------------------------------------
// The game
// ---------------------------------------------------------------------------

LarasGame::LarasGame(const GameInfo& gi) : Game(gi) {
    // Set before createGame, so the talonAt call there builds a LarasGame_Talon.
    Hint_Class = hintKind<LarasGame_Hint>();
    Talon_Class = stackKind<LarasGame_Talon>();
}

void LarasGame::createGame() {
    Layout l(*this);
    const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, CW = l.CW, CH = l.CH;
    const int RL = knobs.row_length;
    // With six foundations a half the ring starts a column further right and a line higher, and
    // the table gets no extra line.
    const int rl6 = RL == 6 ? 1 : 0;
    const double w = XM + XS * (RL + 5);
    const double h = YM + YS * (RL + (RL != 6 ? 1 : 0));
    setSize(w, h);

    // Half 0 is a column down the left edge and half 1 a line across the top from column 2. Suit,
    // base rank, mod and max cards come from the virtual functions, and the direction comes from
    // the knobs' pair.
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < RL; ++i) {
            const double x = j == 0 ? XM : XM + (2 + i) * XS;
            const double y = j == 0 ? YM + i * YS : YM;
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x, y,
                {.suit = Base_Suit(i, j), .base_rank = Base_Rank(i, j), .dir = j == 0 ? knobs.dir.first : knobs.dir.second,
                 .mod = Mod(i), .max_cards = Max_Cards(i)}));
        }
    }

    std::vector<Rect> taken;
    const auto place = [&](const Stack& st) { taken.push_back({st.x, st.y, st.x + CW, st.y + CH}); };
    for (Stack* f : s.foundations) place(*f);
    double x = XM + XS, y = YM + YS;
    for (int i = 0; i < knobs.max_row; ++i) {
        auto& r = addStack<LarasGame_RowStack>(x, y);
        r.CARD_XOFFSET = 0;
        // Cards in a row lie one pixel apart, so each row shows as a single pile.
        r.CARD_YOFFSET = 1;
        s.rows.push_back(&r);
        place(r);
        x += XS;
        if ((i == RL || i == 2 * RL + 1 || i == 3 * RL + 2) && i < 3 * RL + 3) {
            x = XM + XS;
            y += YS;
        }
    }

    // Where the talon, its row and the extra reserve will stand.
    const double tx = XM + XS * (RL + 2), ty = h - YM - 3 * YS;
    // These places are marked taken before the ring is laid out, so no reserve lands on the talon,
    // its row or the extra reserve.
    for (const double sy : {ty, h - 2.0 * YS, YM + 0.5 * YS})
        taken.push_back({static_cast<int>(tx), static_cast<int>(sy), static_cast<int>(tx) + CW,
                         static_cast<int>(sy) + CH});
    // The ring of small reserves. It closes only for five foundations a half;
    // a reserve that the stepping puts off the table or onto another one
    // takes the first free place of the grid instead.
    const auto overlaps = [&](int px, int py) {
        // The rectangles are {left, top, right, bottom}, and the test is a plain overlap of two
        // boxes.
        return std::any_of(taken.begin(), taken.end(),
                           [&](const Rect& r) { return px < r[2] && r[0] < px + CW && py < r[3] && r[1] < py + CH; });
    };
    const auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px + CW <= w && py + CH <= h; };
    const auto freePlace = [&]() -> std::pair<int, int> {
        // Scans the grid line by line, left to right. {-1, -1} means no cell is free, and the
        // reserve then keeps its ring place.
        for (int line = 0; YM + line * YS + CH <= h; ++line)
            for (int col = 0; XM + col * XS + CW <= w; ++col)
                if (!overlaps(XM + col * XS, YM + line * YS)) return {XM + col * XS, YM + line * YS};
        return {-1, -1};
    };
    std::vector<std::pair<int, int>> ring;
    x = XM + XS * rl6;
    y = YM + YS * (RL - rl6);
    // The steps go right for k below RL+4, up for k from RL+4 to RL+8, one column left at RL+9,
    // and down after that.
    for (int k = 0; k < static_cast<int>(SMALL_RESERVES); ++k) {
        ring.emplace_back(static_cast<int>(x), static_cast<int>(y));
        if (k < RL + 4) x += XS;
        else if (k == RL + 9) x -= XS;
        if (RL + 3 < k && k < RL + 9) y -= YS;
        else if (k > RL + 9) y += YS;
    }
    // The last reserve keeps its place, which the drop region needs.
    const auto [lx, ly] = ring.back();
    // The last place is marked first so that no moved reserve takes it; off the table it is not
    // marked.
    if (inside(lx, ly)) taken.push_back({lx, ly, lx + CW, ly + CH});
    for (std::size_t k = 0; k < SMALL_RESERVES; ++k) {
        auto [px, py] = ring[k];
        // The last reserve is never moved, even off the table or on another stack.
        if (k + 1 < SMALL_RESERVES && (!inside(px, py) || overlaps(px, py))) {
            const auto [fx, fy] = freePlace();
            if (fx >= 0) px = fx, py = fy;
        }
        // Two cards at most, matching the doubling up in dealCards.
        auto& r = addStack<LarasGame_ReserveStack>(px, py, {.max_cards = 2});
        s.reserves.push_back(&r);
        if (k + 1 < SMALL_RESERVES) place(r);
    }

    s.talon = &talonAt(*this, Talon_Class, tx, ty, {.max_rounds = knobs.max_rounds});
    l.createText(*s.talon, "s");
    if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "nn");
    // Pushed after the max_row rows so that s.rows.back() is always the talon row.
    auto& aside = addStack<LarasGame_RowStack>(tx, h - 2.0 * YS);
    aside.CARD_XOFFSET = 0;
    aside.CARD_YOFFSET = 0;
    s.rows.push_back(&aside);
    Stack* extra = nullptr;
    // Only the relaxed forms set this; the extra reserve then follows the small ones in
    // s.reserves.
    if (ReserveStack_Class) {
        extra = &ReserveStack_Class(tx, YM + 0.5 * YS, *this, {.max_accept = 1, .max_cards = knobs.reserve_cards});
        s.reserves.push_back(extra);
    }

    const StackList rows = slice(s.rows, 0, static_cast<std::size_t>(knobs.max_row));
    sg.openstacks = s.foundations;
    sg.openstacks.insert(sg.openstacks.end(), rows.begin(), rows.end());
    // Of the small reserves, only the last one is an open stack.
    sg.openstacks.push_back(s.reserves[SMALL_RESERVES - 1]);
    if (extra) sg.openstacks.push_back(extra);
    sg.talonstacks = {s.talon, &aside};
    sg.dropstacks = rows;
    sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
    sg.reservestacks = s.reserves;

    StackList drop_region{s.reserves[SMALL_RESERVES - 1]};
    if (extra) drop_region.push_back(extra);
    // The region starts half a margin left of the talon column and runs to the table's far edges.
    setRegion(drop_region, {static_cast<int>(tx) - XM / 2, 0, 99999, 99999});
}

void LarasGame::startGame() {
    TAVRO_ASSERT_MSG(s.talon->cards.size() == cards.size(), "the talon must hold every card before the deal");
    dealToRows();
}

// Up to eight row deals, deal i going to the first Deal_Rows(i) rows. Animation and sound start at
// deal 4 or once half the talon is gone, whichever comes first. The talon row's cards then go back
// onto the talon in one move, and no row is active.
void LarasGame::dealToRows() {
    auto& talon = static_cast<LarasGame_Talon&>(*s.talon);
    const std::size_t N = talon.cards.size();
    int frames = 0;
    for (int i = 0; i < 8 && !talon.cards.empty(); ++i) {
        if (frames == 0 && (i == 4 || talon.cards.size() <= N / 2)) {
            startDealSample();
            frames = 4;
        }
        talon.dealRow({.rows = slice(s.rows, 0, static_cast<std::size_t>(Deal_Rows(i))), .frames = frames});
    }
    Stack& aside = *s.rows.back();
    if (!aside.cards.empty()) {
        const StateScope state(*this, S_DEAL);
        moveMove(static_cast<int>(aside.cards.size()), aside, talon, 0);
    }
    setActiveRow(std::nullopt);
}

void LarasGame::setActiveRow(std::optional<int> row) {
    // An unchanged row records nothing; a change is recorded between two state saves so that undo
    // and redo bring it back through getState and setState.
    if (row == active_row) return;
    const StateScope fill(*this, S_FILL);
    saveStateMove(2 | 16);
    active_row = row;
    saveStateMove(1 | 16);
}

bool LarasGame::shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                                    const AbstractCard& card2) const {
    // The first of the two stacks that is a foundation decides the match, and pairs with no
    // foundation never match. The position within its half picks the mod: with 13, a king (12) and
    // an ace (0) match, since (12+1) % 13 == 0.
    for (const Stack* f : {&stack1, &stack2}) {
        const auto it = std::find(s.foundations.begin(), s.foundations.end(), f);
        if (it == s.foundations.end()) continue;
        const int p = static_cast<int>(it - s.foundations.begin());
        const int mod = Mod(p % knobs.row_length);
        return card1.suit == card2.suit &&
               ((card1.rank + 1) % mod == card2.rank || (card2.rank + 1) % mod == card1.rank);
    }
    return false;
}

Value LarasGame::getState() const {
    // A null value stands for no active row.
    return Value(Value::List{active_row ? Value(*active_row) : Value()});
}

void LarasGame::setState(const Value& state) {
    const Value& v = state.asList().at(0);
    active_row = v.isNull() ? std::nullopt : std::optional<int>(v.asInt32());
}

void LarasGame::_saveGameHook(ObjectWriter& writer) { writer.dump(active_row ? Value(*active_row) : Value()); }

void LarasGame::_loadGameHook(ObjectReader& reader) {
    Value v = reader.load();
    // A row beyond the table would send the spread cards nowhere.
    if (!v.isNull() && (!v.isInteger() || v.asInt() < 0 || v.asInt() >= knobs.max_row))
        throw ReadError(damagedFileMessage());
    // Kept in loadinfo.extra until _restoreGameHook applies it to the game that is shown.
    loadinfo.extra["active_row"] = std::move(v);
}

void LarasGame::_restoreGameHook(Game& loaded) {
    const auto it = loaded.loadinfo.extra.find("active_row");
    // A save without the key leaves active_row as it is.
    if (it == loaded.loadinfo.extra.end()) return;
    active_row = it->second.isNull() ? std::nullopt : std::optional<int>(it->second.asInt32());
}

namespace {

struct RelaxedLarasGame : LarasGame {
    explicit RelaxedLarasGame(const GameInfo& gi) : LarasGame(gi) {
        ReserveStack_Class = stackKind<LarasGame_Reserve>();
        // An extra reserve of one card, three cards to the talon row per row deal, and two rounds.
        knobs = {.reserve_cards = 1, .deal_to_talon = 3, .max_rounds = 2};
    }
};

// Each foundation runs through its suit twice.
struct DoubleLarasGame : RelaxedLarasGame {
    explicit DoubleLarasGame(const GameInfo& gi) : RelaxedLarasGame(gi) {
        // The extra reserve holds two cards, there are three rounds, and each foundation takes 26
        // cards.
        knobs.reserve_cards = 2;
        knobs.max_rounds = 3;
    }
    int Max_Cards(int) const override { return 26; }
};

}  // namespace

void registerLarasGameGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Right after the deal the talon holds at least one card, the nfound foundations and the
    // reserves are empty, and the 14 rows may hold any count. The relaxed forms count 21 reserves
    // with the extra one.
    const auto deal = [](int nfound, int reserves) {
        return DealtCounts{.talon = anyCounts(1), .foundations = same(nfound, 0), .rows = anyCounts(14),
                           .reserves = same(reserves, 0)};
    };
    registerTable(gm, {
        game<LarasGame>({.id = 37, .name = n_("Lara's Game"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Thirteen Packs"), n_("Leoni's Own"), n_("Weavers")},
            .dealt = deal(8, 20)}),
        game<RelaxedLarasGame>({.id = 13006, .name = n_("Lara's Game Relaxed"), .game_type = GT_2DECK_TYPE,
            .decks = 2, .redeals = 1, .skill_level = SL_BALANCED, .dealt = deal(8, 21)}),
        game<DoubleLarasGame>({.id = 13007, .name = n_("Lara's Game Doubled"), .game_type = GT_4DECK_TYPE,
            .decks = 4, .redeals = 2, .skill_level = SL_BALANCED, .dealt = deal(8, 21)}),
    });
}

}  // namespace tavro
