// The Solitaire Wizard's model: values, and the custom-game files it writes.
#include "app/wizard.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "app/app.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "games/custom.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

// The folder as the system resolves it, or empty when it cannot be.
fs::path resolvedFolder(const fs::path& folder) {
    std::error_code ec;
    fs::path out = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
    return ec ? fs::path() : out;
}

}  // namespace

const CustomGameEntry& WizardValues::get(std::string_view key) const {
    for (const auto& e : values)
        if (e.key == key) return e;
    throw std::logic_error("no wizard setting " + std::string(key));
}

void WizardValues::setText(std::string_view key, const std::string& text) {
    const_cast<CustomGameEntry&>(get(key)).text = text;
}

void WizardValues::setNumber(std::string_view key, int number) {
    const_cast<CustomGameEntry&>(get(key)).number = number;
}

void WizardValues::applyPreset(const WizPreset& preset) { values = presetValues(preset); }

WizardValues reset_wizard(const Game* game) {
    const auto* custom = dynamic_cast<const CustomGame*>(game);
    WizardValues v;
    for (const auto& page : WizardWidgets())
        for (const auto& s : page.settings) {
            const CustomGameEntry* e = custom ? custom->SETTINGS.find(s.var_name) : nullptr;
            CustomGameEntry value = e ? *e : s.defaultEntry();
            value.line = 0;
            v.values.push_back(std::move(value));
        }
    return v;
}

bool isCustomGame(const Game& game) { return dynamic_cast<const CustomGame*>(&game) != nullptr; }

bool isPlayersCustomGame(const Application& app, const Game& game) {
    const std::string& file = game.gameinfo.gameclass.MODULE_FILENAME;
    if (file.empty() || app.dn.plugins.empty()) return false;
    // The folder the entry lies in, not where a link leads: the player's
    // link to a file kept elsewhere is the player's, and a folder named
    // like the player's (plugins-old) or reached by another path is judged
    // by what it is.
    const fs::path folder = resolvedFolder(fs::path(file).parent_path());
    return !folder.empty() && folder == resolvedFolder(app.dn.plugins);
}

std::string deleteRefusal(const Application& app, const Game& game) {
    const std::string& file = game.gameinfo.gameclass.MODULE_FILENAME;
    if (file.empty()) return {};
    if (!isPlayersCustomGame(app, game))
        return subst(_("The game %s was installed with the program for everyone who plays here "
                        "and cannot be deleted."),
                      {game.gameinfo.name});
    // A link goes, never what it leads to; a folder, a FIFO or a device put
    // in the place of the file is not the program's to remove.
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(file, ec).type();
    if (type != fs::file_type::regular && type != fs::file_type::symlink && type != fs::file_type::not_found)
        return subst(_("The file of the game %s is not a regular file: it was left as it is."), {game.gameinfo.name});
    return {};
}

int write_game(Application& app, const WizardValues& values, const Game* game) {
    GameManager& gm = *app.gdb;
    const auto* custom = dynamic_cast<const CustomGame*>(game);
    std::string module, path;
    int id = 0;
    bool check = false;
    if (custom && (custom->gameinfo.gameclass.MODULE_FILENAME.empty() || custom->gameinfo.gameclass.module.empty()))
        throw PluginError(_("the game was not loaded from a custom game file"));
    if (custom && isPlayersCustomGame(app, *custom)) {
        const GameClass& cls = custom->gameinfo.gameclass;
        module = cls.module;
        path = cls.MODULE_FILENAME;
        id = customGameId(custom->SETTINGS);
    } else {
        // A new game, or one installed with the program: that file is every
        // player's, so the changes become a game of this player's own.
        if (app.dn.plugins.empty()) throw PluginError(_("there is no folder for custom games"));
        std::error_code ec;
        fs::create_directories(app.dn.plugins, ec);
        // A number whose file is gone but whose game is still registered
        // (deleted in this run) is not taken again: its id is in use.
        for (int n = 1; n <= 99999; ++n) {
            const std::string m = "customgame" + std::to_string(n);
            const std::string p = (fs::path(app.dn.plugins) / (m + std::string(PLUGIN_EXTENSION))).string();
            if (fs::exists(fs::symlink_status(p, ec)) || gm.get(200000 + n)) continue;
            module = m;
            path = p;
            id = 200000 + n;
            break;
        }
        if (id == 0) throw PluginError(_("no free custom game number"));
        check = true;
    }
    const CustomGameSettings settings = storedSettings(values.values, id);
    // Refused settings never reach the disk, nor does a game the next start
    // would refuse because it takes another game's name.
    if (const std::string clash = gm.pluginClash(customGameInfo(module, settings), path); !clash.empty())
        throw PluginError(clash);
    writeCustomGameFile(path, settings);
    gm.loadGame(module, path, check);
    return id;
}

void delete_game(Application& app, const Game& game) {
    const GameInfo& gi = game.gameinfo;
    const std::string file = gi.gameclass.MODULE_FILENAME;
    if (const std::string why = deleteRefusal(app, game); !why.empty()) throw PluginError(file, why);
    app.gdb->hideGame(gi);
    app.statistics.deleteGameStats(gi.id);
    if (file.empty()) return;
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        throw PluginError(file, _("cannot delete the file") + ": " + std::strerror(errno));
}

}  // namespace tavro
