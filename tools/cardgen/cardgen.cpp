// cardgen: draws the program's card sets (French ones here, the other types in
// the files named after them), the generic empty-pile symbols and the find-card
// emblems into a data folder.
//
//   cardgen --out DATA_DIR
//   cardgen --contact-sheet CARDSET_DIR OUT.png   (every card of a set on one sheet)
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cards.h"
#include "special.h"

namespace tavro::cardgen {

using namespace drawkit;
namespace fs = std::filesystem;

namespace {

// Indexed by suit number 0..3 to build face file names: suit 0, rank 0 is saved as "01c.png" and
// suit 3, rank 12 as "13d.png".
constexpr const char* kSuitLetters = "cshd";
// Style codes copied into each set's description from CardsetPlan::styles; Standard and 2000 get
// only this one, Neo Mini only kStylePlain.
constexpr int kStyleClassicLook = 7;
constexpr int kStylePlain = 21;
constexpr int kDesignYear = 2025;

// The names are those the options' built-in defaults ask for: "Neo" with the
// image library, "Standard" without it, "2000" on small screens.
std::vector<CardsetPlan> cardsets() {
    // Neo, Neo XL and Standard take all five backs. The length of a set's list is both the number
    // of back files drawn and nbacks in its description.
    const std::vector<Back> all = {Back::BlueLattice, Back::RedLattice, Back::GreenRings,
                                   Back::IndigoSuits, Back::Jester};
    // Fields follow CardsetPlan: folder, ident, name, width, height, jokers, index font, styles,
    // backs. Only Neo Mini has jokers off, so it gets 52 faces and seven bottoms instead of 54 and
    // eight.
    return {
        {"cardset-neo",
         "tavro-neo",
         "Neo",
         90,
         125,
         true,
         Font::SansBold,
         {kStyleClassicLook, kStylePlain},
         all},
        {"cardset-neo-xl",
         "tavro-neo-xl",
         "Neo XL",
         120,
         168,
         true,
         Font::SansBold,
         {kStyleClassicLook, kStylePlain},
         all},
        {"cardset-standard",
         "tavro-standard",
         "Standard",
         75,
         105,
         true,
         Font::SerifBold,
         {kStyleClassicLook},
         all},
        {"cardset-2000",
         "tavro-2000",
         "2000",
         60,
         84,
         true,
         Font::SerifBold,
         {kStyleClassicLook},
         {Back::BlueLattice, Back::RedLattice, Back::GreenRings}},
        {"cardset-neo-mini",
         "tavro-neo-mini",
         "Neo Mini",
         55,
         72,
         false,
         Font::SansBold,
         {kStylePlain},
         {Back::BlueLattice, Back::RedLattice, Back::IndigoSuits}},
    };
}

// Zero-pads to two digits for file names: 1 gives "01" and 13 gives "13".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The jokers flag sets two fields together: 54 cards with subtype 1, or 52 cards with subtype 0.
std::string configText(const CardsetPlan& cs, const Geometry& g) {
    return headerText({.type = 1,
                       .ncards = cs.jokers ? 54 : 52,
                       .styles = cs.styles,
                       .year = kDesignYear,
                       .subtype = cs.jokers ? 1 : 0,
                       .mahjongg3d = false,
                       .ident = cs.ident,
                       .name = cs.name,
                       .width = cs.width,
                       .height = cs.height,
                       .xoffset = g.xoffset,
                       .yoffset = g.yoffset,
                       .shadow_x = g.shadow_x,
                       .shadow_y = g.shadow_y,
                       .nbacks = cs.backs.size()});
}


// An empty-pile picture of the set's own: the card's outline with a faint fill
// and the symbol, dark for the positive and light for the negative variant.
void ownBottom(const fs::path& file, const Geometry& g, int bottom, bool negative,
               const std::string& letter) {
    Canvas c(static_cast<int>(g.w), static_cast<int>(g.h));
    const std::uint32_t ink = negative ? 0xffffff : 0x000000;
    // The outline sits half a pixel in, so the 1-pixel stroke lands on whole pixels. One path
    // serves both the preserved faint fill and the stroke.
    roundedRect(*c, 0.5, 0.5, g.w - 1, g.h - 1, g.radius);
    setColor(*c, ink, 0.16);
    cairo_fill_preserve(*c);
    setColor(*c, ink, 0.9);
    cairo_set_line_width(*c, 1.0);
    cairo_stroke(*c);
    // An empty letter selects the pile symbol. Any other text replaces it, and bottomSymbol is not
    // called at all.
    if (letter.empty()) {
        bottomSymbol(*c, bottom, g.w / 2, g.h / 2, 0.5 * g.w, ink, 0.5);
    } else {
        setColor(*c, ink, 0.5);
        // The letter is placed 0.2 w above the centre, half of the 0.4 w size, with a width limit
        // of 0.6 w. At w = 90 these are 18, 36 and 54 px.
        capText(*c, letter, Font::SerifBold, g.w / 2, g.h / 2 - 0.2 * g.w, 0.4 * g.w, 0.6 * g.w);
    }
    c.save(file);
}

void shadows(const fs::path& dir, const Geometry& g) {
    writeShadows(dir, static_cast<int>(g.w), static_cast<int>(g.h), g.xoffset, g.yoffset, g.shadow_x, g.shadow_y);
}

void drawCardset(const fs::path& root, const CardsetPlan& cs) {
    const fs::path dir = root / cs.folder;
    freshDir(dir);
    const Geometry g(cs.width, cs.height);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            Canvas c(cs.width, cs.height);
            drawFace(*c, g, cs.index_font, suit, rank);
            c.save(dir / (twoDigits(rank + 1) + kSuitLetters[suit] + ".png"));
        }
    }
    // The jokers use the letter z: "01z.png" is red and "02z.png" black, matching drawJoker's ink
    // for which 0 and 1.
    if (cs.jokers) {
        for (int j = 0; j < 2; ++j) {
            Canvas c(cs.width, cs.height);
            drawJoker(*c, g, j);
            c.save(dir / (twoDigits(j + 1) + "z.png"));
        }
    }
    for (std::size_t i = 0; i < cs.backs.size(); ++i) {
        Canvas c(cs.width, cs.height);
        drawBack(*c, g, cs.backs[i]);
        c.save(dir / backName(i));
    }
    // Symbol 8 is the jokers' foundation, so sets without jokers stop at 7. Every symbol gets a
    // positive file and a "-n" negative file.
    const int nbottoms = cs.jokers ? 8 : 7;
    for (int b = 1; b <= nbottoms; ++b) {
        ownBottom(dir / numbered("bottom", b, ".png"), g, b, false, "");
        ownBottom(dir / numbered("bottom", b, "-n.png"), g, b, true, "");
    }
    // Bottom number 0 is passed here because a non-empty letter makes ownBottom ignore the symbol
    // number.
    const char* const letters[4] = {"A", "2", "3", "4"};
    for (int l = 1; l <= 4; ++l) {
        ownBottom(dir / numbered("l", l, ".png"), g, 0, false, letters[l - 1]);
        ownBottom(dir / numbered("l", l, "-n.png"), g, 0, true, letters[l - 1]);
    }
    {
        Canvas c(cs.width, cs.height);
        roundedRect(*c, 0.5, 0.5, g.w - 1, g.h - 1, g.radius);
        setColor(*c, 0x3896f8, 100.0 / 255.0);
        cairo_fill(*c);
        c.save(dir / "shade.png");
    }
    shadows(dir, g);
    writeText(dir / "config.txt", configText(cs, g));
    writeText(dir / "COPYRIGHT", kSetCopyright);
}

// Symbols that the program lays on a card-shaped outline when it makes the
// empty-pile pictures itself (bottoms of the generic type folder).
void genericBottoms(const fs::path& dir) {
    // Drawn at a fixed 100 × 140 whatever the set sizes, with no outline. All eight symbols are
    // included, and the negatives are more opaque (0.7 against 0.55).
    freshDir(dir);
    constexpr int w = 100, h = 140;
    const char* const letters[4] = {"A", "2", "3", "4"};
    for (const bool negative : {false, true}) {
        const std::uint32_t ink = negative ? 0xffffff : 0x000000;
        const double alpha = negative ? 0.7 : 0.55;
        const char* tail = negative ? "-n.png" : ".png";
        for (int b = 1; b <= 8; ++b) {
            Canvas c(w, h);
            bottomSymbol(*c, b, w / 2.0, h / 2.0, 0.55 * w, ink, alpha);
            c.save(dir / numbered("bottom", b, tail));
        }
        for (int l = 1; l <= 4; ++l) {
            Canvas c(w, h);
            setColor(*c, ink, alpha);
            capText(*c, letters[l - 1], Font::SerifBold, w / 2.0, h / 2.0 - 22, 44, 70);
            c.save(dir / numbered("l", l, tail));
        }
    }
}

// Emblems of the find-card window: 36 × 32 pictures in its 38 × 34 cells.
void finderEmblems(const fs::path& dir) {
    freshDir(dir);
    constexpr int w = 36, h = 32;
    const char* const ranks[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                   "8", "9", "10", "J", "Q", "K"};
    // Every emblem shares this tile. The 1.5 px inset keeps its 1-pixel border on whole pixels
    // inside the 36 × 32 canvas, and it is filled with the faces' paper colour.
    auto tile = [&](Canvas& c) {
        roundedRect(*c, 1.5, 1.5, w - 3, h - 3, 4);
        setColor(*c, 0xfffdf6);
        cairo_fill_preserve(*c);
        setColor(*c, 0x606060);
        cairo_set_line_width(*c, 1.0);
        cairo_stroke(*c);
    };
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            Canvas c(w, h);
            tile(c);
            setColor(*c, suitColor(suit));
            capText(*c, ranks[rank], Font::SansBold, 11.5, 9, 14, 17);
            fillSuit(*c, suit, 26.5, 16, 13, suitColor(suit));
            c.save(dir / (twoDigits(rank + 1) + kSuitLetters[suit] + ".png"));
        }
    }
    // The two joker emblems carry a star instead of a rank: red for "01z" and black for "02z",
    // like the joker cards.
    for (int j = 0; j < 2; ++j) {
        Canvas c(w, h);
        tile(c);
        setColor(*c, j == 0 ? kRed : kBlack);
        starPath(*c, w / 2.0, h / 2.0 + 1, 11, 4.6, 5);
        cairo_fill(*c);
        c.save(dir / (twoDigits(j + 1) + "z.png"));
    }
}

// Reads the type, card count, card size and back names of a set's description.
struct SheetInfo {
    // These defaults stand when the header has too few fields: type 1 below five fields, subtype 0
    // below eight.
    int type = 1, ncards = 0, subtype = 0;
    int w = 0, h = 0;
    std::vector<std::string> backs;
};

// At least six lines are needed, because indices 0, 2 and 5 are read: ';'-separated fields, then
// width and height, then back file names.
SheetInfo readConfig(const fs::path& dir) {
    std::ifstream in(dir / "config.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() < 6)
        throw std::runtime_error("no card-set description in " + dir.string());
    SheetInfo info;
    std::vector<std::string> header;
    {
        std::string all = lines[0];
        // Each pass takes the text before the next ';' and erases through it. "a;b;c" pushes "a"
        // and "b" here, and the remainder "c" is pushed after the loop.
        for (std::size_t pos; (pos = all.find(';')) != std::string::npos; all.erase(0, pos + 1))
            header.push_back(all.substr(0, pos));
        header.push_back(all);
    }
    if (header.size() >= 5) {
        // std::stoi throws on a non-numeric field. The exception reaches main, which prints it and
        // exits with 1.
        info.type = std::stoi(header[3]);
        info.ncards = std::stoi(header[4]);
    }
    if (header.size() >= 8)
        info.subtype = std::stoi(header[7]);
    if (std::sscanf(lines[2].c_str(), "%d %d", &info.w, &info.h) != 2)
        throw std::runtime_error("bad card size in " + dir.string());
    std::string all = lines[5];
    for (std::size_t pos; (pos = all.find(';')) != std::string::npos; all.erase(0, pos + 1))
        info.backs.push_back(all.substr(0, pos));
    info.backs.push_back(all);
    return info;
}

// Faces of a set in rows: a row per suit (two Hanafuda months to a row), the
// trumps after them; the pieces of a puzzle in their picture's grid.
std::vector<std::vector<std::string>> faceRows(const SheetInfo& info, int& cols) {
    struct Deck {
        const char* suits;
        int ranks, trumps;
    };
    Deck deck{"cshd", 13, 0};
    switch (info.type) {
        // Type 1 takes its trump count from the card count, so 54 cards yield 2 trumps and 52
        // yield none.
        case 1: deck = {"cshd", 13, info.ncards - 52}; break;
        case 2: deck = {"abcdefghijkl", 4, 0}; break;
        case 3: deck = {"cshd", 14, 22}; break;
        case 4: deck = {"abc", 10, 12}; break;
        case 5: deck = {"cshd", 16, 4}; break;
        case 6: deck = {"abcdefgh", 12, 0}; break;
        case 7: deck = {"abcdefghi", 12, 0}; break;
        case 8: deck = {"abcdefghij", 12, 0}; break;
        case 12: deck = {"abcdef", 6, 0}; break;
        // Types not listed, 11 among them, have no suits. All ncards faces count as trumps and are
        // laid cols to a row.
        default: deck = {"", 0, info.ncards}; break;
    }
    const auto names = faceNames(deck.suits, deck.ranks, deck.trumps);
    // Four-rank decks get 8 columns, others their rank count, and suitless decks the subtype if it
    // is at least 3, else 10. The max then widens decks with suits to 12, while per_row keeps
    // four-rank rows at 8.
    cols = deck.ranks == 4 ? 8 : deck.ranks;
    if (deck.ranks == 0)
        cols = info.subtype >= 3 ? info.subtype : 10;
    cols = std::max(cols, deck.ranks ? 12 : cols);
    std::vector<std::vector<std::string>> rows;
    const std::size_t suit_faces = std::strlen(deck.suits) * deck.ranks;
    const std::size_t per_row = deck.ranks == 4 ? 8 : (deck.ranks ? deck.ranks : cols);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Suit faces start a row every per_row names; trumps start one every cols names, counted
        // from the first trump. A 54-card set breaks at 0, 13, 26, 39 and 52, the last row holding
        // the jokers.
        const bool new_row = i < suit_faces ? i % per_row == 0 : (i - suit_faces) % cols == 0;
        if (new_row)
            rows.emplace_back();
        rows.back().push_back(names[i] + ".png");
    }
    return rows;
}

// Lays an existing set out on a green sheet: face rows, then the backs plus shade, then the
// negative empty-pile pictures found on disk.
int contactSheet(const fs::path& dir, const fs::path& out) {
    const SheetInfo info = readConfig(dir);
    int cols = 13;
    std::vector<std::vector<std::string>> rows = faceRows(info, cols);
    std::vector<std::string> extra;
    for (const auto& b : info.backs)
        extra.push_back(b);
    extra.push_back("shade.png");
    rows.push_back(extra);
    std::vector<std::string> bottoms;
    // Only "-n" files are shown, and each is checked for existence first, so sets with fewer
    // symbols or no letters still work.
    for (int b = 1; b <= 15; ++b)
        if (fs::exists(dir / numbered("bottom", b, "-n.png")))
            bottoms.push_back(numbered("bottom", b, "-n.png"));
    for (int l = 1; l <= 4; ++l)
        if (fs::exists(dir / numbered("l", l, "-n.png")))
            bottoms.push_back(numbered("l", l, "-n.png"));
    for (std::size_t i = 0; i < bottoms.size(); i += cols)
        rows.emplace_back(bottoms.begin() + i,
                          bottoms.begin() + std::min(bottoms.size(), i + cols));
    // Puzzle pieces touch, as on the table; everything else keeps a gap.
    const int gap = info.type == 11 ? 0 : 8, pad = 8;
    // At 90 × 125 with 13 columns and 7 rows, the sheet is 16 + 13 × 98 = 1290 by 16 + 7 × 133 =
    // 947 pixels.
    Canvas sheet(2 * pad + cols * (info.w + gap), 2 * pad + static_cast<int>(rows.size()) * (info.h + gap));
    setColor(*sheet, 0x1f6b35);
    cairo_paint(*sheet);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Entries past cols in a row are not drawn.
        for (std::size_t i = 0; i < rows[r].size() && i < static_cast<std::size_t>(cols); ++i) {
            const Surface card = loadPng(dir / rows[r][i]);
            cairo_set_source_surface(*sheet, card.get(), pad + i * (info.w + gap),
                                     pad + r * (info.h + gap));
            cairo_paint(*sheet);
        }
    }
    sheet.save(out);
    return 0;
}

std::vector<SetSpec> specialSets() {
    std::vector<SetSpec> all;
    for (auto family : {hanafudaSets, tarockSets, hexSets, ganjifaSets, tileSets})
        for (auto& s : family())
            all.push_back(std::move(s));
    return all;
}

int generate(const fs::path& root) {
    const auto french = cardsets();
    const auto special = specialSets();
    // There is one job per set, French sets first. errors has one slot per job, so each thread
    // writes only to its own index.
    const std::size_t jobs = french.size() + special.size();
    std::vector<std::string> errors(jobs);
    // The sets share nothing but cairo's font cache, so a few threads take
    // them one at a time from a shared counter.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // next++ hands each index to exactly one thread. A thread stops once it draws an index at
        // or past jobs.
        for (std::size_t i; (i = next++) < jobs;) {
            try {
                if (i < french.size())
                    drawCardset(root / "cardsets", french[i]);
                else
                    writeSet(root / "cardsets", special[i - french.size()]);
            } catch (const std::exception& e) {
                // The message is stored and the thread moves on, so one failing set does not stop
                // the others.
                errors[i] = e.what();
            }
        }
    };
    // hardware_concurrency may report 0; the clamp gives 2 threads then, and 2 to 8 otherwise.
    const unsigned nthreads = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < nthreads; ++t)
        workers.emplace_back(work);
    // These two folders are drawn on the main thread while the workers run.
    genericBottoms(root / "images" / "cards" / "bottoms" / "french");
    finderEmblems(root / "images" / "cards" / "finder" / "french");
    for (auto& t : workers)
        t.join();
    // Checked only after all threads have joined. The first failure in job order is raised, and
    // later ones are dropped.
    for (const auto& e : errors) {
        if (!e.empty())
            throw std::runtime_error(e);
    }
    return 0;
}

}  // namespace

int run(int argc, char** argv) {
    // Exact argument counts select the mode; any other count falls through to the usage text.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--out")
        return generate(args[1]);
    if (args.size() == 3 && args[0] == "--contact-sheet")
        return contactSheet(args[1], args[2]);
    std::fprintf(stderr,
                 "usage: cardgen --out DATA_DIR\n"
                 "       cardgen --contact-sheet CARDSET_DIR OUT.png\n");
    // Exit code 2 marks bad usage, apart from the 1 that main returns for a thrown error.
    return 2;
}

}  // namespace tavro::cardgen

int main(int argc, char** argv) {
    try {
        // Any std::exception from either mode ends here as a message and exit code 1.
        return tavro::cardgen::run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cardgen: %s\n", e.what());
        return 1;
    }
}
