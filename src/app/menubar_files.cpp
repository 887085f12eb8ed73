// The command layer's board-file and custom-game commands: exporting the
// table as a solver's board text, dealing a board file, and the Solitaire
// Wizard's new, edit and delete.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/menubar.h"
#include "app/wizard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/host/dialogs.h"
#include "engine/io/objfile.h"
#include "engine/solver/solver.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

void errorBox(Application& app, const std::string& title, const std::string& text) {
    if (app.dialogs != nullptr) app.dialogs->error(title, text);
}

// A message's text between line breaks, with an optional detail after a blank line.
std::string framed(const std::string& text, const std::string& detail = {}) {
    std::string out = "\n";
    out += text;
    if (!detail.empty()) {
        out += "\n\n";
        out += detail;
    }
    out += "\n";
    return out;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string folderOr(const std::string& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) ? dir : std::string();
}

}  // namespace

std::string TavroMenubar::defaultFileName(const std::string& extension) const {
    if (!game->filename.empty()) return fs::path(game->filename).lexically_normal().string();
    // The save name keeps letters and digits only: a game's name never becomes a path.
    std::string name = app.getGameSaveName(game->id).value_or("game");
    if (name.empty()) name = "game";
    return name + "-" + game->getGameNumber(false) + extension;
}

void TavroMenubar::mExportCurrentLayout() {
    if (_cancelDrag(false)) return;
    if (!menustate["save_as"]) return;
    if (!game->getSolverClass()) {
        errorBox(app, _("Export game error"), framed(_("Unsupported game for export.")));
        return;
    }
    fs::path proposed(defaultFileName(".board"));
    // A saved game's own file is never proposed to be overwritten by a board text.
    if (!game->filename.empty()) proposed.replace_extension(".board");
    const std::string dir = proposed.has_parent_path() ? proposed.parent_path().string() : folderOr(app.dn.boards);
    const auto chosen = view_->askSaveFilename(_("Export current layout"), dir, proposed.filename().string());
    if (!chosen || chosen->empty()) return;
    const std::string file = fs::path(*chosen).lexically_normal().string();
    try {
        const auto solver = game->getSolverClass()(*game, nullptr);
        writeFileAtomically(file, solver->exportBoardString());
    } catch (const std::exception& e) {
        errorBox(app, _("Export game error"), framed(_("Error while exporting the layout."), e.what()));
        return;
    }
    updateMenus();
}

void TavroMenubar::mImportStartingLayout() {
    if (_cancelDrag(false)) return;
    if (!game->getSolverClass()) {
        errorBox(app, _("Import game error"), framed(_("Unsupported game for import.")));
        return;
    }
    std::optional<std::string> chosen;
    if (const char* debug = std::getenv("TAVRO_DEBUG_IMPORT")) {
        chosen = std::string(debug);
    } else {
        const std::string dir = game->filename.empty() ? folderOr(app.dn.boards)
                                                       : fs::path(game->filename).parent_path().string();
        chosen = view_->askOpenFilename(_("Import starting layout"), dir);
    }
    if (!chosen || chosen->empty()) return;
    const std::string file = fs::path(*chosen).lexically_normal().string();
    if (!isRegularFile(file)) return;
    std::ifstream in(file, std::ios::binary);
    std::string failure;
    try {
        if (!in) throw std::runtime_error(_("cannot read the file") + " " + file);
        const auto solver = game->getSolverClass()(*game, nullptr);
        solver->importFile(in, *game);
        return;
    } catch (const TavroHintLayoutImportError& e) {
        failure = e.format();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    errorBox(app, _("Import game error"), failure);
    // The interrupted deal left the game busy: a fresh deal of the same game.
    game->busy = 0;
    game->endGame();
    game->newGame();
}

void TavroMenubar::wizardDialog(bool edit) {
    if (_cancelDrag(false)) return;
    Game* current = edit && isCustomGame(*game) ? game : nullptr;
    if (edit && current == nullptr) return;
    WizardValues values = reset_wizard(current);
    const auto [status, button] = app.frontend.wizardDialog(app, _("Solitaire Wizard"), values);
    if (status != 0 || button != 0) return;
    // An installed game's changes are saved as a new game of the player's
    // own, under a new id; the player is told why there are two.
    const bool installed = current != nullptr && !isPlayersCustomGame(app, *current);
    const std::string installed_name = installed ? current->gameinfo.name : std::string();
    int id = 0;
    try {
        id = write_game(app, values, current);
    } catch (const std::exception& e) {
        errorBox(app, _("Save game error"), framed(_("Error while saving game."), e.what()));
        return;
    }
    updateCustomGamesMenu();
    if (installed && app.dialogs != nullptr) {
        MessageDialogArgs args;
        args.title = _("Solitaire Wizard");
        args.text = framed(subst(_("The game %s was installed with the program and stays as it is."), {installed_name}),
                           _("Your changes were saved as a new game of your own."));
        args.bitmap = "info";
        app.dialogs->message(args);
    }
    view_->setVar("gameid", std::to_string(id));
    // Forced: the player's edited game is built anew under its unchanged id.
    _mSelectGame(id, nullptr, true);
}

void TavroMenubar::mWizardDelete() {
    if (_cancelDrag(false)) return;
    if (!isCustomGame(*game)) return;
    if (const std::string why = deleteRefusal(app, *game); !why.empty()) {
        errorBox(app, _("Delete game"), framed(why));
        return;
    }
    if (!game->areYouSure(_("Delete game"), subst(_("Delete the game %s?"), {game->gameinfo.name}))) return;
    // The deal ends before its statistics go, so that it leaves no record behind.
    game->endGame();
    std::string failure;
    try {
        delete_game(app, *game);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    game->quitGame(2);
    updateCustomGamesMenu();
    if (!failure.empty()) errorBox(app, _("Delete game"), failure);
}

}  // namespace tavro
