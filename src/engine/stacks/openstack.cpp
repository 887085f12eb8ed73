// Rules and mouse handling of the open stack.
#include "engine/stacks/openstack.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/host/host.h"

namespace tavro {

namespace {

// Quick play counts as on unless an options object says otherwise; a game without app or options
// allows it.
bool optionQuickplay(const Game& g) { return !g.app || !g.app->opt || g.app->opt->quickplay; }

}  // namespace

namespace openstack_rules {

// Only an unblocked stack whose top card lies face down can flip; an empty stack never can.
bool canFlipCard(const Stack& self) {
    return !self.basicIsBlocked() && !self.cards.empty() && !self.cards.back()->face_up;
}

// Only the top card is offered, and only when this stack lets it move; the first stack in the list
// that accepts it wins, so list order sets the priority, and the stack itself is skipped.
std::pair<Stack*, int> canDropCards(const Stack& self, const StackList& stacks) {
    if (self.basicIsBlocked() || self.cards.empty()) return {nullptr, 0};
    const CardList top{self.cards.back()};
    if (!self.canMoveCards(top)) return {nullptr, 0};
    for (Stack* s : stacks) {
        if (s != &self && s->acceptsCards(&self, top)) return {s, 1};
    }
    return {nullptr, 0};
}

int clickHandler(Stack& self, const Event* event) {
    // A click flips only on a stack the game lists among its flip stacks for this event.
    if (contains(self.game->getAutoStacks(event).flip, &self) && self.canFlipCard()) {
        self.playFlipMove(true, true);
        return 1;
    }
    return 0;
}

// A flip returns -1 and a drop 1, so callers can tell them apart; the drop tries the foundations
// only, and only for stacks listed as drop stacks.
int doubleclickHandler(Stack& self, const Event* event) {
    Game& g = *self.game;
    const Game::AutoStacks autos = g.getAutoStacks(event);
    if (contains(autos.flip, &self) && self.canFlipCard()) {
        self.playFlipMove(true, true);
        return -1;
    }
    if (contains(autos.drop, &self)) {
        const auto [to, ncards] = self.canDropCards(g.s.foundations);
        if (to) {
            g.playSample("autodrop", 30);
            self.playMoveMove(ncards, *to, -1, -1, false);
            return 1;
        }
    }
    return 0;
}

void releaseHandler(Stack& self, const Event* event, const GameDrag& drag, bool sound) {
    // A release within 10 pixels of the start on both axes counts as a click, not a drop, and goes
    // to the plain stack handler.
    if (event && std::abs(event->x - drag.start_x) < 10 && std::abs(event->y - drag.start_y) < 10) {
        self.Stack::releaseHandler(event, drag, sound);
        return;
    }
    Game& g = *self.game;
    // On a click drop this stack is the target and the cards come from drag.stack; on a real drag
    // this stack is the source and the target is the stack closest to the first dragged card.
    const bool click_drop = self._isClickDrop(drag);
    Stack* source = click_drop ? drag.stack : &self;
    Stack* target = &self;
    if (!click_drop) target = drag.cards.empty() ? nullptr : g.getClosestStack(*drag.cards.front(), drag.stack);
    // A move is played only with both ends known, different and the target accepting; every other
    // case falls back to the plain handler.
    if (source && target && target != source && target->acceptsCards(source, drag.cards)) {
        source->dragMove(drag, *target, sound);
        return;
    }
    self.Stack::releaseHandler(event, drag, sound);
}

int quickPlayHandler(Stack& self, const Event* event, const StackList* from_stacks, const StackList* to_stacks) {
    Game& g = *self.game;
    // Default sources are the drop stacks; default targets are the foundations followed by the
    // drop stacks, so foundations are listed first.
    const StackList from = from_stacks ? *from_stacks : g.sg.dropstacks;
    StackList to;
    if (to_stacks) {
        to = *to_stacks;
    } else {
        to = g.s.foundations;
        to.insert(to.end(), g.sg.dropstacks.begin(), g.sg.dropstacks.end());
    }
    struct Candidate {
        int score;
        int order;  // minus the number listed before: the first listed wins a tie
        int ncards;
        Stack* from;
        Stack* to;
    };
    std::vector<Candidate> list;
    auto add = [&](int ncards, Stack& src, Stack& dst) {
        list.push_back({g.getQuickPlayScore(ncards, src, dst), -static_cast<int>(list.size()), ncards, &src, &dst});
    };
    // An empty stack can only receive: each source offers its movable pile, and those this stack
    // accepts become candidates.
    if (self.cards.empty()) {
        for (Stack* s : from) {
            if (s == &self || s->cards.empty()) continue;
            const CardList pile = s->getPile();
            if (!pile.empty() && self.acceptsCards(s, pile)) add(static_cast<int>(pile.size()), *s, self);
        }
    } else {
        const CardList pile2 = self.getPile();
        if (!pile2.empty()) {
            CardList pile1;
            // pile1 is the part from the clicked card to the top, kept only when it differs in
            // size from the movable pile and may move on its own; with five cards and a click on
            // index 3 it holds two cards.
            const int i = self._findCard(event);
            if (i >= 0 && i < static_cast<int>(self.cards.size())) {
                CardList p(self.cards.begin() + i, self.cards.end());
                if (p.size() != pile2.size() && self.canMoveCards(p)) pile1 = std::move(p);
            }
            // pile1 is tried before pile2, so on equal scores the clicked part is the one played.
            for (const CardList* pile : {static_cast<const CardList*>(&pile1), &pile2}) {
                if (pile->empty()) continue;
                for (Stack* s : to) {
                    if (s != &self && s->acceptsCards(&self, *pile)) add(static_cast<int>(pile->size()), self, *s);
                }
            }
        }
    }
    if (list.empty()) return 0;
    const Candidate* best = &list.front();
    // Strict greater keeps the earliest candidate among equal scores.
    for (const Candidate& c : list) {
        if (c.score > best->score) best = &c;
    }
    // A best score below zero means no move worth playing, so nothing moves and 0 is returned.
    if (best->score < 0) return 0;
    best->from->playMoveMove(best->ncards, *best->to);
    return 1;
}

}  // namespace openstack_rules

// max_accept 0 means a plain open stack takes no cards unless its kind fills in another value
// first.
OpenStack::OpenStack(double x, double y, Game& game, const StackArgs& args)
    : Stack(x, y, game, args.filled({.max_move = 1, .max_accept = 0, .max_cards = UNLIMITED_CARDS})) {}

bool OpenStack::acceptsCards(const Stack* from_stack, const CardList& cards) const {
    return basicAcceptsCards(from_stack, cards);
}

bool OpenStack::canMoveCards(const CardList& cards) const { return basicCanMoveCards(cards); }

bool OpenStack::canFlipCard() const { return openstack_rules::canFlipCard(*this); }

std::pair<Stack*, int> OpenStack::canDropCards(const StackList& stacks) const {
    return openstack_rules::canDropCards(*this, stacks);
}

int OpenStack::clickHandler(const Event* event) { return openstack_rules::clickHandler(*this, event); }

int OpenStack::doubleclickHandler(const Event* event) { return openstack_rules::doubleclickHandler(*this, event); }

int OpenStack::rightclickHandler(const Event* event) {
    // Any action of the double click, flip or drop, ends the right click with 1.
    if (doubleclickHandler(event) != 0) return 1;
    // Quick play also needs the stack to be among the game's quick-play stacks for this event;
    // each played move is added to the statistics.
    if (optionQuickplay(*game) && contains(game->getAutoStacks(event).quickplay, this)) {
        const int n = quickPlayHandler(event);
        game->stats.quickplay_moves += n;
        return n;
    }
    return 0;
}

int OpenStack::controlclickHandler(const Event* event) {
    const Options* o = game->app ? game->app->opt : nullptr;
    // Highlighting is off when the app or its options are missing.
    return o && o->highlight_cards ? highlightMatchingCards(event) : 0;
}

void OpenStack::releaseHandler(const Event* event, const GameDrag& drag, bool sound) {
    openstack_rules::releaseHandler(*this, event, drag, sound);
}

int OpenStack::quickPlayHandler(const Event* event, const StackList* from_stacks, const StackList* to_stacks) {
    return openstack_rules::quickPlayHandler(*this, event, from_stacks, to_stacks);
}

std::string OpenStack::getHelp() const {
    // The help tells whether the stack takes cards at all.
    return cap.max_accept == 0 ? _("Reserve. No building.") : _("Reserve.");
}

}  // namespace tavro
