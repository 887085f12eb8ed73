// The table checks a game gets when debugging is on, and the highlight rule
// that follows the kind of the rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core_testgame.h"
#include "engine/core/settings.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/view/layout.h"

namespace tavro {
namespace {

// What a test table is made of: the rows' kind, the highlight rule, the
// talon's rounds and whether it shows a round text.
struct TableSetup {
    // Defaults: rows that build in alternate colours, no highlight rule, one round and no round
    // text.
    StackFactory rows = stackKind<AC_RowStack>();
    Game::HighlightMatchRule rule = nullptr;
    int max_rounds = 1;
    bool round_text = false;
};

class CheckedGame : public Game {
public:
    // Both the rows' factory and the rule are installed in the constructor, before create calls
    // createGame.
    CheckedGame(const GameInfo& gi, TableSetup setup) : Game(gi), setup_(std::move(setup)) {
        RowStack_Class = setup_.rows;
        HighlightMatch_Rule = setup_.rule;
    }
    void createGame() override {
        Layout l(*this);
        // A talon at the top left, then four foundations one per suit and four rows at 100-pixel
        // steps.
        s.talon = &addStack<TalonStack>(10, 10, {.max_rounds = setup_.max_rounds});
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(210 + 100 * i, 10, {.suit = i}));
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(10 + 100 * i, 150, *this));
        // The round text exists only when the setup asks for it; the talon check compares it with
        // max_rounds.
        if (setup_.round_text) l.createRoundText(*s.talon, "s");
        l.defaultStackGroups();
        setSize(800, 600);
    }

private:
    TableSetup setup_;
};

// The record of the test game, with the redeals its talon's rounds stand for.
GameInfo infoFor(int max_rounds) {
    GameInfo gi = coretest::testGameInfo();
    // Rounds become redeals by subtracting one, and negative values are kept as they are: 3 gives
    // 2, 1 gives 0.
    gi.redeals = max_rounds < 0 ? max_rounds : max_rounds - 1;
    return gi;
}

struct Checked {
    HeadlessApp app;
    GameInfo info;
    CheckedGame game;
    std::string printed;  // what building the table printed

    // Sets DEBUG only while the table is built, captures everything written to stderr meanwhile
    // and then puts back the old value.
    explicit Checked(TableSetup setup, int debug = 2) : info(infoFor(setup.max_rounds)), game(info, std::move(setup)) {
        const int old = std::exchange(settings().DEBUG, debug);
        testing::internal::CaptureStderr();
        game.create(app);
        printed = testing::internal::GetCapturedStderr();
        settings().DEBUG = old;
    }
};

// The full line a debug warning prints, newline included.
std::string warning(const std::string& text) { return settings().PACKAGE + ": DEBUG WARNING: " + text + "\n"; }

TEST(TableChecks, TheHighlightRuleMustFitTheFirstRow) {
    using G = Game;
    struct Case {
        const char* name;
        StackFactory rows;
        Game::HighlightMatchRule rule;
        std::string printed;
    };
    // Both prefixes are kept exactly as printed, including the double space before the game's
    // name.
    const std::string invalid = settings().PACKAGE + ": DEBUG WARNING: shallHighlightMatch is not valid:  TestGame, ";
    const std::string wrap = settings().PACKAGE + ": DEBUG WARNING: shallHighlightMatch is not valid (wrap):  TestGame, ";
    const Case cases[] = {
        {"its plain rule", stackKind<AC_RowStack>(), &G::_shallHighlightMatch_AC, ""},
        {"its wrapping rule", stackKind<KingAC_RowStack>(), &G::_shallHighlightMatch_ACW, ""},
        {"wrapping rows want the wrapping rule", stackKind<AC_RowStack>({.mod = 13}), &G::_shallHighlightMatch_AC,
         wrap + "AC_RowStack\n"},
        {"another kind's rule", stackKind<RK_RowStack>(), &G::_shallHighlightMatch_AC, invalid + "RK_RowStack\n"},
        {"both at once", stackKind<UD_SS_RowStack>({.mod = 13}), &G::_shallHighlightMatch_RKW,
         invalid + "UD_SS_RowStack\n" + wrap + "UD_SS_RowStack\n"},
        {"Spider rows build by rank", stackKind<Spider_SS_RowStack>(), &G::_shallHighlightMatch_SS,
         invalid + "Spider_SS_RowStack\n"},
        {"no rule at all", stackKind<SuperMoveAC_RowStack>(), nullptr, invalid + "SuperMoveAC_RowStack\n"},
        {"a kind the checks leave alone", stackKind<BO_RowStack>(), nullptr, ""},
        {"the rule of the rows", stackKind<SS_RowStack>({.mod = 13}), &G::_shallHighlightMatch_Rows, ""},
    };
    // Each case builds its table at debug level 2, and the whole stderr text must equal the
    // expected warnings; an empty string means no warning.
    for (const Case& c : cases) EXPECT_EQ(Checked({.rows = c.rows, .rule = c.rule}).printed, c.printed) << c.name;
    // Without debugging nothing is checked.
    EXPECT_EQ(Checked({.rows = stackKind<RK_RowStack>()}, 0).printed, "");
}

TEST(TableChecks, ATalonShowsItsRoundsWhenItHasAFew) {
    struct Case {
        int max_rounds;
        bool round_text;
        std::string printed;
    };
    // More than one round needs a round text, a single round must have none, and unlimited redeals
    // are never flagged.
    const Case cases[] = {
        {3, true, ""},
        {2, false, warning("max_rounds > 1, but no round text: TestGame")},
        {1, true, warning("max_rounds == 1, but a round text: TestGame")},
        {1, false, ""},
        {UNLIMITED_REDEALS, true, ""},
        {UNLIMITED_REDEALS, false, ""},
    };
    for (const Case& c : cases) {
        // The alternating-colour rule fits the default rows, so only the talon check can print
        // here.
        const TableSetup setup{.rule = &Game::_shallHighlightMatch_AC, .max_rounds = c.max_rounds, .round_text = c.round_text};
        EXPECT_EQ(Checked(setup).printed, c.printed) << c.max_rounds << (c.round_text ? " with" : " without");
    }
}

// _shallHighlightMatch_Rows must behave exactly like the rule that belongs to the first row's
// kind.
TEST(RowsHighlightRule, IsTheRuleOfTheFirstRowsKind) {
    using G = Game;
    struct Case {
        const char* name;
        StackFactory rows;
        Game::HighlightMatchRule expected;  // null: nothing matches
    };
    const Case cases[] = {
        {"alternate colours", stackKind<KingAC_RowStack>(), &G::_shallHighlightMatch_AC},
        {"alternate colours round the corner", stackKind<AC_RowStack>({.mod = 13}), &G::_shallHighlightMatch_ACW},
        {"by suit", stackKind<UD_SS_RowStack>(), &G::_shallHighlightMatch_SS},
        {"by rank", stackKind<SuperMoveRK_RowStack>(), &G::_shallHighlightMatch_RK},
        {"Spider rows by rank", stackKind<Spider_AC_RowStack>(), &G::_shallHighlightMatch_RK},
        {"Spider rows of the other letters too", stackKind<Spider_SC_RowStack>({.mod = 13}),
         &G::_shallHighlightMatch_RKW},
        {"by any other suit", stackKind<BO_RowStack>(), &G::_shallHighlightMatch_BO},
        {"by colour round the corner", stackKind<SC_RowStack>({.mod = 13}), &G::_shallHighlightMatch_SCW},
        {"a kind of no rule", stackKind<Yukon_AC_RowStack>(), nullptr},
    };
    for (const Case& c : cases) {
        // Debug 0 keeps the table checks from running while the rule is probed.
        Checked t({.rows = c.rows, .rule = &Game::_shallHighlightMatch_Rows}, 0);
        const Stack& row = *t.game.s.rows.front();
        // Every ordered pair of the 52 cards on the first row is tried, 2704 in all; with a null
        // expected rule, no pair may match.
        int differ = 0;
        for (const auto& a : t.game.cards)
            for (const auto& b : t.game.cards) {
                const bool want = c.expected && c.expected(row, *a, row, *b);
                if (t.game.shallHighlightMatch(row, *a, row, *b) != want) ++differ;
            }
        EXPECT_EQ(differ, 0) << c.name;
    }
}

}  // namespace
}  // namespace tavro
