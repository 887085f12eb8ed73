// The game tree, the game panels and the game search.
#include "app/gameselector.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "app/gamecatalogue.h"
#include "app/resource.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/text.h"

namespace tavro {

namespace {

using namespace GI;
using GameTest = std::function<bool(const GameInfo&)>;
using GameList = std::shared_ptr<const std::vector<const GameInfo*>>;

// Lower-cases byte by byte through unsigned char; the result is the case-insensitive sort key for
// search results.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Only the first occurrence of key is replaced; text without it comes back unchanged.
std::string replaced(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

// Builds the folders over the visible games in name order.
struct TreeBuilder {
    // Shared so that each folder's lambda keeps the list alive after the builder is gone.
    GameList games;

    bool any(const GameTest& test) const {
        return std::any_of(games->begin(), games->end(), [&](const GameInfo* gi) { return test(*gi); });
    }

    // A folder of the games that pass the test; "(no games)" when none does.
    std::unique_ptr<SelectorNode> folder(const std::string& title, GameTest test, bool expanded = false) const {
        // The leaves are built by a lambda that holds its own share of the list and its own test,
        // so the folder can be filled after this call returns.
        return SelectorNode::folder(
            title,
            [list = games, test = std::move(test)] {
                SelectorNodes leaves;
                // A null test, as for All Games, takes every game.
                for (const GameInfo* gi : *list)
                    if (!test || test(*gi)) leaves.push_back(SelectorNode::leaf(gi->name, gi->id));
                // The placeholder leaf carries no game id, so it can be told apart from a game.
                if (leaves.empty()) leaves.push_back(SelectorNode::leaf(_("(no games)"), std::nullopt));
                return leaves;
            },
            expanded);
    }

    // One folder per row with a title that takes a game.
    SelectorNodes rows(const std::vector<SelectRow>& table) const {
        SelectorNodes out;
        // A row is left out when its title is null or empty or when no visible game passes its
        // test, so the tree shows no empty type folders.
        for (const auto& row : table)
            if (row.title != nullptr && *row.title != '\0' && any(row.test)) out.push_back(folder(_(row.title), row.test));
        return out;
    }

    SelectorNodes idRows(const std::vector<GameIdRow>& table, const std::string& title_format = {}) const {
        SelectorNodes out;
        for (const auto& row : table) {
            // As in rows, rows without a label or without any visible game are skipped.
            if (row.label.empty()) continue;
            const GameTest test = [ids = row.ids](const GameInfo& gi) { return contains(ids, gi.id); };
            if (!any(test)) continue;
            // With a format, the label fills its %(version)s slot: label "L" in "New games in v.
            // %(version)s" gives "New games in v. L".
            out.push_back(folder(title_format.empty() ? row.label : replaced(title_format, "%(version)s", row.label), test));
        }
        return out;
    }
};

GameTest flag(int f) {
    // True when any bit of f is set in the game's flags.
    return [f](const GameInfo& gi) { return (gi.si.game_flags & f) != 0; };
}
GameTest gameType(int t) {
    return [t](const GameInfo& gi) { return gi.si.game_type == t; };
}

// -2 and -1 are the codes for variable and unlimited redeals; any other value is shown as its
// number.
std::string redealsText(int redeals) {
    if (redeals == -2) return _("Variable");
    if (redeals == -1) return _("Unlimited");
    return std::to_string(redeals);
}

std::string printf1(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Maps a shown choice back to its code. Text that matches no choice gives `none`, which the search
// reads as no restriction.
int valueOf(const SearchChoices& choices, const std::string& text, int none) {
    for (const auto& [t, v] : choices)
        if (t == text) return v;
    return none;
}

// Returns the first row with that label, or null when none has it.
const GameIdRow* rowNamed(const std::vector<GameIdRow>& rows, const std::string& label) {
    for (const auto& r : rows)
        if (r.label == label) return &r;
    return nullptr;
}

}  // namespace

SelectorTreeData buildGameTree(const GameManager& gdb, const GameIdTables& tables) {
    auto list = std::make_shared<std::vector<const GameInfo*>>();
    // Keeps only visible games, in the database's name order. GT_HIDDEN is a bit in game_type, so
    // it is masked rather than compared.
    for (const int id : gdb.getGamesIdSortedByName())
        // A deleted custom game stays registered, hidden.
        if (const GameInfo* gi = gdb.get(id); gi && (gi->si.game_type & GT_HIDDEN) == 0) list->push_back(gi);
    const TreeBuilder b{list};
    SelectorTreeData data;
    SelectorNodes& root = data.rootnodes;

    root.push_back(b.folder(_("All Games"), nullptr));
    // Alternate names come from the database; entries with an id not above 0 or with an empty name
    // are dropped.
    root.push_back(SelectorNode::folder(_("Alternate Names"), [alternates = gdb.getGamesTuplesSortedByAlternateName()] {
        SelectorNodes leaves;
        for (const auto& [id, name] : alternates)
            if (id > 0 && !name.empty()) leaves.push_back(SelectorNode::leaf(name, id));
        if (leaves.empty()) leaves.push_back(SelectorNode::leaf(_("(no games)"), std::nullopt));
        return leaves;
    }));
    root.push_back(b.folder(_("Popular Games"), flag(GT_POPULAR)));
    // Each type group is added only when some row in it has a game; the French group starts
    // expanded.
    if (auto french = b.rows(SELECT_GAME_BY_TYPE()); !french.empty())
        root.push_back(SelectorNode::folder(_("French Games"), std::move(french), true));
    if (b.any(gameType(GT_MAHJONGG))) root.push_back(b.folder(_("Mahjongg Games"), gameType(GT_MAHJONGG)));
    if (auto oriental = b.rows(SELECT_ORIENTAL_GAME_BY_TYPE()); !oriental.empty())
        root.push_back(SelectorNode::folder(_("Oriental Games"), std::move(oriental)));
    if (auto special = b.rows(SELECT_SPECIAL_GAME_BY_TYPE()); !special.empty())
        root.push_back(SelectorNode::folder(_("Special Games"), std::move(special)));
    root.push_back(b.folder(_("Custom Games"), gameType(GT_CUSTOM)));

    SelectorNodes skill;
    const std::pair<const char*, int> levels[] = {{n_("Luck only"), SL_LUCK},
                                                  {n_("Mostly luck"), SL_MOSTLY_LUCK},
                                                  {n_("Balanced"), SL_BALANCED},
                                                  {n_("Mostly skill"), SL_MOSTLY_SKILL},
                                                  {n_("Skill only"), SL_SKILL}};
    // The init-capture copies level because a structured binding cannot be captured by a lambda
    // before C++20. A game without a skill level matches no folder.
    for (const auto& [title, level] : levels)
        skill.push_back(b.folder(_(title), [level = level](const GameInfo& gi) { return gi.skill_level == level; }));
    root.push_back(SelectorNode::folder(_("by Skill Level"), std::move(skill)));

    SelectorNodes cards;
    const int counts[] = {32, 48, 52, 64, 78, 104, 144};
    // The title's %d is filled with the count, so 52 gives "52 cards".
    for (const int n : counts)
        cards.push_back(b.folder(replaced(_("%d cards"), "%d", std::to_string(n)),
                                 [n](const GameInfo& gi) { return gi.si.ncards == n; }));
    // Every card count not among the listed ones lands here, so each visible game is in exactly
    // one card-count folder.
    cards.push_back(b.folder(_("Other number"), [counts](const GameInfo& gi) {
        return std::find(std::begin(counts), std::end(counts), gi.si.ncards) == std::end(counts);
    }));
    SelectorNodes decks;
    const char* deck_titles[] = {n_("1 deck games"), n_("2 deck games"), n_("3 deck games"), n_("4 deck games")};
    // Only 1 to 4 decks get folders; games with other deck counts appear in none of them.
    for (int d = 1; d <= 4; ++d)
        decks.push_back(b.folder(_(deck_titles[d - 1]), [d](const GameInfo& gi) { return gi.si.decks == d; }));
    SelectorNodes redeals;
    const std::pair<const char*, int> redeal_rows[] = {{n_("No redeal"), 0},          {n_("1 redeal"), 1},
                                                       {n_("2 redeals"), 2},          {n_("3 redeals"), 3},
                                                       {n_("Unlimited redeals"), -1}, {n_("Variable redeals"), -2}};
    for (const auto& [title, r] : redeal_rows)
        redeals.push_back(b.folder(_(title), [r = r](const GameInfo& gi) { return gi.si.redeals == r; }));
    // Below -2 or above 3 covers every value the listed rows miss, so each game falls in exactly
    // one redeal folder.
    redeals.push_back(b.folder(_("Other number of redeals"),
                               [](const GameInfo& gi) { return gi.si.redeals < -2 || gi.si.redeals > 3; }));
    SelectorNodes features;
    features.push_back(SelectorNode::folder(_("by Number of Cards"), std::move(cards)));
    features.push_back(SelectorNode::folder(_("by Number of Decks"), std::move(decks)));
    features.push_back(SelectorNode::folder(_("by Number of Redeals"), std::move(redeals)));
    if (auto compat = b.idRows(tables.compatibility); !compat.empty())
        features.push_back(SelectorNode::folder(_("by Compatibility"), std::move(compat)));
    root.push_back(SelectorNode::folder(_("by Game Feature"), std::move(features)));

    if (auto versions = b.idRows(tables.versions, _("New games in v. %(version)s")); !versions.empty())
        root.push_back(SelectorNode::folder(_("by Tavro version"), std::move(versions)));
    if (auto inventors = b.idRows(tables.inventors); !inventors.empty())
        root.push_back(SelectorNode::folder(_("by Inventors"), std::move(inventors)));

    SelectorNodes other;
    other.push_back(b.folder(_("Games for Children (very easy)"), flag(GT_CHILDREN)));
    other.push_back(b.folder(_("Games with Scoring"), flag(GT_SCORE)));
    other.push_back(b.folder(_("Games with Stripped Decks"), flag(GT_STRIPPED)));
    other.push_back(b.folder(_("Games with Separate Decks"), flag(GT_SEPARATE_DECKS)));
    // Games with jokers are found by category and subcategory, not by a flag.
    other.push_back(b.folder(_("Games with Jokers"), [](const GameInfo& gi) {
        return gi.category == GC_FRENCH && gi.subcategory == GS_JOKER_DECK;
    }));
    other.push_back(b.folder(_("Open Games (all cards visible)"), flag(GT_OPEN)));
    other.push_back(b.folder(_("Relaxed Variants"), flag(GT_RELAXED)));
    root.push_back(SelectorNode::folder(_("Other Categories"), std::move(other)));
    if (auto original = b.rows(SELECT_ORIGINAL_GAME_BY_TYPE()); !original.empty())
        root.push_back(SelectorNode::folder(_("Original Games"), std::move(original)));
    return data;
}

std::vector<GameInfoRow> gameInfoRows(const GameInfo& gi, const Statistics& statistics, const PlayerKey& player) {
    std::string altnames;
    // Alternate names are joined one per line, with no separator before the first.
    for (const auto& n : gi.altnames) altnames += (altnames.empty() ? "" : "\n") + n;
    const auto category = CSI::TYPE().find(gi.category);
    const char* type = typeName(gi.si.game_type);
    std::string skill;
    // A skill level with no name in SKILL_LEVELS leaves skill empty, which drops its row below.
    if (gi.skill_level)
        if (const auto it = SKILL_LEVELS().find(*gi.skill_level); it != SKILL_LEVELS().end()) skill = it->second;
    const auto [won, lost, time, moves] = statistics.getFullStats(player, gi.id);
    // Rows from "played" on carry true in their second field, and the game's own facts carry
    // false. Moves are rounded to one decimal before printing: 12.345 times 10 is 123.45, which
    // rounds to 123 and prints 12.3; with no win it shows "0". Percent is won over played: 3 won
    // and 1 lost prints 75.0, and no games prints 0.0.
    const std::vector<GameInfoRow> all{
        {"name", false, _("Name:"), gi.name},
        {"altnames", false, _("Alternate names:"), altnames},
        {"category", false, _("Category:"), category != CSI::TYPE().end() ? category->second : std::string()},
        {"type", false, _("Type:"), type ? _(type) : std::string()},
        {"skill_level", false, _("Skill level:"), skill},
        {"decks", false, _("Decks:"), std::to_string(gi.decks)},
        {"redeals", false, _("Redeals:"), redealsText(gi.redeals)},
        {"played", true, _("Played:"), std::to_string(won + lost)},
        {"won", true, _("Won:"), std::to_string(won)},
        {"lost", true, _("Lost:"), std::to_string(lost)},
        {"time", true, _("Avg. win time:"), format_time(time)},
        {"moves", true, _("Avg. win moves:"), won > 0 ? printf1("%.1f", std::round(moves * 10.0) / 10.0) : "0"},
        {"percent", true, _("% won:"), won + lost > 0 ? printf1("%.1f", 100.0 * won / (won + lost)) : "0.0"},
    };
    std::vector<GameInfoRow> rows;
    // Rows whose value is empty, such as alternate names for a game that has none, are left out.
    for (const auto& r : all)
        if (!r.value.empty()) rows.push_back(r);
    return rows;
}

const GameSearchChoices& gameSearchChoices() {
    // Built once, on the first call, so the translations made then stay for the rest of the run.
    static const GameSearchChoices c = [] {
        GameSearchChoices out;
        for (const auto& [code, name] : CSI::TYPE_NAME())
            if (code != CSI::TYPE_NAVAGRAHA_GANJIFA) out.category.emplace_back(name, code);
        for (const auto& [code, name] : CSI::TYPE_NAME())
            for (const auto& [sub, sub_name] : CSI::SUBTYPE_NAME(code)) out.subcategory.emplace_back(sub_name, sub);
        for (const auto& t : TYPE_NAMES())
            if (t.type != GT_SIMPLE_TYPE) out.type.emplace_back(_(t.name), t.type);
        for (const auto& [level, name] : SKILL_LEVELS()) out.skill.emplace_back(name, level);
        out.decks = {{_("1 deck games"), 1}, {_("2 deck games"), 2}, {_("3 deck games"), 3}, {_("4 deck games"), 4}};
        // The last row's 4 stands for four or more redeals, which is how searchGames reads it.
        out.redeals = {{_("No redeal"), 0},          {_("1 redeal"), 1},
                       {_("2 redeals"), 2},          {_("3 redeals"), 3},
                       {_("Unlimited redeals"), -1}, {_("Variable redeals"), -2},
                       {_("Other number of redeals"), 4}};
        out.history = {{_("Games played"), 1},
                       {_("Games played and won"), 2},
                       {_("Games played and not won"), 3},
                       {_("Games not played"), 4}};
        // searchGames compares the chosen mode against these translated texts.
        out.versioncompare = {_("New in"), _("Present in"), _("New since")};
        return out;
    }();
    return c;
}

// A category name not among the choices looks up code -1; the subcategory names are sorted
// alphabetically.
std::vector<std::string> subcategoryChoices(const std::string& category) {
    const int code = valueOf(gameSearchChoices().category, category, -1);
    std::vector<std::string> names;
    for (const auto& [sub, name] : CSI::SUBTYPE_NAME(code)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> searchGames(const GameManager& gdb, const GameSearchCriteria& c,
                                     const Statistics& statistics, const PlayerKey& player, const Options& options,
                                     const GameIdTables& tables) {
    const GameSearchChoices& ch = gameSearchChoices();
    // Each unmatched choice gives its sentinel: -1 for category, subcategory, type and skill, 0
    // for decks and history, and -3 for redeals, since -2 and -1 are real redeal codes.
    const int category = valueOf(ch.category, c.category, -1);
    const int subcategory = valueOf(ch.subcategory, c.subcategory, -1);
    const int type = valueOf(ch.type, c.type, -1);
    const int skill = valueOf(ch.skill, c.skill, -1);
    const int decks = valueOf(ch.decks, c.decks, 0);
    const int redeals = valueOf(ch.redeals, c.redeals, -3);
    const int history = valueOf(ch.history, c.statistics, 0);
    // A compatibility or inventor name that matches no row leaves a null row, and then no game
    // passes the checks below.
    const GameIdRow* compat = c.compat.empty() ? nullptr : rowNamed(tables.compatibility, c.compat);
    const GameIdRow* inventor = c.inventor.empty() ? nullptr : rowNamed(tables.inventors, c.inventor);
    // The releases whose games count: the chosen one, or with it those before or after it.
    std::vector<const GameIdRow*> releases;
    if (!c.version.empty()) {
        const auto& v = tables.versions;
        const auto at = std::find_if(v.begin(), v.end(), [&](const GameIdRow& r) { return r.label == c.version; });
        if (at != v.end()) {
            // "Present in" takes every release from the first through the chosen one, "New since"
            // takes the chosen one through the last, and any other mode takes only the chosen one.
            const auto from = c.versioncompare == _("Present in") ? v.begin() : at;
            const auto to = c.versioncompare == _("New since") ? v.end() : at + 1;
            for (auto it = from; it != to; ++it) releases.push_back(&*it);
        }
    }
    const auto flagged = [](bool wanted, const GameInfo& gi, int f) { return !wanted || (gi.si.game_flags & f) != 0; };

    std::vector<std::string> found;
    for (const int id : gdb.getGamesIdSortedByName()) {
        const GameInfo* gi = gdb.get(id);
        if (gi == nullptr) continue;
        if (category != -1 && gi->category != category) continue;
        if (subcategory != -1 && gi->subcategory != subcategory) continue;
        if (type != -1 && gi->si.game_type != type) continue;
        if (skill != -1 && gi->skill_level != skill) continue;
        if (decks != 0 && gi->decks != decks) continue;
        // Code 4 stands for four or more redeals; any other code must match exactly.
        if (redeals != -3 && (redeals == 4 ? gi->redeals < 4 : gi->redeals != redeals)) continue;
        if (!c.compat.empty() && !(compat && contains(compat->ids, id))) continue;
        if (!c.inventor.empty() && !(inventor && contains(inventor->ids, id))) continue;
        // A version that matches no release leaves the list empty, which excludes every game.
        if (!c.version.empty() &&
            std::none_of(releases.begin(), releases.end(), [&](const GameIdRow* r) { return contains(r->ids, id); }))
            continue;
        if (history != 0) {
            const auto [won, lost] = statistics.getStatsFor(player, id);
            // History 1 keeps games played, 2 keeps games won at least once, 3 keeps games played
            // and never won, and 4 keeps games never played.
            const bool keep = history == 1 ? won + lost > 0 : history == 2 ? won > 0 : history == 3 ? won == 0 && lost > 0
                                                                                                  : won + lost == 0;
            if (!keep) continue;
        }
        if (c.recent && !contains(options.recent_gameid, id)) continue;
        if (c.favorite && !contains(options.favorite_gameid, id)) continue;
        // A ticked flag box requires that flag; an unticked one lets every game through.
        if (!flagged(c.popular, *gi, GT_POPULAR) || !flagged(c.children, *gi, GT_CHILDREN) ||
            !flagged(c.scoring, *gi, GT_SCORE) || !flagged(c.stripped, *gi, GT_STRIPPED) ||
            !flagged(c.separate, *gi, GT_SEPARATE_DECKS) || !flagged(c.open, *gi, GT_OPEN) ||
            !flagged(c.relaxed, *gi, GT_RELAXED) || !flagged(c.original, *gi, GT_ORIGINAL))
            continue;
        if (GameCatalogue::checkSearchString(c.name, gi->name)) found.push_back(gi->name);
        // With usealt, each matching alternate name is added too, so one game can appear under
        // several names.
        if (c.usealt)
            for (const auto& alt : gi->altnames)
                if (GameCatalogue::checkSearchString(c.name, alt)) found.push_back(alt);
    }
    // Each name lower-cased once, not at every comparison: a search runs at every keystroke.
    std::vector<std::pair<std::string, std::string*>> keyed;
    keyed.reserve(found.size());
    // The pointers into found stay valid because found is not resized after this point.
    for (auto& f : found) keyed.emplace_back(lower(f), &f);
    // The stable sort keeps the database's name order among names that are equal once lower-cased.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> sorted;
    sorted.reserve(found.size());
    for (auto& k : keyed) sorted.push_back(std::move(*k.second));
    return sorted;
}

// Turns `from` into `to` with few edits. After the common head and tail are trimmed, a middle that
// only lost rows becomes deletions, one that only gained rows becomes insertions, and anything
// else becomes one replacement of the whole middle.
std::vector<ListEdit> listEdits(const std::vector<std::string>& from, const std::vector<std::string>& to) {
    const std::size_t n = from.size(), m = to.size();
    std::size_t head = 0;
    while (head < n && head < m && from[head] == to[head]) ++head;
    // The tail is bounded by what remains after the head, so the two never overlap: from [a, a] to
    // [a] gives head 1 and tail 0.
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && from[n - 1 - tail] == to[m - 1 - tail]) ++tail;
    const std::size_t old_end = n - tail, new_end = m - tail;
    std::vector<ListEdit> edits;
    // Equal lists need no edits.
    if (head == old_end && head == new_end) return edits;
    // Rows of `big` missing from `small` as runs (start in `big`, length), when
    // `small` is `big` with rows left out; nothing otherwise.
    const auto missing = [&](const std::vector<std::string>& big, std::size_t big_end,
                             const std::vector<std::string>& small,
                             std::size_t small_end) -> std::optional<std::vector<std::pair<std::size_t, std::size_t>>> {
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        std::size_t j = head;
        for (std::size_t i = head; i < big_end; ++i) {
            // Matching is greedy: each row of small is paired with the first equal row of big that
            // is still unpaired.
            if (j < small_end && big[i] == small[j]) {
                ++j;
            } else if (!runs.empty() && runs.back().first + runs.back().second == i) {
                ++runs.back().second;
            } else {
                runs.emplace_back(i, 1);
            }
        }
        // When small is not what remains of big after removing rows, neither the pure-deletion nor
        // the pure-insertion case holds.
        if (j != small_end) return std::nullopt;
        return runs;
    };
    // Example: from [a, b, c, d] to [a, d] gives head 1, tail 1 and one run at 1 of length 2, so a
    // single edit removes b and c.
    if (new_end - head <= old_end - head) {
        if (const auto runs = missing(from, old_end, to, new_end)) {
            // From the last run back, so that the rows before each keep their places.
            for (auto it = runs->rbegin(); it != runs->rend(); ++it)
                edits.push_back({static_cast<int>(it->first), static_cast<int>(it->second), {}});
            return edits;
        }
    } else if (const auto runs = missing(to, new_end, from, old_end)) {
        // In order: every row before a run is already the new list's.
        for (const auto& [at, count] : *runs)
            edits.push_back({static_cast<int>(at), 0, {to.begin() + static_cast<std::ptrdiff_t>(at),
                                                       to.begin() + static_cast<std::ptrdiff_t>(at + count)}});
        // Example: from [a, c] to [a, b, c, d], the runs in `to` are at 1 and 3, which gives an
        // insert of [b] at 1 and then an insert of [d] at 3.
        return edits;
    }
    // Otherwise the whole middle is replaced: from [a, x, d] to [a, y, d] removes 1 row at 1 and
    // inserts [y].
    edits.push_back({static_cast<int>(head), static_cast<int>(old_end - head),
                     {to.begin() + static_cast<std::ptrdiff_t>(head), to.begin() + static_cast<std::ptrdiff_t>(new_end)}});
    return edits;
}

}  // namespace tavro
