// mjlayout turns the readable Mahjongg layout descriptions of tools/mjlayout/layouts/
// into the layout strings the game registers, checks them, and draws contact
// sheets of them so that a shape can be judged by eye.
//
//   mjlayout gen OUT.inc FILE...        write the registration rows
//   mjlayout gen --check OUT.inc FILE... fail when OUT.inc is not what FILE... give
//   mjlayout sheet OUT.png [--ids A-B] [--cols N] FILE...
//   mjlayout list FILE...               tiles, levels and extent of each layout
//
// A description file holds layouts one after another:
//
//   layout 5034 Traditional      id and short name
//   name Double Mahjongg X       the game name when it is not "Mahjongg <short name>"
//   tiles 144                    the tile count (default 144)
//   levels 5                     the highest pile the stacker builds (default 5)
//   base 2                       the lowest pile of every '#' cell (default: the
//                                least that gives enough tiles)
//   trim top                     take the excess off the top, the outer tiles first
//                                (default: off the outer piles down to one tile,
//                                keeping the highest ones and the silhouette)
//   expect 4 32 16               levels, extent in half cells: checked
//   floats                       tiles may hang over nothing
//   grid                         one line per row of whole tiles, up to "end":
//     ' ' '.'  no tile           '#'   a pile the stacker sizes
//     '1'-'7'  a pile that high  '>'   at the start: the row half a tile right
//   end
//   tile L X Y [H]               H tiles (default 1) at (X, Y) from level L
//   string 0daa...               the layout string itself, instead of a grid
//
// Each file is one group of the catalogue, registered in id order.
// The stacker gives a '#' cell base - 1 + its depth in the shape (1 at the
// rim), at most `levels`, then lowers the outer piles first until the count
// is right: a silhouette becomes a pile rising to the middle.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "drawkit.h"

namespace {

// A tile's position is in half-cell units. stack() puts whole-grid cells at tx = 2·col + shift and
// ty = 2·row, so a tile covers a 2 × 2 block of half cells on its level. The ordering compares
// level, then tx, then ty.
struct Tile {
    int level, tx, ty;
    bool operator<(const Tile& o) const { return std::tie(level, tx, ty) < std::tie(o.level, o.tx, o.ty); }
};

// One layout as read from a description file. A base of 0 lets stack() choose it, trim_outside is
// cleared by "trim top", and expect_levels 0 turns off the extent check. extras holds (level, x,
// y, height) from "tile" lines, and literal holds a "string" line. build() fills tiles and layout.
struct Desc {
    std::string file;
    int line = 0;
    int id = 0;
    std::string short_name, name;
    int ncards = 144;
    int levels = 5;
    int base = 0;
    bool trim_outside = true;
    bool floats = false;
    int expect_levels = 0, expect_w = 0, expect_h = 0;
    std::vector<std::string> grid;
    std::vector<std::tuple<int, int, int, int>> extras;
    std::string literal;
    // Made by build():
    std::vector<Tile> tiles;
    std::string layout;
};

// The location is the layout's "layout" line, not the line that caused the fault.
[[noreturn]] void fail(const Desc& d, const std::string& what) {
    throw std::runtime_error(d.file + ":" + std::to_string(d.line) + ": " + std::to_string(d.id) + " " +
                             d.short_name + ": " + what);
}

// Inside a grid every line up to "end" is kept as it stands, including empty lines and lines
// starting with '#'. Outside a grid those are comment lines. The first word is the key, and `rest`
// is the remainder with its leading spaces removed.
std::vector<Desc> readFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::vector<Desc> out;
    std::string line;
    int n = 0;
    bool in_grid = false;
    while (std::getline(in, line)) {
        ++n;
        if (in_grid) {
            if (line == "end") in_grid = false;
            else out.back().grid.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string key;
        ls >> key;
        std::string rest;
        std::getline(ls, rest);
        rest.erase(0, rest.find_first_not_of(' '));
        // A "layout" line starts a new description, and every later key applies to the last one
        // started.
        if (key == "layout") {
            Desc d;
            d.file = file;
            d.line = n;
            std::istringstream r(rest);
            r >> d.id;
            std::getline(r, d.short_name);
            d.short_name.erase(0, d.short_name.find_first_not_of(' '));
            out.push_back(d);
            continue;
        }
        if (out.empty()) throw std::runtime_error(file + ":" + std::to_string(n) + ": no layout line yet");
        Desc& d = out.back();
        std::istringstream r(rest);
        // "trim" with any value but "outside" or "top" falls through to the unknown-key error.
        if (key == "name") d.name = rest;
        else if (key == "tiles") r >> d.ncards;
        else if (key == "levels") r >> d.levels;
        else if (key == "base") r >> d.base;
        else if (key == "floats") d.floats = true;
        else if (key == "trim" && (rest == "outside" || rest == "top")) d.trim_outside = rest == "outside";
        else if (key == "expect") r >> d.expect_levels >> d.expect_w >> d.expect_h;
        else if (key == "grid") in_grid = true;
        else if (key == "string") d.literal = rest;
        else if (key == "tile") {
            // A failed extraction stores 0, so h is set back to 1 when the optional height is
            // missing.
            int l = 0, x = 0, y = 0, h = 1;
            r >> l >> x >> y;
            if (!(r >> h)) h = 1;
            d.extras.emplace_back(l, x, y, h);
        } else {
            throw std::runtime_error(file + ":" + std::to_string(n) + ": unknown key " + key);
        }
    }
    // A file that ends inside a grid is an error.
    if (in_grid) throw std::runtime_error(file + ": a grid without its end");
    return out;
}

// 52 symbols, so each symbol in a layout string stands for an index from 0 to 51.
constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// After the leading '0' the string is a run of triples: pile code, x, y. The code gives start
// level n / 7 and height n % 7 + 1. For example, index 15 gives start level 2 and height 2, so
// tiles are placed at levels 2 and 3 of that position.
std::vector<Tile> parseString(const Desc& d) {
    const std::string& s = d.literal;
    if (s.empty() || s[0] != '0' || (s.size() - 1) % 3 != 0) fail(d, "not a layout string");
    const std::string alpha = kAlphabet;
    std::vector<Tile> out;
    for (std::size_t i = 1; i < s.size(); i += 3) {
        const auto n = alpha.find(s[i]), x = alpha.find(s[i + 1]), y = alpha.find(s[i + 2]);
        if (n == std::string::npos || x == std::string::npos || y == std::string::npos) fail(d, "bad symbol");
        for (int l = 0; l < static_cast<int>(n % 7) + 1; ++l)
            out.push_back({static_cast<int>(n / 7) + l, static_cast<int>(x), static_cast<int>(y)});
    }
    return out;
}

// row and col count whole grid cells. A '>' row has shift 1, which moves cx() half a cell right.
// fixed is the digit's height.
struct Cell {
    int row, col, shift;
    int fixed;  // 0: sized by the stacker
    int depth = 0;
    int height = 0;
    double cx() const { return col + shift * 0.5; }
};

std::vector<Tile> stack(Desc& d) {
    std::vector<Cell> cells;
    std::map<std::pair<int, int>, int> at;  // (row, col) -> cell
    for (int r = 0; r < static_cast<int>(d.grid.size()); ++r) {
        std::string line = d.grid[static_cast<std::size_t>(r)];
        int shift = 0;
        // The '>' is removed before columns are counted, so column indexes in a shifted row line
        // up with those of other rows.
        if (!line.empty() && line[0] == '>') {
            shift = 1;
            line.erase(0, 1);
        }
        for (int c = 0; c < static_cast<int>(line.size()); ++c) {
            const char ch = line[static_cast<std::size_t>(c)];
            if (ch == ' ' || ch == '.') continue;
            int fixed = 0;
            if (ch >= '1' && ch <= '7') fixed = ch - '0';
            else if (ch != '#') fail(d, std::string("unknown grid character '") + ch + "'");
            at[{r, c}] = static_cast<int>(cells.size());
            cells.push_back({r, c, shift, fixed});
        }
    }
    // Depth: steps (with diagonals) to the nearest cell outside the shape.
    for (Cell& c : cells) {
        int k = 1;
        for (;; ++k) {
            bool all = true;
            for (int dr = -k; dr <= k && all; ++dr)
                for (int dc = -k; dc <= k && all; ++dc)
                    if (!at.count({c.row + dr, c.col + dc})) all = false;
            if (!all) break;
        }
        c.depth = k;
    }
    // Digit piles and extra tiles keep their heights, so they count toward the total whatever the
    // base is.
    int fixed_total = 0;
    for (const auto& [l, x, y, h] : d.extras) fixed_total += h;
    for (const Cell& c : cells) fixed_total += c.fixed;
    const auto total = [&](int base) {
        int t = fixed_total;
        for (const Cell& c : cells)
            if (!c.fixed) t += std::min(d.levels, base - 1 + c.depth);
        return t;
    };
    int base = d.base;
    // Chooses the least base from 1 that reaches the tile count, stopping at `levels`. For
    // example, if total(1) = 120 and total(2) = 160 with 144 tiles wanted, base becomes 2 and 16
    // tiles are excess.
    if (base == 0) {
        base = 1;
        while (base < d.levels && total(base) < d.ncards) ++base;
    }
    if (total(base) < d.ncards)
        fail(d, "the shape holds " + std::to_string(total(base)) + " tiles, " +
                    std::to_string(d.ncards - total(base)) + " short");
    for (Cell& c : cells) c.height = c.fixed ? c.fixed : std::min(d.levels, base - 1 + c.depth);
    // Take the excess off the top, the tiles farthest from the middle first,
    // mirror pairs together.
    double mx = 0, my = 0;
    int nauto = 0;
    for (const Cell& c : cells)
        if (!c.fixed) {
            mx += c.cx();
            my += c.row;
            ++nauto;
        }
    if (nauto) {
        mx /= nauto;
        my /= nauto;
    }
    int excess = total(base) - d.ncards;
    while (excess > 0) {
        int top = 0;
        for (const Cell& c : cells)
            if (!c.fixed) top = std::max(top, c.height);
        std::vector<Cell*> cand;
        // Piles are lowered to one tile before any goes to zero: the floor stays 1 while any sized
        // pile is taller than 1.
        if (d.trim_outside) {
            // Lower the rim and keep the peak: the outer piles first, down to one tile.
            const int floor = std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return !c.fixed && c.height > 1; }) ? 1 : 0;
            for (Cell& c : cells)
                if (!c.fixed && c.height > floor) cand.push_back(&c);
        } else {
            for (Cell& c : cells)
                if (!c.fixed && c.height == top && top > 0) cand.push_back(&c);
        }
        // This happens when no sized pile can be lowered any further, so the excess can only come
        // from digit piles or extra tiles.
        if (cand.empty()) fail(d, std::to_string(excess) + " tiles too many in the fixed piles");
        // Farthest first, by squared distance with rows weighted 1.3 and rounded to hundredths so
        // near-equal distances tie. Ties are then broken by row, horizontal distance and column.
        const auto key = [&](const Cell* c) {
            const double dx = c->cx() - mx, dy = (c->row - my) * 1.3;
            return std::make_tuple(-std::round((dx * dx + dy * dy) * 100), c->row, std::abs(c->cx() - mx), c->col);
        };
        std::sort(cand.begin(), cand.end(), [&](const Cell* a, const Cell* b) { return key(a) < key(b); });
        // "trim outside" takes one tile from the farthest candidate, then picks the candidates
        // again. "trim top" lowers every pile at the current top in key order until the excess is
        // gone.
        if (d.trim_outside) {
            --cand.front()->height;
            --excess;
            continue;
        }
        for (Cell* c : cand) {
            if (excess == 0) break;
            --c->height;
            --excess;
        }
    }
    // Sized piles are built up from level 0, and each extra stacks h tiles upward from its own
    // level.
    std::vector<Tile> out;
    for (const Cell& c : cells)
        for (int l = 0; l < c.height; ++l) out.push_back({l, 2 * c.col + c.shift, 2 * c.row});
    for (const auto& [l, x, y, h] : d.extras)
        for (int k = 0; k < h; ++k) out.push_back({l + k, x, y});
    return out;
}

// The map is keyed (ty, tx), so piles come out row by row. Runs of consecutive levels are cut at 7
// and at codes past 51. For example, levels {0,1,2,4} give two triples, with codes 2 (start 0,
// height 3) and 28 (start 4, height 1).
std::string encode(const Desc& d, std::vector<Tile> tiles) {
    // Piles by position, row by row; each run of levels becomes triples of at most seven.
    std::map<std::pair<int, int>, std::vector<int>> piles;
    for (const Tile& t : tiles) piles[{t.ty, t.tx}].push_back(t.level);
    std::string out = "0";
    for (auto& [pos, levels] : piles) {
        std::sort(levels.begin(), levels.end());
        std::size_t i = 0;
        while (i < levels.size()) {
            const int start = levels[i];
            int h = 1;
            while (i + static_cast<std::size_t>(h) < levels.size() && levels[i + static_cast<std::size_t>(h)] == start + h &&
                   h < 7 && start * 7 + h <= 51)
                ++h;
            const int n = start * 7 + h - 1;
            if (n > 51 || pos.second > 51 || pos.first > 51) fail(d, "a tile out of the string's reach");
            out += kAlphabet[n];
            out += kAlphabet[pos.second];
            out += kAlphabet[pos.first];
            i += static_cast<std::size_t>(h);
        }
    }
    return out;
}

// -1 marks no tile. A tile covers two half cells, so the extent in half cells is max + 2.
struct Shape {
    int levels = 0, max_tx = -1, max_ty = -1;
};
Shape shapeOf(const std::vector<Tile>& tiles) {
    Shape s;
    for (const Tile& t : tiles) {
        s.levels = std::max(s.levels, t.level + 1);
        s.max_tx = std::max(s.max_tx, t.tx);
        s.max_ty = std::max(s.max_ty, t.ty);
    }
    return s;
}

// Each tile claims its 2 × 2 half cells on its level, and a second claim means an overlap. A tile
// above level 0 counts as held when any of those four cells is taken one level down.
void check(const Desc& d) {
    if (static_cast<int>(d.tiles.size()) != d.ncards)
        fail(d, std::to_string(d.tiles.size()) + " tiles, not " + std::to_string(d.ncards));
    std::map<std::tuple<int, int, int>, const Tile*> cells;
    for (const Tile& t : d.tiles) {
        if (t.tx < 0 || t.ty < 0 || t.level < 0) fail(d, "a tile off the table");
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                if (!cells.emplace(std::tuple{t.level, t.tx + dx, t.ty + dy}, &t).second)
                    fail(d, "tiles overlap on level " + std::to_string(t.level) + " at " + std::to_string(t.tx) +
                                "," + std::to_string(t.ty));
    }
    int floating = 0;
    for (const Tile& t : d.tiles) {
        if (t.level == 0) continue;
        bool held = false;
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy) held = held || cells.count({t.level - 1, t.tx + dx, t.ty + dy});
        if (!held) ++floating;
    }
    if (floating && !d.floats) fail(d, std::to_string(floating) + " tiles hang over nothing");
    const Shape s = shapeOf(d.tiles);
    // The limits are 7 levels, tx 36 and ty 22.
    if (s.levels > 7 || s.max_tx > 36 || s.max_ty > 22)
        fail(d, "too large: " + std::to_string(s.levels) + " levels, highest tx " + std::to_string(s.max_tx) +
                    ", ty " + std::to_string(s.max_ty));
    if (d.expect_levels && (s.levels != d.expect_levels || s.max_tx + 2 != d.expect_w || s.max_ty + 2 != d.expect_h))
        fail(d, "expected " + std::to_string(d.expect_levels) + " levels " + std::to_string(d.expect_w) + "x" +
                    std::to_string(d.expect_h) + ", made " + std::to_string(s.levels) + " levels " +
                    std::to_string(s.max_tx + 2) + "x" + std::to_string(s.max_ty + 2));
}

// A literal string is kept exactly, positions included. A grid layout is moved so its smallest tx
// and ty are 0, then checked before encoding, so encode() never sees overlapping tiles.
void build(Desc& d) {
    if (!d.literal.empty()) {
        d.tiles = parseString(d);
        d.layout = d.literal;
        check(d);
        return;
    }
    std::vector<Tile> tiles = stack(d);
    // The picture's margins are not the table's.
    int mx = 1 << 20, my = 1 << 20;
    for (const Tile& t : tiles) {
        mx = std::min(mx, t.tx);
        my = std::min(my, t.ty);
    }
    for (Tile& t : tiles) {
        t.tx -= mx;
        t.ty -= my;
    }
    d.tiles = tiles;
    check(d);
    d.layout = encode(d, tiles);
}

// Build faults from every file are gathered and reported together. Ids, short names and layout
// strings are then compared across all files, and the first repeat fails. The stable sort keeps
// the file order among equal ids.
std::vector<Desc> readAll(const std::vector<std::string>& files) {
    std::vector<Desc> all;
    std::string errors;
    for (const std::string& f : files) {
        auto v = readFile(f);
        // A file registers its layouts in id order, wherever they stand in it.
        std::stable_sort(v.begin(), v.end(), [](const Desc& a, const Desc& b) { return a.id < b.id; });
        for (Desc& d : v) {
            try {
                build(d);
            } catch (const std::runtime_error& e) {
                errors += std::string("\n  ") + e.what();
            }
        }
        all.insert(all.end(), v.begin(), v.end());
    }
    if (!errors.empty()) throw std::runtime_error("layouts with faults:" + errors);
    std::set<int> ids;
    std::set<std::string> names, strings;
    for (const Desc& d : all) {
        if (!ids.insert(d.id).second) fail(d, "id used twice");
        if (!names.insert(d.short_name).second) fail(d, "short name used twice");
        if (!strings.insert(d.layout).second) fail(d, "the same layout string as another");
    }
    return all;
}

// Only quotes and backslashes are escaped.
std::string cString(const std::string& s) {
    std::string out(1, '"');
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Rows follow readAll's order. The layout string is cut into 108-character literals, which are 36
// whole triples each and are joined again as adjacent C++ string literals.
std::string generate(const std::vector<Desc>& all) {
    std::string out =
        "// Generated by tools/mjlayout from tools/mjlayout/layouts/*.txt: edit those and run\n"
        "//   build/tools/mjlayout/mjlayout gen src/games/mahjongg_layouts.inc tools/mjlayout/layouts/*.txt\n"
        "// {id, short name, tiles, game name or nullptr, layout string}, in registration order.\n";
    for (const Desc& d : all) {
        out.append("{").append(std::to_string(d.id)).append(", n_(").append(cString(d.short_name)).append("), ");
        out.append(std::to_string(d.ncards)).append(", ");
        if (d.name.empty()) out.append("nullptr");
        else out.append("n_(").append(cString(d.name)).append(")");
        out.append(",\n");
        for (std::size_t i = 0; i < d.layout.size(); i += 108) out.append(" ").append(cString(d.layout.substr(i, 108))).append("\n");
        out.append("},\n");
    }
    return out;
}

// --- Contact sheets ---------------------------------------------------------

void drawLayout(cairo_t* cr, const Desc& d, double x0, double y0, double w, double h) {
    using namespace tavro::drawkit;
    // cols and rows count whole tiles. tw is the largest tile width for which the grid plus the
    // level offsets fits the panel. Tiles are 1.3 tw tall, and each level is drawn `step` right
    // and up.
    const Shape s = shapeOf(d.tiles);
    const double cols = (s.max_tx + 2) / 2.0, rows = (s.max_ty + 2) / 2.0;
    // Tiles are taller than wide; each level steps up and right.
    const double tw = std::min((w - 6) / (cols + 0.08 * s.levels), (h - 6) / (rows * 1.3 + 0.08 * s.levels));
    const double th = tw * 1.3, step = tw * 0.08;
    const double ox = x0 + (w - cols * tw - step * s.levels) / 2, oy = y0 + (h - rows * th) / 2 + step * s.levels;
    // Lower levels are drawn first. Within a level, tiles go in increasing ty - tx, so lower-left
    // tiles are drawn over upper-right ones.
    std::vector<Tile> order = d.tiles;
    std::stable_sort(order.begin(), order.end(), [](const Tile& a, const Tile& b) {
        return std::make_pair(a.level, a.ty - a.tx) < std::make_pair(b.level, b.ty - b.tx);
    });
    // One shade per level, and levels above 6 reuse the last shade.
    static const std::uint32_t shades[] = {0xf2e6c9, 0xe4c98f, 0xd5a55a, 0xc07a35, 0xa0522d, 0x7a3b1f, 0x4e2614};
    for (const Tile& t : order) {
        const double x = ox + t.tx * tw / 2 + t.level * step, y = oy + t.ty * th / 2 - t.level * step;
        roundedRect(cr, x, y, tw - 1, th - 1, tw * 0.12);
        setColor(cr, shades[std::min(t.level, 6)]);
        cairo_fill_preserve(cr);
        setColor(cr, 0x303030);
        cairo_set_line_width(cr, std::max(0.6, tw * 0.06));
        cairo_stroke(cr);
    }
}

// Each layout gets a 330 × 270 panel with a 22 px label strip below it. The row count rounds up:
// 12 layouts in 5 columns need 3 rows.
void sheet(const std::string& out, const std::vector<Desc>& all, int cols) {
    using namespace tavro::drawkit;
    const int pw = 330, ph = 270, label = 22;
    const int n = static_cast<int>(all.size());
    const int rows = (n + cols - 1) / cols;
    Canvas c(cols * pw, rows * (ph + label));
    cairo_t* cr = *c;
    setColor(cr, 0x2f5f3f);
    cairo_paint(cr);
    for (int i = 0; i < n; ++i) {
        const Desc& d = all[static_cast<std::size_t>(i)];
        const double x = (i % cols) * pw, y = (i / cols) * (ph + label);
        drawLayout(cr, d, x + 4, y + 4, pw - 8, ph - 8);
        selectFont(cr, Font::SansBold);
        cairo_set_font_size(cr, 15);
        setColor(cr, 0xffffff);
        const Shape s = shapeOf(d.tiles);
        const std::string text = std::to_string(d.id) + " " + d.short_name + " (" + std::to_string(d.ncards) + ", " +
                                 std::to_string(s.levels) + "L)";
        cairo_move_to(cr, x + 8, y + ph + label - 6);
        cairo_show_text(cr, text.c_str());
    }
    c.save(out);
}

// Exit code 2 marks a usage error.
int usage() {
    std::fprintf(stderr,
                 "usage: mjlayout gen [--check] OUT.inc FILE...\n"
                 "       mjlayout sheet OUT.png [--ids A-B] [--cols N] FILE...\n"
                 "       mjlayout list FILE...\n");
    return 2;
}

}  // namespace

// Exit codes are 0 for success, 1 for a fault or a stale output, and 2 for usage. "gen --check"
// compares the file byte for byte with the generated text, and writes nothing.
int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.empty()) return usage();
        const std::string cmd = args[0];
        args.erase(args.begin());
        if (cmd == "gen") {
            bool check_only = false;
            if (!args.empty() && args[0] == "--check") {
                check_only = true;
                args.erase(args.begin());
            }
            if (args.size() < 2) return usage();
            const std::string out = args[0];
            const std::string text = generate(readAll({args.begin() + 1, args.end()}));
            if (check_only) {
                std::ifstream in(out);
                std::stringstream have;
                have << in.rdbuf();
                if (have.str() != text) {
                    std::fprintf(stderr, "%s is not what the descriptions give: run mjlayout gen\n", out.c_str());
                    return 1;
                }
                return 0;
            }
            std::ofstream(out) << text;
            return 0;
        }
        if (cmd == "sheet") {
            if (args.empty()) return usage();
            const std::string out = args[0];
            // Without --ids every layout is drawn. With "--ids 5000" only lo is read, so hi stays
            // at its default. atoi gives 0 for bad text, which the max(1, cols) below turns into 1
            // column.
            int lo = 0, hi = 1 << 30, cols = 5;
            std::vector<std::string> files;
            for (std::size_t i = 1; i < args.size(); ++i) {
                if (args[i] == "--ids" && i + 1 < args.size()) {
                    std::sscanf(args[++i].c_str(), "%d-%d", &lo, &hi);
                } else if (args[i] == "--cols" && i + 1 < args.size()) {
                    cols = std::atoi(args[++i].c_str());
                } else {
                    files.push_back(args[i]);
                }
            }
            std::vector<Desc> pick;
            for (const Desc& d : readAll(files))
                if (d.id >= lo && d.id <= hi) pick.push_back(d);
            if (pick.empty()) throw std::runtime_error("no layout in that range");
            sheet(out, pick, std::max(1, cols));
            return 0;
        }
        if (cmd == "list") {
            for (const Desc& d : readAll(args)) {
                const Shape s = shapeOf(d.tiles);
                // The extent is printed in half cells as max + 2, the same form that "expect"
                // takes.
                std::printf("%d %-28s %3d tiles %d levels %2dx%-2d\n", d.id, d.short_name.c_str(), d.ncards, s.levels,
                            s.max_tx + 2, s.max_ty + 2);
            }
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mjlayout: %s\n", e.what());
        return 1;
    }
}
