// The talon with its round texts and redeal marker, the deal mixins' work,
// and the talon kinds.
#include "engine/stacks/talon.h"

#include <algorithm>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/resampling.h"
#include "engine/host/root.h"
#include "engine/stacks/openstack.h"

namespace tavro {

namespace {

// With no app or no options animations count as on.
bool animationsOn(const Game& g) { return !g.app || !g.app->opt || g.app->opt->animations != 0; }

// Waiting happens only on front ends that slide cards.
void waitAnimation(Game& g) {
    if (frontEndCaps().slides_cards && g.app && g.app->top) g.app->top->waitAnimation();
}

// Works on a copy, so the caller's list keeps its order.
StackList ordered(const StackList& stacks, bool reverse) {
    StackList out = stacks;
    if (reverse) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

namespace deal_detail {

// With avail the list is cut to the number of cards left, keeping the first rows: 3 cards and 7
// rows give the first 3 rows.
StackList rowsToDeal(const Stack& self, const std::optional<StackList>& rows, bool avail) {
    StackList r = rows ? *rows : self.game->s.rows;
    if (avail && self.cards.size() < r.size()) r.resize(self.cards.size());
    return r;
}

// No sound for a deal without animation frames or with animations off.
void startDealSound(Stack& self, bool sound, int frames) {
    if (sound && frames != 0 && animationsOn(*self.game)) self.game->startDealSample();
}

void stopDealSound(Stack& self, bool sound) {
    if (sound) self.game->stopSamples();
}

// One card per stack in list order, or reversed; fewer cards than stacks fail the assertion, and
// an empty talon or list deals nothing.
int dealToStacks(Stack& self, const StackList& stacks, int flip, int reverse, int frames) {
    if (self.cards.empty() || stacks.empty()) return 0;
    TAVRO_ASSERT_MSG(self.cards.size() >= stacks.size(),
                     self.str() + " holds " + std::to_string(self.cards.size()) + " cards for " +
                         std::to_string(stacks.size()) + " stacks");
    Game& g = *self.game;
    {
        StateScope state(g, S_DEAL);
        for (Stack* r : ordered(stacks, reverse != 0)) {
            // The top card must be face down whether or not it is flipped before the move.
            TAVRO_ASSERT_MSG(!self.cards.back()->face_up, self.str() + " deals a face-up card");
            TAVRO_ASSERT_MSG(r != &self, self.str() + " deals to itself");
            if (flip) g.flipMove(self);
            g.moveMove(1, self, *r, frames);
        }
        // An animated deal makes the window redraw and show the busy state before the deal state
        // ends.
        if (frames > 0 && g.app && g.app->top) {
            g.app->top->update_idletasks();
            g.app->top->busyUpdate(g.busy);
        }
    }
    // The deal state is left before waiting for the slides to finish.
    waitAnimation(g);
    return static_cast<int>(stacks.size());
}

// The rank to send away defaults to the first foundation's base rank.
int dealToStacksOrFoundations(Stack& self, const StackList& stacks, int flip, int reverse, int frames, int rank) {
    Game& g = *self.game;
    if (rank < 0 && !g.s.foundations.empty()) rank = g.s.foundations.front()->cap.base_rank;
    if (self.cards.empty() || stacks.empty()) return 0;
    int n = 0;
    {
        StateScope state(g, S_DEAL);
        for (Stack* r : ordered(stacks, reverse != 0)) {
            TAVRO_ASSERT_MSG(r != &self, self.str() + " deals to itself");
            while (!self.cards.empty()) {
                // The count includes cards sent to foundations: an ace to the foundation followed
                // by a 7 to the row counts 2; once the talon is empty the remaining stacks get
                // nothing.
                ++n;
                if (flip) g.flipMove(self);
                const CardList top{self.cards.back()};
                Stack* to = nullptr;
                // Only a flipped card is checked, so unflipped deals never go to a foundation.
                if (flip && top.front()->rank == rank) {
                    const auto& fs = g.s.foundations;
                    const auto it = std::find_if(fs.begin(), fs.end(),
                                                 [&](const Stack* f) { return f->acceptsCards(&self, top); });
                    // A card that no foundation takes is dealt like any other,
                    // so the deal cannot turn it over and over for ever.
                    if (it != fs.end()) to = *it;
                }
                if (to) {
                    g.moveMove(1, self, *to, frames);
                    continue;
                }
                g.moveMove(1, self, *r, frames);
                break;
            }
        }
    }
    waitAnimation(g);
    return n;
}

// Only during the opening deal; each card goes to the first empty foundation whose base suit is
// unset (negative) or equals the card's suit, and that foundation's base rank becomes the card's
// rank.
void dealBaseCards(Stack& self, const CardList& base_cards, int ncards, int frames, int update_saveinfo) {
    Game& g = *self.game;
    TAVRO_ASSERT_MSG(g.moves.state == S_INIT, "base cards are dealt only by the opening deal");
    TAVRO_ASSERT_MSG(base_cards.empty(), self.str() + " has dealt its base cards already");
    for (int i = 0; i < ncards; ++i) {
        TAVRO_ASSERT_MSG(!self.cards.empty(), self.str() + " has no card left for a base card");
        AbstractCard* c = self.cards.back();
        const auto& fs = g.s.foundations;
        const auto it = std::find_if(fs.begin(), fs.end(), [&](const Stack* f) {
            return f->cards.empty() && (f->cap.base_suit < 0 || f->cap.base_suit == c->suit);
        });
        // Running out of talon cards or of fitting foundations fails an assertion.
        TAVRO_ASSERT_MSG(it != fs.end(), "no empty foundation takes the base card");
        Stack& f = **it;
        f.cap.base_rank = c->rank;
        if (update_saveinfo) g.saveinfo.stack_caps.push_back({f.id, CapsUpdate{.base_rank = c->rank}});
        if (!c->face_up) g.flipMove(self);
        g.moveMove(1, self, f, frames);
    }
}

// The top card is taken before the deal moves it, so its rank is still known afterwards.
AbstractCard* dealSingleBaseCard(Stack& self, const CardList& base_cards, int frames, int update_saveinfo) {
    TAVRO_ASSERT_MSG(!self.cards.empty(), self.str() + " has no card left for a base card");
    AbstractCard* c = self.cards.back();
    dealBaseCards(self, base_cards, 1, frames, 0);
    Game& g = *self.game;
    // Every foundation, including the one that got the card, takes that rank as its base, recorded
    // here instead of in dealBaseCards.
    for (Stack* f : g.s.foundations) {
        f->cap.base_rank = c->rank;
        if (update_saveinfo) g.saveinfo.stack_caps.push_back({f->id, CapsUpdate{.base_rank = c->rank}});
    }
    return c;
}

// The talon must be empty; rows are emptied top card first onto it, each card turned face down,
// and the number gathered is returned.
int redeal(Stack& self, const std::optional<StackList>& rows, bool reverse, int frames) {
    TAVRO_ASSERT_MSG(self.cards.empty(), self.str() + " gathers cards while it still holds some");
    Game& g = *self.game;
    int n = 0;
    for (Stack* r : ordered(rows ? *rows : g.s.rows, reverse)) {
        while (!r->cards.empty()) {
            g.moveMove(1, *r, self, frames, 0);
            if (self.cards.back()->face_up) g.flipMove(self);
            ++n;
        }
    }
    return n;
}

// When nothing was gathered the sound stops and no round is counted; otherwise the shuffle, the
// next round and the game's redeal follow in that order.
int redealCards(Stack& self, const RedealArgs& a) {
    Game& g = *self.game;
    if (a.sound && animationsOn(g)) g.startDealSample();
    const int n = redeal(self, a.rows, a.reverse, a.frames);
    if (n == 0) {
        stopDealSound(self, a.sound);
        return 0;
    }
    if (a.shuffle) g.shuffleStackMove(self);
    g.nextRoundMove(self);
    g.redealCards();
    stopDealSound(self, a.sound);
    return n;
}

}  // namespace deal_detail

// The talon-only settings are cleared before the base constructor sees the arguments and are kept
// in the talon's own members.
StackArgs TalonStack::withoutTalonArgs(StackArgs args) {
    args.max_rounds.reset();
    args.num_deal.reset();
    return args;
}

// Both settings default to 1: one round, one card per deal.
TalonStack::TalonStack(double x, double y, Game& game, const StackArgs& args)
    : DealBaseCard_StackMethods(x, y, game, withoutTalonArgs(args)),
      max_rounds(args.max_rounds.value_or(1)),
      num_deal(args.num_deal.value_or(1)) {
    // The qualified call runs the talon's reset, so round starts at 1 and base_cards starts empty.
    TalonStack::resetGame();
}

void TalonStack::resetGame() {
    Stack::resetGame();
    round = 1;
    base_cards.clear();
}

// The rounds must be the game's redeals plus one, so 2 redeals need 3 rounds; a negative redeal
// value must be matched exactly.
void TalonStack::assertStack() {
    Stack::assertStack();
    const int n = game->gameinfo.redeals;
    TAVRO_ASSERT_MSG(max_rounds == (n < 0 ? n : n + 1),
                     str() + ": max_rounds does not match the game's redeals");
}

// A left or right click on the talon deals through the game.
int TalonStack::clickHandler(const Event*) { return game->dealCards(true); }

int TalonStack::rightclickHandler(const Event* event) { return clickHandler(event); }

// Every stack is emptied card by card from the top, and counts are updated only after all are
// empty.
void TalonStack::removeAllCards() {
    for (Stack* s : game->allstacks) {
        while (!s->cards.empty()) s->removeCard(nullptr, true, false);
    }
    for (Stack* s : game->allstacks) s->updateText();
}

// Without global images there is no pair; index 1 is shown while the talon can deal, index 0
// otherwise.
std::array<ImageRef, 2> TalonStack::getRedealImages() const {
    if (!game->app || !game->app->gimages) return {};
    return game->app->gimages->redeal;
}

// The item is reconfigured only when the chosen picture changed.
void TalonStack::updateRedealImage() {
    if (!images.redeal) return;
    const ImageRef img = getRedealImages()[canDealCards() ? 1 : 0];
    if (img && img != images.redeal_img) {
        images.redeal->config(img);
        images.redeal_img = img;
    }
}

// With a redeal picture the text says "Redeal" only when dealing is possible and stays empty
// otherwise; without one it switches between "Redeal" and "Stop".
void TalonStack::updateText(bool update_rounds, bool update_redeal) {
    Stack::updateText();
    if (update_rounds && game->preview <= 1 && texts.rounds) texts.rounds->config(fillNumber(_("Round %d"), round));
    if (!update_redeal) return;
    const bool can_deal = canDealCards();
    std::string t;
    if (images.redeal) {
        updateRedealImage();
        if (can_deal) t = _("Redeal");
    } else {
        t = can_deal ? _("Redeal") : _("Stop");
    }
    // The text is reconfigured only when it changed.
    if (texts.redeal && game->preview <= 1 && t != texts.redeal_str) {
        texts.redeal->config(t);
        texts.redeal_str = t;
    }
}

void TalonStack::prepareView() {
    Stack::prepareView();
    // The bottom item is kept so the marker can be raised just above it.
    init_redeal.top_bottom = top_bottom;
    const CardImages* im = game->app ? game->app->images : nullptr;
    const int cw = im ? im->CARDW : 0, ch = im ? im->CARDH : 0;
    // The picture goes at the card's centre, the text 4 pixels above its lower edge.
    init_redeal.img_coord = {x + cw / 2, y + ch / 2};
    init_redeal.txt_coord = {x + cw / 2, y + ch - 4};
    // With the image library the marker is built only by resize.
    if (!USE_IMAGE_LIBRARY) buildRedealMarker();
}

void TalonStack::resize(double xf, double yf, double widthpad, double heightpad) {
    // The marker is built before the base resize so that the new items are moved to their scaled
    // places with the rest.
    buildRedealMarker();
    Stack::resize(xf, yf, widthpad, heightpad);
    // The marker is made anew without its text: it shows the talon's state
    // at once, not only after the next move.
    updateText(false, true);
}

namespace {
// Just above the top of the marker's stacking, so the talon's cards cover it.
void stackAbove(CanvasItem& item, CanvasItem* top) {
    if (top)
        item.tkraise(top);
    else
        item.lower(nullptr);
}
}  // namespace

// Needs a visible talon outside a deep preview, a canvas, card images and a talon bottom; any old
// marker is removed first.
void TalonStack::buildRedealMarker() {
    App* app = game->app;
    if (!is_visible || game->preview > 1 || !app || !app->canvas || !app->images || !getBottomImage()) return;
    Canvas& canvas = *app->canvas;
    const Size size = app->images->getSize();
    images.redeal.reset();
    images.redeal_img = nullptr;
    texts.redeal.reset();
    texts.redeal_str.clear();
    CanvasItem* top = init_redeal.top_bottom;
    std::optional<Anchor> anchor = ANCHOR_CENTER;
    Point at = init_redeal.img_coord;

    // The picture depends only on whether the game has redeals, not on whether one is possible
    // now.
    const ImageRef img = getRedealImages()[max_rounds != 1 ? 1 : 0];
    // Example: a 70 by 80 card gets a picture and no text; a 70 by 100 card gets both, the text at
    // the bottom; a 50 by 70 card gets only a centred text.
    if (size.width >= 60 && size.height >= 60 && img) {
        if (frontEndCaps().redeal_picture) {
            images.redeal = canvas.createImage(at.x, at.y, img, ANCHOR_CENTER, group.get(), "redeal_image");
            stackAbove(*images.redeal, top);
            top = images.redeal.get();
        }
        if (size.height >= 90) {
            at = init_redeal.txt_coord;
            anchor = ANCHOR_S;
        } else {
            anchor.reset();
        }
    }
    // A single-round talon has no text, nor has a card narrower than the width of "Redeal" plus 4.
    if (!anchor || max_rounds == 1) return;
    const std::optional<Font> font = app->getFont("canvas_default");
    if (size.width < canvas.textWidth(_("Redeal"), font) + 4) return;
    // The text is created empty; updateText fills it.
    texts.redeal = canvas.createText(at.x, at.y, TextStyle{.anchor = *anchor, .font = font}, group.get());
    if (texts.redeal) stackAbove(*texts.redeal, top);
}

// Without card images there is no bottom, which also stops the redeal marker from being built.
ImageRef TalonStack::getBottomImage() const {
    return game->app && game->app->images ? game->app->images->getTalonBottom() : nullptr;
}

// Rounds minus one give the redeals: max_rounds 3 gives "2 redeals", and 1 gives 0.
std::string TalonStack::getHelp() const {
    std::string redeals;
    if (max_rounds == VARIABLE_REDEALS) {
        redeals = _("Variable redeals.");
    } else if (max_rounds == UNLIMITED_REDEALS) {
        redeals = _("Unlimited redeals.");
    } else {
        const int n = std::max(0, max_rounds - 1);
        redeals = fillNumber(ungettext("%d redeal", "%d redeals", static_cast<unsigned long>(n)), n);
    }
    return _("Talon.") + " " + redeals;
}

// One card to each row, as far as the cards last.
int DealRowTalonStack::dealCards(bool sound) { return dealRowAvail({.sound = sound}); }

// Only the first row; a game without rows deals nothing.
int DealFirstRowTalonStack::dealCards(bool sound) {
    if (game->s.rows.empty()) return 0;
    return dealRowAvail({.rows = StackList{game->s.rows.front()}, .sound = sound});
}

// Dealing is possible until the last round or a won game; a negative max_rounds never equals a
// round counted from 1.
bool RedealTalonStack::canDealCards() const { return round != max_rounds && !game->isGameWon(); }

int RedealTalonStack::dealCards(bool sound) { return redealCards({.sound = sound}); }

bool Cruel_Talon::canDealCards() const { return round != max_rounds && !game->isGameWon(); }

int Cruel_Talon::dealCards(bool) {
    TAVRO_ASSERT_MSG(cards.empty(), str() + " redeals while it still holds cards");
    Game& g = *game;
    TAVRO_ASSERT_MSG(!g.s.internals.empty(), str() + " needs the game's first internal stack to gather in");
    // The first internal stack serves as a scratch pile for the gathered cards.
    Stack& pile = *g.s.internals.front();
    // Each row from its top card down, row after row; cut into fours from
    // that end, so each group is dealt back in reverse.
    int n = 0;
    for (Stack* r : g.s.rows) {
        for (; !r->cards.empty(); ++n) g.moveMove(1, *r, pile, 0, 0);
    }
    if (n % 4) g.moveMove(n % 4, pile, *this, 0, 0);
    while (!pile.cards.empty()) g.moveMove(4, pile, *this, 0, 0);
    // With nothing gathered no round is counted.
    if (n == 0) return 0;
    g.nextRoundMove(*this);

    const std::size_t rows = g.s.rows.size();
    // Each row is planned for 4 cards and extra cards go one per row from the first: 47 cards on
    // 10 rows give the first 7 rows 5 each.
    std::vector<int> plan(rows, 4);
    for (int extra = n - 4 * static_cast<int>(rows), i = 0; extra > 0; --extra, i = (i + 1) % static_cast<int>(rows))
        ++plan[static_cast<std::size_t>(i)];
    g.startDealSample();
    // With fewer than 4 cards per row the later rows get what is left or nothing: 30 cards on 10
    // rows give 4 each to seven rows, 2 to the eighth and none to the last two.
    for (std::size_t i = 0; i < rows && !cards.empty(); ++i) {
        const int k = std::min(plan[i], static_cast<int>(cards.size()));
        // Only the last 12 cards dealt are animated.
        const int frames = cards.size() <= 12 ? 4 : 0;
        for (int j = 0; j < k; ++j) g.moveMove(1, *this, *g.s.rows[i], frames);
    }
    g.stopSamples();
    return n;
}

// By default the deal and the gathering use all rows.
StackList DealRowRedealTalonStack::dealingRows() const { return game->s.rows; }

// A talon with cards can always deal; an empty one can redeal only while a row holds cards and
// rounds remain.
bool DealRowRedealTalonStack::canDealCards(const StackList& rows) const {
    if (!cards.empty()) return true;
    const bool rows_hold_cards =
        std::any_of(rows.begin(), rows.end(), [](const Stack* r) { return !r->cards.empty(); });
    return rows_hold_cards && round != max_rounds;
}

// An empty talon first gathers the rows, optionally shuffles and counts a round, then deals to the
// same rows; the total counts cards gathered and dealt.
int DealRowRedealTalonStack::dealCards(bool sound, const StackList& rows, bool shuffle) {
    if (sound && animationsOn(*game)) game->startDealSample();
    int n = 0;
    if (cards.empty()) {
        n += _redeal(rows, false, 4);
        if (shuffle) game->shuffleStackMove(*this);
        game->nextRoundMove(*this);
    }
    n += dealRowAvail({.rows = rows});
    if (sound) game->stopSamples();
    return n;
}

// Only the first row, or none when the game has no rows.
StackList DealFirstRowRedealTalonStack::dealingRows() const {
    if (game->s.rows.empty()) return {};
    return {game->s.rows.front()};
}

// Here the reserves are gathered and dealt to instead of the rows.
StackList DealReserveRedealTalonStack::dealingRows() const { return game->s.reserves; }

// Besides the base check every row must hold a card.
bool SpiderTalonStack::canDealCards() const {
    const StackList& rows = game->s.rows;
    return DealRowRedealTalonStack::canDealCards() &&
           std::none_of(rows.begin(), rows.end(), [](const Stack* r) { return r->cards.empty(); });
}

// An empty talon deals nothing; otherwise only rows holding cards get one.
int GroundsForADivorceTalonStack::dealCards(bool sound) {
    if (cards.empty()) return 0;
    StackList rows;
    for (Stack* r : game->s.rows)
        if (!r->cards.empty()) rows.push_back(r);
    // With every row empty the game would be stuck for good: the first row
    // gets a card to start again from.
    if (rows.empty() && !game->s.rows.empty()) rows.push_back(game->s.rows.front());
    return dealRowAvail({.rows = rows, .sound = sound});
}

// max_rounds must be given; the waste is taken out of the arguments and kept in the member.
StackArgs WasteTalonStack::withoutWaste(StackArgs args) {
    TAVRO_ASSERT_MSG(args.max_rounds.has_value(), "a waste talon needs max_rounds");
    args.waste.reset();
    return args;
}

WasteTalonStack::WasteTalonStack(double x, double y, Game& game, const StackArgs& args)
    : TalonStack(x, y, game, withoutWaste(args)), waste(args.waste.value_or(nullptr)) {}

void WasteTalonStack::prepareStack() {
    TalonStack::prepareStack();
    // A talon built without a waste uses the game's waste, looked up only once the stack is
    // prepared.
    if (!waste) waste = game->s.waste;
}

// With cards, the deal must fit the waste: waste holding 2 of at most 3, num_deal 3, talon 5 gives
// 2 + 3 > 3, so false.
bool WasteTalonStack::canDealCards() const {
    if (!waste) return false;
    if (!cards.empty()) {
        const long n = std::min<long>(static_cast<long>(cards.size()), num_deal);
        return static_cast<long>(waste->cards.size()) + n <= waste->cap.max_cards;
    }
    // An empty talon can turn the waste back while it holds cards and rounds remain.
    return !waste->cards.empty() && round != max_rounds;
}

// The whole deal or turn runs in the deal state.
int WasteTalonStack::dealCards(bool sound, bool shuffle) {
    TAVRO_ASSERT_MSG(waste != nullptr, str() + " has no waste");
    StateScope state(*game, S_DEAL);
    if (!cards.empty()) {
        if (sound && !game->demo) game->playSample("dealwaste", 0);
        const int n = std::min(static_cast<int>(cards.size()), num_deal);
        TAVRO_ASSERT_MSG(static_cast<long>(waste->cards.size()) + n <= waste->cap.max_cards,
                         str() + " would overfill " + waste->str());
        // Cards go one at a time, face-down ones flipped as they move, and each is followed by a
        // refill and a wait for its slide.
        for (int i = 0; i < n; ++i) {
            if (!cards.back()->face_up)
                game->flipAndMoveMove(*this, *waste);
            else
                game->moveMove(1, *this, *waste, 4, 0);
            fillStack();
            waitAnimation(*game);
        }
        return n;
    }
    // The turn moves the whole waste back in one move, optionally shuffles it, and counts a round;
    // the waste's size is returned.
    if (!waste->cards.empty() && round != max_rounds) {
        if (sound) game->playSample("turnwaste", 20);
        const int n = static_cast<int>(waste->cards.size());
        game->turnStackMove(*waste, *this);
        if (shuffle) game->shuffleStackMove(*this);
        game->nextRoundMove(*this);
        return n;
    }
    return 0;
}

bool FaceUpWasteTalonStack::canFlipCard() const { return !cards.empty() && !cards.back()->face_up; }

// A face-down top card is turned up before the game's refill.
void FaceUpWasteTalonStack::fillStack() {
    if (canFlipCard()) game->singleFlipMove(*this);
    game->fillStack(*this);
}

int FaceUpWasteTalonStack::dealCards(bool sound, bool shuffle) {
    const int n = WasteTalonStack::dealCards(sound, shuffle);
    // After any deal or turn a face-down top card is turned up, so the talon shows its top face
    // up.
    if (canFlipCard()) flipMove();
    return n;
}

// Fills in max_move 1, so only the top card can be taken from this talon.
OpenTalonStack::OpenTalonStack(double x, double y, Game& game, const StackArgs& args)
    : TalonStack(x, y, game, args.filled({.max_move = 1})) {}

bool OpenTalonStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return basicAcceptsCards(from_stack, cs);
}

bool OpenTalonStack::canMoveCards(const CardList& cs) const { return basicCanMoveCards(cs); }

bool OpenTalonStack::canFlipCard() const { return !cards.empty() && !cards.back()->face_up; }

std::pair<Stack*, int> OpenTalonStack::canDropCards(const StackList& stacks) const {
    return openstack_rules::canDropCards(*this, stacks);
}

void OpenTalonStack::fillStack() {
    if (canFlipCard()) game->singleFlipMove(*this);
    game->fillStack(*this);
}

// A click deals when possible and otherwise acts as on an open stack.
int OpenTalonStack::clickHandler(const Event* event) {
    if (canDealCards()) return TalonStack::clickHandler(event);
    return openstack_rules::clickHandler(*this, event);
}

int OpenTalonStack::doubleclickHandler(const Event* event) {
    return openstack_rules::doubleclickHandler(*this, event);
}

void OpenTalonStack::releaseHandler(const Event* event, const GameDrag& drag, bool sound) {
    openstack_rules::releaseHandler(*this, event, drag, sound);
}

int OpenTalonStack::quickPlayHandler(const Event* event, const StackList* from_stacks, const StackList* to_stacks) {
    return openstack_rules::quickPlayHandler(*this, event, from_stacks, to_stacks);
}

// A successful double-click action counts as handled; quick play needs the option on (or no
// options) and this stack among the event's quick-play stacks.
int OpenClickTalonStack::rightclickHandler(const Event* event) {
    if (doubleclickHandler(event) != 0) return 1;
    if (game->app && game->app->opt && !game->app->opt->quickplay) return 0;
    if (!contains(game->getAutoStacks(event).quickplay, this)) return 0;
    const int n = quickPlayHandler(event);
    // Every move played is added to the quick-play statistic.
    game->stats.quickplay_moves += n;
    return n;
}

// Builds the stack through the factory and asserts that it is a talon.
TalonStack& talonAt(Game& game, const StackFactory& kind, double x, double y, const StackArgs& args) {
    Stack& stack = kind(x, y, game, args);
    auto* talon = dynamic_cast<TalonStack*>(&stack);
    TAVRO_ASSERT_MSG(talon != nullptr, stack.str() + " is no talon");
    return *talon;
}

}  // namespace tavro
