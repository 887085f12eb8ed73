// The solver window and the tool-window holder of the Tk front ends.
#include "ui/tktile/solverdialog.h"

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "app/findcard.h"
#include "app/interfaceimages.h"
#include "app/resource.h"
#include "app/menubar.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/io/dataloader.h"

namespace tavro::tktile {

namespace {

// Numbers each solver window, so the Tcl variables of one window (::tavro_solver_game1,
// ::tavro_solver_preset1 and so on) never collide with those of a window opened later; it is never
// reset.
int counter = 0;

// Whatever takes a tool window away (its close box, Escape, the window
// manager, a script), `gone` runs once, so that its holder forgets it and
// never asks anything of the widgets that went with it.
void whenDestroyed(Toolkit& tk, const std::string& top, std::function<void()> gone) {
    tk.bindings.bind(top, "<Destroy>", [top, gone = std::move(gone)](const TkEvent& e) {
        // Tk also delivers <Destroy> to the toplevel's binding for every child widget, because the
        // toplevel is in each child's bind tags; only the toplevel's own event calls `gone`.
        if (e.widget == top) gone();
        return 0;
    }, true);
}

// The option "Keep dialogs on top", applied to a tool window.
void keepOnTop(Toolkit& tk, const std::string& top, bool on) {
    // An empty path means the window is gone, and nothing is sent; the attribute takes 1 or 0.
    if (!top.empty()) tk.tk.tryCall({"wm", "attributes", top, "-topmost", on ? 1 : 0});
}

}  // namespace

// Builds the game and preset choosers, the iteration spinbox, the progress check, the three
// progress rows, the result line and the buttons, in that order. The model is then reset and bound
// to the current game, so the first show() reflects it before the window runs.
SolverDialog::SolverDialog(Toolkit& tk, const std::string& parent_, Application& app, TavroMenubar* menubar,
                           const WidgetSet& widgets)
    : QelDialog(tk, parent_, fillTitle(), false, 0, widgets), model(app), app_(app), menubar_(menubar), hooks_(tk) {
    auto& t = tk_.tk;
    const bool themed = widgets_.themed;
    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&Start")), ButtonSpec::text(_("&Play")), ButtonSpec::text(_("&New")),
                  ButtonSpec::text(_("&Close"))};
    kw.default_ = 0;
    kw.padx = 10;
    kw.pady = 10;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    const std::string f = content + ".f";
    // Themed frames take one -padding string, and classic frames take -padx and -pady; both give 4
    // pixels on each side.
    if (themed) t.call({"ttk::frame", f, "-padding", "4 4"});
    else t.call({"frame", f, "-padx", 4, "-pady", 4});
    t.call({"pack", f, "-side", "top", "-fill", "x", "-expand", 0});
    // Only column 1 stretches, so the choosers and the spinbox widen with the window while the
    // labels keep their size.
    t.call({"grid", "columnconfigure", f, 1, "-weight", 1});
    const auto label = [&](const std::string& path, const std::string& text, int row) {
        t.call({widgets_.label, path, "-text", text, "-anchor", "w"});
        t.call({"grid", path, "-row", row, "-column", 0, "-sticky", "ew", "-padx", 2, "-pady", 2});
    };
    // One id serves all four variables of this window.
    const std::string id = std::to_string(++counter);
    games_var = "::tavro_solver_game" + id;
    preset_var = "::tavro_solver_preset" + id;
    label(f + ".gl", _("Game:"), 0);
    games_box = f + ".games";
    // The game variable starts empty; connectGame below puts in the entry for the current game.
    t.call({"set", games_var, ""});
    // Reads the chosen title back from the variable and maps it to a game id through model.games.
    chooser(games_box, games_var, model.gamenames, [this] {
        const std::string title = tk_.tk.call({"set", games_var}).str();
        const auto it = model.games.find(title);
        // The empty entry, or the game already on the table, changes nothing.
        if (it == model.games.end() || (model.game && model.game->id == it->second)) return;
        // Without a menubar a choice selects nothing, and the chooser keeps showing the picked
        // title.
        if (menubar_) menubar_->_mSelectGame(it->second);
    });
    t.call({"grid", games_box, "-row", 0, "-column", 1, "-sticky", "ew", "-padx", 2, "-pady", 2});

    label(f + ".pl", _("Preset:"), 1);
    preset_box = f + ".preset";
    t.call({"set", preset_var, app.options.solver_preset});
    chooser(preset_box, preset_var, app.options.solver_presets,
            [this] { app_.options.solver_preset = tk_.tk.call({"set", preset_var}).str(); });
    t.call({"grid", preset_box, "-row", 1, "-column", 1, "-sticky", "ew", "-padx", 2, "-pady", 2});

    label(f + ".ml", _("Max iterations:"), 2);
    max_var_ = "::tavro_solver_max" + id;
    progress_var_ = "::tavro_solver_progress" + id;
    t.call({"set", max_var_, app.options.solver_max_iterations});
    spin = f + ".max";
    // Iterations range from 1000 to 10,000,000 in steps of 1000; the spinbox is the classic widget
    // in both widget sets.
    t.call({"spinbox", spin, "-bg", "white", "-from", 1000, "-to", 10000000, "-increment", 1000, "-textvariable",
            max_var_, "-width", 12});
    t.call({"grid", spin, "-row", 2, "-column", 1, "-sticky", "w", "-padx", 2, "-pady", 2});
    // The write trace fires for typed text and for the arrows alike, and stores the value parsed
    // by maxIterations into the options.
    const tktile::Obj on_max = hooks_.command([this] {
        app_.options.solver_max_iterations = SolverWindowModel::maxIterations(tk_.tk.call({"set", max_var_}).str());
    });
    // The trace command's string is kept because `trace remove` only removes a trace whose command
    // matches exactly; forget and the destructor use it.
    max_trace_ = on_max.str();
    t.call({"trace", "add", "variable", max_var_, "write", on_max});

    // The checkbutton's default on value is 1, which is why its command and startSolving compare
    // the variable with "1".
    t.call({"set", progress_var_, app.options.solver_show_progress ? 1 : 0});
    progress_check = f + ".progress";
    t.call({widgets_.checkbutton, progress_check, "-text", _("Show progress"), "-variable", progress_var_,
            "-command", hooks_.command([this] {
                app_.options.solver_show_progress = tk_.tk.call({"set", progress_var_}).str() == "1";
            })});
    t.call({"grid", progress_check, "-row", 3, "-column", 0, "-columnspan", 2, "-sticky", "w", "-padx", 2,
            "-pady", 2});

    const std::string lf = content + ".progressframe";
    if (themed) t.call({"ttk::labelframe", lf, "-text", _("Progress"), "-padding", "6 2"});
    else t.call({"labelframe", lf, "-text", _("Progress"), "-padx", 6, "-pady", 2});
    t.call({"pack", lf, "-side", "top", "-fill", "x", "-padx", 4, "-pady", 4});
    t.call({"grid", "columnconfigure", lf, 1, "-weight", 1});
    // Each row pairs a caption with the member that receives the path of its value label, which
    // show() fills in later.
    const std::vector<std::pair<std::string, std::string*>> rows{
        {_("Iteration:"), &iter_label}, {_("Depth:"), &depth_label}, {_("Stored-States:"), &states_label}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string name = lf + ".l" + std::to_string(i);
        t.call({widgets_.label, name, "-text", rows[i].first, "-anchor", "w"});
        t.call({"grid", name, "-row", static_cast<int>(i), "-column", 0, "-sticky", "w", "-padx", 4, "-pady", 2});
        *rows[i].second = lf + ".v" + std::to_string(i);
        // A fixed width of 14 characters keeps the window from resizing as the numbers grow.
        t.call({widgets_.label, *rows[i].second, "-anchor", "w", "-width", 14});
        t.call({"grid", *rows[i].second, "-row", static_cast<int>(i), "-column", 1, "-sticky", "ew", "-padx", 4,
                "-pady", 2});
    }
    result_label = content + ".result";
    t.call({widgets_.label, result_label, "-anchor", "w", "-width", 44});
    t.call({"pack", result_label, "-side", "top", "-fill", "x", "-padx", 6, "-pady", 4});

    // Buttons are numbered in the order of kw.strings: 0 Start, 1 Play, 2 New and 3 Close, which
    // are the ids that mDone switches on.
    const std::string focus = createButtons(bottom, kw);
    start_button = buttons.at(0);
    play_button = buttons.at(1);
    // reset clears Play before connectGame shows the game's entry and refreshes the labels.
    reset();
    connectGame(app.game.get());
    // The destroy hook is added only after every widget exists, so forget always finds the trace
    // it removes.
    whenDestroyed(tk_, top, [this] { forget(); });
    mainloop(focus, 0, false);
}

void SolverDialog::chooser(const std::string& path, const std::string& var, const std::vector<std::string>& entries,
                           std::function<void()> chosen) {
    auto& t = tk_.tk;
    // Themed sets get a read-only combobox whose values are the entries as one Tcl list, and
    // `chosen` is bound to its selection event.
    if (widgets_.themed) {
        tktile::Words w{"ttk::combobox", path, "-state", "readonly", "-width", 30, "-textvariable", var, "-values"};
        std::vector<tktile::Obj> names(entries.begin(), entries.end());
        w.push_back(tktile::Obj::list(names));
        t.call(w);
        hooks_.bind(path, "<<ComboboxSelected>>", std::move(chosen));
        return;
    }
    // A classic option menu; a long list breaks into columns that fit the screen.
    tktile::Words w{"tk_optionMenu", path, var};
    for (const auto& e : entries) w.emplace_back(e);
    // tk_optionMenu needs at least one value, so an empty list gets one blank entry; the loop
    // below then configures nothing, so that entry runs no command.
    if (entries.empty()) w.emplace_back("");
    // tk_optionMenu returns the path of its menu, which the entries are configured through.
    const std::string menu = t.call(w).str();
    t.call({path, "configure", "-anchor", "w"});
    // A result of 0 or less means no column breaks. With 20 per column and 45 entries, entries 20
    // and 40 start new columns, giving columns of 20, 20 and 5.
    const int per_column = SolverWindowModel::entriesPerColumn(static_cast<int>(entries.size()),
                                                               t.integer({"winfo", "screenheight", path}));
    // One command serves every entry. A menu radiobutton sets the variable before it runs its
    // command, so `chosen` reads the new value.
    const tktile::Obj command = hooks_.command(std::move(chosen));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        tktile::Words c{menu, "entryconfigure", static_cast<int>(i), "-command", command};
        if (per_column > 0 && i > 0 && static_cast<int>(i) % per_column == 0) c.insert(c.end(), {"-columnbreak", 1});
        t.call(c);
    }
}

// Replaces the first "%(app)s" (7 characters) in the translated text with the settings' title;
// with the title T the result is "T - Orbex". A translation without the placeholder is used as it
// is.
std::string SolverDialog::fillTitle() {
    std::string title = _("%(app)s - Orbex");
    const auto at = title.find("%(app)s");
    if (at != std::string::npos) title.replace(at, 7, settings().TITLE);
    return title;
}

// Timers are cancelled first because their callbacks capture `this`. Trace removal and destroy are
// only tried while a toplevel path is held, and any exception is swallowed, so destruction goes
// on.
SolverDialog::~SolverDialog() {
    if (poll_timer_ != 0) tk_.timers.after_cancel(poll_timer_);
    if (playback_timer_ != 0) tk_.timers.after_cancel(playback_timer_);
    model.cancel();
    if (!top.empty()) {
        try {
            tk_.tk.tryCall({"trace", "remove", "variable", max_var_, "write", max_trace_});
            destroy();
        } catch (...) {
        }
    }
}

// Copies the model's texts into the labels. Start reads Stop and stays usable during a run;
// otherwise it follows start_enabled. Play is usable only when enabled and idle.
void SolverDialog::show() {
    if (top.empty()) return;
    auto& t = tk_.tk;
    t.tryCall({iter_label, "configure", "-text", model.iter_text});
    t.tryCall({depth_label, "configure", "-text", model.depth_text});
    t.tryCall({states_label, "configure", "-text", model.states_text});
    t.tryCall({result_label, "configure", "-text", model.result_text});
    t.tryCall({start_button, "configure", "-text", model.running() ? _("Stop") : _("Start"), "-state",
               model.running() || model.start_enabled ? "normal" : "disabled"});
    t.tryCall({play_button, "configure", "-state", model.play_enabled && !model.running() ? "normal" : "disabled"});
}

void SolverDialog::connectGame(Game* game) {
    // The model returns the games-chooser entry for this game, which may be empty.
    const std::string entry = model.connectGame(game);
    if (!top.empty()) tk_.tk.tryCall({"set", games_var, entry});
    // A run still going keeps its poll timer, so its end is still picked up.
    if (poll_timer_ != 0 && !model.running()) {
        tk_.timers.after_cancel(poll_timer_);
        poll_timer_ = 0;
    }
    show();
}

void SolverDialog::reset() {
    // A move during a run leaves the run going; its answer then counts only
    // for the position it started from, so Play stays off afterwards.
    model.play_enabled = false;
    // The model is reset only when idle; a running search goes on.
    if (!model.running()) model.reset();
    show();
}

void SolverDialog::startSolving() {
    if (model.running()) return;
    // Start reads the Tcl variables, not the options, so it uses exactly what the widgets show;
    // the maximum is parsed the same way as in the trace.
    const std::string preset = tk_.tk.call({"set", preset_var}).str();
    const int max = SolverWindowModel::maxIterations(tk_.tk.call({"set", max_var_}).str());
    const bool progress = tk_.tk.call({"set", progress_var_}).str() == "1";
    model.start(preset, max, progress);
    show();
    // While the search runs, it is polled every 40 ms.
    if (model.running()) poll_timer_ = tk_.timers.after(40, [this] { pollRun(); });
}

void SolverDialog::pollRun() {
    // The timer that fired is spent, so its id is cleared before the next one is armed; polling
    // stops once poll() reports the run over.
    poll_timer_ = 0;
    const bool over = model.poll();
    show();
    if (!over) poll_timer_ = tk_.timers.after(40, [this] { pollRun(); });
}

void SolverDialog::stopSolving() {
    model.cancel();
    // The search notices within a few milliseconds; wait for it here so that
    // the window shows the run as stopped at once.
    for (int i = 0; i < 100 && !model.poll(); ++i) tk_.timers.sleep(0.002);
    // If the search outlives the wait, the poll timer is left running to catch its end.
    if (poll_timer_ != 0 && !model.running()) {
        tk_.timers.after_cancel(poll_timer_);
        poll_timer_ = 0;
    }
    show();
}

void SolverDialog::play() {
    if (!model.play_enabled || model.running()) return;
    // Focus moves to Start before Play is disabled below.
    tk_.tk.tryCall({"focus", start_button});
    model.play_enabled = false;
    show();
    // While the game is paused, the menubar's pause command runs before the playback starts.
    if (model.game && model.game->pause && menubar_) menubar_->mPause();
    // The table is what the player watches now: the window steps behind
    // it, kept on top or not, until the playback is over.
    keepOnTop(tk_, top, false);
    // The table is raised and pending drawing is flushed, then 0.2 s passes before the playback
    // begins.
    if (!parent.empty()) tk_.tk.tryCall({"raise", parent});
    tk_.tk.update();
    tk_.timers.sleep(0.2);
    model.play();
    watchPlayback();
}

void SolverDialog::watchPlayback() {
    // Only one watch timer runs at a time; a new call replaces the old one.
    if (playback_timer_ != 0) tk_.timers.after_cancel(playback_timer_);
    // Checks every 100 ms. While the game is still in demo mode it looks again; after that, or
    // when there is no game, the stay-on-top option is applied again. A closed window is left
    // alone.
    playback_timer_ = tk_.timers.after(100, [this] {
        playback_timer_ = 0;
        if (closed) return;
        if (model.game != nullptr && model.game->demo) {
            watchPlayback();
            return;
        }
        keepOnTop(tk_, top, app_.options.topmost_dialogs);
    });
}

void SolverDialog::forget() {
    // Both close() and the <Destroy> hook call this, and the flag makes the second call do
    // nothing.
    if (closed) return;
    closed = true;
    if (poll_timer_ != 0) tk_.timers.after_cancel(poll_timer_);
    if (playback_timer_ != 0) tk_.timers.after_cancel(playback_timer_);
    poll_timer_ = playback_timer_ = 0;
    model.cancel();
    tk_.tk.tryCall({"trace", "remove", "variable", max_var_, "write", max_trace_});
}

void SolverDialog::raise() {
    if (top.empty()) return;
    // deiconify brings back a minimized window before it is raised.
    tk_.tk.tryCall({"wm", "deiconify", top});
    tk_.tk.tryCall({"raise", top});
}

void SolverDialog::mDone(int id) {
    switch (id) {
    case 0:
        if (model.running()) stopSolving();
        else startSolving();
        break;
    case 1: play(); break;
    case 2:
        if (menubar_) menubar_->mNewGame();
        break;
    // Id 3 (Close), and any id that is not listed, closes the window.
    default: close(); break;
    }
}

void SolverDialog::mCancel() { close(); }
void SolverDialog::wmDeleteWindow() { close(); }

// forget runs before destroy, so the forget called from the <Destroy> hook that destroy triggers
// does nothing.
void SolverDialog::close() {
    forget();
    destroy();
}

namespace {

// Gives each find-card toplevel its own path: .findcard1, .findcard2, and so on.
int find_card_counter = 0;

// The emblem drawn when its picture is missing: the rank and the suit sign.
std::string emblemText(int suit, int rank, bool suited) {
    static const char* const RANKS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const SUITS[] = {"\u2663", "\u2660", "\u2665", "\u2666"};
    if (!suited) return std::to_string(rank);
    const std::string r = rank >= 0 && rank < 13 ? RANKS[rank] : std::to_string(rank + 1);
    return r + (suit >= 0 && suit < 4 ? SUITS[suit] : "");
}

}  // namespace

FindCardDialog::FindCardDialog(Toolkit& tk, Application& app, Game& game) : tk_(tk), app_(app), hooks_(tk) {
    auto& t = tk_.tk;
    top = ".findcard" + std::to_string(++find_card_counter);
    canvas = top + ".c";
    if (const auto it = app.options.timeouts.find("highlight_samerank"); it != app.options.timeouts.end())
        normal_timeout_ = static_cast<int>(1000 * it->second);
    t.call({"toplevel", top, "-class", "Tavro"});
    // Built out of sight; the placement shows it.
    t.call({"wm", "withdraw", top});
    t.call({"wm", "title", top, settings().TITLE + " - " + _("Find card")});
    t.call({"wm", "resizable", top, 0, 0});
    t.call({"canvas", canvas, "-bg", "white", "-highlightthickness", 0});
    t.call({"pack", canvas, "-fill", "both", "-expand", 1});
    t.call({"wm", "protocol", top, "WM_DELETE_WINDOW", hooks_.command([this] { close(); })});
    hooks_.bind(top, "<Escape>", [this] { close(); });
    connectGame(game);
    whenDestroyed(tk_, top, [this] { forget(); });
    // Placing the window is what first shows it.
    placeToolWindow(t, top, ".");
}

// Closes the window unless the window manager or a script already took it away.
FindCardDialog::~FindCardDialog() {
    if (!closed) close();
}

// Can be called again on a game change. It stops any blinking, drops the old item bindings and
// clears the canvas before drawing the new deck.
void FindCardDialog::connectGame(Game& game) {
    auto& t = tk_.tk;
    clearFrames();
    game_ = &game;
    for (const auto& tag : tags_) tk_.bindings.unbind_item(canvas, tag);
    tags_.clear();
    t.call({canvas, "delete", "all"});
    const GameInfo& gi = game.gameinfo;
    const CSI::TypeRow* row = CSI::typeRow(gi.category);
    // Without a type row there are no suit letters, so every emblem below counts as unsuited and
    // shows only its rank number.
    const std::string letters = row ? row->suits : "";
    std::string dir;
    // A picture folder exists only when there is a data loader and a find-card images directory;
    // the folder falls back to "french" when there is no type row.
    if (app_.dataloader)
        if (const auto d = getFindCardImagesDir(*app_.dataloader))
            dir = *d + "/finder/" + (row ? row->type_id : "french");
    const FindCardGrid grid = findCardGrid(gi.suits, gi.ranks, gi.trumps, letters);
    int n = 0;
    for (const FindCardEmblem& e : grid.emblems) {
        const std::string tag = "emblem" + std::to_string(n++);
        const std::string frame = tag + "frame";
        tags_.push_back(tag);
        std::string image;
        std::error_code ec;
        // The error_code overload keeps a missing folder from throwing; the file then counts as
        // absent.
        if (!dir.empty() && std::filesystem::is_regular_file(dir + "/" + e.file, ec)) {
            // Tk images are global by name, so each picture is created once per type and file and
            // reused by later games.
            image = "findcard_" + std::string(row ? row->type_id : "") + "_" + e.file;
            if (!t.tryCall({"image", "type", image})) t.tryCall({"image", "create", "photo", image, "-file", dir + "/" + e.file});
        }
        // The second check catches a picture whose file failed to load; the drawn emblem is used
        // in its place.
        if (!image.empty() && t.tryCall({"image", "type", image})) {
            t.call({canvas, "create", "image", e.x, e.y, "-anchor", "nw", "-image", image, "-tags", tag});
        } else {
            // No picture: a drawn emblem of the same size, so that the game goes on.
            const bool red = e.suit == 2 || e.suit == 3;
            t.call({canvas, "create", "rectangle", e.x + 2, e.y + 2, e.x + FIND_CARD_CELL_W - 2,
                    e.y + FIND_CARD_CELL_H - 2, "-fill", "#f4f4f4", "-outline", "#808080", "-tags", tag});
            t.call({canvas, "create", "text", e.x + FIND_CARD_CELL_W / 2, e.y + FIND_CARD_CELL_H / 2, "-text",
                    emblemText(e.suit, e.rank, e.suit < static_cast<int>(letters.size())), "-fill",
                    red ? "#c00000" : "black", "-tags", tag});
        }
        // A hidden red frame 36 by 32 pixels, carrying both the emblem's tag and its own frame
        // tag, so hovering over it counts as the emblem and enter can show it by the frame tag
        // alone.
        t.call({canvas, "create", "rectangle", e.x + 1, e.y + 1, e.x + 37, e.y + 33, "-width", 4, "-outline", "red",
                "-state", "hidden", "-tags", tag + " " + frame});
        // The emblem is captured by value, because `e` refers into the local grid.
        tk_.bindings.bindItem(canvas, tag, "<Enter>", [this, e, frame](const tktile::TkEvent&) {
            enter(e.suit, e.rank, frame);
            return 0;
        });
        tk_.bindings.bindItem(canvas, tag, "<Leave>", [this, frame](const tktile::TkEvent&) {
            leave(frame);
            return 0;
        });
    }
    t.call({canvas, "configure", "-width", grid.width, "-height", grid.height});
    t.call({"wm", "iconname", top, settings().TITLE + " - " + gi.name});
    // An empty geometry lets the window take the natural size of the resized canvas.
    t.call({"wm", "geometry", top, ""});
}

void FindCardDialog::raise() {
    tk_.tk.tryCall({"wm", "deiconify", top});
    tk_.tk.tryCall({"raise", top});
}

void FindCardDialog::enter(int suit, int rank, const std::string& frame) {
    // busy_ makes an enter or leave that arrives while another is under way return at once; during
    // a demo, and after forget has cleared game_, hovering highlights nothing.
    if (busy_ || game_ == nullptr || game_->demo) return;
    busy_ = true;
    highlight_items_ = game_->highlightCard(suit, rank);
    frames_shown_ = true;
    // Blinking starts only when the table found cards of that kind; the first hide comes after the
    // normal timeout.
    if (!highlight_items_.empty()) timer_ = tk_.timers.after(normal_timeout_, [this] { blink(); });
    tk_.tk.tryCall({canvas, "itemconfigure", frame, "-state", "normal"});
    tk_.tk.updateIdletasks();
    busy_ = false;
}

void FindCardDialog::leave(const std::string& frame) {
    if (busy_) return;
    busy_ = true;
    // Stopping the timer and dropping the highlight items ends the blinking for the emblem that
    // was left.
    clearFrames();
    tk_.tk.tryCall({canvas, "itemconfigure", frame, "-state", "hidden"});
    tk_.tk.updateIdletasks();
    busy_ = false;
}

void FindCardDialog::blink() {
    timer_ = 0;
    if (highlight_items_.empty()) return;
    // Shown phases last normal_timeout_ and hidden ones 200 ms; with 1000, the frames show for 1
    // s, then vanish for 0.2 s.
    frames_shown_ = !frames_shown_;
    for (auto& item : highlight_items_) frames_shown_ ? item->show() : item->hide();
    timer_ = tk_.timers.after(frames_shown_ ? normal_timeout_ : 200, [this] { blink(); });
}

void FindCardDialog::clearFrames() {
    if (timer_ != 0) tk_.timers.after_cancel(timer_);
    timer_ = 0;
    highlight_items_.clear();
}

// Runs on close and on <Destroy>. It drops the bindings and the timer, and clears game_ so a late
// enter does nothing.
void FindCardDialog::forget() {
    if (closed) return;
    closed = true;
    for (const auto& tag : tags_) tk_.bindings.unbind_item(canvas, tag);
    tags_.clear();
    tk_.bindings.unbind_destroy(top);
    clearFrames();
    game_ = nullptr;
}

void FindCardDialog::close() {
    if (closed) return;
    forget();
    // Withdrawn first and then destroyed; tryCall is used because the toplevel may already be
    // gone.
    tk_.tk.tryCall({"wm", "withdraw", top});
    tk_.tk.tryCall({"destroy", top});
}

namespace {

// Gives each full-picture toplevel its own path.
int full_picture_counter = 0;

}  // namespace

FullPictureDialog::FullPictureDialog(Toolkit& tk, Application& app, Game& game) : tk_(tk), app_(app), hooks_(tk) {
    auto& t = tk_.tk;
    top = ".fullpicture" + std::to_string(++full_picture_counter);
    canvas = top + ".c";
    t.call({"toplevel", top, "-class", "Tavro"});
    t.call({"wm", "withdraw", top});
    t.call({"wm", "title", top, settings().TITLE + " - " + _("Full picture")});
    t.call({"wm", "resizable", top, 0, 0});
    t.call({"canvas", canvas, "-bg", "white", "-highlightthickness", 0});
    t.call({"pack", canvas, "-fill", "both", "-expand", 1});
    t.call({"wm", "protocol", top, "WM_DELETE_WINDOW", hooks_.command([this] { close(); })});
    hooks_.bind(top, "<Escape>", [this] { close(); });
    connectGame(game);
    whenDestroyed(tk_, top, [this] { forget(); });
    placeToolWindow(t, top, ".");
}

FullPictureDialog::~FullPictureDialog() {
    if (!closed) close();
}

void FullPictureDialog::connectGame(Game& game) {
    auto& t = tk_.tk;
    t.call({canvas, "delete", "all"});
    images_.clear();
    // Without reduced images the cell size is 0 by 0 and no piece below gets a face.
    CardImages* images = app_.subsampled_images;
    int dx = 0;
    int dy = 0;
    if (images != nullptr) {
        const Size size = images->getSize();
        dx = size.width;
        dy = size.height;
    }
    const GameInfo& gi = game.gameinfo;
    const FullPictureGrid grid = fullPictureGrid(gi.trumps, gi.subcategory, dx, dy);
    int n = 0;
    for (const FullPicturePiece& p : grid.pieces) {
        // Each piece's face comes from row 0 and column 0 of the image set, picked by the piece's
        // rank.
        ImageRef face = images != nullptr ? images->getFace(0, 0, p.rank) : nullptr;
        if (!face) continue;  // a set short of pieces leaves a white cell, not a broken window
        const std::string photo = tk_.photos.photo(face);
        // The reference is held in images_ for as long as the photo is shown.
        images_.push_back(std::move(face));
        const std::string tag = "piece" + std::to_string(n++);
        t.call({canvas, "create", "image", p.x, p.y, "-anchor", "nw", "-image", photo, "-tags", tag});
        // Each new piece is lowered below all earlier items, so where pieces overlap, earlier
        // pieces lie on top.
        t.call({canvas, "lower", tag});
    }
    t.call({canvas, "configure", "-width", grid.width, "-height", grid.height});
    t.call({"wm", "iconname", top, settings().TITLE + " - " + gi.name});
    t.call({"wm", "geometry", top, ""});
}

void FullPictureDialog::raise() {
    tk_.tk.tryCall({"wm", "deiconify", top});
    tk_.tk.tryCall({"raise", top});
}

void FullPictureDialog::forget() {
    if (closed) return;
    closed = true;
    // Drops the destroy binding and the images it kept alive; a second call does nothing.
    tk_.bindings.unbind_destroy(top);
    images_.clear();
}

void FullPictureDialog::close() {
    if (closed) return;
    forget();
    tk_.tk.tryCall({"wm", "withdraw", top});
    tk_.tk.tryCall({"destroy", top});
}

// Destroying the held dialogs closes any window that is still open.
TkToolWindows::~TkToolWindows() = default;

void TkToolWindows::openFullPicture() {
    if (FullPictureDialog* d = fullPicture()) {
        d->raise();
        return;
    }
    // A live window is only raised. Otherwise a closed one is released, and a new one is made only
    // while there is a game.
    full_picture_.reset();
    if (app_.game) full_picture_ = std::make_unique<FullPictureDialog>(tk_, app_, *app_.game);
    if (full_picture_) keepOnTop(tk_, full_picture_->top, app_.options.topmost_dialogs);
}

void TkToolWindows::openFindCard() {
    if (FindCardDialog* d = findCard()) {
        d->raise();
        return;
    }
    find_card_.reset();
    if (app_.game) find_card_ = std::make_unique<FindCardDialog>(tk_, app_, *app_.game);
    if (find_card_) keepOnTop(tk_, find_card_->top, app_.options.topmost_dialogs);
}

void TkToolWindows::openSolver() {
    if (SolverDialog* d = solver()) {
        d->raise();
    } else {
        // Unlike the other tools, the solver window is created even without a game.
        solver_.reset();
        solver_ = std::make_unique<SolverDialog>(tk_, ".", app_, menubar_, widgets_);
    }
    // Kept above the other windows only while the option asks for it.
    keepOnTop(tk_, solver_->top, app_.options.topmost_dialogs);
}

void TkToolWindows::connectGame(Game* game) {
    // The solver follows every game change, including to no game. The other tools redraw for a
    // game that supports them; otherwise they are released, and their destructors close them.
    if (SolverDialog* d = solver()) d->connectGame(game);
    if (FindCardDialog* d = findCard()) {
        if (game != nullptr && game->canFindCard()) d->connectGame(*game);
        else find_card_.reset();
    }
    if (FullPictureDialog* d = fullPicture()) {
        if (game != nullptr && game->canShowFullPicture()) d->connectGame(*game);
        else full_picture_.reset();
    }
}

void TkToolWindows::resetSolver() {
    if (SolverDialog* d = solver()) d->reset();
}

void TkToolWindows::destroyAll() {
    // Releases all three tools, and each one still open closes its window.
    solver_.reset();
    find_card_.reset();
    full_picture_.reset();
}

}  // namespace tavro::tktile
