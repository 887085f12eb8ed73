// The game's life cycle, its cards and the shuffle, the move recorders and
// the history with undo, redo and bookmarks.
#include "engine/core/game.h"

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/game/loadgameerror.h"
#include "engine/host/resampling.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <typeinfo>

#include "engine/core/acard.h"
#include "engine/core/counting.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/host/audio.h"
#include "engine/host/bars.h"
#include "engine/host/canvas.h"
#include "engine/host/dialogs.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/host/root.h"
#include "engine/host/stats_iface.h"
#include "engine/io/dump.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/talon.h"
#include "engine/tavro_cards/cards.h"

namespace tavro {

namespace {

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Sets a value for a scope and puts the old one back on every exit.
template <class T>
class Restore {
public:
    // The old value is copied before the new one is written, so the destructor puts back what was
    // there at construction. This holds on a normal return and when an exception unwinds the
    // scope.
    Restore(T& ref, T value) : ref_(ref), old_(ref) { ref_ = value; }
    ~Restore() { ref_ = old_; }
    // Copying is deleted, so two objects can never each put the same old value back.
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    // This is a reference, so the guarded variable must outlive this object.
    T& ref_;
    T old_;
};

}  // namespace

Game::Game(const GameInfo& gi) : gameinfo(gi), id(gi.id) {
    TAVRO_ASSERT_MSG(id > 0, "a game id must be above 0");
    const auto& st = settings();
    version = st.VERSION;
    version_tuple.assign(std::begin(st.VERSION_TUPLE), std::end(st.VERSION_TUPLE));
    // The call is qualified, so Game's own reset runs. It starts the object with empty move,
    // statistics, save and load records.
    Game::reset();
}

Game::~Game() = default;

void Game::adoptStack(std::unique_ptr<Stack> stack) {
    // A stack's id must equal its place in allstacks: the first stack made has id 0, the next id
    // 1. allstacks keeps plain pointers to the stacks that owned_stacks_ owns, so the two lists
    // grow together.
    TAVRO_ASSERT_MSG(stack->id == static_cast<int>(allstacks.size()), "stacks must be made one at a time");
    allstacks.push_back(stack.get());
    owned_stacks_.push_back(std::move(stack));
}

// create and createPreview both start here. It binds the app and clears the file name, the drag
// state and the texts. A start player is taken from the options only when none is known yet.
void Game::commonCreate(App& a) {
    app = &a;
    filename.clear();
    drag = GameDrag{};
    texts = GameTexts{};
    init_texts = GameTextCoords{};
    if (!gstats.start_player && app->opt) gstats.start_player = app->opt->player;
}

void Game::create(App& a) {
    BusyScope busy_scope(*this);
    commonCreate(a);
    setCursor(CURSOR_WATCH);
    if (app->top) {
        const std::string title = settings().TITLE + " - " + getTitleName();
        app->top->wm_title(title);
        app->top->wm_iconname(title);
    }
    if (app->intro.progress) app->intro.progress->update(1);
    // The layout is built, the highlight rule settled and the stack groups turned into tuples
    // before any stack is prepared and checked.
    createGame();
    settleHighlightRule();
    sg.to_tuples();
    for (Stack* st : allstacks) {
        st->prepareStack();
        st->assertStack();
    }
    TAVRO_ASSERT_MSG(s.talon != nullptr, "every game needs a talon");
    if (settings().DEBUG) _checkGame();
    optimizeRegions();
    // Cards are made only when none exist, so a second create keeps the existing card objects.
    if (cards.empty()) cards = createCards(app->intro.progress != nullptr);
    initBindings();
    Canvas* cv = app->canvas;
    const Options* o = app->opt;
    if (cv) {
        // The canvas counts as busy only while it is being sized; the flag goes back when this
        // block ends.
        Restore<bool> canvas_busy(cv->busy, true);
        bool sized = false;
        // A size remembered for this game id is used when the options keep per-game geometry. Auto
        // scaling below still sets its own size.
        if (o && o->save_games_geometry) {
            if (auto it = o->games_geometry.find(id); it != o->games_geometry.end()) {
                cv->config_size(it->second.width, it->second.height);
                sized = true;
            }
        }
        if (USE_IMAGE_LIBRARY) {
            const double sx = o ? o->scale_x : 1.0, sy = o ? o->scale_y : 1.0;
            // Auto scaling starts from the last window size. When that size is missing, the scaled
            // table plus its margins is used: a 600x400 table at scale 1.5 with 10-pixel margins
            // gives 920x620.
            if (o && o->auto_scale) {
                Size size = o->game_geometry;
                // No table size remembered yet (the first start): the table's own size.
                if (size.width <= 0 || size.height <= 0)
                    size = {roundHalfEven(width * sx) + 2 * cv->xmargin, roundHalfEven(height * sy) + 2 * cv->ymargin};
                cv->setInitialSize(size.width, size.height, false, false);
            } else if (!sized) {
                cv->setInitialSize(roundHalfEven(width * sx), roundHalfEven(height * sy));
            }
            if (app->top) app->top->wm_geometry("");
            // The initial text places are recorded before resizeGame, which positions each text
            // from them.
            recordTextCoords();
            resizeGame();
            // Every card starts at the talon's position until the deal moves it.
            for (auto& c : cards) c->moveTo(s.talon->x, s.talon->y);
        } else {
            cv->setInitialSize(width, height);
            if (app->top) app->top->wm_geometry("");
        }
        if (app->top) app->top->update_idletasks();
    }
    // At debug level 4 or higher a green frame outlines the table's unscaled area.
    if (settings().DEBUG >= 4 && cv) {
        debug_frame = cv->createRectangle(0, 0, width, height, RectangleStyle{.width = 2, .outline = "green"});
    }
    // Marks the start of play time measurement for this game.
    stats.update_time = now();
}

void Game::recordTextCoords() {
    // A missing text leaves its slot empty. Null entries of the list are skipped, so
    // init_texts.list can be shorter than texts.list; resizeGame pairs the two lists only up to
    // the shorter one.
    init_texts = GameTextCoords{};
    auto at = [](const std::unique_ptr<CanvasText>& t) -> std::optional<Point> {
        if (!t) return std::nullopt;
        return t->init_coord;
    };
    init_texts.info = at(texts.info);
    init_texts.help = at(texts.help);
    init_texts.misc = at(texts.misc);
    init_texts.score = at(texts.score);
    init_texts.base_rank = at(texts.base_rank);
    for (const auto& t : texts.list)
        if (t) init_texts.list.push_back(t->init_coord);
}

void Game::_checkGame() {
    // These checks only report through print_err and change nothing.
    const std::string cls = gameinfo.gameclass.name.empty() ? std::string("Game") : gameinfo.gameclass.name;
    if (!s.foundations.empty()) {
        long sum = 0;
        // The foundations together must hold every card: two decks of 52 cards with eight
        // foundations of 13 each give 104, which matches ncards.
        for (const Stack* f : s.foundations) sum += f->cap.max_cards;
        if (sum != gameinfo.ncards)
            print_err("invalid sum of foundations.max_cards: " + cls + ": " + std::to_string(sum) + " " +
                               std::to_string(gameinfo.ncards),
                           2);
    }
    if (!s.rows.empty()) {
        const Stack& row = *s.rows.front();
        const RowHighlight expected = rowHighlight(row);
        // The check applies only when rowHighlight marks the first row as checkable. The rule must
        // then be its plain or wrap variant, and a row whose mod is 13 must use the wrap variant.
        if (expected.checked) {
            const std::string which = cls + ", " + row.className();
            if (HighlightMatch_Rule != expected.plain && HighlightMatch_Rule != expected.wrap)
                print_err("shallHighlightMatch is not valid:  " + which, 2);
            if (row.cap.mod == 13 && HighlightMatch_Rule != expected.wrap)
                print_err("shallHighlightMatch is not valid (wrap):  " + which, 2);
        }
    }
    // Round texts exist only on a canvas, so only a game on one is asked about them.
    if (app && app->canvas) {
        // A round text must be present exactly when the talon allows more than one round.
        const int rounds = s.talon->max_rounds;
        if (rounds > 1 && !s.talon->texts.rounds) print_err("max_rounds > 1, but no round text: " + cls, 2);
        if (rounds == 1 && s.talon->texts.rounds) print_err("max_rounds == 1, but a round text: " + cls, 2);
    }
}

void Game::settleHighlightRule() {
    // Only the generic row rule is replaced. A game that set a rule of its own, or that has no
    // rows, keeps its rule.
    if (HighlightMatch_Rule != &Game::_shallHighlightMatch_Rows || s.rows.empty()) return;
    const Stack& row = *s.rows.front();
    // The variant that rowHighlight gives for the first row's mod becomes the rule for the game.
    HighlightMatch_Rule = rowHighlight(row).forMod(row.cap.mod);
}

void Game::destruct() {
    // Lets each stack take down what it built; the stacks themselves stay in allstacks.
    for (Stack* st : allstacks) st->destruct();
}

// A preview has no title, bindings, sizing from options or progress display, and it always makes
// fresh cards.
void Game::createPreview(App& a) {
    BusyScope busy_scope(*this);
    commonCreate(a);
    // The preview factor is at least 1, and 1 is used when there is no canvas.
    preview = std::max(1, app->canvas ? app->canvas->preview : 1);
    createGame();
    settleHighlightRule();
    // An open stack whose max_accept is below its min_accept can take no card, so it is dropped
    // from the open stacks.
    std::erase_if(sg.openstacks, [](const Stack* st) { return st->cap.max_accept < st->cap.min_accept; });
    sg.hp_stacks.clear();
    // hp_stacks is rebuilt from the drop stacks that can move two or more cards at once.
    for (Stack* st : sg.dropstacks)
        if (st->cap.max_move >= 2) sg.hp_stacks.push_back(st);
    for (Stack* st : allstacks) {
        st->prepareStack();
        st->assertStack();
    }
    optimizeRegions();
    cards = createCards(false);
    if (app->canvas) app->canvas->setInitialSize(width, height);
}

// Everything about the current deal is always cleared, and startMoves empties the move history.
void Game::reset(bool restart) {
    filename.clear();
    demo.reset();
    solver.reset();
    hints = GameHints{};
    saveinfo = GameSaveInfo{};
    loadinfo = GameLoadInfo{};
    snapshots.clear();
    failed_snapshots.clear();
    stats = GameStatsStruct{};
    startMoves();
    // A restart keeps the game-wide statistics, the save records with their bookmarks and the win
    // animation state. A new game clears them too.
    if (!restart) {
        gstats = GameGlobalStatsStruct{};
        gsaveinfo = GameGlobalSaveInfo{};
        win_animation = GameWinAnimation{};
    }
}

std::string Game::getTitleName() const {
    if (app) {
        // A title the app holds for this id wins over the name in gameinfo.
        if (auto name = app->getGameTitleName(id)) return *name;
    }
    return gameinfo.name;
}

std::string Game::getGameNumber(bool format) const {
    // Without a generator there is no game number, and an empty string is returned.
    if (!random) return {};
    return (format ? "#" : "") + random->getSeedAsStr();
}

void Game::setSize(double w, double h) {
    // The margin defaults to 10 without a canvas. For example, 700.4 x 500.5 gives a 700x500 table
    // and an init_size of 720x520.
    width = roundHalfEven(w);
    height = roundHalfEven(h);
    const int xm = app && app->canvas ? app->canvas->xmargin : 10;
    const int ym = app && app->canvas ? app->canvas->ymargin : 10;
    init_size = {width + 2 * xm, height + 2 * ym};
}

void Game::setCursor(const std::string& cursor) {
    if (app && app->canvas) app->canvas->config_cursor(cursor);
}

bool Game::refuseWhileDealing(const char* what) const {
    // Returns true when the request is refused. A request made during the deal is only logged,
    // never queued.
    if (!dealing_) return false;
    print_err(std::string(what) + " was asked for while the cards are being dealt: refused", 1);
    return true;
}

void Game::newGame(std::shared_ptr<RandomBase> rnd, bool restart, bool autoplay, bool do_shuffle,
                   const std::function<void()>& dealer) {
    if (refuseWhileDealing("a new deal")) return;
    // dealing_ stays set for the whole deal. Restore puts the previous value back even if the deal
    // throws.
    Restore<bool> dealing(dealing_, true);
    finished = false;
    stuck = false;
    BusyScope busy_scope(*this);
    setCursor(CURSOR_WATCH);
    stopWinAnimation();
    disableMenus();
    // The redeal animation runs on the old cards, before reset and resetGame take them off the
    // table.
    if (do_shuffle) redealAnimation();
    reset(restart);
    resetGame();
    // A given generator is reset to its start. Without one, a new seed is drawn, so the generator
    // must be in place before the shuffle.
    createRandom(std::move(rnd));
    if (do_shuffle) {
        shuffle();
        // After the shuffle every card lies on the talon. The deal then takes them from there.
        TAVRO_ASSERT_MSG(s.talon->cards.size() == cards.size(), "the shuffle lost cards");
    }
    // Each stack's text is refreshed for the new deal.
    for (Stack* st : allstacks) st->updateText();
    updateText();
    // The deal's animation lets timers run: the last game's clock stops here,
    // and the new one shows no time of it until it starts after the deal.
    play_timer.cancel();
    stats.update_time = now();
    // The status starts the new deal at 0/0 moves.
    updateStatus({.player = playerName(), .gamenumber = getGameNumber(true), .moves = Value::list({0, 0}),
                  .stats = playerStats(), .time = format_time(0), .stuck = std::string()});
    if (app) app->reset_solver_dialog();
    // A real game maps its main window using the options' maximized and fullscreen switches.
    if (!preview && app && app->top && app->opt) app->top->wm_map(app->opt->wm_maximized, app->opt->wm_fullscreen);
    stopSamples();
    // The deal runs in S_INIT. startMoves afterwards drops anything recorded while dealing, so the
    // history begins at the dealt position.
    moves.state = S_INIT;
    // A dealer callback replaces the resize and startGame, which run only when no callback is
    // given.
    if (dealer) {
        dealer();
    } else {
        if (!preview) resizeGame();
        startGame();
    }
    startMoves();
    // The cards lie where the deal put them; what follows (automatic play,
    // a win found at once) may end this game and start the next.
    dealing_ = false;
    for (Stack* st : allstacks) st->updateText();
    // The dealt position becomes the first snapshot.
    updateSnapshots();
    updateText();
    updateStatus({.moves = Value::list({0, 0})});
    updateMenus();
    stopSamples();
    if (autoplay) {
        autoPlay();
        // Automatic play at the start of a deal does not count as the player's moves.
        stats.player_moves = 0;
    }
    setCursor(app ? app->top_cursor : std::string());
    stats.update_time = now();
    // A preview gets no play timer.
    if (!preview) startPlayTimer();
}

void Game::restoreGame(Game& g, bool do_reset) {
    if (refuseWhileDealing("a saved position")) return;
    // The fit check runs before anything of this game changes, so a position that does not fit
    // leaves the current game as it was.
    checkPositionFits(*this, g);
    Restore<bool> dealing(dealing_, true);
    BusyScope busy_scope(*this);
    if (do_reset) reset();
    resetGame();
    // When g is this object, only the cards are laid out again from its load records; nothing is
    // copied.
    if (&g != this) {
        filename = g.filename;
        version = g.version;
        version_tuple = g.version_tuple;
        random = g.random;
        moves = g.moves;
        // A bookmark holds no statistics or save records: the game goes on with
        // its own, which the reader lent to the loaded object for a reset.
        if (do_reset || g.loadinfo.stream_kind != STREAM_BOOKMARK) {
            stats = g.stats;
            gstats = g.gstats;
            saveinfo = g.saveinfo;
            gsaveinfo = g.gsaveinfo;
        }
        finished = g.finished;
        snapshots = g.snapshots;
    }
    // The talon's round comes from the load records, not from the copied fields.
    s.talon->round = g.loadinfo.talon_round;
    TAVRO_ASSERT_MSG(allstacks.size() == g.loadinfo.stacks.size(), "the position has another number of stacks");
    {
        // The state is S_RESTORE only while the cards are laid out. It returns to its previous
        // value after this block.
        Restore<int> state(moves.state, S_RESTORE);
        for (size_t i = 0; i < allstacks.size(); ++i) {
            // Each entry is a card id and a face flag. The id indexes cards directly, and the flag
            // turns the card face up or down before it joins its stack.
            for (const auto& [card_id, face_up] : g.loadinfo.stacks[i]) {
                TAVRO_ASSERT(card_id >= 0 && card_id < static_cast<int>(cards.size()));
                AbstractCard* c = cards[static_cast<size_t>(card_id)].get();
                if (face_up)
                    c->showFace();
                else
                    c->showBack();
                allstacks[i]->addCard(c);
            }
        }
    }
    // Stack limits changed during play and kept in the save records are applied again after the
    // cards lie in place.
    for (const auto& [stack_id, caps] : saveinfo.stack_caps) {
        TAVRO_ASSERT(stack_id >= 0 && stack_id < static_cast<int>(allstacks.size()));
        caps.applyTo(allstacks[static_cast<size_t>(stack_id)]->cap);
    }
    // The game's own restore step runs after the shared state is back, and before the texts and
    // status are refreshed from it.
    _restoreGameHook(g);
    for (Stack* st : allstacks) st->updateText();
    updateText();
    updateStatus({.player = playerName(), .gamenumber = getGameNumber(true),
                  .moves = Value::list({moves.index, stats.total_moves}), .stats = playerStats()});
    if (!preview) {
        updateMenus();
        if (app && app->top && app->opt) app->top->wm_map(app->opt->wm_maximized, app->opt->wm_fullscreen);
    }
    setCursor(app ? app->top_cursor : std::string());
    stats.update_time = now();
    // The play timer starts again even for a preview.
    startPlayTimer();
}

void Game::restoreGameFromBookmark(const std::string& bookmark) {
    BusyScope busy_scope(*this);
    // The bookmark string is read with the same limits quitGame uses when it writes one.
    ObjectReader reader(bookmark, CARRY_OVER_LIMITS);
    std::shared_ptr<Game> g = _undumpGame(reader);
    TAVRO_ASSERT_MSG(g->id == id, "a bookmark of another game");
    // With do_reset false, statistics and save records come from the loaded object only when its
    // stream is not a bookmark.
    restoreGame(*g, false);
}

void Game::resetGame() {
    hints.list.reset();
    TAVRO_ASSERT_MSG(s.talon != nullptr, "every game needs a talon");
    // The talon is emptied before each stack resets.
    s.talon->removeAllCards();
    for (Stack* st : allstacks) st->resetGame();
}

// Builds a bit set of differences: 1 means another game id, 2 another cardset, and 16 another
// generator type or initial seed. The same game dealt with a new seed gives 16, and an empty
// result means the same game, cardset and generator.
int Game::nextGameFlags(int next_id, const RandomBase* rnd) const {
    int flags = 0;
    if (next_id != id) flags |= 1;
    if (app && app->nextgame.cardset != app->cardset) flags |= 2;
    if (rnd) {
        const RandomBase* current = random.get();
        if (!current || typeid(*rnd) != typeid(*current) || rnd->initial_seed != current->initial_seed) flags |= 16;
    }
    return flags;
}

void Game::quitGame(int next_id, std::shared_ptr<RandomBase> rnd, std::shared_ptr<Game> loadedgame, int startdemo,
                    bool bookmark, bool holdgame) {
    updateTime();
    std::optional<std::vector<std::uint8_t>> data;
    // Carrying over keeps this game's id and generator and writes the position as a carried-over
    // stream. The bytes are copied into the next-game record.
    if (bookmark) {
        next_id = id;
        rnd = random;
        ObjectWriter writer(CARRY_OVER_LIMITS);
        _dumpGame(writer, STREAM_CARRIED_OVER);
        const std::string& bytes = writer.bytes();
        data.emplace(bytes.begin(), bytes.end());
    }
    if (next_id > 0) setCursor(CURSOR_WATCH);
    // Without an app there is nowhere to record the next game, and nothing further happens.
    if (!app) return;
    auto& ng = app->nextgame;
    ng.id = next_id;
    ng.random = std::move(rnd);
    ng.loadedgame = std::move(loadedgame);
    ng.startdemo = startdemo;
    ng.holdgame = holdgame ? 1 : 0;
    ng.bookmark = std::move(data);
    // Empty values clear the game number, moves, statistics and time in the status bar.
    updateStatus({.gamenumber = Value(), .moves = Value(), .stats = Value(), .time = Value()});
    // Leaving the main loop lets the app start whatever nextgame now describes.
    if (app->top) app->top->mainquit();
}

void Game::endGame(bool restart, bool bookmark, bool holdgame) {
    // A preview has no end to record, and ending during the deal is refused.
    if (preview || refuseWhileDealing("the end of the game")) return;
    if (app) app->wm_save_state();
    if (pause) doPause();
    // A held or carried-over game is only paused; its statistics and balance are untouched.
    if (holdgame || bookmark) return;
    if (restart) {
        // A restart counts only a played deal: one with a history and at least one player move.
        if (moves.index > 0 && getPlayerMoves() > 0) {
            ++gstats.restarted;
            // Starting a played deal over is a new attempt at it: the one
            // given up is paid for, or a casino game could be replayed for free.
            postBalance();
        }
        return;
    }
    // A real end updates the statistics first, then posts the balance.
    updateStats();
    postBalance();
}

void Game::postBalance() {
    const int balance = getGameBalance();
    // Only a non-zero balance of a game that keeps balances is posted. It is added to the game's
    // total and session entries and to gameid_balance.
    if (balance != 0 && shallUpdateBalance() && app && app->stats) {
        int& total = app->stats->total_balance[id];
        int& session = app->stats->session_balance[id];
        total = saturatingAdd(total, balance);
        session = saturatingAdd(session, balance);
        app->stats->gameid_balance = saturatingAdd(app->stats->gameid_balance, balance);
    }
}

void Game::restartGame() {
    if (refuseWhileDealing("a restart")) return;
    endGame(true);
    // The same generator is handed back, and createRandom resets it to its start, so the same deal
    // comes back.
    newGame(random, true);
}

int Game::enterState(int state) {
    const int old = moves.state;
    // The state can only be lowered here. Asking for a higher state leaves it as it is, and the
    // old value is returned for leaveState.
    if (state < old) moves.state = state;
    return old;
}

void Game::leaveState(int old_state) { moves.state = old_state; }

void Game::createRandom(std::shared_ptr<RandomBase> rnd) {
    if (rnd) {
        random = std::move(rnd);
        random->reset();
        return;
    }
    TAVRO_ASSERT_MSG(app && app->gamerandom, "a random deal needs the application's generator");
    RandomBase& gr = *app->gamerandom;
    // When the current deal used a TavroRandom, the app's generator first takes its state, so
    // successive random deals go on from where the last one stood.
    if (random && dynamic_cast<const TavroRandom*>(random.get())) gr.setstate(random->getstate());
    // The new seed is drawn between 10000000000000000 and MAX_SEED and marked as a random deal.
    const mpz_class seed = gr.randrange(mpz_class("10000000000000000"), RandomBase::MAX_SEED());
    random = std::make_shared<TavroRandom>(seed);
    random->origin = RandomBase::ORIGIN_RANDOM;
}

// Cards are made deck by deck: every rank of every suit, then the trumps under suit index nsuits.
// Ids are consecutive, so two decks of 4 suits and 13 ranks give ids 0 to 103.
std::vector<std::unique_ptr<AbstractCard>> Game::createCards(bool progress) {
    ProgressWindow* pw = progress && app ? app->intro.progress : nullptr;
    std::vector<std::unique_ptr<AbstractCard>> made;
    // Plain variables: lambdas cannot capture structured bindings before clang 16.
    const int x = s.talon ? s.talon->x : 0;
    const int y = s.talon ? s.talon->y : 0;
    const int nsuits = static_cast<int>(gameinfo.suits.size());
    int next = 0;
    auto add = [&](int deck, int suit, int rank) {
        // A card that _createCard does not make takes no id. The count check below then demands
        // that the made cards still add up to ncards.
        if (auto c = _createCard(next, deck, suit, rank, x, y)) {
            made.push_back(std::move(c));
            ++next;
            if (pw) pw->update(1);
        }
    };
    for (int deck = 0; deck < gameinfo.decks; ++deck) {
        for (int suit : gameinfo.suits)
            for (int rank : gameinfo.ranks) add(deck, suit, rank);
        for (int trump : gameinfo.trumps) add(deck, nsuits, trump);
    }
    TAVRO_ASSERT_MSG(next == gameinfo.ncards, "the game made " + std::to_string(next) + " cards, not " +
                                                  std::to_string(gameinfo.ncards));
    return made;
}

std::unique_ptr<AbstractCard> Game::_createCard(int card_id, int deck, int suit, int rank, int x, int y) {
    TAVRO_ASSERT_MSG(app && app->cardviews, "cards are made by the front end's card views");
    return app->cardviews->createCard(card_id, deck, suit, rank, *this, x, y);
}

void Game::placeOnTalon(const CardList& list) {
    // Each card joins the talon in list order and is turned face down.
    for (AbstractCard* c : list) {
        s.talon->addCard(c, true, false);
        c->showBack(false);
    }
}

void Game::shuffle() {
    CardList list;
    for (auto& c : cards) list.push_back(c.get());
    // For an LCRandom31 generator, the list is rearranged by ms_rearrange before the shuffle.
    if (dynamic_cast<const LCRandom31*>(random.get())) list = ms_rearrange(list);
    // The generator is reset before each shuffle, so one seed always gives one order. The game's
    // hook may still reorder the result.
    random->reset();
    random->shuffle(list);
    placeOnTalon(_shuffleHook(std::move(list)));
}

void Game::shuffleSeparateDecks() {
    random->reset();
    // The cards are cut into blocks of cards.size() / decks, each shuffled in turn by one
    // generator stream. 104 cards in 2 decks give blocks 0-51 and 52-103. With 105 cards, card 104
    // forms a third block of one.
    const size_t n = cards.size() / static_cast<size_t>(std::max(1, gameinfo.decks));
    CardList result;
    for (size_t d = 0; d * n < cards.size() && n > 0; ++d) {
        CardList part;
        for (size_t i = d * n; i < d * n + n && i < cards.size(); ++i) part.push_back(cards[i].get());
        random->shuffle(part);
        result.insert(result.end(), part.begin(), part.end());
    }
    placeOnTalon(_shuffleHook(std::move(result)));
}

ShuffleSelector cardsOfRank(int rank, RankOrder order) {
    // With BY_DECK_AND_SUIT the key holds the deck and the suit. Otherwise it holds only the suit,
    // so cards of one suit from different decks share a key.
    if (order == RankOrder::BY_DECK_AND_SUIT)
        return [rank](const AbstractCard& c) { return std::pair{c.rank == rank, ShuffleKey{c.deck, c.suit}}; };
    return [rank](const AbstractCard& c) { return std::pair{c.rank == rank, ShuffleKey{c.suit}}; };
}

std::pair<CardList, CardList> Game::_shuffleHookMoveSorter(const CardList& list, const ShuffleSelector& func,
                                                           int ncards) const {
    struct Selected {
        ShuffleKey key;
        size_t distance;
        AbstractCard* card;
    };
    CardList others;
    std::vector<Selected> selected;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        AbstractCard* c = list[i];
        // Once ncards cards are chosen, every later card goes to the others without calling func.
        if (static_cast<int>(selected.size()) >= ncards) {
            others.push_back(c);
            continue;
        }
        auto [sel, key] = func(*c);
        if (sel)
            selected.push_back({std::move(key), n - i, c});
        else
            others.push_back(c);
    }
    // The chosen cards are sorted by key, largest first. Within one key the card that came earlier
    // in the list comes first: in a list of 5, the card at index 1 (distance 4) precedes the one
    // at index 3 (distance 2).
    std::stable_sort(selected.begin(), selected.end(), [](const Selected& a, const Selected& b) {
        if (a.key != b.key) return a.key > b.key;
        return a.distance > b.distance;
    });
    CardList chosen;
    for (const auto& sc : selected) chosen.push_back(sc.card);
    return {std::move(others), std::move(chosen)};
}

CardList Game::_shuffleHookMoveToTop(const CardList& list, const ShuffleSelector& func, int ncards) const {
    auto [others, chosen] = _shuffleHookMoveSorter(list, func, ncards);
    // The chosen cards follow all the others, after the last of them.
    others.insert(others.end(), chosen.begin(), chosen.end());
    return others;
}

CardList Game::_shuffleHookMoveToBottom(const CardList& list, const ShuffleSelector& func, int ncards) const {
    auto [others, chosen] = _shuffleHookMoveSorter(list, func, ncards);
    // The chosen cards come before all the others.
    chosen.insert(chosen.end(), others.begin(), others.end());
    return chosen;
}

// Each card is written as suit, rank padded to three digits and face flag, and stacks are joined
// by '-'. Suit 2, rank 11, face up gives "20111", and an empty stack leaves two dashes side by
// side. The deck is not written, so equal cards from different decks look alike.
std::string Game::getSnapshotHash() const {
    std::string out;
    char buf[32];
    for (size_t i = 0; i < allstacks.size(); ++i) {
        if (i) out += '-';
        for (const AbstractCard* c : allstacks[i]->cards) {
            std::snprintf(buf, sizeof buf, "%d%03d%d", c->suit, c->rank, c->face_up);
            out += buf;
        }
    }
    return out;
}

std::uint64_t Game::getSnapshot() const { return std::hash<std::string>{}(getSnapshotHash()); }

// Each distinct hash is kept once, in the order it was first seen; the search is linear.
void Game::updateSnapshots() {
    const std::uint64_t h = getSnapshot();
    if (std::find(snapshots.begin(), snapshots.end(), h) == snapshots.end()) snapshots.push_back(h);
}

void Game::record(AtomicMove move, bool clear_hints) {
    // Only in states S_DEAL to S_PLAY does the move join the current group, but it is always
    // carried out.
    if (moves.state >= S_DEAL && moves.state <= S_PLAY) moves.current.push_back(move);
    tavro::redo(move, *this);
    if (clear_hints) hints.list.reset();
}

void Game::moveMove(int ncards, Stack& from_stack, Stack& to_stack, int frames, int shadow) {
    TAVRO_ASSERT_MSG(&from_stack != &to_stack, "a move onto its own stack");
    // Moves from 1 up to the whole stack are allowed.
    TAVRO_ASSERT(ncards > 0 && ncards <= static_cast<int>(from_stack.cards.size()));
    record(AMoveMove{ncards, from_stack.id, to_stack.id, frames, shadow}, true);
}

void Game::flipMove(Stack& stack) { record(AFlipMove{stack.id}, true); }

void Game::singleFlipMove(Stack& stack) { record(ASingleFlipMove{stack.id}, true); }

void Game::flipAndMoveMove(Stack& from_stack, Stack& to_stack, int frames) {
    TAVRO_ASSERT_MSG(&from_stack != &to_stack, "a move onto its own stack");
    record(AFlipAndMoveMove{from_stack.id, to_stack.id, frames}, true);
}

void Game::turnStackMove(Stack& from_stack, Stack& to_stack) {
    TAVRO_ASSERT_MSG(&from_stack != &to_stack, "a move onto its own stack");
    TAVRO_ASSERT_MSG(to_stack.cards.empty(), "turning onto a stack that holds cards");
    record(ATurnStackMove{from_stack.id, to_stack.id}, true);
}

void Game::nextRoundMove(Stack& stack) { record(ANextRoundMove{stack.id}, true); }

void Game::saveSeedMove() {
    TAVRO_ASSERT(random != nullptr);
    // Recording the seed leaves the hints in place.
    record(ASaveSeedMove{sharedRandomState()}, false);
}

void Game::shuffleStackMove(Stack& stack) {
    TAVRO_ASSERT(random != nullptr);
    std::vector<int> ids;
    for (const AbstractCard* c : stack.cards) ids.push_back(c->id);
    record(AShuffleStackMove{stack.id, std::move(ids), sharedRandomState()}, true);
}

SharedRandomState Game::sharedRandomState() {
    // The last shared state is reused while the generator has not changed, so repeated records
    // share one copy.
    RandomState now = random->getstate();
    if (!recorded_state_ || *recorded_state_ != now)
        recorded_state_ = std::make_shared<const RandomState>(std::move(now));
    return recorded_state_;
}

void Game::updateStackMove(Stack& stack, int flags) { record(AUpdateStackMove{stack.id, flags}, false); }

void Game::flipAllMove(Stack& stack) { record(AFlipAllMove{stack.id}, true); }

void Game::saveStateMove(int flags) { record(ASaveStateMove{getState(), flags}, false); }

void Game::singleCardMove(Stack& from_stack, Stack& to_stack, int position, int frames, int shadow) {
    record(ASingleCardMove{from_stack.id, to_stack.id, position, frames, shadow}, true);
}

void Game::startMoves() {
    // Both the history and the per-deal move counters start over.
    moves = GameMoves{};
    stats._reset_statistics();
}

namespace {
// Two groups match when they have the same length and, place by place, the same move type with cmp
// returning 0.
bool sameActions(MoveHistory::Entry a, MoveHistory::Entry b, int (*cmp)(const AtomicMove&, const AtomicMove&)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].index() != b[i].index() || cmp(a[i], b[i]) != 0) return false;
    }
    return true;
}
}  // namespace

// Closes the current group of atomic moves into one history entry. It returns 0, changing nothing,
// when the group is empty.
int Game::finishMove() {
    if (moves.current.empty()) return 0;
    hints.list.reset();
    // The first move of a deal resets the other kind's counter, so a deal started by the demo and
    // taken over at once counts only the player.
    if (demo) {
        ++stats.demo_moves;
        if (moves.index == 0) stats.player_moves = 0;
    } else {
        ++stats.player_moves;
        if (moves.index == 0) stats.demo_moves = 0;
    }
    ++stats.total_moves;
    const auto index = static_cast<size_t>(moves.index);
    // A move that undoes the previous entry is marked reverse, and then the stuck check is
    // skipped.
    const bool reverse = index > 0 && sameActions(moves.history[index - 1], moves.current, cmpForUndo);
    // A move equal to the entry at the index replaces it and keeps the redo entries beyond it.
    // Otherwise the history is cut at the index: with 5 entries and index 3, a different move
    // leaves 4 entries.
    if (index < moves.history.size() && sameActions(moves.history[index], moves.current, cmpForRedo)) {
        moves.history.replace(index, moves.current);
    } else {
        moves.history.resize(index);
        moves.history.push_back(moves.current);
    }
    ++moves.index;
    moves.current.clear();
    updateSnapshots();
    updateText();
    updateStatus({.moves = Value::list({moves.index, stats.total_moves})});
    updateMenus();
    updatePlayTime(0);
    if (!reverse) updateStuck();
    if (app) app->reset_solver_dialog();
    return 1;
}

void Game::undo() {
    // Undo must be allowed, the game in play and no group open.
    TAVRO_ASSERT(canUndo());
    TAVRO_ASSERT(moves.state == S_PLAY);
    TAVRO_ASSERT(moves.current.empty());
    TAVRO_ASSERT(moves.index >= 0 && moves.index <= static_cast<int>(moves.history.size()));
    // At the start of the history there is nothing to undo, and no counter changes.
    if (moves.index == 0) return;
    --moves.index;
    {
        Restore<int> state(moves.state, S_UNDO);
        const MoveHistory::Entry entry = moves.history[static_cast<size_t>(moves.index)];
        // The entry's atomic moves are undone last first, under S_UNDO.
        for (auto it = entry.rbegin(); it != entry.rend(); ++it) tavro::undo(*it, *this);
    }
    ++stats.undo_moves;
    // An undo counts toward the total moves as well as the undo count.
    ++stats.total_moves;
    hints.list.reset();
    updateSnapshots();
    updateText();
    updateStatus({.moves = Value::list({moves.index, stats.total_moves}), .stuck = std::string()});
    updateMenus();
    // After an undo, positions that failed before are forgotten.
    failed_snapshots.clear();
    if (app) app->reset_solver_dialog();
}

void Game::redo() {
    TAVRO_ASSERT(canRedo());
    TAVRO_ASSERT(moves.state == S_PLAY);
    TAVRO_ASSERT(moves.current.empty());
    TAVRO_ASSERT(moves.index >= 0 && moves.index <= static_cast<int>(moves.history.size()));
    // At the end of the history there is nothing to redo, and no counter changes.
    if (moves.index == static_cast<int>(moves.history.size())) return;
    const MoveHistory::Entry entry = moves.history[static_cast<size_t>(moves.index)];
    ++moves.index;
    {
        Restore<int> state(moves.state, S_REDO);
        // The entry's atomic moves are carried out first to last, under S_REDO.
        for (const AtomicMove& m : entry) tavro::redo(m, *this);
    }
    ++stats.redo_moves;
    ++stats.total_moves;
    hints.list.reset();
    updateSnapshots();
    updateText();
    updateStatus({.moves = Value::list({moves.index, stats.total_moves})});
    updateMenus();
    updateStuck();
    if (app) app->reset_solver_dialog();
}

bool Game::confirmOption(int confirm) const {
    // A negative value defers to the confirm option, false without options; any other non-zero
    // value asks.
    if (confirm < 0) return app && app->opt ? app->opt->confirm : false;
    return confirm != 0;
}

int Game::setBookmark(int n, int confirm) {
    // An open move group is closed first, so the bookmark holds the position as it now stands.
    finishMove();
    if (!canSetBookmark()) return 0;
    // Replacing an existing bookmark asks first; the dialog shows n + 1, so bookmark 0 appears as
    // 1.
    if (confirmOption(confirm) && gsaveinfo.bookmarks.count(n) &&
        !areYouSure(_("Set bookmark"), fillNumber(_("Replace existing bookmark %d?"), n + 1), 1)) {
        return 0;
    }
    std::string data;
    try {
        ObjectWriter writer;
        _dumpGame(writer, 2);
        data = writer.take();
    } catch (const std::exception&) {
        return 0;
    }
    // The bookmark keeps the stream together with the history index at which it was set.
    gsaveinfo.bookmarks[n] = Bookmark{std::move(data), moves.index};
    return 1;
}

void Game::gotoBookmark(int n, int confirm, bool update_stats) {
    finishMove();
    auto it = gsaveinfo.bookmarks.find(n);
    if (it == gsaveinfo.bookmarks.end()) return;
    if (confirmOption(confirm) && !areYouSure(_("Goto bookmark"), fillNumber(_("Goto bookmark %d?"), n + 1), 1))
        return;
    setCursor(CURSOR_WATCH);
    std::shared_ptr<Game> g;
    // The bookmark is read and checked before anything changes. A damaged one leaves the game and
    // all bookmarks as they are.
    try {
        ObjectReader reader(it->second.data);
        g = _undumpGame(reader);
        TAVRO_ASSERT_MSG(g->id == id, "a bookmark of another game");
        checkPositionFits(*this, *g);
    } catch (const std::exception& e) {
        // The bookmark stays: the player learns of the damage and loses nothing more.
        setCursor(app ? app->top_cursor : std::string());
        const std::string what =
            n < 0 ? _("The position before the last jump to a bookmark cannot be read back.")
                  : fillNumber(_("Bookmark %d cannot be read back."), n + 1);
        showMessage(_("Goto bookmark"), what + "\n\n" + e.what());
        return;
    }
    // The position being left is kept as bookmark -1 without asking, so undoGotoBookmark can
    // return to it.
    setBookmark(-1, 0);
    if (update_stats) {
        ++stats.goto_bookmark_moves;
        ++gstats.goto_bookmark_moves;
    }
    restoreGame(*g, false);
}

// Returns to bookmark -1, asking as the options say, and counts nothing in the statistics.
void Game::undoGotoBookmark() { gotoBookmark(-1, -1, false); }

void Game::_dumpGame(ObjectWriter& writer, int bookmark) { tavroDumpGame(*this, writer, bookmark); }

std::shared_ptr<Game> Game::_undumpGame(ObjectReader& reader, App* a) { return tavroUndumpGame(*this, reader, a); }

void Game::_saveGame(const std::string& fname) {
    if (!canSaveGame()) return;
    // The count of saves travels in the file: one that is not written is not counted.
    const int saved = gstats.saved;
    try {
        ObjectWriter writer;
        _dumpGame(writer, STREAM_SAVED_GAME);
        // Only a complete file replaces an older one.
        writeFileAtomically(fname, writer.bytes());
    } catch (const StreamLimitError&) {
        // No reader would take such a file back: none is written, an old one stays.
        gstats.saved = saved;
        throw StreamLimitError(_("The game is too long to be saved:\nits file could not be opened again."));
    } catch (...) {
        gstats.saved = saved;
        throw;
    }
}

std::shared_ptr<Game> Game::_loadGame(const std::string& fname, App* a) { return readSavedGameFile(this, fname, a); }

namespace {
void showException(App* app, const std::string& title, const std::string& text, const std::exception& e) {
    if (app && app->dialogs)
        app->dialogs->exception(title, text, describeError(e));
    else
        print_err(text + "\n\n" + describeError(e), 0);
}
}  // namespace

// Returns false and shows the error on failure. The file name is kept only after a successful
// save.
bool Game::saveGame(const std::string& fname) {
    finishMove();
    setCursor(CURSOR_WATCH);
    try {
        _saveGame(fname);
    } catch (const std::exception& e) {
        setCursor(app ? app->top_cursor : std::string());
        showException(app, _("Save game error"), _("Error while saving game"), e);
        return false;
    }
    filename = fname;
    setCursor(app ? app->top_cursor : std::string());
    return true;
}

void Game::loadGame(const std::string& fname) {
    // A changed game asks before anything is read.
    if (changed() && !areYouSure(_("Open game"))) return;
    finishMove();
    setCursor(CURSOR_WATCH);
    disableMenus();
    auto failed = [&] {
        updateMenus();
        setCursor(app ? app->top_cursor : std::string());
    };
    std::shared_ptr<Game> g;
    bool here = false;
    try {
        g = _loadGame(fname, app);
        // The held flag is cleared on the loaded game.
        g->gstats.holded = 0;
        // The game stays in this object only when it has the same id and cardset and no other
        // generator is asked for; otherwise the app switches games.
        here = nextGameFlags(g->id) == 0;
        // Refused now, while nothing of this game has been ended or replaced.
        if (here) checkPositionFits(*this, *g);
    } catch (const std::exception& e) {
        failed();
        showLoadGameError(app ? app->dialogs : nullptr, fname, e);
        return;
    }
    // A paused game is resumed through the menu bar when there is one, so the menu shows the
    // change.
    if (pause) {
        if (app && app->menubar)
            app->menubar->mPause();
        else
            doPause();
    }
    filename = fname;
    g->filename = fname;
    if (here) {
        endGame();
        restoreGame(*g);
        // The loaded object's stacks are taken down once their cards have been copied into this
        // game.
        g->destruct();
    } else {
        endGame();
        // The loaded game goes to the app as the next game, and quitGame leaves the main loop.
        quitGame(g->id, nullptr, g);
    }
}

int Game::playSample(const std::string& name, int priority, int loop, double volume) {
    if (!app) return 0;
    if (app->opt) {
        // A sample with a switch of its own ("dealwaste") follows that switch;
        // the other "deal..." samples follow "deal", unknown names "extra".
        auto& samples = app->opt->sound_samples;
        std::string key = name;
        if (!samples.count(key)) key = name.rfind("deal", 0) == 0 ? "deal" : "extra";
        if (auto it = samples.find(key); it != samples.end() && !it->second) return 0;
    }
    // The volume is passed on truncated to an integer; without audio the result is 0.
    return app->audio ? app->audio->playSample(name, priority, loop, static_cast<int>(volume)) : 0;
}

void Game::stopSamples() {
    if (app && app->audio) app->audio->stopSamples();
}

void Game::stopSamplesLoop() {
    if (app && app->audio) app->audio->stopSamplesLoop();
}

void Game::startDealSample(int loop) {
    if (!app || !app->opt) return;
    const int a = app->opt->animations;
    // Whenever animations are on, the canvas is brought up to date, even with the sound off.
    if (a != 0 && !preview && app->canvas) app->canvas->update_idletasks();
    if (!app->audio || !app->opt->sound) return;
    const char* name = nullptr;
    // Animation settings 1, 2, 3 and 10 use deal01, 4 uses deal04 and 5 uses deal08. Any other
    // setting plays nothing.
    if (a == 1 || a == 2 || a == 3 || a == 10) name = "deal01";
    if (a == 4) name = "deal04";
    if (a == 5) name = "deal08";
    if (name) playSample(name, 100, loop);
}

void Game::updateMenus() {
    if (!preview && app && app->menubar) app->menubar->updateMenus();
}

void Game::disableMenus() {
    if (!preview && app && app->menubar) app->menubar->disableMenus();
}

// Only fields present in u change, and a null value clears its field. Nothing is shown for a
// preview.
void Game::updateStatus(const StatusUpdate& u) {
    if (preview || !app) return;
    auto text = [](const char* key, const Value& v) -> std::string {
        if (v.isNull()) return {};
        TAVRO_ASSERT_MSG(v.isText(), std::string("status value of the wrong kind: ") + key);
        return v.asText();
    };
    Statusbar* sb = app->statusbar;
    if (u.player && app->toolbar) {
        std::string t = _("Player\n");
        if (!u.player->isNull()) {
            TAVRO_ASSERT_MSG(u.player->isText(), "status value of the wrong kind: player");
            // A toolbar with a size shows the "Player" label above the name; otherwise only the
            // name appears.
            t = app->toolbar->getSize() ? t + u.player->asText() : u.player->asText();
        }
        app->toolbar->updateText("player", t);
    }
    if (u.gamenumber && sb) sb->updateText("gamenumber", text("gamenumber", *u.gamenumber));
    if (u.info && sb) sb->updateText("info", text("info", *u.info));
    if (u.moves && sb) {
        const Value& v = *u.moves;
        std::string t;
        if (v.isList()) {
            const auto& l = v.asList();
            TAVRO_ASSERT_MSG(l.size() == 2, "status value of the wrong kind: moves");
            // A list of two counts shows as "index/total": [3, 7] gives "3/7".
            t = std::to_string(l[0].asInt()) + "/" + std::to_string(l[1].asInt());
        } else if (v.isInteger()) {
            t = std::to_string(v.asInt());
        } else {
            t = text("moves", v);
        }
        sb->updateText("moves", t);
    }
    if (u.stats && sb) {
        const Value& v = *u.stats;
        std::string t;
        if (!v.isNull()) {
            TAVRO_ASSERT_MSG(v.isList() && v.asList().size() == 2, "status value of the wrong kind: stats");
            const auto won = v.asList()[0].asInt(), lost = v.asList()[1].asInt();
            // Won and lost show after their sum: [5, 2] gives "7: 5/2".
            t = std::to_string(won + lost) + ": " + std::to_string(won) + "/" + std::to_string(lost);
        }
        sb->updateText("stats", t);
    }
    // A time that is neither null nor text leaves the field unchanged.
    if (u.time && sb && (u.time->isNull() || u.time->isText())) sb->updateText("time", text("time", *u.time));
    if (u.stuck && sb) sb->updateText("stuck", u.stuck->isText() ? u.stuck->asText() : u.stuck->repr());
}

Value Game::playerName() const { return app && app->opt ? Value(app->opt->player) : Value(); }

Value Game::playerStats() const {
    if (!app || !app->stats || !app->opt) return Value();
    const auto [won, lost] = app->stats->getStats(app->opt->player, id);
    return Value::list({won, lost});
}

bool Game::areYouSure(const std::string& title, const std::string& text, int confirm) {
    // Returns true without asking in a preview, without modal dialogs, with confirmation off or
    // without a dialog service. Only the first button, OK, means yes.
    if (preview || !frontEndCaps().modal_dialogs) return true;
    if (!confirmOption(confirm)) return true;
    if (!app || !app->dialogs) return true;
    playSample("areyousure");
    MessageDialogArgs args;
    args.title = title.empty() ? settings().TITLE : title;
    args.text = text.empty() ? _("Discard current game?") : text;
    args.bitmap = "question";
    args.strings = {_("&OK"), _("&Cancel")};
    const DialogResult r = app->dialogs->message(args);
    return r.status == DIALOG_BUTTON && r.button == 0;
}

void Game::showMessage(const std::string& title, const std::string& text) {
    if (!app || !app->dialogs) {
        print_err(text);
        return;
    }
    app->dialogs->error(title, text);
}

std::pair<int, int> Game::getInvisibleCoords() const {
    const CardImages* im = app ? app->images : nullptr;
    const Canvas* cv = app ? app->canvas : nullptr;
    const int xm = cv ? cv->xmargin : 10, ym = cv ? cv->ymargin : 10;
    const int w = im ? im->CARDW : 0, h = im ? im->CARDH : 0;
    const int xo = im ? im->CARD_XOFFSET : 0, yo = im ? im->CARD_YOFFSET : 0;
    // The point lies beyond a card's width, offset and margin by ten more pixels. With 71x96
    // cards, no offsets and 10-pixel margins, this gives (-91, -116), which isVisibleCoord rejects
    // because its limits are -81 and -106.
    return {-(w + xo + xm) - 10, -(h + yo + ym) - 10};
}

bool Game::isVisibleCoord(int x, int y) const {
    const CardImages* im = app ? app->images : nullptr;
    const Canvas* cv = app ? app->canvas : nullptr;
    const int xm = cv ? cv->xmargin : 10, ym = cv ? cv->ymargin : 10;
    const int w = im ? im->CARDW : 0, h = im ? im->CARDH : 0;
    return x >= -(w + xm) && y >= -(h + ym);
}

void Game::setRegion(const StackList& stacks, const Rect& rect, int priority) {
    TAVRO_ASSERT_MSG(!stacks.empty(), "a region needs stacks");
    // A rectangle is left, top, right, bottom, and it must have a positive width and height.
    TAVRO_ASSERT_MSG(rect[0] < rect[2] && rect[1] < rect[3], "a region needs a well formed rectangle");
    for (const Stack* st : stacks) {
        TAVRO_ASSERT_MSG(st && st->game == this && st->id >= 0 && st->id < static_cast<int>(allstacks.size()) &&
                             allstacks[static_cast<size_t>(st->id)] == st,
                         "a region of stacks of another game");
        // The stack's place must fall inside the rectangle. With the image library this is its
        // unscaled initial place.
        const auto [px, py] = USE_IMAGE_LIBRARY ? st->init_coord : std::pair(st->x, st->y);
        TAVRO_ASSERT_MSG(rect[0] <= px && px <= rect[2] && rect[1] <= py && py <= rect[3],
                         st->str() + " lies outside its region");
        for (const auto& d : regions.data) {
            TAVRO_ASSERT_MSG(d.priority != priority || !contains(d.stacks, st),
                             st->str() + " lies in two regions of one priority");
        }
    }
    // The second field is minus the number of regions so far: 0, -1 and -2 for the first three.
    regions.data.push_back({priority, -static_cast<int>(regions.data.size()), stacks, rect});
}

void Game::optimizeRegions() { regions.optimize(sg.openstacks); }

// The text column is kept between 0 and half the initial width.
double Game::textColumn(double iw) const { return std::clamp<double>(text_column, 0, std::max(0.0, iw / 2)); }

std::pair<double, double> Game::getCenterOffset(double vw, double vh, double iw, double ih, double xf,
                                                double yf) const {
    const Options* o = app ? app->opt : nullptr;
    if (!o || !o->center_layout || o->spread_stacks || (o->auto_scale && !o->preserve_aspect_ratio)) return {0, 0};
    // The window is compared with the table as it is drawn, at its scale:
    // cards made smaller by hand leave a window wider than them, not narrower
    // than the table at full size.
    const double tc = textColumn(iw);
    const double sw = (iw - tc) * xf + tc, sh = ih * yf;
    // Offsets are in table units, divided by the scale. For example, a 1000x800 window around an
    // 800x600 table at scale 1 with no text column gives (100, 100), and a 700x800 window gives
    // (0, 100).
    const double dx = (vw - sw) / (2 * xf), dy = (vh - sh) / (2 * yf);
    if ((vw > sw && vh > sh) || o->auto_scale) return {dx, dy};
    if (vw >= sw && vh < sh) return {dx, 0};
    if (vw < sw && vh >= sh) return {0, dy};
    return {0, 0};
}

Game::ScaleFactors Game::resizeImages(bool manually) {
    center_offset = {0, 0};
    const Options* o = app ? app->opt : nullptr;
    const Canvas* cv = app ? app->canvas : nullptr;
    if (!o) return {};
    double vw = 0, vh = 0;
    if (cv && cv->winfo_ismapped()) {
        vw = cv->winfo_width();
        vh = cv->winfo_height();
    } else {
        vw = o->game_geometry.width;
        vh = o->game_geometry.height;
    }
    // A window not laid out yet has no size to fit: nothing is scaled.
    if (vw <= 0 || vh <= 0) return {};
    const double iw = init_size.first, ih = init_size.second;
    double xf = o->scale_x, yf = o->scale_y;
    // The factors fill the window: a 1000-wide window, a 800-wide table and a 100-pixel text
    // column give 900 / 700, about 1.29. Keeping the aspect ratio takes the smaller of the two
    // factors for both.
    if ((o->auto_scale || (o->spread_stacks && !manually)) && iw > 0 && ih > 0) {
        // The text column keeps its pixels; the board fills the rest of the width.
        const double tc = textColumn(iw);
        xf = std::max(vw - tc, 1.0) / (iw - tc);
        yf = vh / ih;
        if (o->preserve_aspect_ratio && !o->spread_stacks) xf = yf = std::min(xf, yf);
    }
    center_offset = getCenterOffset(vw, vh, iw, ih, xf, yf);
    CardImages* im = app->images;
    // The images keep their size when stacks are spread, unless the size was set by hand. The
    // cards are refreshed either way.
    if (im && (!o->spread_stacks || manually)) im->resize(xf, yf, o->resampling);
    for (auto& c : cards) c->update(c->id, c->deck, c->suit, c->rank, this);
    // Returns the layout factors together with the factors the images now have.
    return {xf, yf, im ? im->_xfactor : 1.0, im ? im->_yfactor : 1.0};
}

void Game::resizeGame(bool card_size_manually) {
    if (!USE_IMAGE_LIBRARY || !app) return;
    const ScaleFactors f = resizeImages(card_size_manually);
    // Plain variables: lambdas cannot capture structured bindings before clang 16.
    const double cw = center_offset.first;
    const double ch = center_offset.second;
    const bool spread = app->opt && app->opt->spread_stacks;
    for (Stack* st : allstacks) {
        // When stacks are spread, the talon follows the image factors both ways, unless the card
        // size was set by hand. Other stacks spread horizontally but follow the images vertically.
        if (!spread) {
            st->resize(f.xf, f.yf, cw, ch);
        } else if (st == s.talon && !card_size_manually) {
            st->resize(f.xf0, f.yf0, cw, ch);
        } else {
            st->resize(f.xf, f.yf0, cw, ch);
        }
        st->updatePositions();
    }
    regions.calc_info(f.xf, f.yf, cw, ch);
    const auto place = [&](const std::unique_ptr<CanvasText>& item, const std::optional<Point>& at) {
        // A text is placed at its initial place plus the centring offset, times the factor,
        // rounded half to even.
        if (item && at) item->moveTo(roundHalfEven((at->x + cw) * f.xf), roundHalfEven((at->y + ch) * f.yf));
    };
    place(texts.info, init_texts.info);
    place(texts.help, init_texts.help);
    place(texts.misc, init_texts.misc);
    place(texts.score, init_texts.score);
    place(texts.base_rank, init_texts.base_rank);
    for (size_t i = 0; i < texts.list.size() && i < init_texts.list.size(); ++i)
        place(texts.list[i], init_texts.list[i]);
}

}  // namespace tavro
