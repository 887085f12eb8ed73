// The selectors' models: the tree with its clicks and remembered view, the
// game tree, panels and search, and the card-set and background selectors.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/gameselector.h"
#include "app/resource.h"
#include "app/resourceselectors.h"
#include "app/selectortree.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/options.h"

namespace tavro {
namespace test_selectors {
namespace {

using namespace GI;

// Collects each node's text in order, so a folder's contents or the root row can be compared with
// one expected list, order included.
std::vector<std::string> texts(const SelectorNodes& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) out.push_back(n->text);
    return out;
}

// Returns the first direct child of the folder with this text. A reference cannot be empty, so on
// no match it records a test failure and throws; the exception ends the test before a wrong node
// is used.
SelectorNode& child(SelectorNode& folder, const std::string& text) {
    for (const auto& n : folder.getContents())
        if (n->text == text) return *n;
    ADD_FAILURE() << "no " << text << " in " << folder.text;
    throw std::runtime_error("missing node");
}

// Same lookup as child(), over the tree's root nodes instead of a folder's contents.
SelectorNode& top(SelectorTreeData& data, const std::string& text) {
    for (const auto& n : data.rootnodes)
        if (n->text == text) return *n;
    ADD_FAILURE() << "no top folder " << text;
    throw std::runtime_error("missing node");
}

// ---------------------------------------------------------------- the tree

TEST(SelectorTree, FolderContentsAreMadeOnceAndClicksDriveTheDialog) {
    // Counts calls of the folder's content maker, to show that contents are made on first opening
    // and only once.
    int made = 0;
    SelectorTreeData data;
    // One keyed leaf (key 7) and one leaf with no key, the inert placeholder a folder shows when
    // it holds nothing.
    data.rootnodes.push_back(SelectorNode::folder("Games", [&made] {
        ++made;
        SelectorNodes leaves;
        leaves.push_back(SelectorNode::leaf("Seven", 7));
        leaves.push_back(SelectorNode::leaf("(no games)", std::nullopt));
        return leaves;
    }));
    SelectorNode& games = *data.rootnodes[0];
    // A closed folder is the only visible row, and its maker has not run.
    EXPECT_EQ(visibleRows(data).size(), 1u);  // closed: nothing made yet
    EXPECT_EQ(made, 0);

    SelectorTreeView view(data, 9);
    // Clicking the folder opens it. The rows become the folder plus its two leaves, and the leaves
    // sit one level deeper.
    EXPECT_EQ(view.singleClick(games).kind, SelectorAction::Redraw);
    ASSERT_EQ(visibleRows(data).size(), 3u);
    EXPECT_EQ(visibleRows(data)[1].depth, 1);
    SelectorNode& seven = *games.getContents()[0];
    SelectorNode& placeholder = *games.getContents()[1];

    // The first click on a keyed leaf previews its key. Clicking it again while it is selected
    // returns None, and so does any click on a leaf without a key.
    const SelectorAction first = view.singleClick(seven);
    EXPECT_EQ(first.kind, SelectorAction::Preview);
    EXPECT_EQ(first.key, SelectorKey(7));
    EXPECT_EQ(view.singleClick(seven).kind, SelectorAction::None) << "the selected leaf is not previewed again";
    EXPECT_EQ(view.singleClick(placeholder).kind, SelectorAction::None);
    EXPECT_EQ(view.doubleClick(placeholder).kind, SelectorAction::None);
    EXPECT_EQ(view.doubleClick(seven).kind, SelectorAction::Accept);
    // Two of the clicks above returned an action for a leaf, the preview and the accept, and the
    // count is 2.
    EXPECT_EQ(view.n_selections, 2);

    // Closing and reopening the folder reuses the contents made the first time: the maker still
    // ran once, and the folder ends open.
    view.singleClick(games);  // closed again
    view.singleClick(games);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(games.expanded);
}

TEST(SelectorTree, TheViewIsKeptOnlyWhenAFolderWasToggledOrAChoiceAccepted) {
    SelectorTreeData data;
    data.rootnodes.push_back(SelectorNode::folder("A", SelectorNodes{}));
    {
        SelectorTreeView view(data, std::nullopt);
        view.close({0.2, 0.8}, {0.3, 0.9});
    }
    // Nothing changed in this view, so close() leaves tree_yview at its starting value {0, 1} and
    // ignores both pairs passed to it.
    EXPECT_EQ(data.tree_yview, (std::pair<double, double>{0.0, 1.0}));
    {
        SelectorTreeView view(data, std::nullopt);
        view.markChanged();
        view.close({0.2, 0.8}, {0.3, 0.9});
    }
    // After markChanged() the second pair given to close() is stored.
    EXPECT_EQ(data.tree_yview, (std::pair<double, double>{0.3, 0.9}));
    {
        SelectorTreeView view(data, std::nullopt);
        // Toggling a folder also counts as a change, so this close() stores {0.5, 1.0}.
        view.singleClick(*data.rootnodes[0]);
        view.close({0.0, 1.0}, {0.5, 1.0});
    }
    EXPECT_EQ(data.tree_yview, (std::pair<double, double>{0.5, 1.0}));
}

TEST(SelectorTree, DefaultSizeFollowsTheScreen) {
    struct Case {
        int screen;
        std::optional<int> linespace;
        int height, distance;
    };
    // With no size asked (-1, -1), the expected heights are 35 percent of the screen height,
    // truncated (768 × 0.35 = 268.8 gives 268), and stop at 480 for a 1440-pixel screen. The row
    // distance is the line space when that is above 16, else 16.
    const Case cases[] = {
        {500, std::nullopt, 175, 16}, {768, std::nullopt, 268, 16}, {1080, std::nullopt, 378, 16},
        {1440, 19, 480, 19},          {1440, 12, 480, 16},
    };
    for (const auto& c : cases) {
        const SelectorTreeSize s = selectorTreeSize(-1, -1, c.screen, c.linespace);
        EXPECT_EQ(s.width, 400) << c.screen;
        EXPECT_EQ(s.height, c.height) << c.screen;
        EXPECT_EQ(s.row_distance, c.distance) << c.screen;
    }
    // An explicit height is kept as given rather than taken from the screen.
    EXPECT_EQ(selectorTreeSize(250, 100, 768).height, 100);
}

TEST(SelectorTree, LayoutIndentsLevelsAndHangsChildrenOnConnectors) {
    SelectorTreeData data;
    SelectorNodes inner;
    inner.push_back(SelectorNode::leaf("a", 1));
    inner.push_back(SelectorNode::leaf("b", 2));
    SelectorNodes children;
    children.push_back(SelectorNode::folder("Inner", std::move(inner), true));
    children.push_back(SelectorNode::leaf("c", 3));
    data.rootnodes.push_back(SelectorNode::folder("Top", std::move(children), true));
    data.rootnodes.push_back(SelectorNode::folder("Closed", SelectorNodes{}));

    // The plain style: a root's symbol at x 0, its text at 22, a child's symbol 24 further right.
    const SelectorTreeLayout plain = layoutSelectorTree(data, {});
    // Six items in display order: Top, Inner, a, b, c, Closed. Closed has no contents and is not
    // expanded, so nothing follows it.
    ASSERT_EQ(plain.items.size(), 6u);
    EXPECT_EQ(plain.items[0].symbol_x, 0);
    EXPECT_EQ(plain.items[0].text_x, 22);
    EXPECT_EQ(plain.items[0].y, 8);
    EXPECT_EQ(plain.items[1].symbol_x, 24);
    EXPECT_EQ(plain.items[2].symbol_x, 48);
    EXPECT_EQ(plain.items[5].node->text, "Closed");
    // Rows in the plain style are 18 apart from y 8, so the sixth row lands at 8 + 5 × 18 = 98.
    EXPECT_EQ(plain.items[5].y, 8 + 5 * 18);

    // The selectors' style indents each level by 28 pixels, rows as far apart as asked.
    const SelectorTreeLayout sel = layoutSelectorTree(data, {.distx = 20, .disty = 16, .width = 16, .height = 14});
    std::vector<std::pair<int, int>> places;
    for (const auto& it : sel.items) places.emplace_back(it.symbol_x, it.y);
    // Rows step by disty 16 from 7. Each level shifts the symbol 28 to the right, so Top is at 0,
    // Inner and c at 28, and a and b at 56.
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 7}, {28, 23}, {56, 39}, {56, 55}, {28, 71}, {0, 87}}));
    // Each child has its stub; each open folder a vertical line from under
    // its symbol down to its last child's row.
    const auto has = [&](SelectorTreeLine l) {
        return std::any_of(sel.lines.begin(), sel.lines.end(), [&](const SelectorTreeLine& m) {
            return m.x1 == l.x1 && m.y1 == l.y1 && m.x2 == l.x2 && m.y2 == l.y2;
        });
    };
    // Four children (Inner, a, b, c) give four stubs, and two open folders (Top, Inner) give two
    // vertical lines: six lines in all.
    EXPECT_EQ(sel.lines.size(), 6u);
    // Inner's stub runs from the middle of Top's 16-wide symbol (x 8) to Inner's symbol at x 28,
    // on Inner's row y 23.
    EXPECT_TRUE(has({8, 23, 28, 23}));
    // Top's vertical line at x 8 starts 8 above its first child's row (23 - 8 = 15) and ends on
    // c's row, 71.
    EXPECT_TRUE(has({8, 23 - 8 - 0, 8, 71}));
    // Inner's vertical line sits under its symbol's middle (28 + 8 = 36) and runs from 31 down to
    // b's row, 55.
    EXPECT_TRUE(has({36, 39 - 8, 36, 55}));
}

// ------------------------------------------------------------ the games

GameInfo game(int id, const std::string& name, int type, int decks = 1, int redeals = 0,
              std::vector<std::string> altnames = {}, std::optional<int> skill = std::nullopt) {
    // The factory makes no game. The selectors tested here only read the registration, so no game
    // object is ever needed.
    GameInfoArgs a;
    a.id = id;
    a.name = name;
    a.game_type = type;
    a.decks = decks;
    a.redeals = redeals;
    a.altnames = std::move(altnames);
    a.skill_level = skill;
    a.gameclass.name = name;
    a.gameclass.create = [](const GameInfo&) { return std::unique_ptr<Game>(); };
    return GameInfo(std::move(a));
}

// Four registered games. Their types, deck counts, redeal counts and alternate names are spread so
// that each folder and search criterion below separates them.
struct Games {
    GameManager gdb;
    Games() {
        gdb.registerGame(game(500001, "Klondike Blue", GT_KLONDIKE | GT_POPULAR, 1, -1, {"Patience Blue"}, SL_BALANCED));
        gdb.registerGame(game(500002, "apple Cell", GT_FREECELL | GT_OPEN, 1, 0, {}, SL_SKILL));
        gdb.registerGame(game(500003, "Zebra Spider", GT_SPIDER, 2, 5));
        GameInfoArgs four;
        four.id = 500004;
        four.name = "Four Square";
        four.game_type = GT_KLONDIKE;
        four.decks = 4;
        // Redeals of -1 show as "Unlimited" and -2 as "Variable" in the panel rows below.
        four.redeals = -2;
        // Four decks registered, but the selection record says 1. The tree files Four Square under
        // "1 deck games", while its panel shows "4".
        four.si.decks = 1;
        four.gameclass.name = "Four Square";
        four.gameclass.create = [](const GameInfo&) { return std::unique_ptr<Game>(); };
        gdb.registerGame(GameInfo(std::move(four)));
    }
};

TEST(GameTree, FoldersByKindTypeAndFeature) {
    Games g;
    // The first table pairs names with game ids, the second versions with the ids new in them.
    // "Nobody's" names only the unregistered id 999, and the other entry has an empty name;
    // neither becomes a folder under "by Compatibility".
    const GameIdTables tables{{{"Other Program", {500002, 999}}, {"", {500001}}, {"Nobody's", {999}}},
                              {{"1.00", {500001}}, {"2.00", {500003}}},
                              {}};
    SelectorTreeData tree = buildGameTree(g.gdb, tables);
    EXPECT_EQ(texts(tree.rootnodes),
              (std::vector<std::string>{"All Games", "Alternate Names", "Popular Games", "French Games",
                                        "Custom Games", "by Skill Level", "by Game Feature", "by Tavro version",
                                        "Other Categories"}));

    // Names are ordered without regard to case: "apple Cell" comes before "Four Square".
    EXPECT_EQ(texts(top(tree, "All Games").getContents()),
              (std::vector<std::string>{"apple Cell", "Four Square", "Klondike Blue", "Zebra Spider"}));
    EXPECT_EQ(texts(top(tree, "Alternate Names").getContents()), std::vector<std::string>{"Patience Blue"});
    SelectorNode& french = top(tree, "French Games");
    EXPECT_TRUE(french.expanded);
    EXPECT_EQ(texts(french.getContents()),
              (std::vector<std::string>{"FreeCell type", "Klondike type", "Spider type"}));
    // An always-present folder without games shows the inert placeholder.
    const auto& custom = top(tree, "Custom Games").getContents();
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0]->text, "(no games)");
    EXPECT_FALSE(custom[0]->key());

    // The tree's deck folders read the selection record; the panel reads the registration.
    SelectorNode& features = top(tree, "by Game Feature");
    EXPECT_EQ(texts(features.getContents()),
              (std::vector<std::string>{"by Number of Cards", "by Number of Decks", "by Number of Redeals",
                                        "by Compatibility"}));
    EXPECT_EQ(texts(child(child(features, "by Number of Decks"), "1 deck games").getContents()),
              (std::vector<std::string>{"apple Cell", "Four Square", "Klondike Blue"}));
    EXPECT_EQ(texts(child(child(features, "by Number of Redeals"), "Other number of redeals").getContents()),
              std::vector<std::string>{"Zebra Spider"});
    EXPECT_EQ(texts(child(features, "by Compatibility").getContents()), std::vector<std::string>{"Other Program"});
    EXPECT_EQ(texts(top(tree, "by Tavro version").getContents()),
              (std::vector<std::string>{"New games in v. 1.00", "New games in v. 2.00"}));
    EXPECT_EQ(texts(child(top(tree, "Other Categories"), "Open Games (all cards visible)").getContents()),
              std::vector<std::string>{"apple Cell"});
}

TEST(GameTree, PanelsShowRegisteredFactsAndZerosForANeverPlayedGame) {
    Games g;
    Statistics stats;
    // Four Square has no statistics, so every count is 0, the time "0:00" and the percent "0.0".
    const auto rows = gameInfoRows(*g.gdb.get(500004), stats, std::string("Ann"));
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& r : rows) shown.emplace_back(r.key, r.value);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"name", "Four Square"},
                         {"category", "French type (52-54 cards)"},
                         {"type", "Klondike"},
                         {"decks", "4"},
                         {"redeals", "Variable"},
                         {"played", "0"},
                         {"won", "0"},
                         {"lost", "0"},
                         {"time", "0:00"},
                         {"moves", "0"},
                         {"percent", "0.0"}}));

    DealResult deal;
    deal.gameid = 500001;
    deal.elapsed_time = 75;
    deal.moves = 98;
    stats.updateStats(std::string("Ann"), deal, 1);
    deal.gameid = 500001;
    // The same deal, once won (1) and once lost (0): 2 played, 75 seconds each averages to "1:15",
    // 98 moves to "98.0", and 1 of 2 won to "50.0".
    stats.updateStats(std::string("Ann"), deal, 0);
    const auto played = gameInfoRows(*g.gdb.get(500001), stats, std::string("Ann"));
    const auto value = [&](const std::string& key) {
        for (const auto& r : played)
            if (r.key == key) return r.value;
        // A sentinel for a key the panel leaves out, so a missing row fails the comparison
        // visibly.
        return std::string("<hidden>");
    };
    EXPECT_EQ(value("altnames"), "Patience Blue");
    EXPECT_EQ(value("skill_level"), "Balanced");
    EXPECT_EQ(value("redeals"), "Unlimited");
    EXPECT_EQ(value("time"), "1:15");
    EXPECT_EQ(value("moves"), "98.0");
    EXPECT_EQ(value("percent"), "50.0");
}

TEST(GameSearch, NamesCriteriaAndReleases) {
    Games g;
    Statistics stats;
    Options opt;
    const GameIdTables tables{{}, {{"1.00", {500001}}, {"2.00", {500002}}, {"3.00", {500003}}}, {}};
    const auto search = [&](GameSearchCriteria c) { return searchGames(g.gdb, c, stats, std::nullopt, opt, tables); };

    // With no criteria, every name is listed, alternate names included, ordered without regard to
    // case.
    EXPECT_EQ(search({}), (std::vector<std::string>{"apple Cell", "Four Square", "Klondike Blue", "Patience Blue",
                                                    "Zebra Spider"}));
    GameSearchCriteria c;
    // Each word must match somewhere in the name, in any case and any order.
    c.name = "BLUE klon";
    EXPECT_EQ(search(c), std::vector<std::string>{"Klondike Blue"});
    c = {};
    c.name = "blue";
    // Without alternate names, "Patience Blue" is not searched, leaving only "Klondike Blue".
    c.usealt = false;
    EXPECT_EQ(search(c), std::vector<std::string>{"Klondike Blue"});
    c = {};
    c.redeals = "Other number of redeals";
    EXPECT_EQ(search(c), std::vector<std::string>{"Zebra Spider"});
    c.redeals = "Unlimited redeals";
    c.usealt = false;
    EXPECT_EQ(search(c), std::vector<std::string>{"Klondike Blue"});

    struct Release {
        const char* compare;
        const char* version;
        std::vector<std::string> found;
    };
    // "New in" takes games of that version only. "Present in" takes that version and earlier ones.
    // "New since" takes that version and later ones. Four Square is in no version, so no release
    // finds it.
    const Release releases[] = {
        {"New in", "2.00", {"apple Cell"}},
        {"Present in", "1.00", {"Klondike Blue"}},
        {"Present in", "2.00", {"apple Cell", "Klondike Blue"}},
        {"New since", "1.00", {"apple Cell", "Klondike Blue", "Zebra Spider"}},
    };
    for (const auto& r : releases) {
        GameSearchCriteria v;
        v.usealt = false;
        v.versioncompare = r.compare;
        v.version = r.version;
        EXPECT_EQ(search(v), r.found) << r.compare << " " << r.version;
    }

    DealResult deal;
    deal.gameid = 500003;
    // A lost deal with no player name makes Zebra Spider played and not won for the player the
    // search uses (std::nullopt).
    stats.updateStats(std::nullopt, deal, 0);
    c = {};
    c.statistics = "Games played and not won";
    EXPECT_EQ(search(c), std::vector<std::string>{"Zebra Spider"});
    c.statistics = "Games played and won";
    EXPECT_TRUE(search(c).empty());
    c = {};
    c.open = true;
    // Only apple Cell is both open and registered with SL_SKILL.
    c.skill = "Skill only";
    EXPECT_EQ(search(c), std::vector<std::string>{"apple Cell"});
    // The favourite list comes from the options passed to the search, not from the registrations.
    opt.favorite_gameid = {500004};
    c = {};
    c.favorite = true;
    EXPECT_EQ(search(c), std::vector<std::string>{"Four Square"});
}

TEST(GameSearch, SubcategoriesFollowTheCategory) {
    const auto puzzle = subcategoryChoices("Puzzle");
    ASSERT_FALSE(puzzle.empty());
    EXPECT_EQ(puzzle.front(), "10x10");
    EXPECT_EQ(puzzle.back(), "9x9");
    EXPECT_EQ(subcategoryChoices("French"), (std::vector<std::string>{"Joker Deck", "No Jokers"}));
    EXPECT_TRUE(subcategoryChoices("Tarock").empty());
    const auto& categories = gameSearchChoices().category;
    // The Navagraha Ganjifa card type is not offered as a search category.
    EXPECT_TRUE(std::none_of(categories.begin(), categories.end(),
                             [](const auto& c) { return c.second == CSI::TYPE_NAVAGRAHA_GANJIFA; }));
}

// --------------------------------------------------------------- card sets

std::unique_ptr<Cardset> cardset(const std::string& name, int w, std::vector<int> styles = {}, int year = 0) {
    // A French set 96 high, with card offsets 12 and 25 and one back. The width is what the size
    // folders test.
    auto cs = std::make_unique<Cardset>();
    cs->name = name;
    cs->ident = "id-" + name;
    cs->type = CSI::TYPE_FRENCH;
    cs->CARDW = w;
    cs->CARDH = 96;
    cs->CARD_XOFFSET = 12;
    cs->CARD_YOFFSET = 25;
    cs->styles = std::move(styles);
    cs->year = year;
    cs->backnames = {"back01.gif"};
    return cs;
}

TEST(CardsetSelector, TreeFoldersAndSearch) {
    CardsetManager m;
    m.registerResource(cardset("Neo", 71, {7}, 1990));
    m.registerResource(cardset("big", 120));
    // A set with an error set is unusable: it appears only under "Unusable cardsets".
    m.registerResource(cardset("Broken", 71))->error = 1;
    SelectorTreeData tree = buildCardsetTree(m);
    // A failed set is left out of the folders and listed apart, with why it cannot be used.
    EXPECT_EQ(texts(tree.rootnodes), (std::vector<std::string>{"All Cardsets", "by Size", "by Type", "by Style",
                                                               "by Date", "by Nationality", "Unusable cardsets"}));
    EXPECT_EQ(texts(top(tree, "Unusable cardsets").getContents()), std::vector<std::string>{"Broken"});
    EXPECT_TRUE(top(tree, "All Cardsets").expanded);
    // Two usable sets leave "All Cardsets" open. After eleven more are added, 13 usable sets leave
    // it closed.
    EXPECT_EQ(texts(top(tree, "All Cardsets").getContents()), (std::vector<std::string>{"big", "Neo"}));
    // A 120-wide set is "Extra Large". No set is tiny, so that folder shows the placeholder.
    EXPECT_EQ(texts(child(top(tree, "by Size"), "Extra Large cardsets").getContents()), std::vector<std::string>{"big"});
    EXPECT_EQ(texts(child(top(tree, "by Size"), "Tiny cardsets").getContents()),
              std::vector<std::string>{"(no cardsets)"});
    // Style 7 files Neo under "Classic Look"; a set with no styles goes to "Uncategorized".
    EXPECT_EQ(texts(top(tree, "by Style").getContents()),
              (std::vector<std::string>{"Classic Look", "Uncategorized"}));
    EXPECT_EQ(texts(child(top(tree, "by Style"), "Uncategorized").getContents()), std::vector<std::string>{"big"});

    for (int i = 0; i < 11; ++i) m.registerResource(cardset("more" + std::to_string(i), 71));
    SelectorTreeData more = buildCardsetTree(m);
    EXPECT_FALSE(top(more, "All Cardsets").expanded) << "13 usable sets start closed";

    CardsetSearchCriteria c;
    c.name = "b";
    // The name search finds "b" in either case and takes the unusable set too.
    EXPECT_EQ(searchCardsets(m, c), (std::vector<std::string>{"big", "Broken"}));
    c.size = "Extra Large cardsets";
    EXPECT_EQ(searchCardsets(m, c), std::vector<std::string>{"big"});
    c = {};
    c.style = "Classic Look";
    EXPECT_EQ(searchCardsets(m, c), std::vector<std::string>{"Neo"});
    c = {};
    c.compatible = true;
    c.name = "e";
    // The filter rejects Neo. Of the rest, "big" lacks an "e". Names sort as plain strings, so
    // "more10" comes before "more2".
    EXPECT_EQ(searchCardsets(m, c, [](const Cardset& cs) { return cs.name != "Neo"; }),
              (std::vector<std::string>{"Broken", "more0", "more1", "more10", "more2", "more3", "more4", "more5",
                                        "more6", "more7", "more8", "more9"}));
    EXPECT_EQ(cardsetSubtypeChoices("French"), (std::vector<std::string>{"Joker Deck", "No Jokers"}));
    EXPECT_TRUE(cardsetSubtypeChoices("Tarock").empty());
}

TEST(CardsetSelector, CardSizeTabAndPreview) {
    CardsetManager m;
    const Cardset* neo = m.registerResource(cardset("Neo", 71, {}, 0));
    Options opt;
    opt.scale_x = 1.5;
    opt.scale_y = 1.2;
    opt.spread_stacks = true;
    opt.preserve_aspect_ratio = true;
    CardSizeSettings tab = CardSizeSettings::from(opt, neo);
    // The offsets come from the card set (12 and 25), not from the options.
    EXPECT_EQ(tab.x_offset, 12);
    EXPECT_EQ(tab.y_offset, 25);
    tab.preserve_aspect_ratio = false;
    tab.scale_x = 3.0;
    EXPECT_TRUE(tab.aspectBoxEnabled());
    EXPECT_FALSE(tab.scaleSlidersEnabled());
    // While auto-scaling is on, the tab's 3.0 is not taken and the option's 1.5 and 1.2 are
    // returned. With auto-scaling off, 3.0 is.
    EXPECT_EQ(cardScaleValues(tab, opt), (CardScaleValues{1.5, 1.2, true, false, false}));
    tab.auto_scale = false;
    EXPECT_EQ(cardScaleValues(tab, opt), (CardScaleValues{3.0, 1.2, false, true, true}));

    const CardsetPreviewLayout plain = layoutCardsetPreview(8, 4, {71, 96});
    // Four cards per row, 10 apart from a 10 margin: x = 10 + 3 × (71 + 10) = 253. The second row
    // starts at y 10 + 96 + 10 = 116.
    EXPECT_EQ(plain.positions[3], (Point{253, 10}));
    EXPECT_EQ(plain.positions[4], (Point{10, 116}));
    // Region: 10 + 4 × 81 = 334 wide, 10 + 2 × 106 = 222 high.
    EXPECT_EQ(plain.region, (Size{334, 222}));
    const CardsetPreviewLayout wide = layoutCardsetPreview(2, 4, {71, 96}, 1.5, 1.0);
    // Scaled 1.5 across, the card is 106 wide (71 × 1.5 = 106.5, truncated). The gap scales too,
    // so x = 10 + 106 + 15 = 131.
    EXPECT_EQ(wide.positions[1], (Point{131, 10}));
    EXPECT_EQ(wide.card, (Size{106, 96}));

    std::vector<std::string> titles;
    for (const auto& [title, value] : cardsetInfoRows(*neo)) titles.push_back(title);
    // With year 0 and no styles or nationality, only the type and size rows are listed.
    EXPECT_EQ(titles, (std::vector<std::string>{"Type:", "Size:"})) << "no year, styles or nationality";
}

// ------------------------------------------------------ table backgrounds

TEST(TileSelector, FoldersSearchAndTheChoice) {
    TileManager m;
    auto plain = std::make_unique<Tile>();
    plain->name = "None";
    plain->color = "#008200";
    // The plain colour entry, registered first, is never listed among the pictures.
    m.registerResource(std::move(plain));
    const auto add = [&](const std::string& name, const std::string& file, int stretch, int size) {
        auto t = std::make_unique<Tile>();
        t->name = name;
        t->filename = file;
        t->stretch = stretch;
        Tile& registered = m.registerResource(std::move(t));
        // Set after registration, since the test does not rely on registration measuring the
        // image.
        registered.size = size;  // measured at registration with the image library only
        return registered.index;
    };
    const int felt = add("Felt", "/data/tiles/felt.png", 0, TTI::SIZE_TILE);
    const int sky = add("Sky", "/data/stretch/sky.jpg", 1, TTI::SIZE_HD);
    add("Wood", "/data/tiles-extra/wood.png", 0, TTI::SIZE_TILE);

    SelectorTreeData tree = buildTileTree(m);
    EXPECT_EQ(texts(tree.rootnodes),
              (std::vector<std::string>{"All Backgrounds", "Tiles", "Images", "Solid Colors"}));
    EXPECT_EQ(texts(top(tree, "All Backgrounds").getContents()), (std::vector<std::string>{"Felt", "Sky", "Wood"}));
    EXPECT_EQ(texts(top(tree, "Tiles").getContents()), std::vector<std::string>{"Felt"});
    EXPECT_EQ(texts(top(tree, "Images").getContents()), std::vector<std::string>{"Sky"});
    const auto& colors = top(tree, "Solid Colors").getContents();
    // A fixed list of 18 colours. Each is keyed by its colour string, so the key of "Green" equals
    // the plain entry's colour.
    ASSERT_EQ(colors.size(), 18u);
    EXPECT_EQ(colors[7]->text, "Green");
    EXPECT_EQ(colors[7]->key(), SelectorKey(std::string("#008200")));

    EXPECT_EQ(searchTiles(m, {}), (std::vector<std::string>{"Felt", "Sky", "Wood"})) << "never the plain colour";
    EXPECT_EQ(searchTiles(m, {"", "Tiles", ""}), std::vector<std::string>{"Felt"});
    EXPECT_EQ(searchTiles(m, {"", "", "HD"}), std::vector<std::string>{"Sky"});
    EXPECT_FALSE(tileScalingEnabled(m, felt));
    EXPECT_TRUE(tileScalingEnabled(m, sky));
    // Scaling applies only to a stretched image, never to a tile or a colour.
    EXPECT_FALSE(tileScalingEnabled(m, std::string("#008200")));

    struct Case {
        SelectorKey key;
        int scaling;
        TileChoice::Kind kind;
    };
    const Case cases[] = {
        {std::string("#123456"), 0, TileChoice::Color},
        {sky, 2, TileChoice::Background},
        {felt, 2, TileChoice::Background},  // the one shown, with another scaling
        {felt, 0, TileChoice::Nothing},
    };
    // The last two arguments give the current tile (felt) and its scaling (0). A colour always
    // gives Color. Another tile, or felt with another scaling, gives Background. Felt with scaling
    // 0 changes nothing.
    for (const auto& c : cases) EXPECT_EQ(tileChoice(c.key, c.scaling, felt, 0).kind, c.kind);
    EXPECT_EQ(tileChoice(std::string("#123456"), 3, felt, 0).color, "#123456");
}

// The plain selector's tree: colours first, open unless there are 18
// pictures or more and the selector first opens on a picture.
TEST(TileSelector, PlainTreeOpensTheColoursForAColourOrFewPictures) {
    TileManager m;
    auto plain = std::make_unique<Tile>();
    plain->name = "None";
    m.registerResource(std::move(plain));
    const auto grow = [&](int n) {
        // len() counts the plain colour entry too, so pictures = len() - 1. The cases run in order
        // with growing counts, because this only adds tiles.
        while (static_cast<int>(m.len()) - 1 < n) {
            auto t = std::make_unique<Tile>();
            // 100 + len() gives distinct three-digit names that sort in registration order.
            t->name = "Tile " + std::to_string(100 + m.len());
            t->filename = "/data/tiles/" + t->name + ".png";
            m.registerResource(std::move(t));
        }
    };
    struct Case {
        int pictures;
        std::optional<SelectorKey> first;
        bool colours_open;
    };
    const Case cases[] = {
        {0, std::nullopt, true},   {17, SelectorKey(1), true},  {18, SelectorKey(1), false},
        {18, SelectorKey(std::string("#000086")), true},
    };
    for (const auto& c : cases) {
        grow(c.pictures);
        SelectorTreeData tree = buildPlainTileTree(m, c.first);
        ASSERT_EQ(texts(tree.rootnodes), (std::vector<std::string>{"Solid Colors", "All Backgrounds"}));
        EXPECT_EQ(tree.rootnodes[0]->expanded, c.colours_open) << c.pictures;
        EXPECT_TRUE(tree.rootnodes[1]->expanded);
        const auto& pictures = tree.rootnodes[1]->getContents();
        // With no pictures, "All Backgrounds" holds only its placeholder.
        if (c.pictures == 0) EXPECT_EQ(texts(pictures), std::vector<std::string>{"(no tiles)"});
        else EXPECT_EQ(static_cast<int>(pictures.size()), c.pictures);
    }
}

}  // namespace
}  // namespace test_selectors
}  // namespace tavro

namespace tavro {
namespace test_selectors {
namespace {

// Applies the edits in order, each removing `remove` rows at `at` and inserting its rows there. A
// later edit's position therefore refers to the list as the earlier edits left it; the range is
// checked before erasing.
std::vector<std::string> applyEdits(std::vector<std::string> rows, const std::vector<ListEdit>& edits) {
    for (const ListEdit& e : edits) {
        EXPECT_LE(e.at + e.remove, static_cast<int>(rows.size()));
        rows.erase(rows.begin() + e.at, rows.begin() + e.at + e.remove);
        rows.insert(rows.begin() + e.at, e.insert.begin(), e.insert.end());
    }
    return rows;
}

// The search list is refilled by what changed: a letter more only takes rows
// away, a letter less only puts them back, and other changes replace the
// rows between what both lists begin and end with.
TEST(GameSearchList, RefillsOnlyTheRowsThatChanged) {
    using V = std::vector<std::string>;
    const V all{"Canfield", "Double Klondike", "Klondike", "Klondike by Threes", "Spider", "Thumb and Pouch"};
    const V kl{"Double Klondike", "Klondike", "Klondike by Threes"};
    struct Case {
        V from, to;
        int removed, inserted;  // rows the edits take away and put in
    };
    // all to kl removes the three names kl lacks and inserts nothing. {A,B,C,D} to {A,X,D} keeps
    // the common A and D and swaps B, C for X: 2 removed, 1 inserted. A reversal shares no start
    // or end, so all 3 rows go and come back.
    const std::vector<Case> cases{
        {all, kl, 3, 0},
        {kl, all, 0, 3},
        {all, all, 0, 0},
        {{}, all, 0, 6},
        {all, {}, 6, 0},
        {kl, {"Spider"}, 3, 1},
        {{"A", "B", "C", "D"}, {"A", "X", "D"}, 2, 1},
        {{"A", "B", "C"}, {"C", "B", "A"}, 3, 3},
    };
    for (const Case& c : cases) {
        const auto edits = listEdits(c.from, c.to);
        // The edits must rebuild the target exactly; the counts check that no more rows were
        // touched than needed.
        EXPECT_EQ(applyEdits(c.from, edits), c.to);
        int removed = 0, inserted = 0;
        for (const ListEdit& e : edits) {
            removed += e.remove;
            inserted += static_cast<int>(e.insert.size());
        }
        EXPECT_EQ(removed, c.removed) << c.from.size() << " -> " << c.to.size();
        EXPECT_EQ(inserted, c.inserted) << c.from.size() << " -> " << c.to.size();
    }
}

}  // namespace
}  // namespace test_selectors
}  // namespace tavro
