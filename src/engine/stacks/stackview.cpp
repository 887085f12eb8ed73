// The picture of a stack: preparation of its view, the empty-stack picture,
// card places, the count text, compaction, rescaling, the shade over a
// complete stack and the highlighting of cards.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/resampling.h"
#include "engine/host/root.h"
#include "engine/stacks/stack.h"

namespace tavro {

namespace {

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4,
// while 2.6 gives 3.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Each accessor gives null when the game has no app, so every caller below checks the pointer
// before use.
CardImages* imagesOf(const Game& g) { return g.app ? g.app->images : nullptr; }
Canvas* canvasOf(const Game& g) { return g.app ? g.app->canvas : nullptr; }
const Options* optionsOf(const Game& g) { return g.app ? g.app->opt : nullptr; }

// Scales and rounds each value but keeps doubles, e.g. {15, 7} with f 1.5 gives {22, 10}, since
// 22.5 and 10.5 both round to even.
std::vector<double> scaled(const std::vector<double>& seq, double f) {
    std::vector<double> out;
    out.reserve(seq.size());
    for (const double v : seq) out.push_back(roundHalfEven(v * f));
    return out;
}

// The count put into a format: every "%d" becomes the number, "%%" a percent sign.
std::string formatCount(const std::string& format, std::size_t n) {
    // A '%' that is last or followed by any other character is copied as it is, so "50% of %d"
    // with 3 gives "50% of 3".
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(n);
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// An empty colour from the options counts as unset, so the built-in fallback is used as well when
// there are no options.
std::string colorOption(const Game& g, const std::string& key, const char* fallback) {
    const Options* o = optionsOf(g);
    const std::string c = o ? o->color(key) : std::string();
    return c.empty() ? fallback : c;
}

// Without options every highlight lasts the default of 1.0.
double timeoutOption(const Game& g, const std::string& key) {
    const Options* o = optionsOf(g);
    return o ? o->timeout(key) : 1.0;
}

bool isFoundation(const Game& g, const Stack* s) {
    return contains(g.s.foundations, s);
}

}  // namespace

// A single value makes a plain number and two or more make a sequence; an empty list fails the
// assertion.
CardOffset::CardOffset(std::initializer_list<double> values) : values_(values), sequence_(values.size() != 1) {
    TAVRO_ASSERT_MSG(!values_.empty(), "a card offset needs at least one value");
}

// Unlike the list constructor, this always marks a sequence, even for one value, which is how
// prepared offsets are told from offsets as given.
CardOffset CardOffset::sequence(std::vector<double> values) {
    TAVRO_ASSERT_MSG(!values.empty(), "a card offset needs at least one value");
    CardOffset o;
    o.values_ = std::move(values);
    o.sequence_ = true;
    return o;
}

// Bindings are made only after the view exists, and only for visible stacks.
void Stack::prepareStack() {
    prepareView();
    if (is_visible) initBindings();
}

void Stack::prepareView() {
    // True only when both offsets are plain numbers; with both zero every card lies on one spot,
    // so a stack that moves several cards at once fails the assertion.
    const bool numbers = !CARD_XOFFSET.isSequence() && !CARD_YOFFSET.isSequence();
    const double ox = CARD_XOFFSET[0];
    const double oy = CARD_YOFFSET[0];
    if (numbers && ox == 0.0 && oy == 0.0)
        TAVRO_ASSERT_MSG(cap.max_move <= 1, str() + ": cards without offsets cannot move together");

    // A number is kept as given (a fraction stays one); a sequence is rounded.
    const auto prepared = [](const CardOffset& o) {
        if (!o.isSequence()) return o.values();
        std::vector<double> v;
        for (const double e : o.values()) v.push_back(roundHalfEven(e));
        return v;
    };
    // Both offsets become sequences from here on; INIT_CARD_OFFSETS keeps the prepared values that
    // resize scales from, and INIT_CARD_YOFFSET is the step that compaction returns to.
    INIT_CARD_OFFSETS = {prepared(CARD_XOFFSET), prepared(CARD_YOFFSET)};
    INIT_CARD_YOFFSET = INIT_CARD_OFFSETS.second;
    CARD_XOFFSET = CardOffset::sequence(INIT_CARD_OFFSETS.first);
    CARD_YOFFSET = CardOffset::sequence(INIT_CARD_OFFSETS.second);

    // A negative value means undecided: cards may be hidden only on a visible stack holding at
    // least 3 cards, outside a preview, and only when every offset is zero, so all cards lie on
    // one spot.
    if (can_hide_cards < 0) {
        const Canvas* cv = canvasOf(*game);
        const bool preview = cv ? cv->preview != 0 : game->preview != 0;
        bool hide = is_visible && cap.max_cards >= 3 && !preview;
        for (const auto* seq : {&INIT_CARD_OFFSETS.first, &INIT_CARD_OFFSETS.second})
            for (const double o : *seq) hide = hide && o == 0.0;
        can_hide_cards = hide ? 1 : 0;
    }
    if (is_open < 0) {
        // The first step decides: a pile is open when it shifts its cards by at least the smallest
        // visible step in either direction.
        is_open = is_visible && (std::abs(CARD_XOFFSET[0]) >= MIN_VISIBLE_XOFFSET ||
                                 std::abs(CARD_YOFFSET[0]) >= MIN_VISIBLE_YOFFSET);
    }
    // A negative count means no limit was given, so practically every moved card casts a shadow.
    if (max_shadow_cards < 0) max_shadow_cards = 999999;

    // Only a pile that spreads one way, by at least half the card set's usual
    // step, draws its face-down cards closer together.
    const Options* opt = optionsOf(*game);
    const CardImages* im = imagesOf(*game);
    // With a card-set vertical step of 20 and factor f, a pile qualifies only with a zero x step
    // and a y step of at least floor(20 / f).
    if (opt && opt->shrink_face_down && numbers && im) {
        const double f = SHRINK_FACTOR;
        if ((ox == 0.0 && oy >= std::floor(im->CARD_YOFFSET / f)) ||
            (oy == 0.0 && ox >= std::floor(im->CARD_XOFFSET / f)))
            shrink_face_down = f;
    }
    // prepareBottom asserts visibility, so it is only reached for visible stacks.
    if (is_visible) prepareBottom();
}

// Without a canvas or a bottom image no item is made and top_bottom stays unset; a second call
// fails the assertion.
void Stack::prepareBottom() {
    TAVRO_ASSERT_MSG(is_visible, str() + ": an invisible stack has no bottom");
    TAVRO_ASSERT_MSG(!images.bottom, str() + ": the bottom image exists already");
    Canvas* cv = canvasOf(*game);
    if (!cv) return;
    ImageRef image = getBottomImage();
    if (!image) return;
    images.bottom = cv->createImage(x, y, std::move(image), ANCHOR_NW, group.get());
    // top_bottom is the item that later items, such as the talon's redeal marker, are raised
    // above.
    top_bottom = images.bottom.get();
}

// Makes a rectangle of one card's size with outline width 0; without card images its size is zero.
void Stack::prepareInvisibleBottom() {
    TAVRO_ASSERT_MSG(is_visible, str() + ": an invisible stack has no bottom");
    TAVRO_ASSERT_MSG(!items.bottom, str() + ": the bottom rectangle exists already");
    Canvas* cv = canvasOf(*game);
    if (!cv) return;
    const CardImages* im = imagesOf(*game);
    const int w = im ? im->CARDW : 0;
    const int h = im ? im->CARDH : 0;
    items.bottom = cv->createRectangle(x, y, x + w, y + h, RectangleStyle{.width = 0}, group.get());
    top_bottom = items.bottom.get();
}

// Each bottom helper gives null without card images, and prepareBottom then makes no bottom item.
ImageRef Stack::_getBlankBottomImage() const {
    CardImages* im = imagesOf(*game);
    return im ? im->getBlankBottom() : nullptr;
}

ImageRef Stack::_getReserveBottomImage() const {
    CardImages* im = imagesOf(*game);
    return im ? im->getReserveBottom() : nullptr;
}

// The picture depends on the stack's base suit; the letter image below depends on its base rank.
ImageRef Stack::_getSuitBottomImage() const {
    CardImages* im = imagesOf(*game);
    return im ? im->getSuitBottom(cap.base_suit) : nullptr;
}

ImageRef Stack::_getTalonBottomImage() const {
    CardImages* im = imagesOf(*game);
    return im ? im->getTalonBottom() : nullptr;
}

ImageRef Stack::_getBraidBottomImage() const {
    CardImages* im = imagesOf(*game);
    return im ? im->getBraidBottom() : nullptr;
}

ImageRef Stack::_getLetterImage() const {
    CardImages* im = imagesOf(*game);
    return im ? im->getLetter(cap.base_rank) : nullptr;
}

// Sums the steps of every card below the given one; a null card, or one not on the stack, walks
// all cards and gives the place for a new top card.
std::pair<int, int> Stack::getPositionFor(const AbstractCard* card) const {
    if (can_hide_cards > 0) return {x, y};
    double px = x;
    double py = y;
    // The step below a card depends on the face of the card it covers.
    for (std::size_t k = 0; k < cards.size() && cards[k] != card; ++k) {
        double dx = CARD_XOFFSET[k];
        double dy = CARD_YOFFSET[k];
        // Example: y 100, step 20, shrink 2, two face-down cards then a face-up one: the third
        // card lands at 120 and the next free place is 140.
        if (!cards[k]->face_up) {
            dx = std::floor(dx / shrink_face_down);
            dy = std::floor(dy / shrink_face_down);
        }
        px += dx;
        py += dy;
    }
    // Sums are kept as doubles and truncated only at the end, so fractional steps do not lose a
    // pixel per card.
    return {static_cast<int>(std::trunc(px)), static_cast<int>(std::trunc(py))};
}

std::pair<int, int> Stack::getPositionForNextCard() const { return getPositionFor(nullptr); }

// Gives the step stored at the card's index, unshrunk even for a face-down card; a hidden-card
// stack gives no offset.
std::pair<double, double> Stack::getOffsetFor(const AbstractCard* card) const {
    if (can_hide_cards > 0) return {0.0, 0.0};
    const auto it = std::find(cards.begin(), cards.end(), card);
    TAVRO_ASSERT_MSG(it != cards.end(), str() + ": the card is not on the stack");
    const auto i = static_cast<std::size_t>(it - cards.begin());
    return {CARD_XOFFSET[i], CARD_YOFFSET[i]};
}

void Stack::_position(AbstractCard* card) {
    const auto [px, py] = getPositionFor(card);
    card->moveTo(px, py);
}

// With fewer than two cards there is nothing to order, so the stack is left alone.
void Stack::refreshView() {
    if (!is_visible || cards.size() < 2) return;
    const std::size_t n = cards.size();
    if (can_hide_cards > 0) {
        // All but the top two cards are hidden, and those two are shown.
        for (std::size_t i = 0; i + 2 < n; ++i) cards[i]->hide(this);
        cards[n - 2]->unhide();
        cards[n - 1]->unhide();
    }
    // Raising cards from the second one upwards in order leaves the canvas stacking in pile order;
    // hidden-card stacks keep their cards at the origin.
    for (std::size_t i = 1; i < n; ++i) {
        cards[i]->tkraise(false);
        if (can_hide_cards <= 0) _position(cards[i]);
    }
}

// "%D" shows the count only on a non-empty stack: 0 cards give an empty text, 3 give "3"; an empty
// format also clears the text.
void Stack::updateText() {
    if (game->preview > 1 || !texts.ncards) return;
    std::string format = texts.ncards->text_format.value_or("%d");
    if (format == "%D") format = cards.empty() ? "" : "%d";
    texts.ncards->config(format.empty() ? std::string() : formatCount(format, cards.size()));
}

// Cards are moved only when compaction changed or confirmed the offsets.
void Stack::updatePositions() {
    if (reallocateCards())
        for (AbstractCard* c : cards) _position(c);
}

// Works only on piles that spread straight down by one positive step; it shrinks that step so the
// pile's lower end fits the window height, and restores it as room returns.
bool Stack::reallocateCards() {
    const Options* opt = optionsOf(*game);
    const Canvas* cv = canvasOf(*game);
    const CardImages* im = imagesOf(*game);
    if (!opt || !opt->compact_stacks || !frontEndCaps().compacts_stacks || !cv || !im) return false;
    if (INIT_CARD_YOFFSET.empty()) return false;  // not prepared
    if (CARD_XOFFSET.size() != 1 || CARD_XOFFSET[0] != 0.0) return false;
    if (CARD_YOFFSET.size() != 1 || CARD_YOFFSET[0] <= 0.0) return false;
    if (cards.size() <= 1 || !cv->winfo_ismapped()) return false;

    const double s = CARD_YOFFSET[0];
    const double d = shrink_face_down;
    int up = 0;
    int down = 0;
    for (const AbstractCard* c : cards) (c->face_up ? up : down) += 1;
    const int m = im->getSize().width / 2;
    // The estimated lower end: face-down steps shrunk, face-up steps in full, plus half a card
    // width as margin.
    const int e = static_cast<int>(std::trunc(y + std::floor(down * s / d) + up * s + m));
    // With the image library and auto-scaling only the window height counts; otherwise the game's
    // own height with both margins is a floor.
    const int game_height = USE_IMAGE_LIBRARY && opt->auto_scale ? 0 : game->height + 2 * cv->ymargin;
    const int h = std::max(cv->winfo_height(), game_height);
    // Example: y 100, step 20, shrink 2, 4 face-down and 6 face-up cards, margin 35: the end is
    // 295; at height 250, n is 8 and fit is (250-100-35)/8 = 14.375.
    const double n = std::floor(down / d) + up;
    // A pile whose origin lies below the available height keeps its cards
    // on its place instead of stepping them upwards over other stacks.
    const double fit = std::max(0.0, (h - y - m) / n);
    // An overflowing pile gets the fitting step only if it is smaller, but still returns true, so
    // its cards are placed again.
    if (e > h) {
        if (fit < s) CARD_YOFFSET = CardOffset::sequence({fit});
        return true;
    }
    if (e < h) {
        // With room to spare, an unchanged step needs nothing; a compacted one grows back, at most
        // to the prepared step.
        if (CARD_YOFFSET.values() == INIT_CARD_YOFFSET) return false;
        CARD_YOFFSET = CardOffset::sequence({std::min(fit, INIT_CARD_YOFFSET.front())});
        return true;
    }
    return false;
}

// Positions and offsets are always scaled from the initial values, so repeated resizes do not pile
// up rounding and any compaction is undone.
void Stack::resize(double xf, double yf, double widthpad, double heightpad) {
    double x0 = init_coord.first;
    double y0 = init_coord.second;
    // A pad is added only to a positive coordinate, so a stack at 0 stays on the edge; e.g. x0
    // 100, pad 10, factor 1.5 gives 165.
    if (x0 > 0) x0 += widthpad;
    if (y0 > 0) y0 += heightpad;
    x = roundHalfEven(x0 * xf);
    y = roundHalfEven(y0 * yf);
    if (!INIT_CARD_OFFSETS.first.empty()) {
        CARD_XOFFSET = CardOffset::sequence(scaled(INIT_CARD_OFFSETS.first, xf));
        INIT_CARD_YOFFSET = scaled(INIT_CARD_OFFSETS.second, yf);
        CARD_YOFFSET = CardOffset::sequence(INIT_CARD_YOFFSET);
    }
    // Cards are moved even on an invisible stack, but its canvas items are not touched.
    for (AbstractCard* c : cards) _position(c);
    if (!is_visible) return;

    if (images.bottom) {
        // The bottom picture is fetched again for the new card size; if none is found the old one
        // is only moved.
        if (ImageRef image = getBottomImage()) images.bottom->config(std::move(image));
        images.bottom->moveTo(x, y);
    }
    // The invisible bottom keeps covering the card place at the new scale, so
    // an empty stack stays where the player clicks.
    if (items.bottom) {
        const CardImages* im = imagesOf(*game);
        const Size size = im ? im->getSize() : Size{};
        items.bottom->coords({x, y, x + size.width, y + size.height});
    }
    // The shade follows the top card, which has already been placed again above, and gets that
    // card's highlighted image at the new scale.
    if (items.shade_item) {
        if (cards.empty()) {
            items.shade_item->moveTo(x, y);
        } else {
            const AbstractCard* top = cards.back();
            if (CardImages* im = imagesOf(*game))
                if (ImageRef image = im->getHighlightedCard(top->deck, top->suit, top->rank))
                    items.shade_item->config(std::move(image));
            items.shade_item->moveTo(top->x, top->y);
        }
    }
    // Unlike the stack origin, these items add the pads unconditionally before scaling.
    const auto place = [&](auto* item) {
        if (!item) return;
        item->moveTo(roundHalfEven((item->init_coord.x + widthpad) * xf),
                     roundHalfEven((item->init_coord.y + heightpad) * yf));
    };
    place(images.redeal.get());
    place(texts.ncards.get());
    place(texts.rounds.get());
    place(texts.redeal.get());
    place(texts.misc.get());
}

// Lays the top card's highlighted image over it; nothing happens when the option is off, the stack
// is empty or no image exists.
void Stack::_shadeStack() {
    const Options* opt = optionsOf(*game);
    if (!opt || !opt->shade_filled_stacks || cards.empty()) return;
    CardImages* im = imagesOf(*game);
    Canvas* cv = canvasOf(*game);
    if (!im || !cv) return;
    const AbstractCard* top = cards.back();
    ImageRef image = im->getHighlightedCard(top->deck, top->suit, top->rank);
    if (!image) return;
    // Any card slide is awaited before the top card's coordinates are read for the shade.
    if (frontEndCaps().slides_cards && game->app->top) game->app->top->waitAnimation();
    items.shade_item = cv->createImage(top->x, top->y, std::move(image), ANCHOR_NW, group.get());
}

void Stack::unshadeStack() { items.shade_item.reset(); }

// The card must be on the stack; a visible face-up top card always qualifies, and a card below it
// only on an open pile.
bool Stack::basicShallHighlightSameRank(const AbstractCard* card) const {
    const auto it = std::find(cards.begin(), cards.end(), card);
    TAVRO_ASSERT_MSG(it != cards.end(), str() + ": the card is not on the stack");
    if (!is_visible || !card->face_up) return false;
    if (card == cards.back()) return true;
    return is_open > 0;
}

// The clicked card gets the first colour and every other qualifying card of its rank in any stack
// the second; the statistic counts the request even when no other card matches.
int Stack::highlightSameRank(const Event* event) {
    const int i = _findCard(event);
    if (i < 0) return 0;
    AbstractCard* card = cards[static_cast<std::size_t>(i)];
    if (!basicShallHighlightSameRank(card)) return 0;
    std::vector<HighlightEntry> info{{this, card, card, colorOption(*game, "samerank_1", "#ffc000")}};
    const std::string other = colorOption(*game, "samerank_2", "#0000ff");
    for (Stack* s : game->allstacks) {
        for (AbstractCard* c : s->cards) {
            if (c != card && c->rank == card->rank && s->basicShallHighlightSameRank(c))
                info.push_back({s, c, c, other});
        }
    }
    ++game->stats.highlight_samerank;
    return game->_highlightCards(info, timeoutOption(*game, "highlight_samerank"));
}

// Each qualifying card that the game pairs with the clicked one is collected; foundations are
// skipped when the click came from a foundation.
int Stack::highlightMatchingCards(const Event* event) {
    const int i = _findCard(event);
    if (i < 0) return 0;
    AbstractCard* card = cards[static_cast<std::size_t>(i)];
    if (!basicShallHighlightMatch(card)) return 0;
    AbstractCard* c1 = card;
    AbstractCard* c2 = card;
    std::vector<HighlightEntry> info;
    bool found = false;
    const std::string color1 = colorOption(*game, "cards_1", "#ffc000");
    const bool from_foundation = isFoundation(*game, this);
    for (Stack* s : game->allstacks) {
        if (from_foundation && isFoundation(*game, s)) continue;
        for (std::size_t j = 0; j < s->cards.size(); ++j) {
            AbstractCard* c = s->cards[j];
            if (c == card || !s->basicShallHighlightMatch(c)) continue;
            if (!game->shallHighlightMatch(*this, *card, *s, *c)) continue;
            found = true;
            // A match directly below or above the clicked card widens its own highlighted range
            // instead: clicking index 5 with matches at 4 and 7 gives a range from card 4 to 5,
            // and card 7 its own entry.
            if (s == this && static_cast<int>(j) == i - 1) {
                c1 = c;
            } else if (s == this && static_cast<int>(j) == i + 1) {
                c2 = c;
            } else {
                info.push_back({s, c, c, color1});
            }
        }
    }
    if (!found) {
        // A card with no match signals this only when the stack is not blocked.
        if (!basicIsBlocked()) game->highlightNotMatching();
        return 0;
    }
    // Matches among the clicked card's own neighbours are no help worth counting.
    if (!info.empty()) ++game->stats.highlight_cards;
    // The clicked card's range is added last, in the second colour.
    info.push_back({this, c1, c2, colorOption(*game, "cards_2", "#0000ff")});
    return game->_highlightCards(info, timeoutOption(*game, "highlight_cards"));
}

}  // namespace tavro
