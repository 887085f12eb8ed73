// The conformance sweep: every registered game, dealt with a few game
// numbers on the headless front end, must keep its cards, deal what its
// registration row declares, undo and redo to identical positions and come
// back identical from a saved game. A family joins by registering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Played;
using gamestest::tableDump;

// Plain numbers below 32000 deal with the MS generator, the others with ours.
const char* const NUMBERS[] = {"7", "31999", "123456", "98765432101234567"};

struct SweepCase {
    const GameInfo* gi;
    std::string number;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.gi->en_name << " #" << c.number; }

std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> out;
    for (const GameInfo* gi : gamestest::builtinGames().getAllGames())
        for (const char* n : NUMBERS) out.push_back({gi, n});
    return out;
}

std::string caseName(const testing::TestParamInfo<SweepCase>& info) {
    std::string name;
    for (char c : info.param.gi->en_name)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_" + std::to_string(info.param.gi->id) + "_" + info.param.number;
}

// A player that takes the first useful action it sees: a card or pile to a
// foundation, then a pile to another open stack, then a deal. It does not
// carry a pile straight back where it came from, so it gets somewhere.
class SimplePlayer {
public:
    // The roles are looked up for every pair of stacks, so they are kept as sets:
    // tables of a hundred and more stacks (the tile games) would otherwise crawl.
    explicit SimplePlayer(Game& g)
        : g_(g),
          foundations_(g.s.foundations.begin(), g.s.foundations.end()),
          talonstacks_(g.sg.talonstacks.begin(), g.sg.talonstacks.end()),
          rows_(g.s.rows.begin(), g.s.rows.end()),
          reserves_(g.s.reserves.begin(), g.s.reserves.end()) {}

    // Plays up to n actions; the number played.
    int play(int n) {
        int done = 0;
        while (done < n && !g_.finished && playOne()) ++done;
        return done;
    }

private:
    bool isFoundation(const Stack* s) const { return foundations_.count(s) > 0; }

    bool isTalonGroup(const Stack* s) const { return talonstacks_.count(s) > 0; }

    bool sameRole(const Stack* a, const Stack* b) const {
        const auto in = [](const std::set<const Stack*>& l, const Stack* s) { return l.count(s) > 0; };
        return (in(rows_, a) && in(rows_, b)) || (in(reserves_, a) && in(reserves_, b)) ||
               (!in(rows_, a) && !in(reserves_, a)) || (!in(rows_, b) && !in(reserves_, b));
    }

    bool tryMoves(bool to_foundations) {
        for (Stack* from : g_.sg.dropstacks) {
            if (from->cards.empty()) continue;
            const CardList top{from->cards.back()};
            const CardList movable_top = from->canMoveCards(top) ? top : CardList{};
            // Rows that move any face-up cards offer their whole face-up pile,
            // which may fit nowhere while a shorter part of it does.
            std::vector<CardList> piles{to_foundations ? movable_top : from->getPile()};
            if (!to_foundations) {
                for (std::size_t n = piles.front().size() + 1; n <= from->cards.size(); ++n) {
                    const CardList longer(from->cards.end() - static_cast<std::ptrdiff_t>(n), from->cards.end());
                    if (longer.front()->face_up && from->canMoveCards(longer)) piles.push_back(longer);
                }
                for (std::size_t n = piles.front().size(); n-- > 1;) {
                    const CardList shorter(from->cards.end() - static_cast<std::ptrdiff_t>(n), from->cards.end());
                    if (from->canMoveCards(shorter)) piles.push_back(shorter);
                }
            }
            for (const CardList& pile : piles) {
                if (pile.empty()) continue;
                const StackList& targets = to_foundations ? g_.s.foundations : g_.sg.openstacks;
                for (Stack* to : targets) {
                    if (to == from || (!to_foundations && isFoundation(to))) continue;
                    if (!to_foundations && pile.front() == last_moved_) continue;
                    // A whole pile onto an empty stack of its own kind only moves
                    // the picture; onto another kind (a grid cell's card to a
                    // reserve cell) it may be the game's only move, and so may a
                    // lone card that starts an empty foundation (a grid of cells),
                    // and the waste's lone card parked on an empty pile. In a grid
                    // of one-card cells, though, the place is the move.
                    const bool cells = from->cap.max_cards == 1 && to->cap.max_cards <= 2 && rows_.count(to) > 0;
                    if (to->cards.empty() && pile.size() == from->cards.size() && sameRole(from, to) &&
                        !isFoundation(to) && !isTalonGroup(from) && !cells)
                        continue;
                    if (!to->acceptsCards(from, pile)) continue;
                    last_moved_ = pile.front();
                    from->playMoveMove(static_cast<int>(pile.size()), *to);
                    return true;
                }
            }
        }
        return false;
    }

    bool playOne() {
        if (tryMoves(true) || tryMoves(false)) return true;
        if (g_.canDealCards() && deals_ < 200) {
            ++deals_;
            last_moved_ = nullptr;
            return g_.dealCards() > 0;
        }
        if (playFromOpenTalon()) return true;
        // A game without hints whose only action is a click on a cell (a
        // press that turns cards over) is played by clicking its cells in turn.
        if (!g_.getHintClass() && !g_.s.rows.empty() && presses_ < 200) {
            Stack& cell = *g_.s.rows[static_cast<std::size_t>(presses_++) % g_.s.rows.size()];
            const int before = g_.moves.index;
            cell.clickHandler(nullptr);
            return g_.moves.index > before;
        }
        return false;
    }

    // A talon whose top card is played straight to the table (a grid filled
    // from the talon): its card to the first stack that takes it.
    bool playFromOpenTalon() {
        Stack* talon = g_.s.talon;
        if (!talon || talon->cards.empty() || !talon->canMoveCards({talon->cards.back()})) return false;
        for (Stack* to : g_.sg.openstacks) {
            if (!to->acceptsCards(talon, {talon->cards.back()})) continue;
            last_moved_ = talon->cards.back();
            talon->playMoveMove(1, *to);
            return true;
        }
        return false;
    }

    Game& g_;
    const std::set<const Stack*> foundations_, talonstacks_, rows_, reserves_;
    const AbstractCard* last_moved_ = nullptr;
    int deals_ = 0;
    int presses_ = 0;
};

class Conformance : public testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override {
        played_ = std::make_unique<Played>(*GetParam().gi);
        // The sweep plays on through wins and losses without stopping at dialogs.
        played_->app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        played_->deal(GetParam().number);
    }
    Game& game() { return *played_->game; }
    const GameInfo& info() { return *GetParam().gi; }

    std::unique_ptr<Played> played_;
};

TEST_P(Conformance, EveryCardLiesInExactlyOneStack) {
    Game& g = game();
    ASSERT_EQ(static_cast<int>(g.cards.size()), info().ncards);
    auto check = [&](const char* when) {
        std::map<int, int> seen;
        for (const Stack* s : g.allstacks)
            for (const AbstractCard* c : s->cards) ++seen[c->id];
        EXPECT_EQ(static_cast<int>(seen.size()), info().ncards) << when;
        for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << when << ": card " << id;
    };
    check("after the deal");
    SimplePlayer(g).play(60);
    check("after playing");
}

TEST_P(Conformance, DealsWhatItDeclares) {
    Game& g = game();
    const DealtCounts& d = info().dealt;
    if (!d.undeclared.empty()) GTEST_SKIP() << "the deal cannot be declared: " << d.undeclared;
    if (d.rows.each.empty() && d.foundations.each.empty())
        FAIL() << "the registration row declares no deal, nor why it cannot";
    auto counts = [](const StackList& stacks) {
        std::vector<int> n;
        for (const Stack* s : stacks) n.push_back(static_cast<int>(s->cards.size()));
        return n;
    };
    auto check = [](const char* role, const DealtStacks& declared, const std::vector<int>& dealt) {
        EXPECT_TRUE(declared.matches(dealt)) << role << ": declared " << declared.str() << ", dealt "
                                             << testing::PrintToString(dealt);
    };
    StackList talon{g.s.talon}, waste;
    if (g.s.waste) waste.push_back(g.s.waste);
    check("talon", d.talon, counts(talon));
    check("waste", d.waste, counts(waste));
    check("foundations", d.foundations, counts(g.s.foundations));
    check("rows", d.rows, counts(g.s.rows));
    check("reserves", d.reserves, counts(g.s.reserves));
    std::vector<int> face_up;
    for (const Stack* r : g.s.rows)
        face_up.push_back(static_cast<int>(std::count_if(r->cards.begin(), r->cards.end(),
                                                         [](const AbstractCard* c) { return c->face_up != 0; })));
    if (d.rows_face_up.each.empty())
        EXPECT_EQ(face_up, counts(g.s.rows)) << "every card on the rows face up";
    else
        check("face-up cards of the rows", d.rows_face_up, face_up);
}

TEST_P(Conformance, TheSameNumberDealsTheSameTable) {
    const std::string first = tableDump(game());
    game().newGame(std::shared_ptr<RandomBase>(construct_random(GetParam().number)));
    EXPECT_EQ(tableDump(game()), first);
    Played other(info());
    other.deal(GetParam().number);
    EXPECT_EQ(tableDump(*other.game), first);
}

TEST_P(Conformance, UndoingAndRedoingEverythingGivesTheSamePositions) {
    Game& g = game();
    if (!g.canUndo()) GTEST_SKIP() << "no undo in this game";
    const std::string dealt = tableDump(g);
    SimplePlayer(g).play(60);
    g.finishMove();
    const std::string played = tableDump(g);
    const int entries = g.moves.index;
    // A fully dealt open game can be dead from the start (Russian Patience);
    // the hints then find nothing either.
    const auto hints = g.getHintClass() ? g.getHints(2) : nullptr;
    if (entries == 0 && !g.canDealCards() && (!hints || hints->empty())) GTEST_SKIP() << "a deal without a move";
    ASSERT_GT(entries, 0) << "the player found nothing to do";
    for (int i = 0; i < entries; ++i) g.undo();
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_EQ(tableDump(g), dealt);
    for (int i = 0; i < entries; ++i) g.redo();
    EXPECT_EQ(g.moves.index, entries);
    EXPECT_EQ(tableDump(g), played);
}

TEST_P(Conformance, ASavedGameComesBackIdentical) {
    Game& g = game();
    if (!g.canSaveGame()) GTEST_SKIP() << "no saved games in this game";
    const std::string dealt = tableDump(g);
    SimplePlayer(g).play(30);
    testing_support::TempDir tmp;
    const std::string file = tmp / "sweep.tavro";
    ASSERT_TRUE(g.saveGame(file));

    Played fresh(info());
    fresh.game->loadGame(file);
    Game& h = *fresh.game;
    EXPECT_TRUE(fresh.app.dialog_script.shown.empty());
    EXPECT_EQ(tableDump(h), tableDump(g));
    EXPECT_EQ(h.moves, g.moves);
    EXPECT_EQ(h.getGameNumber(true), g.getGameNumber(true));
    EXPECT_EQ(h.finished, g.finished);
    // The history came along: the loaded game undoes back to the deal.
    if (h.canUndo()) {
        while (h.moves.index > 0) h.undo();
        EXPECT_EQ(tableDump(h), dealt);
    }
}

// What a hint of the level may propose in this position; empty when it is sound.
std::string unsoundHint(Game& g, const Hint& h, int level) {
    if (std::find(g.allstacks.begin(), g.allstacks.end(), h.from_stack) == g.allstacks.end())
        return "a source outside the table";
    if (h.ncards == 0) {
        if (level < 2 || h.from_stack != g.s.talon || h.to_stack || !g.canDealCards()) return "a deal that cannot be";
        return {};
    }
    if (h.from_stack == h.to_stack) {
        if (level < 2 || h.ncards != 1 || !h.from_stack->canFlipCard()) return "a flip that cannot be";
        return {};
    }
    const CardList& from = h.from_stack->cards;
    if (!h.to_stack || h.ncards < 0 || static_cast<size_t>(h.ncards) > from.size()) return "a move without cards";
    const CardList moving(from.end() - h.ncards, from.end());
    if (!h.to_stack->acceptsCards(h.from_stack, moving))
        return h.to_stack->str() + " refuses " + std::to_string(h.ncards) + " of " + h.from_stack->str();
    return {};
}

TEST_P(Conformance, EveryHintIsAMoveTheTargetAcceptsAndTheDemoPlaysThem) {
    Game& g = game();
    if (!g.getHintClass()) GTEST_SKIP() << "no hints in this game";
    auto checkHints = [&](const char* when) {
        for (int level : {0, 1, 2}) {
            const std::shared_ptr<HintList> hints = g.getHints(level);
            ASSERT_NE(hints, nullptr) << when;
            for (const Hint& h : *hints) EXPECT_EQ(unsoundHint(g, h, level), "") << when << ", level " << level;
        }
    };
    checkHints("after the deal");
    SimplePlayer(g).play(20);
    checkHints("after playing");
    // The demo checks each hint it plays against the table before moving.
    const int before = g.moves.index;
    g.startDemo(0);
    for (int step = 0; step < 80 && g.demo; ++step) played_->app.loop.runIdle();
    g.stopDemo();
    EXPECT_TRUE(g.moves.index > before || g.finished || !played_->app.dialog_script.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(AllGames, Conformance, testing::ValuesIn(sweepCases()), caseName);

TEST(ConformanceSweep, CoversEveryRegisteredGame) {
    const auto cases = sweepCases();
    std::set<int> ids;
    for (const auto& c : cases) ids.insert(c.gi->id);
    EXPECT_EQ(ids.size(), gamestest::builtinGames().getAllGames().size());
    EXPECT_TRUE(ids.count(2));
}

// Not part of the suite: a fingerprint of every game on two deals (the table
// after the deal, after the simple player and after a stretch of demo), written
// to the file TAVRO_FINGERPRINTS names, so that two builds can be compared for
// the same behaviour. Run with --gtest_also_run_disabled_tests.
TEST(ConformanceSweep, DISABLED_WriteFingerprints) {
    const char* file = std::getenv("TAVRO_FINGERPRINTS");
    if (!file) GTEST_SKIP() << "TAVRO_FINGERPRINTS names no file";
    std::ofstream out(file);
    const auto fnv = [](const std::string& s) {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
        return h;
    };
    for (const GameInfo* gi : gamestest::builtinGames().getAllGames()) {
        for (const char* number : {"7", "123456"}) {
            Played p(*gi);
            p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
            p.deal(number);
            Game& g = *p.game;
            std::string all = tableDump(g);
            SimplePlayer(g).play(40);
            all += tableDump(g);
            if (g.getHintClass()) {
                g.startDemo(0);
                for (int step = 0; step < 40 && g.demo; ++step) p.app.loop.runIdle();
                g.stopDemo();
                all += tableDump(g);
            }
            out << gi->id << ' ' << number << ' ' << std::hex << fnv(all) << std::dec << ' ' << gi->en_name << '\n';
        }
    }
}

}  // namespace
}  // namespace tavro
