// The menu bars of the three desktop front ends read back from their widgets and
// compared entry by entry under the real shell: the same menus, labels,
// access letters, shortcuts, kinds, marks and states, on a fresh deal and
// after a move. The entries of windows a front end does not have are greyed
// there, and only the themed front end has a theme menu.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/menubar.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "tavrogtk/frontend.h"
#include "tavrogtk/menubar.h"
#include "tavrogtk/tkutil.h"
#include "tile/frontend.h"
#include "tile/tileresources.h"
#include "tk/classicresources.h"
#include "tk/frontend.h"

namespace tavro {
namespace {

using testing_support::shellGameInfo;
using testing_support::TempDir;

struct Entry {
    std::string path;  // the labels from the menu bar down, joined by " > "
    std::string kind;  // command, check, radio, cascade, separator
    int underline = -1;
    std::string accelerator;
    bool enabled = true;
    bool on = false;  // check and radio entries: marked
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Entry& e) {
    return o << e.path << " [" << e.kind << " u" << e.underline << " '" << e.accelerator << "' "
             << (e.enabled ? "enabled" : "disabled") << (e.on ? " on" : "") << "]";
}

using Menus = std::vector<Entry>;

// Two readings: on a fresh deal and after the first move.
struct Reading {
    Menus fresh;
    Menus moved;
};

const GameRegistrar registrar = [](GameManager& gm, bool) {
    gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
    gm.registerGame(shellGameInfo<coretest::TestGame>(7, "Seven"));
};

// ---- Themed Tk ----

Menus readTk(tktile::Interp& tk, const std::string& menu, const std::string& prefix) {
    Menus out;
    // Read as the player finds it opened: Tk runs the menu's command before posting it.
    if (const std::string post = tk.str({menu, "cget", "-postcommand"}); !post.empty()) tk.call({"uplevel", "#0", post});
    const std::string end = tk.str({menu, "index", "end"});
    if (end == "none") return out;
    for (int i = 0; i <= std::stoi(end); ++i) {
        Entry e;
        const std::string type = tk.str({menu, "type", i});
        if (type == "tearoff") continue;
        e.kind = type == "checkbutton" ? "check" : type == "radiobutton" ? "radio" : type;
        if (type == "separator") {
            e.path = prefix + "---";
            out.push_back(e);
            continue;
        }
        const std::string label = tk.str({menu, "entrycget", i, "-label"});
        e.path = prefix + label;
        e.underline = static_cast<int>(tk.integer({menu, "entrycget", i, "-underline"}));
        e.accelerator = tk.str({menu, "entrycget", i, "-accelerator"});
        e.enabled = tk.str({menu, "entrycget", i, "-state"}) != "disabled";
        if (type == "checkbutton" || type == "radiobutton") {
            const std::string var = tk.str({menu, "entrycget", i, "-variable"});
            std::string value;
            try {
                value = tk.str({"set", var});
            } catch (const tktile::TclError&) {
            }
            const std::string want = tk.str({menu, "entrycget", i, type == "checkbutton" ? "-onvalue" : "-value"});
            e.on = value == want;
        }
        out.push_back(e);
        if (type == "cascade") {
            const Menus sub = readTk(tk, tk.str({menu, "entrycget", i, "-menu"}), e.path + " > ");
            out.insert(out.end(), sub.begin(), sub.end());
        }
    }
    return out;
}

// ---- GTK ----

std::vector<GtkWidget*> labelsIn(GtkWidget* w) {
    std::vector<GtkWidget*> out;
    if (GTK_IS_LABEL(w)) out.push_back(w);
    if (GTK_IS_CONTAINER(w)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* l = children; l != nullptr; l = l->next) {
            const auto more = labelsIn(GTK_WIDGET(l->data));
            out.insert(out.end(), more.begin(), more.end());
        }
        g_list_free(children);
    }
    return out;
}

Menus readGtk(GtkWidget* shell, const std::string& prefix) {
    Menus out;
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* l = children; l != nullptr; l = l->next) {
        GtkWidget* item = GTK_WIDGET(l->data);
        Entry e;
        if (GTK_IS_SEPARATOR_MENU_ITEM(item)) {
            e.kind = "separator";
            e.path = prefix + "---";
            out.push_back(e);
            continue;
        }
        GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
        e.kind = sub != nullptr                   ? "cascade"
                 : GTK_IS_CHECK_MENU_ITEM(item) ? (gtk_check_menu_item_get_draw_as_radio(GTK_CHECK_MENU_ITEM(item))
                                                       ? "radio"
                                                       : "check")
                                                : "command";
        const auto labels = labelsIn(gtk_bin_get_child(GTK_BIN(item)));
        // The mnemonic text: "_" before the access letter, "__" for a plain "_".
        std::string label;
        if (!labels.empty()) {
            const std::string raw = gtk_label_get_label(GTK_LABEL(labels[0]));
            int chars = 0;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '_' && i + 1 < raw.size() && raw[i + 1] != '_') {
                    if (e.underline < 0) e.underline = chars;
                    continue;
                }
                if (raw[i] == '_') ++i;
                label += raw[i];
                if ((static_cast<unsigned char>(raw[i]) & 0xC0) != 0x80) ++chars;
            }
        }
        if (labels.size() > 1) e.accelerator = gtk_label_get_text(GTK_LABEL(labels.back()));
        e.path = prefix + label;
        e.enabled = GTK_WIDGET_SENSITIVE(item);
        if (GTK_IS_CHECK_MENU_ITEM(item)) e.on = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item));
        out.push_back(e);
        if (sub != nullptr) {
            const Menus more = readGtk(sub, e.path + " > ");
            out.insert(out.end(), more.begin(), more.end());
        }
    }
    g_list_free(children);
    return out;
}

// Runs the first game of a front end and reads its menus twice.
template <class FrontEnd, class Resources>
struct Run {
    TempDir home;
    std::unique_ptr<FrontEnd> frontend;
    std::unique_ptr<Resources> resources;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    testing_support::SettingsGuard settings_guard;

    Reading read(const std::function<Menus()>& menus) {
        testing_support::writeText(home / "options.cfg", "[general]\nsplashscreen = False\nconfirm = False\n");
        resources = std::make_unique<Resources>(*frontend);
        app = std::make_unique<Application>(
            AppServices{*frontend, *resources, savedgames, &err, home.path.string(), &games});
        resources->attach(*app);
        Reading r;
        // Read once the deal is over: a busy game refuses the commands.
        std::function<void()> steps = [&] {
            if (app->game && app->game->busy) {
                frontend->timers().after(50, steps);
                return;
            }
            r.fresh = menus();
            // A move: undo, restart and save as become possible.
            frontend->menubar->run({"mDeal"});
            frontend->menubar->updateMenus();
            r.moved = menus();
            frontend->menubar->mQuit();
        };
        frontend->on_first_draw = [&] { steps(); };
        EXPECT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=2"}, registrar, out), 0)
            << err.str();
        app->mainloop();
        return r;
    }
};

Reading themed() {
    Run<tile::TileFrontEnd, tile::TileResources> run;
    run.frontend = std::make_unique<tile::TileFrontEnd>();
    auto& tk = run.frontend->toolkit.tk;
    return run.read([&] { return readTk(tk, ".menubar", ""); });
}

// The classic front end's resources, made the way its start-up makes them.
struct ClassicRunResources : classic::ClassicResources {
    explicit ClassicRunResources(classic::ClassicFrontEnd& f)
        : ClassicResources(f.toolkit, [&f] { return f.table; }, f.imageLibrary()) {}
};

Reading classicTk() {
    Run<classic::ClassicFrontEnd, ClassicRunResources> run;
    run.frontend = std::make_unique<classic::ClassicFrontEnd>();
    auto& tk = run.frontend->toolkit.tk;
    return run.read([&] { return readTk(tk, ".menubar", ""); });
}

Reading gtk2() {
    Run<gtk::GtkFrontEnd, gtk::GtkResources> run;
    run.frontend = std::make_unique<gtk::GtkFrontEnd>();
    return run.read([&] { return readGtk(run.frontend->menu_view->widget(), ""); });
}

// Entries whose window the GTK front end does not have: greyed there.
const std::set<std::string>& greyedInGtk() {
    static const std::set<std::string> s{
        "Select > All games...",   "Edit > Solitaire Wizard...", "Edit > Edit current game...",
        "Assist > Find card...",   "Assist > Show full picture...", "Assist > Solver...",
    };
    return s;
}

// The classic menu bar is the themed one without its theme menu.
void compareClassic(const Menus& themed, const Menus& classic) {
    std::size_t c = 0;
    for (const Entry& t : themed) {
        if (t.path.starts_with("Options > Set theme")) continue;
        ASSERT_LT(c, classic.size()) << "missing in classic Tk: " << t;
        EXPECT_EQ(classic[c], t);
        ++c;
    }
    EXPECT_EQ(c, classic.size()) << "classic Tk has more entries, first: " << (c < classic.size() ? classic[c].path : "");
}

void compare(const Menus& tk, const Menus& gtk) {
    std::vector<Entry> themed_only;
    std::size_t g = 0;
    for (const Entry& t : tk) {
        // The theme menu is the themed front end's own.
        if (t.path.starts_with("Options > Set theme")) {
            themed_only.push_back(t);
            continue;
        }
        ASSERT_LT(g, gtk.size()) << "missing in GTK: " << t;
        Entry want = t;
        if (greyedInGtk().contains(t.path)) want.enabled = false;
        EXPECT_EQ(gtk[g], want);
        ++g;
    }
    EXPECT_EQ(g, gtk.size()) << "GTK has more entries, first: " << (g < gtk.size() ? gtk[g].path : "");
    EXPECT_FALSE(themed_only.empty()) << "the themed front end offers its themes";
}

TEST(MenubarsCompared, ThemedClassicAndGtkMenusMatchEntryByEntry) {
    if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    try {
        gtk::initGtk();
    } catch (const gtk::GtkInitError&) {
        GTEST_SKIP() << "no display: GTK test skipped";
    }
    const Reading tk = themed();
    const Reading gtk = gtk2();
    const Reading classic = classicTk();
    ASSERT_GT(tk.fresh.size(), 200u);
    compareClassic(tk.fresh, classic.fresh);
    compareClassic(tk.moved, classic.moved);
    compare(tk.fresh, gtk.fresh);
    compare(tk.moved, gtk.moved);
    // The move is seen by both.
    const auto undo = [](const Menus& m) {
        for (const Entry& e : m)
            if (e.path == "Edit > Undo") return e.enabled;
        return false;
    };
    EXPECT_FALSE(undo(gtk.fresh));
    EXPECT_TRUE(undo(gtk.moved));
}

}  // namespace
}  // namespace tavro
