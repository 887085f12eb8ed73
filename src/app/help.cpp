// The About and Credits boxes and the help window of the run.
#include "app/help.h"

#include <memory>

#include "app/app.h"
#include "app/htmlviewer.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/host/dialogs.h"
#include "engine/host/timers.h"
#include "engine/io/dataloader.h"

namespace tavro {

namespace {

// The one help window of the run, and the index page found on the first request.
struct HelpState {
    // Kept across calls so that every help command reuses one window; it is replaced only when it
    // belongs to another Application, has been closed, or throws while showing a page.
    std::unique_ptr<Base_HTMLViewer> viewer;
    // Path of index.html as the data loader found it; empty until the first lookup succeeds, and
    // cleared by destroy_help_html so that the next request searches again.
    std::string index;
};

// Built on first use and kept for the run; every function in this file reads and writes this one
// instance.
HelpState& state() {
    static HelpState s;
    return s;
}

// A sample plays only when the caller asks for sound and the application has an audio object.
void play(Application& app, const char* sample, bool sound) {
    if (sound && app.audio != nullptr) app.audio->playSample(sample);
}

}  // namespace

AboutTexts aboutTexts(bool world) {
    const auto& s = settings();
    AboutTexts t;
    t.title = subst(_("About %s"), {s.TITLE});
    const std::string tagline = world ? _("A World Domination Project") : _("A collection of patience games");
    // Built from separately translated pieces, so each sentence keeps its own catalogue entry.
    t.text = s.TITLE + " " + _("Patience Collection") + "\n" + tagline + "\n" + subst(_("Version %s"), {s.VERSION}) +
             "\n\n" + _("Written by the Tavro developers, 2024-2026.") + "\n\n" +
             _("This program is free software, distributed under the terms\n"
               "of the GNU General Public License, version 3 or later.") +
             "\n\n" + _("For more information about this application visit");
    t.url = s.PACKAGE_URL;
    return t;
}

AboutTexts creditsTexts(const std::string& toolkit) {
    const auto& s = settings();
    AboutTexts t;
    t.title = _("Credits");
    std::string head = _("%(app)s credits go to:");
    // Replaces the seven-character placeholder %(app)s of the translated heading with the program
    // title.
    head.replace(head.find("%(app)s"), 7, s.TITLE);
    t.text = head + "\n\n" +
             _("The players who wrote down the old patience games\n"
               "and the Tavro developers who turned them into code,\n"
               "drew the cards and synthesised the sounds.\n"
               "The DejaVu fonts project for the lettering.") +
             "\n\n" + _("The C++, ") + toolkit + _(", SDL and Linux crews\nfor making this program possible");
    return t;
}

int help_about(Application& app, int timeout, bool sound) {
    play(app, "about", sound);
    // Without a random source the world tagline is always used; otherwise a draw below 800 chooses
    // it, so 799 does and 800 does not.
    const bool world = app.miscrandom == nullptr || app.miscrandom->randint(0, 999) < 800;
    const AboutTexts texts = aboutTexts(world);
    MessageDialogArgs args;
    args.title = texts.title;
    args.text = texts.text;
    args.url = texts.url;
    // Logo index 2 is used only when there are at least three logos; without an image the info
    // bitmap stands in.
    if (app.gimages != nullptr && app.gimages->logos.size() > 2) args.image = app.gimages->logos[2];
    if (!args.image) args.bitmap = "info";
    // With a timeout the box has a single button; without one, button 1 is Credits, which is the
    // case tested after the dialog.
    if (timeout > 0) args.strings = {std::string(_("&Enjoy"))};
    else args.strings = {std::string(_("&Nice")), std::string(_("&Credits"))};
    args.separator = true;
    args.timeout = timeout;
    const DialogResult r = app.frontend.dialogs().about(args);
    if (r.status == DIALOG_BUTTON && r.button == 1) {
        if (Base_HTMLViewer* v = help_html(app, "credits.html", "html")) {
            // The credits window is raised again after a short delay, but only if it is still the
            // help window and alive, since it may have been closed or replaced meanwhile.
            if (app.timers != nullptr) app.timers->after(2, [v] {
                if (state().viewer.get() == v && v->alive()) v->raiseWindow(false);
            });
        }
    }
    return r.status;
}

int help_credits(Application& app, int timeout, bool sound) {
    play(app, "credits", sound);
    const AboutTexts texts = creditsTexts();
    MessageDialogArgs args;
    args.title = texts.title;
    args.text = texts.text;
    if (app.gimages != nullptr && app.gimages->logos.size() > 3) args.image = app.gimages->logos[3];
    args.image_side = "right";
    args.separator = true;
    args.timeout = timeout;
    return app.frontend.dialogs().message(args).status;
}

Base_HTMLViewer* help_html(Application& app, const std::string& document, const std::string& dir,
                           const std::string& top) {
    // An empty name shows nothing and gives no warning.
    if (document.empty()) return nullptr;
    auto& s = state();
    std::string doc;
    std::string sought = document;
    if (app.dataloader) {
        try {
            doc = app.dataloader->findFile(document, {dir});
            // The index is looked up only once per run; while that lookup runs, `sought` names
            // index.html, so the warning reports the file being searched for.
            if (s.index.empty()) {
                sought = "index.html";
                s.index = app.dataloader->findFile("index.html", {"html"});
            }
        } catch (const std::exception&) {
            // A lookup error is handled like a missing file: `doc` is cleared and the warning
            // below is shown.
            doc.clear();
        }
    }
    // Both files are required, since a new viewer is created with the index page.
    if (doc.empty() || s.index.empty()) {
        MessageDialogArgs args;
        args.title = subst("%s HTML Problem", {settings().TITLE});
        args.text = subst(_("Cannot find help document\n%s"), {sought});
        args.bitmap = "warning";
        app.frontend.dialogs().message(args);
        return nullptr;
    }
    bool shown = false;
    // A throw while updating or displaying falls through to the branch below, which destroys this
    // viewer and builds a fresh one.
    if (s.viewer && s.viewer->app == &app && s.viewer->alive()) {
        try {
            s.viewer->updateHistoryXYView();
            s.viewer->display(doc, true, false);
            shown = true;
        } catch (const std::exception&) {
            shown = false;
        }
    }
    if (!shown) {
        if (s.viewer) {
            try {
                if (s.viewer->alive()) s.viewer->destroy();
            } catch (const std::exception&) {
            }
            s.viewer.reset();
        }
        // A null viewer from the front end means nothing is shown, and null is returned without a
        // warning.
        s.viewer = app.frontend.createHelpViewer(app, s.index);
        if (!s.viewer) return nullptr;
        s.viewer->display(doc, true, false);
    }
    s.viewer->raiseWindow(false);
    // After the plain raise, this applies the topmost_dialogs option.
    raise_help_html(app);
    return s.viewer.get();
}

Base_HTMLViewer* help_rules(Application& app, int gameid, const std::string& top) {
    const std::string page = app.getGameRulesFilename(gameid);
    // A game without a rules page gets null and no warning box, because help_html is never
    // reached.
    if (page.empty()) return nullptr;
    return help_html(app, page, "html/rules", top);
}

void raise_help_html(Application& app) {
    auto& s = state();
    if (!s.viewer) return;
    try {
        if (s.viewer->alive()) s.viewer->raiseWindow(app.options.topmost_dialogs);
    } catch (const std::exception&) {
    }
}

void destroy_help_html() {
    auto& s = state();
    if (s.viewer) {
        try {
            if (s.viewer->alive()) s.viewer->destroy();
        } catch (const std::exception&) {
        }
    }
    s.viewer.reset();
    // Clearing the index makes the next help_html search for index.html again.
    s.index.clear();
}

Base_HTMLViewer* help_html_viewer() { return state().viewer.get(); }

}  // namespace tavro
