// The Diplomat family: Forty Thieves games on a narrow table of eight
// columns, and the Congress games with two columns of foundations between
// two columns of squared rows.
#include <utility>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/gamedb.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"
#include "games/fortythieves.h"
#include "games/spider.h"

namespace tavro {
namespace {

// Subclasses assign whole knob sets in their constructors. A designated-initializer assignment
// resets every field it does not name to its default.
struct DiplomatKnobs {
    std::pair<int, int> deal = {3, 1};  // (rows dealt without animation, rows dealt with it), all face up
    bool fill_empty_rows = false;       // an emptied row takes the waste's card at once
    int max_rounds = 1;
};

class Diplomat : public Game {
public:
    // createGame builds its stacks from these factories, so a subclass constructor replaces them
    // before any stack exists.
    explicit Diplomat(const GameInfo& gi) : Game(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        // max_move = 1 lets only single cards move between rows; Lady Palk and Dieppe drop that
        // limit.
        RowStack_Class = stackKind<RK_RowStack>({.max_move = 1});
        Hint_Class = hintKind<FortyThieves_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The height covers three card rows, twelve fanned card offsets and two text lines.
        const int h = YM + 3 * YS + 12 * l.YOFFSET + 2 * l.TEXT_HEIGHT;
        setSize(XM + 8 * XS, h);
        // suit = i / 2 pairs each suit's two foundations side by side.
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this, {.suit = i / 2}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        const int y = h - YS - l.TEXT_HEIGHT;
        s.talon = &addStack<WasteTalonStack>(XM, y, {.max_rounds = knobs.max_rounds});
        l.createText(*s.talon, "s");
        if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(XM + XS, y);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    // The first rows are dealt before the deal sample starts, so only the last ones are animated.
    // The default 3 + 1 rows put 32 cards on the rows, and dealCards then turns one card onto the
    // waste.
    void startGame() override {
        _dealNumRows(knobs.deal.first);
        startDealSample();
        for (int i = 0; i < knobs.deal.second; ++i) s.talon->dealRow();
        s.talon->dealCards();
    }
    // This applies only to an emptied row and only when fill_empty_rows is set, as in Congress.
    void fillStack(Stack& stack) override {
        if (knobs.fill_empty_rows && stack.cards.empty() && contains(s.rows, &stack)) refillRowFromWaste(*this, stack);
    }

protected:
    DiplomatKnobs knobs;
};

struct LadyPalk : Diplomat {
    explicit LadyPalk(const GameInfo& gi) : Diplomat(gi) { RowStack_Class = stackKind<RK_RowStack>(); }
};

struct RowsOfFour : Diplomat {
    // deal and fill_empty_rows fall back to their defaults, and three passes match the registered
    // two redeals.
    explicit RowsOfFour(const GameInfo& gi) : Diplomat(gi) { knobs = {.max_rounds = 3}; }
};

// The deal sends every card it turns up that fits a foundation there first.
struct Dieppe : Diplomat {
    explicit Dieppe(const GameInfo& gi) : Diplomat(gi) { RowStack_Class = stackKind<RK_RowStack>(); }
    // The deal makes three passes over the eight rows. Before each row card it plays the talon's
    // top card home for as long as one fits, so the number of foundation cards varies and the
    // registration uses anyCounts.
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 3; ++i) {
            for (Stack* r : s.rows) {
                // The loop has no body; the empty test must come first because playTopCardHome
                // reads the talon's top card.
                while (!s.talon->cards.empty() && playTopCardHome()) {
                }
                if (!s.talon->cards.empty()) s.talon->moveMove(1, *r);
            }
        }
        s.talon->dealCards();
    }

private:
    // A face-down top card is flipped first, so a card that fits no foundation is already face up
    // when it moves to a row. The first accepting foundation in list order gets the card.
    bool playTopCardHome() {
        if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
        const CardList top{s.talon->cards.back()};
        for (Stack* f : s.foundations) {
            if (f->acceptsCards(s.talon, top)) {
                s.talon->moveMove(1, *f);
                return true;
            }
        }
        return false;
    }
};

// Three face-down cards under one face-up card; runs of one suit move.
struct McClellan : Diplomat {
    explicit McClellan(const GameInfo& gi) : Diplomat(gi) {
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void startGame() override {
        // The second argument deals these rows face down, leaving one face-up card above three
        // hidden ones in each of the 8 rows.
        _dealNumRows(3, 0);
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

struct LittleNapoleon : McClellan {
    explicit LittleNapoleon(const GameInfo& gi) : McClellan(gi) {
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

// Two columns of foundations between two columns of squared rows; an
// emptied row is refilled from the waste.
class Congress : public Diplomat {
public:
    // One factory per foundation column. The knob assignment deals a single animated row, one card
    // per row, and leaves max_rounds at 1.
    explicit Congress(const GameInfo& gi) : Diplomat(gi) {
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>()};
        knobs = {.deal = {0, 1}, .fill_empty_rows = true};
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 7 * XS, YM + 4 * YS);
        // k picks column 4 + k and i gives both the row and the suit, so each column holds suits 0
        // to 3 from top to bottom, the first column's four stacks coming first in s.foundations.
        for (std::size_t k = 0; k < Foundation_Classes.size(); ++k)
            for (int i = 0; i < 4; ++i)
                s.foundations.push_back(
                    &Foundation_Classes[k](XM + (4 + static_cast<int>(k)) * XS, YM + i * YS, *this, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j) {
                // The rows stand in columns 3 and 6 and are pushed in alternating order, so even
                // indices are on the left and odd ones on the right. A zero offset keeps each pile
                // inside its one-card cell.
                Stack& r = RowStack_Class(XM + (3 + 3 * j) * XS, YM + i * YS, *this);
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = knobs.max_rounds});
        l.createText(*s.talon, "s");
        if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "ne", XS);
        s.waste = &addStack<WasteStack>(XM + XS, YM);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }

protected:
    // The size of this list sets the number of foundation columns that createGame lays out.
    std::vector<StackFactory> Foundation_Classes;
};

// The first deck's Aces go to the left column, the second deck's to the right.
struct Parliament : Congress {
    using Congress::Congress;
    CardList _shuffleHook(CardList cards) override {
        // The Aces are ordered by deck and then by suit, matching the order of s.foundations, so
        // the first deck's Aces reach the left column.
        return _shuffleHookMoveToTop(cards, cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT));
    }
    void startGame() override {
        // This must come before Congress::startGame so that it takes the Aces moved to the top of
        // the talon. deal(1, 1, 1) leaves 104 − 8 − 1 − 8 = 87 cards in the talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        Congress::startGame();
    }
};

// Up from the Aces on the left, down from the Kings on the right.
struct Wheatsheaf : Congress {
    explicit Wheatsheaf(const GameInfo& gi) : Congress(gi) {
        Foundation_Classes = {stackKind<SS_FoundationStack>(),
                              stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})};
        RowStack_Class = stackKind<UD_SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// Every foundation from a King through the Ace to the Queen.
struct TwinQueens : Congress {
    explicit TwinQueens(const GameInfo& gi) : Congress(gi) {
        // mod = 13 carries each foundation from King round through the Ace up to the Queen: K, A,
        // 2 … Q, thirteen cards.
        const StackFactory fromTheKing = stackKind<SS_FoundationStack>({.base_rank = KING, .mod = 13});
        Foundation_Classes = {fromTheKing, fromTheKing};
        RowStack_Class = stackKind<SS_RowStack>({.max_move = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        // Only max_rounds changes, so Congress's deal and refill knobs stay; two passes match one
        // redeal.
        knobs.max_rounds = 2;
    }
};

}  // namespace

void registerDiplomatGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FT = GT_FORTY_THIEVES;
    // Rows of `cards` (the top `face_up` of them face up) and one card on the waste.
    const auto deal = [](int cards, int face_up, int foundations = 0) {
        // For example, deal(4, 4) leaves 104 − 32 − 1 = 71 cards in the talon, and deal(1, 1)
        // leaves 95.
        DealtCounts c{.talon = 104 - 8 * cards - 1 - 8 * foundations, .waste = 1, .foundations = same(8, foundations),
                      .rows = same(8, cards)};
        // Face-up counts are recorded only when some dealt cards lie face down, as with deal(4,
        // 1).
        if (face_up < cards) c.rows_face_up = same(8, face_up);
        return c;
    };
    registerTable(gm, {
        game<Diplomat>({.id = 149, .name = n_("Diplomat"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(4, 4)}),
        game<LadyPalk>({.id = 151, .name = n_("Lady Palk"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(4, 4)}),
        game<Congress>({.id = 150, .name = n_("Congress"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("President's Cabinet")}, .dealt = deal(1, 1)}),
        game<RowsOfFour>({.id = 433, .name = n_("Rows of Four"), .game_type = FT, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = deal(4, 4)}),
        game<Dieppe>({.id = 485, .name = n_("Dieppe"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = anyCounts(1), .waste = 1, .foundations = anyCounts(8), .rows = anyCounts(8)}}),
        game<LittleNapoleon>({.id = 489, .name = n_("Little Napoleon"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(4, 1)}),
        game<Parliament>({.id = 548, .name = n_("Parliament"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(1, 1, 1)}),
        game<Wheatsheaf>({.id = 549, .name = n_("Wheatsheaf"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(1, 1)}),
        game<TwinQueens>({.id = 563, .name = n_("Twin Queens"), .game_type = FT, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(1, 1)}),
        game<McClellan>({.id = 882, .name = n_("McClellan"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(4, 1)}),
    });
}

}  // namespace tavro
