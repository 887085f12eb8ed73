// The layout metrics, the twelve standard layouts and the building of a
// planned table.
#include "engine/view/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace {

// Layout arithmetic runs in fractions because custom games pass a fractional
// `playcards`; every division rounds down.
double fd(double a, double b) { return std::floor(a / b); }

// std::nearbyint in the default rounding mode rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Each corner is rounded on its own, so the fractional layout values become whole pixels.
Rect rect(double x1, double y1, double x2, double y2) {
    return {roundHalfEven(x1), roundHalfEven(y1), roundHalfEven(x2), roundHalfEven(y2)};
}

// Asserts that a layout argument with no default was given, and returns it.
template <class T>
T required(const std::optional<T>& value, const char* method, const char* name) {
    TAVRO_ASSERT_MSG(value.has_value(), std::string(method) + " needs the argument " + name);
    return *value;
}

// Region bounds that reach far past any table edge on the open sides.
constexpr double FAR = 999999;
constexpr double NEAR = -999;

}  // namespace

// Only unset fields take the default; any value the caller gave, including 0 or false, is kept.
LayoutArgs& LayoutArgs::fill(const LayoutArgs& d) {
    if (!rows) rows = d.rows;
    if (!waste) waste = d.waste;
    if (!reserves) reserves = d.reserves;
    if (!texts) texts = d.texts;
    if (!reserve_texts) reserve_texts = d.reserve_texts;
    if (!round_text) round_text = d.round_text;
    if (!playcards) playcards = d.playcards;
    if (!center) center = d.center;
    if (!text_height) text_height = d.text_height;
    return *this;
}

LayoutArgs LayoutArgs::filled(const LayoutArgs& defaults) const {
    LayoutArgs copy = *this;
    return copy.fill(defaults);
}

// Planned positions are rounded on construction, so 52.5 becomes 52. Two plans that round to the
// same point collide in plan().
LayoutStack::LayoutStack(double x0, double y0, std::optional<int> s)
    : x(roundHalfEven(x0)), y(roundHalfEven(y0)), suit(s) {}

// An empty format reuses the stack's current text_format. A non-empty one is used now and also
// kept for later.
void LayoutStack::setText(int tx, int ty, Anchor anchor, const std::string& format) {
    text_args = LayoutTextAttr{tx, ty, anchor, format.empty() ? text_format : format};
    if (!format.empty()) text_format = format;
}

// Card metrics come from the card images (0 without them), then any value given in m overrides the
// derived one.
Layout::Layout(Game& g, const LayoutMetrics& m) : game(&g), canvas(g.app ? g.app->canvas : nullptr) {
    const CardImages* im = g.app ? g.app->images : nullptr;
    CW = im ? im->CARDW : 0;
    CH = im ? im->CARDH : 0;
    XOFFSET = im ? im->CARD_XOFFSET : 0;
    YOFFSET = im ? im->CARD_YOFFSET : 0;
    // For example, CW 72 gives XM 8 and XS 80, and CH 96 gives YS 108 when no spacing is given.
    XM = CW / 9;
    YM = XM;  // from the width too, so both margins match
    XS = CW + (m.card_x_space ? *m.card_x_space : CW / 9);
    YS = CH + (m.card_y_space ? *m.card_y_space : CH / 8);
    const std::optional<Font> font = g.app ? g.app->getFont("canvas_default") : std::nullopt;
    // A size in pixels (negative) is still the text's height.
    TEXT_MARGIN = font ? std::abs(font->size) : 12;
    TEXT_HEIGHT = 18 + TEXT_MARGIN;

    if (m.CW) CW = *m.CW;
    if (m.CH) CH = *m.CH;
    if (m.XOFFSET) XOFFSET = *m.XOFFSET;
    if (m.YOFFSET) YOFFSET = *m.YOFFSET;
    if (m.XM) XM = *m.XM;
    if (m.YM) YM = *m.YM;
    if (m.XS) XS = *m.XS;
    if (m.YS) YS = *m.YS;
    if (m.TEXT_MARGIN) TEXT_MARGIN = *m.TEXT_MARGIN;
    if (m.TEXT_HEIGHT) TEXT_HEIGHT = *m.TEXT_HEIGHT;
    // In a scaled-down preview only offsets given in m are divided, rounding down: 20 at preview 3
    // gives 6. TEXT_HEIGHT becomes 10 even if m set it.
    if (g.preview > 1) {
        if (m.XOFFSET) XOFFSET = static_cast<int>(fd(*m.XOFFSET, g.preview));
        if (m.YOFFSET) YOFFSET = static_cast<int>(fd(*m.YOFFSET, g.preview));
        TEXT_HEIGHT = 10;
    }
}

// Counts the registered suits, plus one when trumps exist and with_trumps is set.
int Layout::suitCount(bool with_trumps) const {
    const GameInfo& gi = game->gameinfo;
    return static_cast<int>(gi.suits.size()) + (with_trumps && !gi.trumps.empty() ? 1 : 0);
}

int Layout::deckCount() const { return game->gameinfo.decks; }

// Two thirds of a card plus one offset for each card after the first: CH 96, YOFFSET 20 and n 16
// give 64 + 300 = 364.
double Layout::pileHeight(double n) const { return fd(CH * 2, 3) + (n - 1) * YOFFSET; }

// Registers a planned stack under its rounded position and keeps ownership in planned_. The
// returned pointer stays valid for the life of the layout. Planning two stacks at the same point
// fails the assertion.
LayoutStack* Layout::plan(double x, double y, std::optional<int> suit) {
    auto p = std::make_unique<LayoutStack>(x, y, suit);
    const std::pair<int, int> key{p->x, p->y};
    TAVRO_ASSERT_MSG(!stackmap.contains(key), "two planned stacks at (" + std::to_string(key.first) + ", " +
                                                  std::to_string(key.second) + ")");
    LayoutStack* raw = p.get();
    stackmap[key] = raw;
    planned_.push_back(std::move(p));
    return raw;
}

// Places the text 4 px outside the card edge, or 10 px for the doubled "nn" and "ss". The text
// anchor faces the card, so "n" is anchored at its south side. An unknown name throws
// ProgrammingError.
LayoutTextAttr Layout::textAttrAt(int x, int y, const std::string& anchor) const {
    struct Row {
        const char* name;
        int x, y;
        Anchor text_anchor;
    };
    const Row table[] = {
        {"n", x + CW / 2, y - 4, ANCHOR_S},          {"nn", x + CW / 2, y - 10, ANCHOR_S},
        {"s", x + CW / 2, y + CH + 4, ANCHOR_N},     {"ss", x + CW / 2, y + CH + 10, ANCHOR_N},
        {"nw", x - 4, y, ANCHOR_NE},                 {"sw", x - 4, y + CH, ANCHOR_SE},
        {"ne", x + CW + 4, y, ANCHOR_NW},            {"se", x + CW + 4, y + CH, ANCHOR_SW},
        {"w", x - 4, y + CH / 2, ANCHOR_E},          {"e", x + CW + 4, y + CH / 2, ANCHOR_W},
    };
    for (const Row& r : table)
        if (anchor == r.name) return {r.x, r.y, r.text_anchor, "%d"};
    throw ProgrammingError("unknown text anchor: " + anchor);
}

// A null stack yields the position as if the stack sat at (0, 0).
LayoutTextAttr Layout::getTextAttr(const LayoutStack* stack, const std::string& anchor) const {
    return stack ? textAttrAt(stack->x, stack->y, anchor) : textAttrAt(0, 0, anchor);
}

LayoutTextAttr Layout::getTextAttr(const Stack* stack, const std::string& anchor) const {
    return stack ? textAttrAt(stack->x, stack->y, anchor) : textAttrAt(0, 0, anchor);
}

// stack must not be null, since the attributes are written into it.
void Layout::_setText(LayoutStack* stack, const std::string& anchor) {
    const LayoutTextAttr at = getTextAttr(stack, anchor);
    stack->setText(at.x, at.y, at.anchor, at.format);
}

// Creates an empty text item at the given point and anchor; without a canvas the result is null.
std::unique_ptr<CanvasText> Layout::makeText(const LayoutTextAttr& at, const std::string& font) const {
    if (!canvas) return nullptr;
    TextStyle style;
    style.anchor = at.anchor;
    style.font = game->app ? game->app->getFont(font) : std::nullopt;
    return canvas->createText(at.x, at.y, style);
}

// Scaled-down previews get no game texts.
std::unique_ptr<CanvasText> Layout::createGameText(const LayoutTextAttr& at, const std::string& font) const {
    if (!canvas || canvas->preview > 1) return nullptr;
    return makeText(at, font);
}

// Width of the widest line across all texts, and never less than least. Each text is split at '\n'
// and empty lines are skipped: "ab\ncd" measures "ab" and "cd".
int Layout::textColumnWidth(const std::vector<std::string>& texts, int least, const std::string& font) const {
    if (!canvas || canvas->preview > 1) return least;
    const std::optional<Font> f = game->app ? game->app->getFont(font) : std::nullopt;
    int widest = least;
    for (const std::string& text : texts) {
        std::size_t from = 0;
        while (from <= text.size()) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            if (end > from) widest = std::max(widest, canvas->textWidth(text.substr(from, end - from), f));
            // After the last line, from passes text.size(), which ends the loop; this includes a
            // text ending in '\n'.
            from = end + 1;
        }
    }
    return widest;
}

// Gives the stack its card-count text, shifted by (dx, dy). A stack may have only one such text,
// and an empty format falls back to "%d".
void Layout::createText(Stack& stack, const std::string& anchor, int dx, int dy, const std::string& text_format) {
    if (!canvas || canvas->preview > 1) return;
    TAVRO_ASSERT_MSG(!stack.texts.ncards, stack.str() + " has a count text already");
    LayoutTextAttr at = getTextAttr(&stack, anchor);
    at.x += dx;
    at.y += dy;
    stack.texts.ncards = makeText(at);
    if (stack.texts.ncards) stack.texts.ncards->text_format = text_format.empty() ? "%d" : text_format;
}

void Layout::createRoundText(Stack& stack, const std::string& anchor, int dx, int dy) {
    if (!canvas || canvas->preview > 1) return;
    TAVRO_ASSERT_MSG(!stack.texts.rounds, stack.str() + " has a round text already");
    LayoutTextAttr at;
    // "nnn" and "sss" sit one TEXT_MARGIN beyond "nn" and "ss".
    if (anchor == "nnn") {
        at = getTextAttr(&stack, "nn");
        at.y -= TEXT_MARGIN;
    } else if (anchor == "sss") {
        at = getTextAttr(&stack, "ss");
        at.y += TEXT_MARGIN;
    } else {
        at = getTextAttr(&stack, anchor);
    }
    at.x += dx;
    at.y += dy;
    stack.texts.rounds = makeText(at);
}

// Only a talon with more than one round gets a round text, shifted sideways by steps card widths.
void Layout::createRoundText(const RoundTextAt& at) {
    TalonStack* talon = game->s.talon;
    if (talon && talon->max_rounds > 1) createRoundText(*talon, at.anchor, at.steps * XS);
}

// Null for a stack that never had setText called. The text keeps the stack's latest format.
std::unique_ptr<CanvasText> Layout::defaultText(const LayoutStack* stack) const {
    if (!canvas || canvas->preview > 1 || !stack || !stack->text_args) return nullptr;
    auto text = makeText(*stack->text_args);
    if (text) text->text_format = stack->text_format;
    return text;
}

// Passing s.rows itself records only a flag. The rows are then looked up when the regions are
// resolved, so rows planned after this call are still included.
void Layout::setRegion(const std::vector<LayoutStack*>& stacks, const Rect& r) {
    LayoutRegion region;
    region.rect = r;
    if (&stacks == &s.rows) {
        region.plan_rows = true;
    } else {
        region.planned.assign(stacks.begin(), stacks.end());
    }
    regions.push_back(std::move(region));
}

// Regions over already built stacks are matched by the stacks' positions when resolved.
void Layout::setRegion(const StackList& stacks, const Rect& r) {
    LayoutRegion region;
    region.rect = r;
    region.stacks = stacks;
    regions.push_back(std::move(region));
}

// Must run after the real stacks exist, because texts and regions attach to them.
void Layout::defaultAll() {
    if (game->s.talon) game->s.talon->texts.ncards = defaultText(s.talon);
    if (game->s.waste) game->s.waste->texts.ncards = defaultText(s.waste);
    defaultStackGroups();
    defaultRegions();
}

// Drop stacks are the rows, then the reserves, then the waste. Open stacks are the foundations,
// rows and reserves, and the talon belongs to neither group.
void Layout::defaultStackGroups() {
    GameStacks& gs = game->s;
    StackGroups& sg = game->sg;
    sg.talonstacks.clear();
    if (gs.talon) sg.talonstacks.push_back(gs.talon);
    if (gs.waste) sg.talonstacks.push_back(gs.waste);
    sg.dropstacks = gs.rows;
    sg.dropstacks.insert(sg.dropstacks.end(), gs.reserves.begin(), gs.reserves.end());
    if (gs.waste) sg.dropstacks.push_back(gs.waste);
    sg.openstacks = gs.foundations;
    sg.openstacks.insert(sg.openstacks.end(), gs.rows.begin(), gs.rows.end());
    sg.openstacks.insert(sg.openstacks.end(), gs.reserves.begin(), gs.reserves.end());
    sg.reservestacks = gs.reserves;
}

// Turns each planned region into a game region of real stacks. A planned point is matched through
// the game's stackmap to an index into allstacks, and an index outside allstacks is skipped. A
// region left with no stacks is not registered.
void Layout::defaultRegions() {
    for (const LayoutRegion& region : regions) {
        StackList real;
        // A planned place where no stack was built (its kind was absent) is left out.
        const auto atPlace = [&](int x, int y) {
            const auto it = game->stackmap.find({x, y});
            if (it != game->stackmap.end() && it->second >= 0 &&
                it->second < static_cast<int>(game->allstacks.size()))
                real.push_back(game->allstacks[static_cast<size_t>(it->second)]);
        };
        if (region.plan_rows)
            for (const LayoutStack* p : s.rows) atPlace(p->x, p->y);
        for (const LayoutStack* p : region.planned) atPlace(p->x, p->y);
        for (const Stack* st : region.stacks) atPlace(st->x, st->y);
        if (!real.empty()) game->setRegion(real, region.rect);
    }
}

// Runs the layout method, which must set size, then builds the real stacks at the planned points
// with the given kinds and attaches texts and regions.
void Layout::createGame(LayoutMethod layout_method, const LayoutClasses& classes, const LayoutArgs& args) {
    TAVRO_ASSERT_MSG(layout_method != nullptr, "createGame needs a layout method");
    (this->*layout_method)(args);
    TAVRO_ASSERT_MSG(size.has_value(), "the layout method set no size");
    Game& g = *game;
    g.setSize(size->first, size->second);

    if (classes.talon_class && s.talon) {
        g.s.talon = &talonAt(g, classes.talon_class, s.talon->x, s.talon->y);
    }
    if (classes.waste_class && s.waste) g.s.waste = &classes.waste_class(s.waste->x, s.waste->y, g);
    // Foundation kinds repeat in blocks of k. Only whole blocks are built, so 8 planned
    // foundations with 3 kinds yield 6 stacks. With no kinds, none are built.
    const size_t k = classes.foundation_class.size();
    for (size_t i = 0; k > 0 && i + k <= s.foundations.size(); i += k) {
        for (size_t j = 0; j < k; ++j) {
            const LayoutStack* p = s.foundations[i + j];
            TAVRO_ASSERT_MSG(static_cast<bool>(classes.foundation_class[j]), "an empty foundation kind");
            StackArgs a;
            if (p->suit) a.suit = *p->suit;
            g.s.foundations.push_back(&classes.foundation_class[j](p->x, p->y, g, a));
        }
    }
    if (classes.row_class)
        for (const LayoutStack* p : s.rows) g.s.rows.push_back(&classes.row_class(p->x, p->y, g));
    if (classes.reserve_class)
        for (const LayoutStack* p : s.reserves) g.s.reserves.push_back(&classes.reserve_class(p->x, p->y, g));

    defaultAll();
    // Reserve texts are paired with the planned reserves by index, up to the shorter of the two
    // lists.
    if (!s.reserves.empty() && args.reserve_texts.value_or(false)) {
        for (size_t i = 0; i < s.reserves.size() && i < g.s.reserves.size(); ++i)
            g.s.reserves[i]->texts.ncards = defaultText(s.reserves[i]);
    }
}

// Talon (and waste) at the top left and foundations on the right of the same line. With more than
// five suits the foundations take two lines; rows go underneath and optional reserves at the
// bottom.
void Layout::klondikeLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.rows = 0, .waste = 0, .reserves = 0, .texts = true, .reserve_texts = false,
                                       .round_text = false, .playcards = 16, .center = true, .text_height = 0});
    const int rows = *a.rows, waste = *a.waste, reserves = *a.reserves;
    const bool texts = *a.texts, reserve_texts = *a.reserve_texts, center = *a.center;
    double text_height = *a.text_height;
    const int S = suitCount(), D = deckCount();
    const std::vector<int>& suits = game->gameinfo.suits;

    // Example: 4 suits, 1 deck, waste 1 and 7 rows give L 1, F 4, T 6 and M 7.
    const int L = S > 5 ? 2 : 1;
    const int F = D * S / L;
    const int T = 1 + waste + F + (*a.round_text ? 1 : 0);
    const int M = std::max({rows, T, reserves});
    const double W = XM + M * XS;
    double H = std::max(pileHeight(*a.playcards), 2.0 * YS) + YM + YS * L;
    if (reserves && reserve_texts) H += TEXT_HEIGHT;

    s.talon = plan(XM, YM);
    if (texts) {
        // A text below the talon pushes the rows down by TEXT_HEIGHT. The side text "ne" is only
        // used when centring leaves at least two spare columns and there is no waste.
        if (waste || !center || M - F <= 1) {
            _setText(s.talon, "s");
            text_height = TEXT_HEIGHT;
        } else {
            _setText(s.talon, "ne");
        }
    }
    if (waste) {
        s.waste = plan(XM + XS, YM);
        if (texts) {
            _setText(s.waste, "s");
            text_height = TEXT_HEIGHT;
        }
    }
    double y = YM;
    for (int line = 0; line < L; ++line) {
        double x = W - F * XS;
        // Centring needs room for the talon, the waste and gaps: for F 4 and waste 1 it needs M of
        // at least 10, otherwise the foundations sit flush right.
        if (center && F + 2 * (waste + 2) <= M) x = XM + fd((M - F) * XS, 2);
        for (int n = 0; n < S / L; ++n) {
            // Past the registered suits comes the trump foundation.
            const int suit = (n < static_cast<int>(suits.size()) ? suits[static_cast<size_t>(n)] : n) + line * (S / 2);
            for (int d = 0; d < D; ++d) {
                s.foundations.push_back(plan(x, y, suit));
                x += XS;
            }
        }
        y += YS;
    }
    double x = XM;
    if (rows < M) x += fd((M - rows) * XS, 2);
    y += text_height;
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(x + i * XS, y));
    // The row region runs from half a card above the rows down to the reserves' half-card line, or
    // to the bottom when there are no reserves.
    setRegion(s.rows, rect(NEAR, y - CH / 2, FAR, reserves ? H - CH / 2 : FAR));
    if (reserves) {
        x = XM + fd((M - reserves) * XS, 2);
        // Reserves start at the old height, and the table then grows by one card row.
        y = H;
        H += YS;
        for (int i = 0; i < reserves; ++i) {
            s.reserves.push_back(plan(x + i * XS, y));
            if (reserve_texts) _setText(s.reserves.back(), "n");
        }
    }
    size = {W, H};
}

// Reserves and then foundations across the top, centred, with one card gap between them. Rows come
// below, and the talon (and waste) sit at the bottom left.
void Layout::freeCellLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled(
        {.rows = 0, .waste = 0, .reserves = 0, .texts = false, .reserve_texts = false, .playcards = 18});
    const int rows = *a.rows, waste = *a.waste, reserves = *a.reserves;
    const bool texts = *a.texts, reserve_texts = *a.reserve_texts;
    const int S = suitCount(), D = deckCount();

    const int T = S * D + (reserves ? reserves + 1 : 0);
    const int M = std::max(rows, T);
    const double W = XM + M * XS;
    double H = YM + YS + std::max(pileHeight(*a.playcards), 3.0 * YS);
    if (reserves && reserve_texts) H += TEXT_HEIGHT;

    // Centres T columns: for 8 rows, 4 reserves and 4 suits of one deck, T and M are 9 and x comes
    // out as XM.
    double x = fd(W - (T * XS - XM), 2);
    double y = YM;
    for (int i = 0; i < reserves; ++i) {
        s.reserves.push_back(plan(x, y));
        if (reserve_texts) _setText(s.reserves.back(), "s");
        x += XS;
    }
    if (reserves) x += XS;
    for (int n = 0; n < S; ++n) {
        for (int d = 0; d < D; ++d) {
            s.foundations.push_back(plan(x, y, n));
            x += XS;
        }
    }
    x = fd(W - (rows * XS - XM), 2);
    y = YM + YS + (reserves && reserve_texts ? TEXT_HEIGHT : 0);
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(x + i * XS, y));
    setRegion(s.rows, rect(NEAR, y - CH / 2, FAR, FAR));
    s.talon = plan(XM, H - YS);
    if (texts) _setText(s.talon, waste ? "n" : "se");
    if (waste) {
        s.waste = plan(XM + XS, H - YS);
        if (texts) _setText(s.waste, "n");
    }
    size = {W, H};
}

// Rows along the top left and foundations in D columns at the right, one line per suit. Talon,
// waste and reserves share the bottom line.
void Layout::gypsyLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.waste = 0, .reserves = 0, .texts = true, .reserve_texts = false,
                                       .round_text = false, .playcards = 25});
    const int rows = required(a.rows, "gypsyLayout", "rows");
    const int waste = *a.waste, reserves = *a.reserves;
    const bool texts = *a.texts, reserve_texts = *a.reserve_texts, round_text = *a.round_text;
    const int S = suitCount(), D = deckCount();

    const double W = XM + std::max(rows + D, reserves + 2 + waste) * XS;
    const double h = reserves ? YS + (*a.playcards - 1) * YOFFSET + YS : pileHeight(*a.playcards);
    double H = YM + std::max(h, (S + 1.0) * YS);
    if (reserves && reserve_texts) H += TEXT_HEIGHT;

    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(XM + i * XS, YM));
    // The row region ends half a card short of the first foundation column, and stops above the
    // bottom line when there are reserves.
    setRegion(s.rows, rect(NEAR, NEAR, XM + rows * XS - CW / 2, reserves ? H - YS - CH / 2 : FAR));
    const double fx = W - D * XS;
    for (int n = 0; n < S; ++n)
        for (int d = 0; d < D; ++d) s.foundations.push_back(plan(fx + d * XS, YM + n * YS, n));
    double x = W - XS;
    // Room for the talon's side text moves the talon half a card width left.
    if (texts) x -= fd(XS, 2);
    s.talon = plan(x, H - YS);
    if (texts) _setText(s.talon, round_text ? "ne" : "se");
    if (waste) {
        s.waste = plan(x - XS, H - YS);
        if (texts) _setText(s.waste, round_text ? "nw" : "sw");
    }
    for (int i = 0; i < reserves; ++i) {
        s.reserves.push_back(plan(XM + i * XS, H - YS));
        if (reserve_texts) _setText(s.reserves.back(), "n");
    }
    size = {W, H};
}

// Optional reserves at the top, rows below them, and foundations with waste and talon on a bottom
// line at fy. The final height adds one more card row beyond H.
void Layout::harpLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.reserves = 0, .texts = true, .reserve_texts = false, .playcards = 19});
    const int rows = required(a.rows, "harpLayout", "rows");
    const int waste = required(a.waste, "harpLayout", "waste");
    const int reserves = *a.reserves;
    const bool texts = *a.texts, reserve_texts = *a.reserve_texts;
    const int S = suitCount(), D = deckCount();

    const double W = XM + std::max({reserves * XS, rows * XS, (S * D + waste + 1) * XS, (S * D + 1) * XS + 2 * XM});
    double H = std::max(YS + TEXT_HEIGHT + (*a.playcards - 1) * YOFFSET, 3.0 * YS);
    if (texts) H += TEXT_HEIGHT;
    if (reserves) H += YS;
    if (reserves && reserve_texts) H += TEXT_HEIGHT;

    double y = YM;
    if (reserves) {
        if (reserve_texts) y += TEXT_HEIGHT;
        const double x = fd(W - (reserves * XS - XM), 2);
        for (int i = 0; i < reserves; ++i) {
            s.reserves.push_back(plan(x + i * XS, y));
            if (reserve_texts) _setText(s.reserves.back(), "n");
        }
        y += YS;
    }
    const double x = fd(W - (rows * XS - XM), 2);
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(x + i * XS, y));
    const double fy = YM + H - TEXT_HEIGHT;
    double fx = XM;
    for (int n = 0; n < S; ++n) {
        for (int d = 0; d < D; ++d) {
            s.foundations.push_back(plan(fx, fy, n));
            fx += XS;
        }
    }
    double top = NEAR;
    if (reserves) top = YM + YS - CH / 2 + (reserve_texts ? TEXT_HEIGHT : 0);
    // The row region reaches down to half a card above the foundation line.
    setRegion(s.rows, rect(NEAR, top, FAR, fy - YS / 2));
    if (waste) {
        s.waste = plan(W - 2 * XS, fy);
        if (texts) _setText(s.waste, "s");
    }
    s.talon = plan(W - XS, fy);
    if (texts) _setText(s.talon, "s");
    size = {W, YM + H + YS};
}

// Rows on the left and foundations in a block to their right. From four decks on, each suit takes
// G = D / 2 lines of D / G columns: 4 decks give 8 lines of 2, with suit j / 2.
void Layout::yukonLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = false, .playcards = 20});
    const int rows = required(a.rows, "yukonLayout", "rows");
    const int S = suitCount(), D = deckCount();

    const int G = std::max(1, D / 2);
    const double H = YM + std::max(pileHeight(*a.playcards), 1.0 * S * YS * G);
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(XM + i * XS, YM));
    setRegion(s.rows, rect(NEAR, NEAR, XM + rows * XS - CW / 2, FAR));
    for (int j = 0; j < S * G; ++j)
        for (int k = 0; k < D / G; ++k) s.foundations.push_back(plan(XM + (rows + k) * XS, YM + j * YS, j / G));
    s.talon = plan(XM, H - YS);
    if (*a.texts) _setText(s.talon, "se");
    size = {XM + (rows + D / G) * XS, H};
}

// Rows split into two lines of R = (rows + 1) / 2 and rows - R, with foundations to the right and
// the talon under them.
void Layout::bakersDozenLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = false, .playcards = 9});
    const int rows = required(a.rows, "bakersDozenLayout", "rows");
    TAVRO_ASSERT_MSG(!*a.texts, "bakersDozenLayout places no texts");
    const int S = suitCount(), D = deckCount();

    const int R = (rows + 1) / 2;
    double h = YS + std::min(2.0 * YS, (*a.playcards - 1) * YOFFSET);
    // The second line's offset h is raised to at least max(5YS/2, 3YS/2 + CH) and then capped at
    // 3YS.
    h = std::max(h, std::max(fd(5 * YS, 2), fd(3 * YS, 2) + CH));
    h = std::min(h, 3.0 * YS);
    for (int i = 0; i < R; ++i) s.rows.push_back(plan(XM + i * XS, YM));
    for (int i = 0; i < rows - R; ++i) s.rows.push_back(plan(XM + i * XS, YM + h));
    const double fx = XM + R * XS;
    for (int n = 0; n < S; ++n)
        for (int d = 0; d < D; ++d) s.foundations.push_back(plan(fx + d * XS, YM + n * YS, n));
    setRegion(s.rows, rect(NEAR, NEAR, XM + R * XS - CW / 2, FAR));
    s.talon = plan(XM + R * XS, YM + 2 * h - YS);
    size = {XM + (R + D) * XS, YM + 2 * h};
}

// Talon and waste top left and a band of foundations, each deck taking one line from three decks
// on. Rows start on the next line.
void Layout::easyLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = true, .playcards = 10, .center = true});
    const int rows = required(a.rows, "easyLayout", "rows");
    const int waste = required(a.waste, "easyLayout", "waste");
    const bool texts = *a.texts, center = *a.center;
    const int D = deckCount();
    // Each deck gets one foundation per rank, and the rank index n is passed as the suit.
    const int N = static_cast<int>(game->gameinfo.ranks.size());

    // Four foundations per deck, halved from three decks on: 4 decks give 8.
    const int F = 4 * D / (D >= 3 ? 2 : 1);
    const int T = 1 + waste + F;
    const int M = std::max(rows, T);
    int E = 0;
    const double h = std::max(pileHeight(*a.playcards), 2.0 * YS);
    s.talon = plan(XM, YM);
    if (texts) {
        if (waste || !center || M - F <= 1) {
            _setText(s.talon, "s");
            E = 20;
        } else {
            _setText(s.talon, "ne");
        }
    }
    if (waste) {
        s.waste = plan(XM + XS, YM);
        if (texts) _setText(s.waste, "s");
    }
    double x0 = XM + (M - F) * XS;
    if (center && F + 2 * (waste + 2) <= M) x0 = XM + fd((M - F) * XS, 2);
    double x = x0;
    double y = YM;
    for (int d = 0; d < D; ++d) {
        if (d == 2) {  // the third and fourth decks take a second line
            x = x0;
            y = YM + YS;
        }
        for (int n = 0; n < N; ++n) {
            s.foundations.push_back(plan(x, y, n));
            x += XS;
        }
    }
    // E, the room for the talon's lower text, only moves the rows when the foundations use one
    // line.
    y += YS + (D <= 2 ? E : 0);
    // Set before the rows are planned; this works because s.rows is resolved later.
    setRegion(s.rows, rect(NEAR, y - YM / 2, FAR, FAR));
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(XM + i * XS, y));
    size = {XM + M * XS, YM + YS + E + h};
}

// Six foundation lines in D columns on each side, the right block taking suits 6 to 11. Rows fill
// the middle, and the talon is centred near the bottom at h.
void Layout::samuriLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = true, .playcards = 20, .center = true});
    const int rows = required(a.rows, "samuriLayout", "rows");
    const int waste = required(a.waste, "samuriLayout", "waste");
    const bool texts = *a.texts, center = *a.center;
    const int D = deckCount();

    const int T = 2 * D + rows;
    int E = 0;
    const double h = std::max(pileHeight(*a.playcards), 6.0 * YS);
    const double tx = XM + fd(T * XS, 2) - XS;
    s.talon = plan(tx, h);
    if (texts) {
        if (waste || !center || T - rows <= 1) {
            _setText(s.talon, "s");
            E = 20;
        } else {
            _setText(s.talon, "ne");
        }
    }
    if (waste) {
        s.waste = plan(tx + XS, h);
        if (texts) _setText(s.waste, "s");
    }
    for (int block = 0; block < 2; ++block) {
        const double bx = block == 0 ? XM : XM + (T - D) * XS;
        for (int n = 0; n < 6; ++n)
            for (int d = 0; d < D; ++d) s.foundations.push_back(plan(bx + d * XS, YM + n * YS, n + 6 * block));
    }
    // Set before the rows are planned; resolved later through s.rows. It spans from half a margin
    // left of the first row to the end of the last.
    setRegion(s.rows, rect(XM + D * XS - XM / 2, 0, XM + D * XS + rows * XS, FAR));
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(XM + (D + i) * XS, YM));
    size = {XM + T * XS, YM + YS + E + h};
}

// Twelve foundations per deck across the top, one line per deck. Rows below are centred in the
// twelve columns, with reserves split between the left and right edges and the talon at the bottom
// left.
void Layout::sumoLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = false, .playcards = 12, .center = true});
    const int rows = required(a.rows, "sumoLayout", "rows");
    const int reserves = required(a.reserves, "sumoLayout", "reserves");
    TAVRO_ASSERT_MSG(reserves % 2 == 0, "sumoLayout needs an even number of reserves");
    const int D = deckCount();

    const int M = std::max(rows, 12);
    const double W = XM + M * XS;
    const double h = std::max(pileHeight(*a.playcards), 2.0 * D * YS);
    for (int d = 0; d < D; ++d)
        for (int n = 0; n < 12; ++n) s.foundations.push_back(plan(XM + n * XS, YM + d * YS, n));
    // With 10 rows the rows start one card width in: floor(2 / 2) is 1.
    const double rx = XM + XS * fd(12 - rows, 2);
    for (int i = 0; i < rows; ++i) s.rows.push_back(plan(rx + i * XS, YM + D * YS));
    setRegion(s.rows, rect(XS + XM / 2, D * YS + YM / 2, 11 * XS - XM / 2, FAR));
    for (int half = 0; half < 2; ++half) {
        const double x = half == 0 ? XM : W - XS;
        for (int i = 0; i < reserves / 2; ++i) s.reserves.push_back(plan(x, YM + (D + i) * YS));
    }
    s.talon = plan(XM, h);
    if (*a.texts) _setText(s.talon, "se");
    size = {XM + 12 * XS, YM * D + YS + h};
}

// Rows in two lines on the left, and foundations in D columns at the right, one line per rank.
// Reserves are in the same columns from line four, with the talon at the bottom left.
void Layout::funLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = false, .playcards = 12, .center = true});
    const int rows = required(a.rows, "funLayout", "rows");
    const int reserves = required(a.reserves, "funLayout", "reserves");
    const int D = deckCount();
    TAVRO_ASSERT_MSG(rows % 2 == 0, "funLayout needs an even number of rows");
    TAVRO_ASSERT_MSG(D > 0 && reserves % D == 0, "funLayout needs as many reserves for every deck");
    const int N = static_cast<int>(game->gameinfo.ranks.size());

    const int T = D + rows / 2;
    const double W = 2 * XM + T * XS;
    // The height leaves room for three foundation lines plus each deck's reserves; reserves must
    // divide evenly by the deck count.
    const double h = std::max(pileHeight(*a.playcards), (3.0 + reserves / D) * YS);
    const double fx = W - D * XS;
    for (int d = 0; d < D; ++d)
        for (int n = 0; n < N; ++n) s.foundations.push_back(plan(fx + d * XS, YM + n * YS, n));
    // The second line of rows starts halfway down, at floor((YS + h) / 2).
    for (const double y : {static_cast<double>(YM), fd(YS + h, 2)})
        for (int i = 0; i < rows / 2; ++i) s.rows.push_back(plan(XM + i * XS, y));
    setRegion(s.rows, rect(0, 0, fd(XS * rows, 2) + XM / 2, FAR));
    for (int d = 0; d < D; ++d)
        for (int i = 0; i < reserves / D; ++i) s.reserves.push_back(plan(fx + d * XS, YM + (4 + i) * YS));
    s.talon = plan(XM, h);
    if (*a.texts) _setText(s.talon, "se");
    size = {W, YM + YS + h};
}

// Talon and reserves in the left column, rows in two lines to the right, each column spaced one
// margin wider than usual.
void Layout::oonsooLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.texts = false, .playcards = 12, .center = true});
    const int rows = required(a.rows, "oonsooLayout", "rows");
    const int reserves = required(a.reserves, "oonsooLayout", "reserves");
    TAVRO_ASSERT_MSG(rows % 2 == 0, "oonsooLayout needs an even number of rows");
    const int D = deckCount();

    const int T = D + rows / 2;
    const double W = 2 * XM + T * (XS + XM);
    const double h = std::max(pileHeight(*a.playcards), 2.0 * YS);
    s.talon = plan(XM, YM);
    if (*a.texts) _setText(s.talon, "s");
    for (const double y : {static_cast<double>(YM), fd(YS + h, 2)})
        for (int i = 0; i < rows / 2; ++i) s.rows.push_back(plan(XS + 3 * XM + i * (XS + XM), y));
    setRegion(s.rows, rect(XS + XM, NEAR, FAR, FAR));
    // One reserve per deck's share, stacked below the talon's text. No deck means no reserves.
    for (int i = 0; D > 0 && i < reserves / D; ++i)
        s.reserves.push_back(plan(XM, YM + YS + TEXT_HEIGHT + i * YS));
    size = {W, YM + YS + h};
}

// Foundations split between the left and right edges, half the suits (trumps not counted) on each.
// Rows in two lines sit between them, reserves climb from the bottom on both edges, and the talon
// is on the bottom line.
void Layout::ghulamLayout(const LayoutArgs& given) {
    const LayoutArgs a = given.filled({.reserves = 0, .texts = false});
    const int rows = required(a.rows, "ghulamLayout", "rows");
    const int reserves = *a.reserves;
    TAVRO_ASSERT_MSG(rows % 2 == 0, "ghulamLayout needs an even number of rows");
    TAVRO_ASSERT_MSG(reserves % 2 == 0, "ghulamLayout needs an even number of reserves");
    TAVRO_ASSERT_MSG(!*a.texts, "ghulamLayout places no texts");
    const int S = suitCount(false);

    const double W = 3 * XM + XS * (rows / 2 + 2);
    const double H = YM + YS * (S / 2 + 2);
    for (int i = 0; i < S; ++i) {
        const bool left = i < S / 2;
        s.foundations.push_back(plan(left ? XM : W - XS, YM + (left ? i : i - S / 2) * YS, i));
    }
    for (const double y : {static_cast<double>(YM), fd(H, 2)})
        for (int i = 0; i < rows / 2; ++i) s.rows.push_back(plan(2 * XM + (1 + i) * XS, y));
    setRegion(s.rows, rect(XM + XS, NEAR, W - XM - XS, FAR));
    for (int half = 0; half < 2; ++half) {
        const double x = half == 0 ? XM : W - XS;
        for (int i = 0; i < reserves / 2; ++i) s.reserves.push_back(plan(x, H - YS * (i + 1)));
    }
    s.talon = plan(W - 2 * XS, H - YS);
    size = {W, H};
}

// Spreads the stack's cards sideways by the layout's XOFFSET, with no vertical step.
void fanRight(Stack& stack, const Layout& l) {
    stack.CARD_XOFFSET = l.XOFFSET;
    stack.CARD_YOFFSET = 0;
}

// Spreads the stack's cards downward by the layout's YOFFSET, with no sideways step.
void fanDown(Stack& stack, const Layout& l) {
    stack.CARD_XOFFSET = 0;
    stack.CARD_YOFFSET = l.YOFFSET;
}

// Piles every card exactly on the one before it.
void squared(Stack& stack) {
    stack.CARD_XOFFSET = 0;
    stack.CARD_YOFFSET = 0;
}

}  // namespace tavro
