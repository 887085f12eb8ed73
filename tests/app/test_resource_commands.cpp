// The command layer's card-set, table-background and picture-style commands
// over a scripted resource side: what they ask the selectors, what they apply,
// and that a new card set or picture style keeps the game in place.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "app/resource.h"
#include "app/resourcecommands.h"
#include "menubar_fixture.h"

namespace tavro {
namespace {

using testing_support::MenubarShell;

// Every set has the same size and offsets 12 and 25. An answer carrying offsets {12, 25} therefore
// matches the current set and counts as no change.
std::unique_ptr<Cardset> frenchSet(const std::string& name) {
    auto cs = std::make_unique<Cardset>();
    cs->name = name;
    cs->ident = "id-" + name;
    cs->type = CSI::TYPE_FRENCH;
    cs->CARDW = 71;
    cs->CARDH = 96;
    cs->CARD_XOFFSET = 12;
    cs->CARD_YOFFSET = 25;
    cs->backnames = {"back01.gif"};
    return cs;
}

// An empty filename marks the entry registered first, None at index 0, which the commands treat as
// the plain table colour.
std::unique_ptr<Tile> tile(const std::string& name, const std::string& file, int stretch = 0) {
    auto t = std::make_unique<Tile>();
    t->name = name;
    t->filename = file;
    t->stretch = stretch;
    return t;
}

// The resource side with scripted selector answers; it records what it is asked.
struct FakeCommandHost : ResourceCommandHost {
    // Tiles take indices 0 to 3 in the order None, Felt, Broken, Glow; Broken at index 2 is in
    // failing. Neo starts as the current card set.
    FakeCommandHost() {
        tiles.registerResource(tile("None", ""));
        tiles.registerResource(tile("Felt", "/d/tiles/Felt.png"));
        tiles.registerResource(tile("Broken", "/d/tiles/Broken.png"));
        tiles.registerResource(tile("Glow", "/d/stretch/Glow.png", 1));
        current = cardsets.registerResource(frenchSet("Neo"));
        other = cardsets.registerResource(frenchSet("Standard"));
    }
    CardsetManager& cardsetManager() override { return cardsets; }
    TileManager& tileManager() override { return tiles; }
    Cardset* currentCardset() override { return current; }
    Images* currentImages() override { return nullptr; }
    bool useCardset(Cardset& cs, int) override {
        used.push_back(cs.name);
        current = &cs;
        return true;
    }
    void recordCardset(int) override { ++recorded; }
    int tileIndex() const override { return tile_index; }
    // Each request is logged before the failure check, so refused indices still show up in shown.
    // Any picture index reports a change; index 0 reports one only when it differs from the
    // current index.
    bool showTile(int index, int scaling) override {
        shown.emplace_back(index, scaling);
        if (failing.contains(index)) return false;
        const bool changed = index != tile_index || index > 0;
        tile_index = index;
        return changed;
    }
    // Each call records its title and key, then pops the next scripted answer. An empty queue
    // answers nullopt.
    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override {
        cardset_asked.emplace_back(title, key);
        if (cardset_answers.empty()) return std::nullopt;
        auto a = cardset_answers.front();
        cardset_answers.pop_front();
        return a;
    }
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override {
        tile_asked.emplace_back(title, key);
        if (tile_answers.empty()) return std::nullopt;
        auto a = tile_answers.front();
        tile_answers.pop_front();
        return a;
    }

    CardsetManager cardsets;
    TileManager tiles;
    Cardset* current = nullptr;
    Cardset* other = nullptr;
    int tile_index = 0;
    std::set<int> failing{2};
    std::vector<std::pair<int, int>> shown;
    std::vector<std::string> used;
    int recorded = 0;
    std::deque<CardsetSelection> cardset_answers;
    std::deque<TileSelection> tile_answers;
    std::vector<std::pair<std::string, int>> cardset_asked;
    std::vector<std::pair<std::string, SelectorKey>> tile_asked;
};

// Setting the command host before the shell runs lets the menubar see the resource commands as
// offered.
struct HostedShell : MenubarShell {
    FakeCommandHost host;
    HostedShell() { resources.command_host = &host; }
};

// Without a host, the card-set selector action is unavailable and its menu entry greyed. With a
// host, all eight listed actions are available and both selector entries are enabled.
TEST(ResourceCommands, GreyedUntilAFrontEndOffersThem) {
    const auto enabled = [](TavroMenubar& m, const std::string& path) {
        const MenuNode* n = m.tree().find(path);
        return n != nullptr && n->enabled;
    };
    MenubarShell bare;
    bare.script = {[&](Application&) {
        EXPECT_FALSE(bare.menubar->available("mSelectCardsetDialog"));
        EXPECT_FALSE(enabled(*bare.menubar, ".menubar.options.cardset"));
        bare.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(bare.run({"--gameid=7"}), 0);

    HostedShell s;
    s.script = {[&](Application&) {
        for (const char* op : {"mSelectCardsetDialog", "mSelectTileDialog", "mOptCardback", "mOptChangeCardback",
                               "mOptChangeTableTile", "mOptPauseTextStyle", "mOptDemoLogoStyle", "mOptTreeIconStyle"})
            EXPECT_TRUE(s.menubar->available(op)) << op;
        EXPECT_TRUE(enabled(*s.menubar, ".menubar.options.cardset"));
        EXPECT_TRUE(enabled(*s.menubar, ".menubar.options.tabletile"));
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);

    // A front end with the resources but without the selector windows keeps
    // only the two selector entries greyed.
    struct NoSelectors : FakeCommandHost {
        bool hasCardsetSelector() const override { return false; }
        bool hasTileSelector() const override { return false; }
    };
    struct PlainShell : MenubarShell {
        NoSelectors host;
        PlainShell() { resources.command_host = &host; }
    } plain;
    plain.script = {[&](Application&) {
        EXPECT_FALSE(enabled(*plain.menubar, ".menubar.options.cardset"));
        EXPECT_FALSE(enabled(*plain.menubar, ".menubar.options.tabletile"));
        EXPECT_TRUE(plain.menubar->available("mOptChangeTableTile"));
        EXPECT_TRUE(plain.menubar->available("mOptChangeCardback"));
        plain.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(plain.run({"--gameid=7"}), 0);
}

TEST(ResourceCommands, TableBackgroundKeyAndSelector) {
    HostedShell s;
    FakeCommandHost& h = s.host;
    s.script = {[&](Application& a) {
        TavroMenubar& m = *s.menubar;
        Options& o = a.options;
        // Ctrl+I steps through every background, the plain colour too, passing
        // over one that cannot be shown instead of sticking at it.
        m.run({"mOptChangeTableTile"});
        // From tile 0, each step moves to the next index: 1, then 2, which fails, so 3, then a
        // wrap to 0. shown keeps the failed try at 2.
        EXPECT_EQ(s.view->getVar("tabletile"), "1");
        m.run({"mOptChangeTableTile"});
        EXPECT_EQ(s.view->getVar("tabletile"), "3");
        m.run({"mOptChangeTableTile"});
        EXPECT_EQ(s.view->getVar("tabletile"), "0");
        EXPECT_EQ(h.shown, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {0, 0}}));

        // Over the plain colour the selector is given the colour; a colour chosen becomes the table colour.
        h.shown.clear();
        const std::string before = o.color("table");
        // The answer's third field is the value chosen, here a colour string. Because tile 0 is
        // shown, the selector is keyed by the current table colour.
        h.tile_answers = {{0, 0, std::string("#123456"), 0}};
        m.run({"mSelectTileDialog"});
        ASSERT_EQ(h.tile_asked.size(), 1u);
        EXPECT_EQ(h.tile_asked[0].first, "Select table background");
        EXPECT_EQ(h.tile_asked[0].second, SelectorKey(before));
        EXPECT_EQ(o.color("table"), "#123456");
        EXPECT_EQ(h.shown, (std::vector<std::pair<int, int>>{{0, 0}}));

        // A picture with its scaling; the same again changes nothing; another scaling re-lays it.
        h.tile_answers = {{0, 0, 3, 2}, {0, 0, 3, 2}, {0, 0, 3, 1}, {1, 1, 1, 0}, {0, 1, 1, 0}};
        h.shown.clear();
        for (int i = 0; i < 5; ++i) m.run({"mSelectTileDialog"});
        EXPECT_EQ(h.tile_asked.back().second, SelectorKey(3)) << "the picture shown is the one marked";
        EXPECT_EQ(h.shown, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}})) << "Cancel and Escape change nothing";
        EXPECT_EQ(o.tabletile_scale_method, 1);
        EXPECT_EQ(s.view->getVar("tabletile"), "3");
        m.run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

TEST(ResourceCommands, AnotherCardsetKeepsTheDealAndPosition) {
    HostedShell s;
    FakeCommandHost& h = s.host;
    s.script = {[&](Application& a) {
                    TavroMenubar& m = *s.menubar;
                    m.run({"mDeal"});
                    // Cancelled, and the same set with the same values: the game goes on untouched.
                    const Options& o = a.options;
                    // Values equal to the current options form an answer that changes nothing.
                    const CardScaleValues same{o.scale_x, o.scale_y, o.auto_scale, o.spread_stacks,
                                               o.preserve_aspect_ratio};
                    // The first answer has its flags set and is dropped. The second repeats the
                    // current set unchanged, so useCardset is never called. The selector is keyed
                    // by the current set's index.
                    h.cardset_answers = {{1, 1, h.other->index, {}, {}}, {0, 0, h.current->index, same, {{12, 25}}}};
                    m.run({"mSelectCardsetDialog"});
                    m.run({"mSelectCardsetDialog"});
                    EXPECT_TRUE(h.used.empty());
                    EXPECT_EQ(h.cardset_asked.at(0), (std::pair<std::string, int>{"Select cardset", h.current->index}));
                    // Another set with a hand-set size and offsets: the same game is built again.
                    h.cardset_answers = {
                        {0, 0, h.other->index, CardScaleValues{1.5, 1.3, false, false, true}, {{20, 30}}}};
                    // A different set with a new scale and offsets is applied. The offsets are
                    // stored under the set's ident, and game 7 starts again, so played ends as 7
                    // twice and the second step checks the rebuilt state.
                    m.run({"mSelectCardsetDialog"});
                    EXPECT_EQ(a.options.offsets.at("id-Standard"), (Point{20, 30}));
                },
                [&](Application& a) {
                    // The move made by mDeal before the switch is still there after the rebuild.
                    EXPECT_EQ(a.game->moves.index, 1) << "the position survives the new set";
                    EXPECT_EQ(h.used, std::vector<std::string>{"Standard"});
                    EXPECT_DOUBLE_EQ(a.options.scale_x, 1.5);
                    EXPECT_DOUBLE_EQ(a.options.scale_y, 1.3);
                    EXPECT_FALSE(a.options.auto_scale);
                    EXPECT_TRUE(a.options.preserve_aspect_ratio);
                    EXPECT_EQ(s.view->getVar("auto_scale"), "0");
                    EXPECT_EQ(h.other->CARD_XOFFSET, 20);
                    EXPECT_EQ(h.other->CARD_YOFFSET, 30);
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
}

TEST(ResourceCommands, PictureStyles) {
    HostedShell s;
    std::vector<int> stages;
    // Each reload step the style changes trigger is recorded as a stage number.
    s.resources.interface_pictures = [&](int stage) { stages.push_back(stage); };
    s.script = {[&](Application& a) {
                    stages.clear();
                    // No demo logo: only the flag goes, the style stays and the game goes on.
                    const std::string style = a.options.demo_logo_style;
                    // Choosing none for the demo logo turns only the logo flag off and triggers no
                    // reload.
                    s.view->click("demo_logo_style", "none", "mOptDemoLogoStyle");
                    EXPECT_FALSE(a.options.demo_logo);
                    EXPECT_EQ(a.options.demo_logo_style, style);
                    EXPECT_TRUE(stages.empty());
                    // Button pictures show in the next dialog: reloaded, no restart.
                    s.view->click("button_icon_style", "none", "mOptButtonIconStyle");
                    EXPECT_EQ(a.options.button_icon_style, "none");
                    EXPECT_EQ(stages, (std::vector<int>{1, 4}));
                    // A pause text is drawn on the table: the game is built again in place.
                    s.menubar->run({"mDeal"});
                    stages.clear();
                    // A pause-text change reloads stages 2 and 4 and rebuilds the game. Its result
                    // is checked in the second step.
                    s.view->click("pause_text_style", "plain", "mOptPauseTextStyle");
                    EXPECT_EQ(stages, (std::vector<int>{2, 4}));
                },
                [&](Application& a) {
                    EXPECT_EQ(a.options.pause_text_style, "plain");
                    EXPECT_EQ(a.game->moves.index, 1);
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    // Two starts of game 7 mean exactly one rebuild, the one caused by the pause-text change.
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
}

}  // namespace
}  // namespace tavro
