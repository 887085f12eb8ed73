// Custom games: the wizard's settings table, resolving stored settings, the
// table the game builds and its opening deal, and a sweep over generated
// settings that must all deal, play, hint, save and load.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games/custom.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Played;
using gamestest::tableDump;

// Entry helpers: txt gives a text value, and num gives a number value with is_number set.
CustomGameEntry txt(const std::string& k, const std::string& v) { return {.key = k, .text = v}; }
CustomGameEntry num(const std::string& k, int v) { return {.key = k, .is_number = true, .number = v}; }

// The gameid entry is appended last; a Custom built from the result is registered under the id it
// carries.
CustomGameSettings stored(std::vector<CustomGameEntry> e, int id = 200001) {
    e.push_back(num("gameid", id));
    return {std::move(e)};
}

// A custom game registered in a database of its own and dealt.
struct Custom {
    // gm is declared before p, so p and its game are destroyed first, while the GameManager
    // holding the registration still exists.
    GameManager gm;
    std::unique_ptr<Played> p;
    explicit Custom(const CustomGameSettings& s, const std::string& number = "123456") {
        registerCustomGame(gm, "customgame1", s);
        p = std::make_unique<Played>(*gm.get(customGameId(s)));
        // Every dialog the game opens is answered as cancelled, so a test that triggers one keeps
        // running; dialog_script.shown records what was shown.
        p->app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        p->deal(number);
    }
    Game& g() { return *p->game; }
    CustomGame& cg() { return dynamic_cast<CustomGame&>(*p->game); }
    // Card counts per row, in s.rows order; faceUp counts only face-up cards in the same way, so
    // equal vectors mean every card is face up.
    std::vector<int> rows() {
        std::vector<int> n;
        for (const Stack* r : g().s.rows) n.push_back(static_cast<int>(r->cards.size()));
        return n;
    }
    std::vector<int> faceUp() {
        std::vector<int> n;
        for (const Stack* r : g().s.rows)
            n.push_back(static_cast<int>(std::count_if(r->cards.begin(), r->cards.end(),
                                                       [](const AbstractCard* c) { return c->face_up != 0; })));
        return n;
    }
};

std::vector<CustomGameEntry> presetEntries(const char* name) {
    std::vector<CustomGameEntry> out;
    for (const auto& e : presetValues(*findPreset(name))) out.push_back(e);
    return out;
}

TEST(WizardSettings, TheReaderAcceptsExactlyWhatTheWizardOffers) {
    // The file reader and the wizard's table agree on every key and range:
    // the wizard's own values read back, one step past a slider's end does not.
    const std::string head = "tavro-custom-game 1\ngameid = 200001\n";
    // Both ends of every numeric setting must read, and hi + 1 must throw PluginError. Each
    // offered label of a text setting, in double quotes, must read and also resolve through
    // get_settings.
    for (const auto& page : WizardWidgets())
        for (const auto& s : page.settings) {
            const std::string k(s.var_name);
            if (s.isNumber()) {
                EXPECT_NO_THROW(parseCustomGameText(head + k + " = " + std::to_string(s.hi) + "\n", "f")) << k;
                EXPECT_NO_THROW(parseCustomGameText(head + k + " = " + std::to_string(s.lo) + "\n", "f")) << k;
                EXPECT_THROW(parseCustomGameText(head + k + " = " + std::to_string(s.hi + 1) + "\n", "f"),
                             PluginError)
                    << k;
            } else {
                for (const auto& label : s.values())
                    EXPECT_NO_THROW(get_settings(parseCustomGameText(head + k + " = \"" + label + "\"\n", "f"))) << k;
            }
        }
    // 29 settings on six pages.
    std::size_t n = 0;
    for (const auto& page : WizardWidgets()) n += page.settings.size();
    EXPECT_EQ(n, 29u);
    EXPECT_EQ(WizardWidgets().size(), 6u);
}

TEST(WizardSettings, BadStoredValuesNameTheFileAndLine) {
    testing_support::TempDir tmp;
    struct Case {
        std::string body, message;
    };
    const std::vector<Case> cases = {
        {"decks = \"Five\"\n", ":3: the setting \"decks\" has no choice \"Five\""},
        {"rows_type = 3\n", ":3: the setting \"rows_type\" needs a text in double quotes"},
        {"preset = \"Canfield\"\n", ":3: the setting \"preset\" has no choice \"Canfield\""},
    };
    for (const auto& c : cases) {
        const std::string file = tmp / "customgame1.game";
        // The ofstream is a temporary that closes at the end of this statement, so the file is
        // complete before loadGame reads it.
        std::ofstream(file) << "tavro-custom-game 1\ngameid = 200001\n" << c.body;
        GameManager gm;
        gm.setCustomGameHook(registerCustomGame);
        try {
            gm.loadGame("customgame1", file);
            // Reached only if the load did not throw.
            ADD_FAILURE() << c.body;
        } catch (const PluginError& e) {
            EXPECT_EQ(std::string(e.what()), file + c.message);
        }
        // A failed load leaves nothing registered under the file's id.
        EXPECT_EQ(gm.get(200001), nullptr);
    }
}

TEST(WizardSettings, ResolvingAndStoringKeepOnlyWhatDiffers) {
    // With only the id stored, every setting resolves to its default.
    const CustomSettings d = get_settings(stored({}));
    EXPECT_EQ(d.name, "My Game");
    EXPECT_EQ(d.rows_num, 8);
    EXPECT_EQ(d.rows_base_card, ANY_RANK);
    EXPECT_EQ(d.rows_max_move, UNLIMITED_MOVES);
    // All defaults store only the id.
    EXPECT_EQ(storedSettings(presetValues(*findPreset("None")), 200007).entries.size(), 1u);
    // The Klondike preset: preset, name, its nine settings and the id.
    const CustomGameSettings k = storedSettings(presetEntries("Klondike"), 200002);
    std::vector<std::string> keys;
    for (const auto& e : k.entries) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"preset", "name", "layout", "talon", "redeals", "rows_num",
                                              "rows_base_card", "reserves_num", "deal_type", "deal_face_down",
                                              "deal_face_up", "gameid"}));
    // An empty name is stored under a name that shows.
    std::vector<CustomGameEntry> unnamed = presetEntries("None");
    for (auto& e : unnamed)
        if (e.key == "name") e.text = "";
    EXPECT_EQ(get_settings(storedSettings(unnamed, 200003)).name, "Invalid Game Name");
}

TEST(CustomGame, TheDefaultsDealTheWholeDeckFaceUpOverEightRows) {
    Custom c(stored({}));
    // 52 cards over eight rows: 4 x 7 + 4 x 6 = 52, all face up, so nothing is left in the talon.
    EXPECT_EQ(c.rows(), (std::vector<int>{7, 7, 7, 7, 6, 6, 6, 6}));
    EXPECT_EQ(c.faceUp(), c.rows());
    EXPECT_TRUE(c.g().s.talon->cards.empty());
    EXPECT_EQ(c.g().s.reserves.size(), 4u);
    const GameInfo& gi = c.g().gameinfo;
    EXPECT_EQ(gi.si.game_type, GI::GT_CUSTOM);
    EXPECT_EQ(gi.name, "My Game");
}

TEST(CustomGame, PresetsBuildTheirGames) {
    {
        Custom c(storedSettings(presetEntries("Klondike"), 200001));
        // Klondike has 1 + 2 + ... + 7 = 28 cards with one face up per row, one card already
        // turned to the waste, unlimited rounds (-1) and a king base on the rows.
        EXPECT_EQ(c.rows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(c.faceUp(), (std::vector<int>(7, 1)));
        ASSERT_NE(c.g().s.waste, nullptr);
        EXPECT_EQ(c.g().s.waste->cards.size(), 1u);
        EXPECT_EQ(c.g().s.talon->max_rounds, -1);
        EXPECT_EQ(c.g().s.rows[0]->cap.base_rank, KING);
    }
    {
        Custom c(storedSettings(presetEntries("Spider"), 200001));
        // Spider has eight foundations built down from the king in any suit; 4 x 6 + 6 x 5 = 54
        // row cards plus 50 in the talon make two decks.
        ASSERT_EQ(c.g().s.foundations.size(), 8u);
        const Caps& f = c.g().s.foundations[0]->cap;
        EXPECT_EQ(f.dir, -1);
        EXPECT_EQ(f.base_rank, KING);
        EXPECT_EQ(f.suit, ANY_SUIT);
        EXPECT_EQ(c.rows(), (std::vector<int>{6, 6, 6, 6, 5, 5, 5, 5, 5, 5}));
        EXPECT_EQ(c.g().s.talon->cards.size(), 50u);
    }
    {
        Custom c(storedSettings(presetEntries("FreeCell"), 200001));
        EXPECT_EQ(c.cg().rowKind(), WizRow::SuperMove_AC);
        EXPECT_EQ(c.g().s.rows[0]->cap.max_move, UNLIMITED_MOVES);
        const Stack& r = *c.g().s.rows[0];
        // Ranks count from zero, so 8 is a nine: a red nine highlights against a black ten but not
        // against a red ten.
        const AbstractCard& red9 = *c.p->card(HEART, 8);
        const AbstractCard& black10 = *c.p->card(SPADE, 9);
        const AbstractCard& red10 = *c.p->card(DIAMOND, 9);
        EXPECT_TRUE(c.g().shallHighlightMatch(r, red9, r, black10));
        EXPECT_FALSE(c.g().shallHighlightMatch(r, red9, r, red10));
    }
}

TEST(CustomGame, RowKindsChooseHintsHighlightsAndSuperMoves) {
    {
        Custom c(stored({txt("rows_type", "Yukon any suit but the same")}));
        EXPECT_EQ(c.g().getHintClass().name(), "Yukon_Hint");
        const Stack& r = *c.g().s.rows[0];
        // A heart nine and a diamond ten match under this row type, but two hearts do not.
        EXPECT_TRUE(c.g().shallHighlightMatch(r, *c.p->card(HEART, 8), r, *c.p->card(DIAMOND, 9)));
        EXPECT_FALSE(c.g().shallHighlightMatch(r, *c.p->card(HEART, 8), r, *c.p->card(HEART, 9)));
    }
    // Sequences move already: no super move.
    Custom seq(stored({num("rows_super_move", 1)}));
    EXPECT_EQ(seq.cg().rowKind(), WizRow::AC);
}

TEST(CustomGame, FirstCardsToTheFoundationsFollowTheBottomCard) {
    for (const char* decks : {"One", "Two"}) {
        // With base card "Any" and one card dealt to each foundation, every foundation holds one
        // card of a single shared rank, in its own suit, with one deck and with two.
        Custom c(stored({txt("decks", decks), txt("found_base_card", "Any"), num("deal_found", 1),
                         txt("talon", "Deal to waste")}),
                 "31999");
        std::set<int> ranks;
        for (const Stack* f : c.g().s.foundations) {
            ASSERT_EQ(f->cards.size(), 1u) << decks;
            ranks.insert(f->cards[0]->rank);
            // Each base card lies on a foundation of its own suit.
            EXPECT_EQ(f->cards[0]->suit, f->cap.suit) << decks;
        }
        EXPECT_EQ(ranks.size(), 1u);
    }
}

TEST(CustomGame, APyramidDealStopsAtTheCardAllowance) {
    Custom c(stored({txt("talon", "Deal to tableau"), num("rows_num", 10), txt("deal_type", "Pyramid"),
                     num("deal_face_down", 3), num("deal_face_up", 1), num("deal_max_cards", 20),
                     num("reserves_num", 0)}));
    // The 20-card allowance ends the pyramid deal: 1+2+3+3+2+2+2+2+2+1 = 20, and each row still
    // ends with one face-up card.
    EXPECT_EQ(c.rows(), (std::vector<int>{1, 2, 3, 3, 2, 2, 2, 2, 2, 1}));
    EXPECT_EQ(c.faceUp(), (std::vector<int>(10, 1)));
}

// ---- The sweep over generated settings ----

// Settings as the wizard allows them, drawn with a fixed seed.
std::vector<CustomGameSettings> generatedSettings(int n) {
    // A fixed seed yields the same 300 settings on every run, so a failure repeats.
    std::mt19937 rng(20261214);
    std::vector<CustomGameSettings> out;
    for (int i = 0; i < n; ++i) {
        std::vector<CustomGameEntry> e;
        for (const auto& page : WizardWidgets())
            for (const auto& s : page.settings) {
                // Name entries and the preset choice are left out of the draw.
                if (s.widget == WizWidget::Entry || s.widget == WizWidget::Preset) continue;
                if (rng() % 3 == 0) continue;  // often the default
                if (s.isNumber()) {
                    int hi = s.hi;
                    // The big sliders mostly below the deck, sometimes over it.
                    if (s.hi > 20) hi = rng() % 4 == 0 ? s.hi : 60;
                    // rng() % (hi - lo + 1) gives a value from lo to hi inclusive; with lo 1 and
                    // hi 60 there are 60 possible values.
                    e.push_back(num(std::string(s.var_name), s.lo + static_cast<int>(rng() % (hi - s.lo + 1))));
                } else {
                    e.push_back(txt(std::string(s.var_name), s.values_map[rng() % s.values_map.size()].label));
                }
            }
        // Ids run from 200001 to 200000 + n, one per generated game.
        out.push_back(stored(std::move(e), 200000 + i + 1));
    }
    return out;
}

std::string describe(const CustomGameSettings& s) {
    std::string out;
    // key=value pairs of every entry, used in SCOPED_TRACE so a failure names the settings that
    // caused it.
    for (const auto& e : s.entries) out += e.key + "=" + (e.is_number ? std::to_string(e.number) : e.text) + " ";
    return out;
}

TEST(CustomGameSweep, GeneratedSettingsDealPlayHintSaveAndLoad) {
    testing_support::TempDir tmp;
    for (const CustomGameSettings& s : generatedSettings(300)) {
        SCOPED_TRACE(describe(s));
        Custom c(s, "98765");
        Game& g = c.g();
        const int decks = c.cg().settings.decks;
        std::map<int, int> seen;
        // Every card id must appear exactly once across all stacks, with 52 per deck in play.
        for (const Stack* st : g.allstacks)
            for (const AbstractCard* card : st->cards) ++seen[card->id];
        ASSERT_EQ(static_cast<int>(seen.size()), 52 * decks);
        for (const auto& [id, k] : seen) ASSERT_EQ(k, 1);

        for (int level : {0, 1, 2}) ASSERT_NE(g.getHints(level), nullptr);
        // A few moves as the hints give them, and a deal when they give none.
        for (int i = 0; i < 6 && !g.finished; ++i) {
            const auto hints = g.getHints(2);
            bool moved = false;
            for (const Hint& h : *hints) {
                // The first usable hint is played. It must move at least one card to a different
                // stack, and the destination must accept those top cards before the move is made.
                if (h.ncards <= 0 || !h.to_stack || h.from_stack == h.to_stack) continue;
                const CardList moving(h.from_stack->cards.end() - h.ncards, h.from_stack->cards.end());
                ASSERT_TRUE(h.to_stack->acceptsCards(h.from_stack, moving));
                h.from_stack->playMoveMove(h.ncards, *h.to_stack);
                moved = true;
                break;
            }
            // With no usable hint a deal is tried; if no deal is possible either, the loop stops
            // early.
            if (!moved && g.canDealCards()) g.dealCards();
            else if (!moved) break;
        }
        // The last move is closed before saving. A fresh game from the same GameInfo then loads
        // the file and must dump the same table.
        g.finishMove();
        const std::string file = tmp / "sweep.tavro";
        ASSERT_TRUE(g.saveGame(file));
        Played back(g.gameinfo);
        back.game->loadGame(file);
        EXPECT_EQ(tableDump(*back.game), tableDump(g));
    }
}

TEST(CustomGame, ASavedGameOfAnEditedGameIsRefusedWithAMessage) {
    testing_support::TempDir tmp;
    const std::string file = tmp / "before.tavro";
    {
        Custom c(stored({num("rows_num", 7)}));
        ASSERT_TRUE(c.g().saveGame(file));
    }
    // The same id, now with ten rows.
    Custom edited(stored({num("rows_num", 10)}));
    // Loading the seven-row save into the ten-row game opens a "Load game error" dialog, and the
    // ten-row table stays.
    edited.g().loadGame(file);
    ASSERT_FALSE(edited.p->app.dialog_script.shown.empty());
    EXPECT_EQ(edited.p->app.dialog_script.shown[0].args.title, "Load game error");
    EXPECT_EQ(edited.g().s.rows.size(), 10u);
}

}  // namespace
}  // namespace tavro
