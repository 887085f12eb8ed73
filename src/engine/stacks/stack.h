// The base of every pile on the table: its cards, its capability record, the
// generic acceptance and move rules, and the moves a stack records with the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/stackargs.h"
#include "engine/host/eventpattern.h"
#include "engine/host/images.h"
#include "engine/host/timers.h"

namespace tavro {

class AbstractCard;
class CanvasGroup;
class CanvasImage;
class CanvasItem;
class CanvasRectangle;
class CanvasText;
class Game;
class Stack;
struct Event;
struct GameDrag;

// Whether the stack is one of the list: which role it plays in its game.
inline bool contains(const StackList& list, const Stack* stack) {
    for (const Stack* s : list)
        if (s == stack) return true;
    return false;
}

// The stack's place in the list, or -1: for games whose rules depend on
// where a pile lies.
inline int indexIn(const StackList& list, const Stack* stack) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == stack) return static_cast<int>(i);
    return -1;
}

// Stacks first to last - 1 of the list, cut to its length: a deal's pass
// over some of the rows, `slice(s.rows, 2, 6)`; to the end without `last`.
inline StackList slice(const StackList& list, std::size_t first, std::size_t last = SIZE_MAX) {
    last = last < list.size() ? last : list.size();
    if (first >= last) return {};
    return StackList(list.begin() + static_cast<std::ptrdiff_t>(first),
                     list.begin() + static_cast<std::ptrdiff_t>(last));
}

// The step from one card of a pile to the next, as a game sets it: one number
// (`CARD_YOFFSET = 12`), or a sequence that cycles card by card
// (`CARD_XOFFSET = {0, 12, 24}`). A brace list of one value is that number;
// a sequence of one element is written `CardOffset::sequence({v})`. Only a
// number keeps a fraction and lets face-down cards be drawn closer together;
// preparation turns both forms into a sequence.
class CardOffset {
public:
    CardOffset(double value = 0.0) : values_{value} {}  // NOLINT: a number stands for an offset
    CardOffset(std::initializer_list<double> values);   // NOLINT
    static CardOffset sequence(std::vector<double> values);

    bool isSequence() const { return sequence_; }
    const std::vector<double>& values() const { return values_; }
    std::size_t size() const { return values_.size(); }
    // Element i modulo the length: the step below card i.
    double operator[](std::size_t i) const { return values_[i % values_.size()]; }
    bool operator==(const CardOffset&) const = default;

private:
    std::vector<double> values_;
    bool sequence_ = false;
};

class Stack {
public:
    static constexpr int MIN_VISIBLE_XOFFSET = 3;
    static constexpr int MIN_VISIBLE_YOFFSET = 3;
    static constexpr double SHRINK_FACTOR = 2.0;

    // Registers the stack with the game: id = number of stacks before it, and
    // the rounded place goes into the game's stack map. Stacks are made through
    // `Game::addStack` (or a `StackFactory`), which then owns them.
    Stack(double x, double y, Game& game, const StackArgs& args = {});
    // A stack that belongs to no game's table (a model copy for the hint engine).
    struct Detached {};
    Stack(Detached, Game& game);
    virtual ~Stack();
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;

    // Model.
    int id = -1;
    Game* game;
    CardList cards;
    bool is_filled = false;
    Caps cap;

    // View state decided before play (the stack view fills these in).
    std::unique_ptr<CanvasGroup> group;  // the items of the stack's cards and bottom
    int x = 0, y = 0;
    std::pair<int, int> init_coord{0, 0};
    CardOffset CARD_XOFFSET;
    CardOffset CARD_YOFFSET;
    // Both sequences as prepared (empty before): the base of every rescale.
    std::pair<std::vector<double>, std::vector<double>> INIT_CARD_OFFSETS;
    // The y sequence as prepared or last rescaled: compaction returns to it.
    std::vector<double> INIT_CARD_YOFFSET;
    double shrink_face_down = 1.0;
    bool is_visible = true;
    int is_open = -1;           // -1: not decided yet
    int can_hide_cards = -1;    // -1: not decided yet
    int max_shadow_cards = -1;  // -1: not decided yet

    // Canvas items of the stack's picture, the talon's redeal marker among
    // them, and the texts the layout attaches (all absent by default).
    struct ViewImages {
        std::unique_ptr<CanvasImage> bottom;  // the empty-stack picture
        std::unique_ptr<CanvasImage> redeal;
        ImageRef redeal_img;  // the picture the redeal marker shows
    } images;
    struct ViewItems {
        std::unique_ptr<CanvasRectangle> bottom;  // the invisible bottom rectangle
        std::unique_ptr<CanvasImage> shade_item;  // over the top card of a complete stack
    } items;
    struct ViewTexts {
        std::unique_ptr<CanvasText> ncards;
        std::unique_ptr<CanvasText> rounds;
        std::unique_ptr<CanvasText> redeal;
        std::unique_ptr<CanvasText> misc;
        std::string redeal_str;  // the text the redeal marker shows
    } texts;
    CanvasItem* top_bottom = nullptr;  // the highest item of the empty-stack picture

    // The textual form: class name and id, "AC_RowStack(7)".
    virtual std::string str() const;
    // The class name of the most derived kind, without namespace.
    std::string className() const;

    // Life cycle.
    // Removes the bindings of the stack's group.
    virtual void destruct();
    virtual void prepareStack();
    virtual void prepareView();
    // Binds the mouse entry points on the stack's group; kinds without input bind nothing.
    virtual void initBindings();
    virtual void assertStack();
    virtual void resetGame();

    // Card list operations: change the pile and its picture, record nothing.
    virtual AbstractCard* addCard(AbstractCard* card, bool unhide = true, bool update = true);
    virtual AbstractCard* insertCard(AbstractCard* card, int position, bool unhide = true, bool update = true);
    virtual AbstractCard* removeCard(AbstractCard* card = nullptr, bool unhide = true, bool update = true,
                                     bool update_positions = false);
    AbstractCard* getCard() const;
    // Longest movable run from the top; empty when none qualifies.
    virtual CardList getPile();

    // The stack view: the empty-stack picture, card places, the count text,
    // compaction, rescaling, the shade of a complete stack and highlighting.
    virtual void prepareBottom();
    virtual void prepareInvisibleBottom();
    // The picture of the empty stack; null shows nothing.
    virtual ImageRef getBottomImage() const { return _getBlankBottomImage(); }
    // The choices a kind or game returns from getBottomImage.
    ImageRef _getBlankBottomImage() const;
    ImageRef _getReserveBottomImage() const;
    ImageRef _getSuitBottomImage() const;
    ImageRef _getNoneBottomImage() const { return nullptr; }
    ImageRef _getTalonBottomImage() const;
    ImageRef _getBraidBottomImage() const;
    ImageRef _getLetterImage() const;
    // A card not on the stack gets the place the next card would take.
    virtual std::pair<int, int> getPositionFor(const AbstractCard* card) const;
    virtual std::pair<int, int> getPositionForNextCard() const;
    virtual std::pair<double, double> getOffsetFor(const AbstractCard* card) const;
    virtual void _position(AbstractCard* card);
    virtual void refreshView();
    virtual void updateText();
    virtual void updatePositions();
    // True when the card places must be computed again.
    virtual bool reallocateCards();
    // Scales the picture by factors relative to the table's initial size; the
    // pads centre the layout.
    virtual void resize(double xf, double yf, double widthpad = 0, double heightpad = 0);
    virtual void _shadeStack();
    virtual void unshadeStack();
    virtual bool basicShallHighlightSameRank(const AbstractCard* card) const;
    virtual bool basicShallHighlightMatch(const AbstractCard* card) const { return basicShallHighlightSameRank(card); }
    virtual int highlightSameRank(const Event* event);
    virtual int highlightMatchingCards(const Event* event);

    // Mouse input. A click handler answers above 0 when it did something,
    // which keeps the press from starting a drag; 0 or less lets it start one.
    virtual int clickHandler(const Event* event) { return 0; }
    virtual int doubleclickHandler(const Event* event) { return clickHandler(event); }
    virtual int rightclickHandler(const Event* event) { return 0; }
    // The end of a drag over this stack; the base puts the cards back.
    virtual void releaseHandler(const Event* event, const GameDrag& drag, bool sound = true);
    virtual void moveCardsBackHandler(const Event* event, const GameDrag& drag);
    // Plays the move of the dragged cards onto to_stack.
    virtual void dragMove(const GameDrag& drag, Stack& to_stack, bool sound = true);
    // Index of the card under the pointer, -1 for none or without an event.
    virtual int _findCard(const Event* event) const;

    // The pointer at the previous drag step, kept on the source.
    int lastx = 0;
    int lasty = 0;
    // The cursor this stack set while the pointer is over it (point-and-click).
    std::string current_cursor;
    bool cursor_changed = false;

    // The pattern with the player's buttons for "{mouse_button1}" to "{mouse_button3}".
    std::string _calcMouseBind(const std::string& pattern) const;
    // The same for an event pattern whose buttons 1 to 3 stand for the player's.
    EventPattern _calcMouseBind(EventPattern pattern) const;
    // Entry points of the bound events; each answers EVENT_HANDLED or EVENT_PROPAGATE.
    int clickEventHandler(const Event& event);
    int doubleclickEventHandler(const Event& event);
    int middleclickEventHandler(const Event& event);
    int rightclickEventHandler(const Event& event);
    int controlclickEventHandler(const Event& event);
    int shiftclickEventHandler(const Event& event);
    int motionEventHandler(const Event& event);
    // The motion of a card under a finger, for front ends that deliver it themselves.
    int _motionEventHandler(const Event& event);
    int releaseEventHandler(const Event& event);
    int enterEventHandler(const Event& event);
    int leaveEventHandler(const Event& event);
    using ClickHandler = std::function<int(const Event*)>;
    // The common path of the clicks: a demo only stops, a busy game ignores,
    // a drag in progress is cancelled first (cancel_drag); with start_drag a
    // handler's answer of 0 or less starts a drag, with "startdrag" for 0.
    int defaultClickEventHandler(const Event& event, const ClickHandler& handler, bool start_drag = false,
                                 bool cancel_drag = true);
    // The peek: shows a covered card (a face-down one with `peek_facedown`)
    // for the `raise_card` time; 1 when something was shown.
    virtual int middleclickHandler(const Event* event);
    virtual int controlclickHandler(const Event* event) { return 0; }
    virtual int shiftclickHandler(const Event* event);
    // The cards a press on the card at index lifts: by default it and all above it.
    virtual CardList getDragCards(int index) const;
    void startDrag(const Event* event, bool sound = true);
    void keepDrag(const Event& event);
    void finishDrag(const Event* event = nullptr);
    virtual void cancelDrag(const Event* event = nullptr);
    // The shadow items of a run: none with the option `shadow` off, in a small
    // preview, or when the run is not one the shadow pictures fit.
    std::vector<std::unique_ptr<CanvasItem>> createShadows(const CardList& cards, int dx = 0, int dy = 0);
    void _updateShade();
    void _deleteShade();
    void _markCards(GameDrag& drag);
    void _stopDrag();
    // Index of the last card of the list (the pile by default) whose
    // rectangle holds the point; -1 when none.
    int _findCardXY(int x, int y, const CardList* cards = nullptr) const;
    // True when the drop goes to this stack because it was clicked: in
    // point-and-click mode, and for a sticky-mouse click on another stack
    // than the source. Otherwise the dragged cards choose their stack.
    bool _isClickDrop(const GameDrag& drag) const;

    // Rules. They read only id, game, cap and cards, and change nothing.
    virtual void updateModel(int undo, int flags) {}
    virtual void copyModel(Stack& clone) const;
    int getRankDir() const;
    int getRankDir(const CardList& cards) const;
    virtual bool basicIsBlocked() const { return false; }
    virtual bool basicAcceptsCards(const Stack* from_stack, const CardList& cards) const;
    virtual bool basicCanMoveCards(const CardList& cards) const;
    virtual bool acceptsCards(const Stack* from_stack, const CardList& cards) const;
    virtual bool canMoveCards(const CardList& cards) const;
    virtual bool canFlipCard() const { return false; }
    virtual std::pair<Stack*, int> canDropCards(const StackList& stacks) const;

    // Moves: recorded with the game, closed by the caller's finishMove.
    virtual void flipMove(bool animation = false);
    virtual void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1);
    virtual void fillStack();
    virtual void closeStack() {}
    virtual void playFlipMove(bool sound = true, bool animation = false);
    virtual void playMoveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1, bool sound = true);

    // Help texts.
    virtual std::string getHelp() const;
    virtual std::string getBaseCard() const { return {}; }
    virtual std::string _getBaseCard(std::optional<int> rank = std::nullopt) const;
    std::string getNumCards() const;

protected:
    // The named settings left after a kind took its own arguments out; a
    // leftover argument that no kind took is a programming error.
    static Caps makeCaps(const StackArgs& args);

private:
    ScheduledTimer help_idle_;  // the status-bar help shown at the next idle moment
};

// Sequence predicates; a list is read from its lowest card to its top card.
bool cardsFaceUp(const CardList& cards);
bool cardsFaceDown(const CardList& cards);
bool isRankSequence(const CardList& cards, int mod = 8192, int dir = -1);
bool isAlternateColorSequence(const CardList& cards, int mod = 8192, int dir = -1);
bool isSameColorSequence(const CardList& cards, int mod = 8192, int dir = -1);
bool isSameSuitSequence(const CardList& cards, int mod = 8192, int dir = -1);
bool isAnySuitButOwnSequence(const CardList& cards, int mod = 8192, int dir = -1);
int getNumberOfFreeStacks(const StackList& stacks);
// Top cards of the stacks in order (reversed on request); empty when any stack
// is empty or shows its back on top.
CardList getPileFromStacks(const StackList& stacks, bool reverse = false);

// Rank arithmetic: the remainder from 0 to mod - 1, also for a negative value.
inline int rankMod(int value, int mod) {
    const int r = value % mod;
    return r < 0 ? r + mod : r;
}

}  // namespace tavro
