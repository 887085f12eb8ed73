/*
 * Tests how cardsets are matched to games, remembered per game category and subcategory, and
 * loaded. The helpers `game` and `add` build bare GameInfo and Cardset objects, so compatibility
 * and the choice table can be checked without any files. The loader tests write real sets into a
 * temporary folder, parse their config.txt and register them. `RecordingHost` answers the loader's
 * callbacks and logs them, so each test can assert which dialogs appeared, in what order and with
 * what text. The last tests run every kind of registered game through the request and start-up
 * paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/cardsetchoice.h"
#include "app/cardsetparser.h"
#include "app_test_util.h"
#include "engine/core/gamedb.h"
#include "games/registry.h"

namespace tavro {
namespace {

using testing_app::TempDir;
using testing_app::writeFrenchSet;
namespace fs = std::filesystem;

// Each (category, subcategory) gets its own id, e.g. category 3, subcategory 1 gives 500301. With
// a card count other than 52, suits and ranks are emptied and the deck is given as `ncards` trumps
// numbered 0 to ncards-1, so trump-only, matching and puzzle games can ask for any count.
GameInfo game(int category, int subcategory = 0, int ncards = 52) {
    GameInfoArgs a;
    a.id = 500000 + category * 100 + subcategory;
    a.gameclass.name = "G";
    a.name = "Test Game";
    a.game_type = GI::GT_KLONDIKE;
    // Mahjongg games get four decks; every other category gets one.
    a.decks = category == GI::GC_MAHJONGG ? 4 : 1;
    a.category = category;
    a.subcategory = subcategory;
    if (ncards != 52) {
        a.suits = std::vector<int>{};
        a.ranks = std::vector<int>{};
        std::vector<int> trumps(static_cast<std::size_t>(ncards));
        for (int i = 0; i < ncards; ++i) trumps[static_cast<std::size_t>(i)] = i;
        a.trumps = trumps;
    }
    return GameInfo(a);
}

// Registers a set that has no files, with its ident equal to its name. The pointer returned by
// registerResource is what later lookups are compared against. ncards defaults to -1 when a case
// does not care about the count.
Cardset* add(CardsetManager& m, const std::string& name, int type, int subtype = 0, int ncards = -1) {
    auto cs = std::make_unique<Cardset>();
    cs->name = name;
    cs->ident = name;
    cs->type = type;
    cs->subtype = subtype;
    cs->ncards = ncards;
    // Two backs, so tests can switch between "a.png" and "b.png" with updateCardback and see which
    // one is restored.
    cs->backnames = {"a.png", "b.png"};
    return m.registerResource(std::move(cs));
}

// Each case gives the type name the game expects and whether the set fits. The joker set (subtype
// 1) fits a plain French game, but the plain set does not fit a joker game. A null set never fits.
TEST(CardsetCompatibility, Table) {
    CardsetManager m;
    Cardset* french = add(m, "french", CSI::TYPE_FRENCH, 0);
    Cardset* jokers = add(m, "jokers", CSI::TYPE_FRENCH, 1);
    Cardset* tarock = add(m, "tarock", CSI::TYPE_TAROCK);
    Cardset* dasha = add(m, "dasha", CSI::TYPE_DASHAVATARA_GANJIFA);
    Cardset* navagraha = add(m, "navagraha", CSI::TYPE_NAVAGRAHA_GANJIFA);
    Cardset* trumps30 = add(m, "trumps30", CSI::TYPE_TRUMP_ONLY, 0, 30);
    Cardset* puzzle5 = add(m, "puzzle5", CSI::TYPE_PUZZLE, 5, 25);
    Cardset* matching20 = add(m, "matching20", CSI::TYPE_MATCHING, 0, 20);
    struct Case {
        GameInfo gi;
        Cardset* cs;
        std::string expected;
        bool fits;
    };
    const Case cases[] = {
        {game(GI::GC_FRENCH), french, "French", true},
        {game(GI::GC_FRENCH, GI::GS_JOKER_DECK), french, "French", false},
        {game(GI::GC_FRENCH, GI::GS_JOKER_DECK), jokers, "French", true},
        {game(GI::GC_FRENCH), jokers, "French", true},
        {game(GI::GC_FRENCH), tarock, "French", false},
        {game(GI::GC_TAROCK), tarock, "Tarock", true},
        {game(GI::GC_MUGHAL_GANJIFA), dasha, "Mughal Ganjifa", true},
        {game(GI::GC_MUGHAL_GANJIFA), navagraha, "Mughal Ganjifa", true},
        {game(GI::GC_NAVAGRAHA_GANJIFA), dasha, "Navagraha Ganjifa", true},
        {game(GI::GC_DASHAVATARA_GANJIFA), navagraha, "Dashavatara Ganjifa", false},
        {game(GI::GC_TRUMP_ONLY, 0, 30), trumps30, "Trump only", true},
        {game(GI::GC_TRUMP_ONLY, 0, 31), trumps30, "Trump only", false},
        {game(GI::GC_MATCHING, 0, 40), french, "Matching", true},
        {game(GI::GC_MATCHING, 0, 40), matching20, "Matching", true},
        {game(GI::GC_MATCHING, 0, 41), matching20, "Matching", false},
        {game(GI::GC_PUZZLE, GI::GS_5X5, 25), puzzle5, "Puzzle", true},
        {game(GI::GC_PUZZLE, GI::GS_4X4, 16), puzzle5, "Puzzle", false},
        {game(GI::GC_FRENCH), nullptr, "French", false},
    };
    for (const auto& c : cases) {
        const CardsetCompatibility r = checkCompatibleCardsetType(c.gi, c.cs);
        EXPECT_EQ(r.expected, c.expected);
        EXPECT_EQ(r.fits(), c.fits) << c.expected << " " << (c.cs ? c.cs->name : "none");
        // For a set that does not fit, `mismatch` carries the same expected type name.
        if (!c.fits) {
            EXPECT_EQ(r.mismatch, c.expected);
        }
    }
}

TEST(CardsetChoices, RememberedChoicesAndUpdateBits) {
    CardsetManager m;
    Cardset* french = add(m, "french", CSI::TYPE_FRENCH, 0);
    Cardset* jokers = add(m, "jokers", CSI::TYPE_FRENCH, 1);
    const GameInfo plain = game(GI::GC_FRENCH);
    const GameInfo joker = game(GI::GC_FRENCH, GI::GS_JOKER_DECK);

    CardsetChoiceTable t;
    // A single call with the default, game and forget-game bits writes the set and its current
    // back under keys 0/0 and 1/0 of the table.
    recordCardsetChoice(t, *french, &joker, CARDSET_UPDATE_DEFAULT | CARDSET_UPDATE_GAME | CARDSET_FORGET_GAME);
    EXPECT_EQ(t, (CardsetChoiceTable{{0, {{0, {"french", "a.png"}}}}, {1, {{0, {"french", "a.png"}}}}}));
    jokers->updateCardback("b.png");
    // The category bit alone writes the joker game's own slot t[1][1], taking the back that is
    // current at that moment.
    recordCardsetChoice(t, *jokers, &joker, CARDSET_UPDATE_CATEGORY);
    EXPECT_EQ(t[1][1], (std::pair<std::string, std::string>{"jokers", "b.png"}));

    jokers->updateCardback("a.png");
    const CompatibleCardset r = getCompatibleCardset(&joker, french, m, t);
    EXPECT_EQ(r.cardset, jokers);
    EXPECT_EQ(r.flag, CARDSET_UPDATE_CATEGORY);
    EXPECT_EQ(jokers->backname, "b.png");
    // The plain game still resolves through the table, but with flag 1 rather than the category
    // flag.
    EXPECT_EQ(getCompatibleCardset(&plain, french, m, t).flag, 1);
    // With the last argument false, a game the given set does not fit gets no set at all.
    EXPECT_EQ(getCompatibleCardset(&joker, french, m, t, false).cardset, nullptr);
    // With no game, the given set is returned as it is.
    EXPECT_EQ(getCompatibleCardset(nullptr, french, m, t).cardset, french);
    // A remembered name that no registered set has gives no set, flag 0, and a compatibility
    // report naming "French" as the mismatch.
    t[1][1].first = "unregistered";
    const CompatibleCardset none = getCompatibleCardset(&joker, french, m, t);
    EXPECT_EQ(none.cardset, nullptr);
    EXPECT_EQ(none.flag, 0);
    EXPECT_EQ(none.compat->mismatch, "French");
}

// With no remembered entry, the set named "Standard" is picked over one registered before it. An
// entry at 0/0 selects that set and applies its back. A name that is not registered comes back in
// `missing`.
TEST(CardsetChoices, RememberedSetAtStart) {
    CardsetManager m;
    CardsetChoiceTable t;
    EXPECT_EQ(chooseRememberedCardset(m, t).cardset, nullptr);
    Cardset* first = add(m, "first", CSI::TYPE_FRENCH);
    Cardset* standard = add(m, "Standard", CSI::TYPE_FRENCH);
    EXPECT_EQ(chooseRememberedCardset(m, t).cardset, standard);
    t[0][0] = {"first", "b.png"};
    const RememberedCardset r = chooseRememberedCardset(m, t);
    EXPECT_EQ(r.cardset, first);
    EXPECT_EQ(first->backname, "b.png");
    EXPECT_FALSE(r.missing);
    t[0][0] = {"gone", ""};
    EXPECT_EQ(chooseRememberedCardset(m, t).missing, "gone");
}

// Logs each host callback as text, so tests can compare whole sequences such as {"forget
// geometry"}.
struct RecordingHost : CardsetLoaderHost {
    CardsetChoiceTable choices;
    std::vector<std::string> log;
    std::string told;  // the last "Incompatible cardset" text
    Cardset* app_cardset = nullptr;
    CardsetChoiceTable& cardsetChoices() override { return choices; }
    void showLoadError(const std::string& d) override { log.push_back("error " + d); }
    void forgetGamesGeometry() override { log.push_back("forget geometry"); }
    // Keeps the set the loader made current, so tests can check that the host and
    // `loader.current()` agree.
    void cardsetMadeCurrent(Cardset* cs, Images*, SubsampledImages*) override { app_cardset = cs; }
    void showIncompatibleCardsetDialog(const std::string& text) override {
        log.push_back("incompatible");
        told = text;
    }
};

class Loading : public ::testing::Test {
protected:
    // Writes a 12x16 French set with a single back. Subtype 1 makes it a joker set. The parsed
    // config is then registered.
    Cardset* set(const std::string& rel, const std::string& name, int subtype = 0) {
        writeFrenchSet(tmp, rel, name, 12, 16, "back01.png", "back01.png", {"back01.png"}, {}, subtype);
        auto cs = read_cardset_config(tmp.path(rel), tmp.path(rel + "/config.txt"));
        return manager.registerResource(std::move(cs));
    }
    // Captures stderr so the loader's messages stay out of the test output. Returns loadCardset's
    // result: 1 when loaded, 0 when refused.
    int load(Cardset* cs, const GameInfo* gi = nullptr) {
        testing::internal::CaptureStderr();
        const int r = loader.loadCardset(cs, gi);
        testing::internal::GetCapturedStderr();
        return r;
    }

    TempDir tmp;
    CardsetManager manager;
    RecordingHost host;
    CardsetLoader loader{manager, nullptr, host, ImagesMode{true, false}};
};

// Loading the set that is already current keeps the same Images object. Switching sets asks the
// host once to forget the games' geometry. The cache holds one table per type.
TEST_F(Loading, CacheKeepsOneSetPerTypeAndFailuresAreFinal) {
    Cardset* a = set("cardset-a", "A");
    Cardset* b = set("cardset-b", "B");
    Cardset* j = set("cardset-j", "J", 1);
    ASSERT_EQ(load(a), 1);
    EXPECT_EQ(loader.current(), a);
    EXPECT_EQ(host.app_cardset, a);
    EXPECT_EQ(manager.getSelected(), a->index);
    EXPECT_EQ(host.choices[0][0].first, "A");
    const Images* images_a = loader.images();
    EXPECT_EQ(load(a), 1);
    EXPECT_EQ(loader.images(), images_a);

    ASSERT_EQ(load(b), 1);
    EXPECT_EQ(host.log, std::vector<std::string>{"forget geometry"});
    EXPECT_EQ(loader.cache().find(CSI::TYPE_FRENCH, 0)->ident, b->ident);
    // Storing a set replaces its type's whole table, other subtypes included.
    ASSERT_EQ(load(j), 1);
    EXPECT_EQ(loader.cache().find(CSI::TYPE_FRENCH, 0), nullptr);
    EXPECT_EQ(loader.cache().find(CSI::TYPE_FRENCH, 1)->ident, j->ident);

    // A broken set keeps the current one and is never tried again.
    fs::remove(tmp.root / "cardset-a/05d.png");
    // A missing face image makes the load fail. The set is marked with error 1, the current set
    // stays, and the host shows the damaged-set error.
    EXPECT_EQ(load(a), 0);
    EXPECT_EQ(loader.current(), j);
    EXPECT_EQ(a->error, 1);
    EXPECT_EQ(host.log.back(), "error Invalid or damaged cardset");
    EXPECT_EQ(host.app_cardset, j);
    host.log.clear();
    // A set marked as failed is refused straight away and the host is not called.
    EXPECT_EQ(load(a), 0);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(Loading, RequestingACompatibleSet) {
    Cardset* a = set("cardset-a", "A");
    set("cardset-j", "J", 1);
    Cardset* j2 = set("cardset-j2", "J2", 1);
    ASSERT_EQ(load(a), 1);
    const GameInfo plain = game(GI::GC_FRENCH);
    const GameInfo joker = game(GI::GC_FRENCH, GI::GS_JOKER_DECK);
    // The current set already fits the plain game, so the request does nothing and returns 0.
    EXPECT_EQ(loader.requestCompatibleCardsetType(&plain), 0);

    // The remembered choice wins over the sets registered before it.
    host.choices[GI::GC_FRENCH][GI::GS_JOKER_DECK] = {"J2", ""};
    testing::internal::CaptureStderr();
    // The request returns 1 because it loaded the remembered J2, even though J was registered
    // first.
    EXPECT_EQ(loader.requestCompatibleCardsetType(&joker), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader.current(), j2);
    EXPECT_EQ(host.log, std::vector<std::string>{"forget geometry"});
    // The choice loads the set as the general one only; the game's category keeps its choice.
    EXPECT_EQ(host.choices[0][0].first, "J2");
    EXPECT_EQ(host.choices[GI::GC_FRENCH][GI::GS_JOKER_DECK].first, "J2");
    // The incompatibility text names the set on the table.
    EXPECT_NE(loader.incompatibleCardsetText(joker, "French", a).find("cardset A\n        is not compatible"),
              std::string::npos);
}

// A set for every kind of game the program has, with the remembered choice
// of its category missing (the GTK and touch defaults name sets that are not
// shipped): a set that fits is taken without asking, none is told, and a
// set of another type is never made current for the game.
TEST(CardsetRequest, EveryKindOfGameGetsASetOfItsOwnType) {
    GameManager gm;
    registerGames(gm);
    std::map<std::pair<int, int>, const GameInfo*> kinds;
    // emplace keeps the first game registered for each (category, subcategory), giving one game
    // per kind.
    for (const GameInfo* gi : gm.getAllGames()) kinds.emplace(std::pair{gi->category, gi->subcategory}, gi);
    // Makes sure the loop covers mahjongg, the only category whose test games get four decks.
    ASSERT_TRUE(kinds.contains({GI::GC_MAHJONGG, 0}));

    for (const auto& [kind, gi] : kinds) {
        SCOPED_TRACE(gi->name);
        TempDir tmp;
        CardsetManager manager;
        RecordingHost host;
        CardsetLoader loader{manager, nullptr, host, ImagesMode{true, false}};
        int written = 0;
        // Writes a set's config. A set registered into a trial manager is only parsed to test its
        // type. A set written into the real manager also gets face, back and shade pictures, so it
        // can really load.
        const auto write = [&](CardsetManager& into, int type, int subtype, int ncards) {
            const std::string rel = "cardset-" + std::to_string(++written);
            tmp.write(rel + "/config.txt", testing_app::configText(rel, 8, 8, "back01.png", "back01.png", type,
                                                                   subtype, ncards));
            Cardset* cs = into.registerResource(read_cardset_config(tmp.path(rel), tmp.path(rel + "/config.txt")));
            if (cs == nullptr || &into != &manager) return cs;
            for (const std::string& face : cs->getFaceCardNames())
                tmp.picture(rel + "/" + face + ".png", Picture(8, 8, testing_app::faceColor(1)));
            tmp.picture(rel + "/back01.png", Picture(8, 8, Rgba{40, 0, 0, 255}));
            tmp.picture(rel + "/shade.png", Picture(8, 8, Rgba{0, 0, 255, 128}));
            return cs;
        };
        const auto load = [&](Cardset* cs, const GameInfo* for_game) {
            testing::internal::CaptureStderr();
            const int r = loader.loadCardset(cs, for_game);
            testing::internal::GetCapturedStderr();
            return r;
        };
        // The set on the table and one more, both of types the game does not take.
        std::vector<Cardset*> others;
        // Candidate types with card counts. The first two that the game does not take are written
        // for real, so every kind of game ends up with two sets it rejects.
        const std::pair<int, int> other_types[] = {{CSI::TYPE_FRENCH, 52}, {CSI::TYPE_HANAFUDA, 48},
                                                   {CSI::TYPE_TRUMP_ONLY, 2}, {CSI::TYPE_TRUMP_ONLY, 3}};
        for (const auto& [type, ncards] : other_types) {
            CardsetManager trial;
            const Cardset* cs = write(trial, type, 0, ncards);
            ASSERT_NE(cs, nullptr);
            if (others.size() < 2 && !checkCompatibleCardsetType(*gi, cs).fits())
                others.push_back(write(manager, type, 0, ncards));
        }
        ASSERT_EQ(others.size(), 2u);
        ASSERT_EQ(load(others[0], nullptr), 1);
        // The remembered choice names a set that is not registered, so only the registered sets
        // can be found.
        host.choices[gi->category][gi->subcategory] = {"Not Installed", ""};

        // None fits: the player is told, and the set on the table stays.
        EXPECT_FALSE(loader.compatibleCardsetAvailable(gi));
        EXPECT_EQ(loader.requestCompatibleCardsetType(gi), -1);
        EXPECT_EQ(loader.current(), others[0]);
        // Over these two calls the host shows the incompatible dialog twice, and its text names
        // the game.
        EXPECT_EQ(host.log, (std::vector<std::string>{"incompatible", "incompatible"}));
        EXPECT_NE(host.told.find(gi->name), std::string::npos) << host.told;
        // A set of another type chosen for the game is not loaded.
        host.log.clear();
        // Loading a set of the wrong type for a game is refused with 0. The set on the table stays
        // current for both the loader and the host.
        EXPECT_EQ(load(others[1], gi), 0);
        EXPECT_EQ(loader.current(), others[0]);
        EXPECT_EQ(host.app_cardset, others[0]);
        EXPECT_EQ(host.log, std::vector<std::string>{"incompatible"});
        EXPECT_NE(host.told.find(others[1]->name), std::string::npos) << host.told;
        // Its preview in a game selector shows no cards rather than those of another type.
        EXPECT_EQ(loader.previewImages(*gi), nullptr);

        // Installed, a set of the game's type is taken without a word, and remembered for it.
        const int type = gi->category;
        // The set type is the game's category. Puzzle and French sets take the game's subcategory
        // as subtype, others 0. A puzzle needs subcategory squared cards, as with puzzle5 above
        // (subtype 5, 25 cards).
        const int subtype = type == CSI::TYPE_PUZZLE || type == CSI::TYPE_FRENCH ? gi->subcategory : 0;
        const int ncards = type == CSI::TYPE_PUZZLE ? gi->subcategory * gi->subcategory : gi->ncards;
        Cardset* fits = write(manager, type, subtype, ncards);
        ASSERT_NE(fits, nullptr);
        ASSERT_TRUE(checkCompatibleCardsetType(*gi, fits).fits());
        // The preview takes it, and the set on the table stays.
        EXPECT_NE(loader.previewImages(*gi), nullptr);
        EXPECT_EQ(loader.cache().find(fits->type, fits->subtype)->ident, fits->ident);
        EXPECT_EQ(loader.current(), others[0]);
        host.log.clear();
        EXPECT_TRUE(loader.compatibleCardsetAvailable(gi));
        testing::internal::CaptureStderr();
        EXPECT_EQ(loader.requestCompatibleCardsetType(gi), 1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(loader.current(), fits);
        EXPECT_EQ(host.app_cardset, fits);
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "incompatible"), 0);
        // After the request, the game's category slot remembers the set that was taken.
        EXPECT_EQ(host.choices[gi->category][gi->subcategory].first, fits->name);
        // A second request finds the current set already fitting and returns 0.
        EXPECT_EQ(loader.requestCompatibleCardsetType(gi), 0);
    }
}

TEST_F(Loading, StartTriesEveryFittingSetBeforeGivingUp) {
    Cardset* broken = set("cardset-a", "A", 1);
    Cardset* plain = set("cardset-b", "B", 0);
    Cardset* good = set("cardset-c", "C", 1);
    // Set A is a joker set that can no longer load, B is the plain set that is remembered, and C
    // is a working joker set.
    fs::remove(tmp.root / "cardset-a/01z.png");
    const GameInfo joker = game(GI::GC_FRENCH, GI::GS_JOKER_DECK);
    // The remembered set (here the plain one) does not fit: the fitting sets are tried in turn.
    testing::internal::CaptureStderr();
    // B does not fit the joker game. A fails and is marked, then C loads, and the call returns 0.
    EXPECT_EQ(loader.loadStartCardset(&joker, plain), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader.current(), good);
    EXPECT_EQ(broken->error, 1);

    CardsetManager empty;
    RecordingHost host2;
    CardsetLoader none(empty, nullptr, host2);
    // With no sets registered at all, both start-up paths return 3.
    EXPECT_EQ(none.loadStartCardset(&joker, nullptr), 3);
    EXPECT_EQ(none.loadAnyCompatibleCardset(nullptr), 3);
}

}  // namespace
}  // namespace tavro
