// The base class of every game: its table of stacks and cards, its life cycle
// from construction through deals and restarts to its end, the shuffle, and
// the move history with undo, redo and bookmarks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/gamerecords.h"
#include "engine/core/gameview.h"
#include "engine/core/hintbase.h"
#include "engine/core/move.h"
#include "engine/core/stackwrapper.h"
#include "engine/core/value.h"
#include "engine/host/timers.h"

namespace tavro {

class App;
class Menubar;
class ObjectReader;
class ObjectWriter;
class RandomBase;
class TalonStack;
struct GameInfo;

// Order key of the shuffle hooks: whole numbers compared element by element.
using ShuffleKey = std::vector<int>;
// Selects a card for a shuffle hook and gives its order key.
using ShuffleSelector = std::function<std::pair<bool, ShuffleKey>(const AbstractCard&)>;

// The cards of a rank, ordered by suit, or by deck and then suit (which
// keeps the cards of one suit from two decks in deck order).
enum class RankOrder { BY_SUIT, BY_DECK_AND_SUIT };
ShuffleSelector cardsOfRank(int rank, RankOrder order = RankOrder::BY_SUIT);

// What updateStatus shows, by key; an unset key is left alone and a null
// value empties its field.
struct StatusUpdate {
    std::optional<Value> player{};      // text
    std::optional<Value> gamenumber{};  // text
    std::optional<Value> info{};        // text
    std::optional<Value> moves{};       // (index, total), a number or a text
    std::optional<Value> stats{};       // (won, lost)
    std::optional<Value> time{};        // text
    std::optional<Value> stuck{};       // shown as it is
};

class Game : public CardGame {
public:
    explicit Game(const GameInfo& gameinfo);
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Public: stacks, moves and the shell read and change them.
    int preview = 0;
    std::shared_ptr<RandomBase> random;
    const GameInfo& gameinfo;
    int id;
    int busy = 0;
    bool pause = false;
    bool finished = false;
    bool stuck = false;
    std::string version;
    std::vector<int> version_tuple;
    std::vector<std::unique_ptr<AbstractCard>> cards;  // indexed by card id
    std::map<std::pair<int, int>, int> stackmap;
    StackList allstacks;  // indexed by stack id; the game owns them
    std::vector<std::uint64_t> snapshots;
    std::vector<std::uint64_t> failed_snapshots;
    GameStacks s;
    StackGroups sg;
    StackRegions regions;
    std::pair<int, int> init_size{0, 0};
    std::pair<double, double> center_offset{0, 0};  // layout units, added before scaling
    // Pixels at the table's right edge taken by a column of texts beside the
    // board (Mahjongg, Shisen-Sho). Texts keep their size when the table is
    // scaled, so this part of the table keeps it too and the board takes the rest.
    int text_column = 0;
    bool event_handled = false;
    std::string filename;
    GameHints hints;
    GameSaveInfo saveinfo;
    GameLoadInfo loadinfo;
    GameStatsStruct stats;
    GameMoves moves;
    GameGlobalStatsStruct gstats;
    GameGlobalSaveInfo gsaveinfo;
    GameWinAnimation win_animation;
    std::shared_ptr<GameDemo> demo;  // set while the demonstration plays
    GameDrag drag;
    GameTexts texts;
    GameTextCoords init_texts;
    int width = 0;
    int height = 0;

    // Makes a stack of kind T at (x, y); the game owns it and lists it in
    // allstacks under the next id.
    template <class T>
    T& addStack(double x, double y, const StackArgs& args = {}) {
        auto p = std::make_unique<T>(x, y, *this, args);
        T& ref = *p;
        adoptStack(std::move(p));
        return ref;
    }

    void create(App& app);
    void createPreview(App& app);
    // Lets every stack drop its bindings; the game frees its stacks and cards itself.
    void destruct();
    virtual void reset(bool restart = false);
    std::string getTitleName() const;
    std::string getGameNumber(bool format) const;
    void setSize(double w, double h);
    virtual void setCursor(const std::string& cursor);
    // random null: a new random deal; dealer: places the cards instead of startGame.
    void newGame(std::shared_ptr<RandomBase> random = nullptr, bool restart = false, bool autoplay = true,
                 bool shuffle = true, const std::function<void()>& dealer = nullptr);
    // Lays out a position read back from a stream into a game object.
    void restoreGame(Game& game, bool reset = true);
    // Lays out the game that quitGame carried over to this game object.
    void restoreGameFromBookmark(const std::string& bookmark);
    void resetGame();
    int nextGameFlags(int id, const RandomBase* random = nullptr) const;
    void quitGame(int id = 0, std::shared_ptr<RandomBase> random = nullptr, std::shared_ptr<Game> loadedgame = nullptr,
                  int startdemo = 0, bool bookmark = false, bool holdgame = false);
    void endGame(bool restart = false, bool bookmark = false, bool holdgame = false);
    void restartGame();
    // True while newGame or restoreGame lays the table out. The animations
    // of a deal let idle tasks run between their frames; a deal, a restore or
    // the end of the game asked for from one of them is refused, since the
    // running deal would go on filling the table the other one laid out.
    bool dealing() const { return dealing_; }
    int enterState(int state);
    void leaveState(int old_state);

    void createRandom(std::shared_ptr<RandomBase> random);
    std::vector<std::unique_ptr<AbstractCard>> createCards(bool progress = false);
    virtual std::unique_ptr<AbstractCard> _createCard(int id, int deck, int suit, int rank, int x, int y);
    virtual void shuffle();
    void shuffleSeparateDecks();
    virtual CardList _shuffleHook(CardList cards) { return cards; }
    CardList _shuffleHookMoveToTop(const CardList& cards, const ShuffleSelector& func, int ncards = 999999) const;
    CardList _shuffleHookMoveToBottom(const CardList& cards, const ShuffleSelector& func, int ncards = 999999) const;
    std::pair<CardList, CardList> _shuffleHookMoveSorter(const CardList& cards, const ShuffleSelector& func,
                                                         int ncards) const;
    virtual std::string getSnapshotHash() const;
    std::uint64_t getSnapshot() const;
    void updateSnapshots();

    // The move recorders record into the open action, then perform.
    void moveMove(int ncards, Stack& from_stack, Stack& to_stack, int frames = -1, int shadow = -1);
    void flipMove(Stack& stack);
    void singleFlipMove(Stack& stack);
    void flipAndMoveMove(Stack& from_stack, Stack& to_stack, int frames = -1);
    void turnStackMove(Stack& from_stack, Stack& to_stack);
    void nextRoundMove(Stack& stack);
    void saveSeedMove();
    void shuffleStackMove(Stack& stack);
    void updateStackMove(Stack& stack, int flags);
    void flipAllMove(Stack& stack);
    void saveStateMove(int flags);
    void singleCardMove(Stack& from_stack, Stack& to_stack, int position, int frames = -1, int shadow = -1);

    void startMoves();
    int finishMove();
    virtual void undo();
    virtual void redo();
    // Game-specific values outside the stacks, snapshotted by save-state moves.
    virtual Value getState() const { return Value(Value::List{}); }
    virtual void setState(const Value& state) {}
    int setBookmark(int n, int confirm = 1);
    void gotoBookmark(int n, int confirm = -1, bool update_stats = true);
    void undoGotoBookmark();

    std::unique_ptr<HintInterface> Stuck_Class;  // the hint engine at level 0, made on first use
    std::shared_ptr<HintInterface> solver;       // where a level-3 demonstration takes its moves
    ImageRef demo_logo;
    virtual const HintFactory& getHintClass() const { return Hint_Class; }
    // Level 3 asks the solver; the others a fresh engine. Null without a source.
    std::shared_ptr<HintList> getHints(int level, const Hint* taken_hint = nullptr);
    // The next hint of the cached list, its arrow shown for `sleep` seconds;
    // none (after the not-matching frame) when there is none.
    std::optional<Hint> showHint(int level = 0, double sleep = 1.5, const Hint* taken_hint = nullptr);
    // A straight arrow from the moving cards to their target; a game whose
    // moves follow another line (a path between tiles) draws that instead.
    virtual void drawHintArrow(Stack& from_stack, Stack& to_stack, int ncards, double sleep);
    // The demonstration plays one hint per idle moment until it ends or is stopped.
    void startDemo(int mixed = 1, int level = 2);
    void stopDemo(const Event* event = nullptr);
    void demoEvent();
    // 1 when the demonstration cannot go on, 0 after one step.
    int playOneDemoMove(GameDemo& demo);
    void createDemoLogo();
    void createDemoInfoText();
    virtual std::string getDemoInfoText() const;
    // True while the player still has something to do.
    virtual bool getStuck();
    virtual void updateStuck();
    // The game's solver adapter factory; empty without solver support.
    const SolverFactory& getSolverClass() const { return Solver_Class; }

    // The rule hooks a game overrides.
    virtual void createGame();
    virtual void startGame();
    virtual bool canDealCards();
    virtual int dealCards(bool sound = true);
    virtual void fillStack(Stack& stack) {}
    virtual void redealCards() {}
    virtual int getStrictness() const { return 0; }
    virtual bool canSaveGame() const { return true; }
    virtual bool canLoadGame(const std::vector<int>& version_tuple, int game_version) const;
    virtual bool canSetBookmark() const { return canSaveGame(); }
    virtual bool canUndo() const { return true; }
    virtual bool canRedo() const { return canUndo(); }
    virtual bool canShuffle() const { return false; }
    // The Shuffle command of the tile games: true when the tiles moved.
    virtual bool _mahjonggShuffle() { return false; }
    virtual bool isGameWon() const;
    // The rank direction of the first foundation holding two or more cards; 0 when none does.
    virtual int getFoundationDir() const;
    virtual int getPlayerMoves() const { return stats.player_moves; }
    virtual void updateText() {}
    // (flip stacks, drop stacks, quick-play stacks).
    struct AutoStacks {
        StackList flip, drop, quickplay;
    };
    virtual AutoStacks getAutoStacks() const { return {sg.dropstacks, sg.dropstacks, sg.dropstacks}; }
    // The groups a player's click on a stack consults (the event is set; a
    // null event stands for automatic play). Games whose clicks may do more
    // than automatic play override this form too.
    virtual AutoStacks getAutoStacks(const Event* event) const { return getAutoStacks(); }
    // Quick play moves to the target with the highest score.
    virtual int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const;
    // The score of games with Spider-type rows: runs that keep their suit win.
    int _getSpiderQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const;

    struct WinStatus {
        bool won = false;
        int status = 0;     // 0 lost, 1 won, 2 perfect
        int code = U_LOST;  // U_LOST, U_WON or U_PERFECT
        bool operator==(const WinStatus&) const = default;
    };
    virtual WinStatus getWinStatus() const;
    // No undo, bookmark jump, highlighting, shuffle, hint or peek in this deal.
    bool isPerfectSoFar() const;
    // True (while a demo plays: the status 0, 1 or 2) when the game is won,
    // after announcing it.
    virtual int checkForWin();
    // 1 when the game was won during automatic play.
    virtual int autoPlay(int autofaceup = -1, int autodrop = -1, int autodeal = -1, bool sound = true);
    // Deals when the waste is empty; the number of cards dealt.
    virtual int _autoDeal(bool sound = true);
    // The drop command: automatic play with drops forced on.
    int autoDrop(int autofaceup = -1);
    // 0 nothing to confirm, 1 restarted or jumped, 2 the player has moved.
    int changed(bool restart = false) const;
    // Gives the deal's result to the statistics; the top-list message or "".
    virtual std::string updateStats(int demo = 0);
    // Null: the game keeps no score.
    virtual std::optional<int> getGameScore() const { return std::nullopt; }
    virtual int getGameBalance() const { return 0; }
    // Minus the cards of the game plus 5 for every card on the foundations.
    int getGameScoreCasino() const;
    // False for a loaded deal or one chosen by number.
    bool shallUpdateBalance() const;
    ImageRef getCardFaceImage(int deck, int suit, int rank) override;
    ImageRef getCardBackImage(int deck, int suit, int rank) override;
    ImageRef getCardShadeImage() override;

    // Writes the position as a stream of values: kind 0 a saved game, 1 a game
    // carried over to a new object, 2 a bookmark.
    void _dumpGame(ObjectWriter& writer, int bookmark = 0);
    // Reads one stream into a new game object that holds the position but no
    // table; `app` builds another game's object (by default this game's app).
    // Damage is a ReadError; a value of the wrong type a ProgrammingError.
    std::shared_ptr<Game> _undumpGame(ObjectReader& reader, App* app = nullptr);
    // Writes a saved-game file when canSaveGame(), else nothing: to a
    // temporary file renamed over `filename`, so a failure leaves the old file
    // whole. No dialogs; errors reach the caller.
    void _saveGame(const std::string& filename);
    // Reads a saved-game file into a new game object and counts the load in
    // its gstats.loaded. No dialogs; errors reach the caller: a ReadError for
    // a damaged, hostile or unknown game's file, a filesystem_error when it
    // cannot be read.
    std::shared_ptr<Game> _loadGame(const std::string& filename, App* app = nullptr);
    // The save command: true when the file was written; a failure is shown.
    bool saveGame(const std::string& filename);
    // The open command: asks before dropping a changed game, then plays the
    // file's position here or, for another game, has the game loop switch to
    // it. A failure is shown and changes nothing.
    void loadGame(const std::string& filename);
    // Game-specific values: written after the records, read back in the same
    // order into the loaded game's loadinfo, and taken over when restoring.
    virtual void _saveGameHook(ObjectWriter& writer) {}
    virtual void _loadGameHook(ObjectReader& reader) {}
    virtual void _restoreGameHook(Game& game) {}
    int gameVersion() const { return GAME_VERSION; }

    // Binds the table's own mouse buttons, "<Unmap>" and "<Configure>" on the canvas.
    void initBindings();
    // The table's handlers of mouse buttons 1, 2 and 3: with `mouse_undo` on,
    // a press that nothing else wanted undoes, drops or redoes.
    int undoHandler(const Event& event);
    int dropHandler(const Event& event);
    int redoHandler(const Event& event);
    int _unmapHandler(const Event& event);
    // Re-lays the table 250 ms after the last of a burst of size changes.
    int _configureHandler(const Event* event = nullptr);
    void _resizeHandler();
    // The guards of the menu commands: 1 while busy (nothing done), else the
    // drag in progress is finished or cancelled and the answer is 0.
    int _finishDrag();
    int _cancelDrag(bool break_pause = true);
    void notYetImplemented();
    ScheduledTimer _resizeHandlerID;  // the pending re-layout

    // Slides the cards so that the first ends at (x, y), the others keeping
    // their offsets; frames -1 is the default 8, 0 no animation, else at
    // least 2; shadow -1 follows the option. from_stack (may be null) draws
    // the shadows.
    void animatedMoveTo(Stack* from_stack, Stack* to_stack, const CardList& cards, int x, int y, int tkraise,
                        int frames = -1, int shadow = -1);
    // The same with the cards raised first; the moves and the drag call this one.
    virtual void animatedMoveTo(Stack& from_stack, Stack& to_stack, const CardList& cards, int x, int y,
                                int frames = -1, int shadow = -1);
    // Turns the top card of from_stack over in place, or on its way to the
    // next place of to_stack on the same line. True when it animated: the
    // view then shows the other side at the destination, the model unchanged.
    bool doAnimatedFlipAndMove(Stack& from_stack, Stack* to_stack = nullptr, int frames = -1);
    // As above; false at once for a preview or with `flip_animation` off.
    virtual bool animatedFlip(Stack& stack);
    virtual bool animatedFlipAndMove(Stack& from_stack, Stack& to_stack, int frames = -1);
    // The circling faces of a won game, on timers until stopWinAnimation.
    virtual void winAnimation(bool perfect = false);
    void winAnimationEvent();
    // True when a running win animation was stopped.
    virtual bool stopWinAnimation();
    // Gathers every card outside the talon back to it before a new deal.
    virtual void redealAnimation();

    // The services of the window, sound, animation and clock are neutral
    // without a window, so that a game runs headless.
    // What the audio client answers: 0 when nothing played.
    virtual int playSample(const std::string& name, int priority = 0, int loop = 0, double volume = -1);
    virtual void stopSamples();
    void stopSamplesLoop();
    // The looping deal sound that suits the animation speed; dealing stacks stop it.
    virtual void startDealSample(int loop = 999999);
    void updateStatus(const StatusUpdate& update);
    virtual void updateMenus();
    virtual void disableMenus();
    // Lays the table out again for the window's size (with the image library).
    virtual void resizeGame(bool card_size_manually = false);
    // Scales the card images to the window: the table's factors and the
    // factors the images got.
    struct ScaleFactors {
        double xf = 1, yf = 1, xf0 = 1, yf0 = 1;
    };
    ScaleFactors resizeImages(bool manually = false);
    std::pair<double, double> getCenterOffset(double vw, double vh, double iw, double ih, double xf, double yf) const;
    // `text_column`, kept to at most half of a table `iw` wide.
    double textColumn(double iw) const;

    // ms from the start of the clock to its first showing; after that it
    // wakes only when the shown second changes.
    static constexpr int PLAY_TIME_TIMEOUT = 200;
    ScheduledTimer play_timer;
    ImageRef pause_logo;
    std::vector<std::unique_ptr<CanvasItem>> stackdesc_list;
    // The application's clock (virtual under the headless front end), else the system's.
    double now() const;
    // Banks the running play time.
    void updateTime();
    // Banks the time and gives the deal's playing time as text.
    std::string getTime();
    void startPlayTimer();
    void stopPlayTimer();
    // Shows the running time; with do_after set, keeps the clock ticking.
    void updatePlayTime(int do_after = 1);
    // Toggles the pause.
    virtual void doPause();
    void displayPauseImage();
    // Status bar fields by (key, text): "info" and "help"; none empties both.
    void showHelp(const std::vector<std::pair<std::string, std::string>>& pairs = {});
    void showStackDesc();
    // True when notes were shown and are now gone.
    bool deleteStackDesc();
    bool canFindCard() const;
    bool canShowFullPicture() const;

    // n passes over the rows without animation, face up unless `flip` is 0.
    void _dealNumRows(int n, int flip = 1);
    void _startDealNumRows(int n, int flip = 1);
    void _startDealNumRowsAndDealSingleRow(int n, int flip = 1);
    // The whole talon: as many full passes over the rows as it holds, all but
    // the last without animation, then one card to each of the first stacks
    // of `rest` for the cards left over.
    void _dealRoundsAndRest(const StackList& rest);
    // A staircase: pass i goes over rows i to the last; `quick` passes without
    // animation, then the deal sound and `shown` passes more.
    void _dealStaircase(int quick, int shown);
    void _startAndDealRow();
    void _startDealNumRowsAndDealRowAndCards(int n);
    void _startAndDealRowAndCards();

    // For highlighting, the stacks choose the cards and the game draws the frames.
    // Widening of a frame beyond its cards: (left, right, top, bottom).
    using FrameDelta = std::array<int, 4>;
    // Frames every card of the suit and rank that its stack lets be
    // highlighted by rank; the caller keeps the frames as long as it likes.
    std::vector<std::unique_ptr<CanvasItem>> highlightCard(int suit, int rank);
    // (stacks, minimum pile length) pairs for the pile highlighting.
    virtual std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const;
    // Frames the runs, keeps them `sleep` seconds and removes them: EVENT_HANDLED,
    // or 0 when nothing was drawn (no entry, or paused).
    virtual int _highlightCards(const std::vector<HighlightEntry>& info, double sleep = 1.5,
                                const FrameDelta& delta = {1, 1, 1, 1});
    // The frames alone, left to the caller; none while paused.
    std::vector<std::unique_ptr<CanvasItem>> _highlightFrames(const std::vector<HighlightEntry>& info,
                                                              const FrameDelta& delta = {1, 1, 1, 1});
    // Frames the visible table to say that nothing matches.
    virtual void highlightNotMatching();
    // Frames the movable piles; 0 when there were none.
    int highlightPiles(double sleep = 1.5);

    // The stack a dragged card is meant for; null when no candidate is near.
    Stack* getClosestStack(const AbstractCard& card, const Stack* dragstack);
    // Chooses among the candidates for a card at (cx, cy): by default the nearest.
    virtual Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack);
    // Whether card2 on stack2 matches card1 on stack1 for click highlighting;
    // the base answers by HighlightMatch_Rule.
    virtual bool shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                                     const AbstractCard& card2) const;
    using HighlightMatchRule = bool (*)(const Stack&, const AbstractCard&, const Stack&, const AbstractCard&);
    // The matching rules games choose from: colour, suit or rank relations
    // between ranks one apart; the W forms also join King and Ace.
    static bool _shallHighlightMatch_AC(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_ACW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_SS(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_SSW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_RK(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_RKW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_BO(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_BOW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_SC(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    static bool _shallHighlightMatch_SCW(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2);
    // The rule that the first row's kind stands for (its W form for rows of
    // mod 13; none for a kind of no such rule): a family whose highlighting
    // mirrors its rows names it once, and a variant that changes the rows
    // changes the highlighting with them. The table becomes that rule when built.
    static bool _shallHighlightMatch_Rows(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                                          const AbstractCard& c2);
    // What a row of this kind highlights by that rule: the plain and the
    // wrapping rule; `checked` tells whether the table checks are about it.
    struct RowHighlight {
        HighlightMatchRule plain = nullptr;
        HighlightMatchRule wrap = nullptr;
        bool checked = false;
        // The one that rows of that mod take.
        HighlightMatchRule forMod(int mod) const { return mod == 13 ? wrap : plain; }
    };
    static RowHighlight rowHighlight(const Stack& row);
    // Waits through the window (which stops any running wait first), or
    // sleeps; virtual so that a front end or a test can watch what is shown meanwhile.
    virtual void sleep(double seconds);
    void interruptSleep();
    // Asks the player when confirmation is on; true to go on. A negative
    // confirm follows the option; without dialogs the answer is yes.
    virtual bool areYouSure(const std::string& title = {}, const std::string& text = {}, int confirm = -1);
    // Tells the player about a failure that lost nothing.
    virtual void showMessage(const std::string& title, const std::string& text);
    std::pair<int, int> getInvisibleCoords() const;
    bool isVisibleCoord(int x, int y) const;
    // Declares a drop region while the game builds its table.
    void setRegion(const StackList& stacks, const Rect& rect, int priority = 0);
    void optimizeRegions();

protected:
    int GAME_VERSION = 1;
    // The hint engine and the solver adapter a game names.
    HintFactory Hint_Class = defaultHintClass();
    SolverFactory Solver_Class;
    // Stack classes a game's createGame and its layout use.
    StackFactory Talon_Class;
    StackFactory Waste_Class;
    StackFactory Foundation_Class;
    StackFactory RowStack_Class;
    StackFactory ReserveStack_Class;
    // The rule of the default shallHighlightMatch; none matches nothing.
    HighlightMatchRule HighlightMatch_Rule = nullptr;

    void adoptStack(std::unique_ptr<Stack> stack);

private:
    bool dealing_ = false;
    // The refusal of a nested deal, restore or end; true when refused.
    bool refuseWhileDealing(const char* what) const;
    void commonCreate(App& app);
    // The generator's state for a recorder, shared with the last one recorded
    // when it is the same: saving or shuffling without drawing keeps one copy.
    SharedRandomState sharedRandomState();
    HintInterface* stuckDetector();
    int nextDemoGameId();
    bool _defaultTableClick(bool stack_handled);
    int _tableClick(void (Menubar::*command)());
    void recordTextCoords();
    // Table checks printed at a debug level, never stopping the game.
    void _checkGame();
    // Puts the rule that the rows stand for in place of _shallHighlightMatch_Rows.
    void settleHighlightRule();
    void record(AtomicMove move, bool clear_hints);
    // Adds the deal's casino balance to the statistics when the deal counts.
    void postBalance();
    bool confirmOption(int confirm) const;
    void placeOnTalon(const CardList& list);
    Value playerName() const;
    Value playerStats() const;

    SharedRandomState recorded_state_;
    ScheduledTimer demo_timer_;
    // Hands the canvas bindings a way to tell that the game is gone.
    std::shared_ptr<Game*> alive_ = std::make_shared<Game*>(this);
    std::vector<std::unique_ptr<Stack>> owned_stacks_;
    std::unique_ptr<CanvasRectangle> debug_frame;
};

// Deals the opening layout as one row and the talon's first deal: listed
// before the game's base, `StartDealRowAndCards<Klondike>`.
template <class Base>
class StartDealRowAndCards : public Base {
public:
    using Base::Base;
    void startGame() override { this->_startAndDealRowAndCards(); }
};

// Marks the game busy for a scope and restores the previous flag on every exit.
class BusyScope {
public:
    explicit BusyScope(Game& game) : game_(game), old_(game.busy) { game.busy = 1; }
    ~BusyScope() { game_.busy = old_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Game& game_;
    int old_;
};

// Lowers the recording state for a scope (enterState) and puts it back.
class StateScope {
public:
    StateScope(Game& game, int state) : game_(game), old_(game.enterState(state)) {}
    ~StateScope() { game_.leaveState(old_); }
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    Game& game_;
    int old_;
};

// Sets the option `animations` for a scope and gives the player's value back
// on every exit path; nothing happens without options.
class AnimationsScope {
public:
    AnimationsScope(Game& game, int level);
    ~AnimationsScope();
    AnimationsScope(const AnimationsScope&) = delete;
    AnimationsScope& operator=(const AnimationsScope&) = delete;

private:
    int* option_ = nullptr;
    int old_ = 0;
};

}  // namespace tavro
