// Window and widget factories of the headless front end.
#include "frontend/headless/headless_frontend.h"

namespace tavro {

std::unique_ptr<RootWindow> HeadlessFrontEnd::createRoot(const std::string& class_name) {
    // The root gets the shared loop, so its update and mainloop drive the same timers the front
    // end hands out. on_mainloop is copied here, so setting it later has no effect on this root.
    auto r = std::make_unique<HeadlessRoot>(loop);
    r->title = class_name;
    r->on_mainloop = on_mainloop;
    root = r.get();
    return r;
}

std::unique_ptr<ProgressBar> HeadlessFrontEnd::createProgress(RootWindow&, const ProgressArgs& args) {
    auto p = std::make_unique<HeadlessProgress>(args);
    progress = p.get();
    // progress_windows counts every progress window made, while `progress` points only at the last
    // one.
    ++progress_windows;
    return p;
}

std::unique_ptr<MenubarWidget> HeadlessFrontEnd::createMenubar(RootWindow& top, App& app) {
    // A custom menu bar is not recorded in `menubar`, which keeps its previous value.
    if (make_menubar) return make_menubar(top, app);
    auto m = std::make_unique<HeadlessMenubar>();
    menubar = m.get();
    return m;
}

std::unique_ptr<StatusbarWidget> HeadlessFrontEnd::createStatusbar(RootWindow&) {
    auto s = std::make_unique<HeadlessStatusbar>();
    statusbar = s.get();
    return s;
}

std::unique_ptr<TableCanvas> HeadlessFrontEnd::createCanvas(RootWindow&) {
    auto c = std::make_unique<HeadlessCanvas>();
    canvas = c.get();
    return c;
}

std::unique_ptr<ToolbarWidget> HeadlessFrontEnd::createToolbar(RootWindow&, const Options& opt) {
    auto t = std::make_unique<HeadlessToolbar>();
    t->size = opt.toolbar_size;
    toolbar = t.get();
    return t;
}

std::unique_ptr<Base_HTMLViewer> HeadlessFrontEnd::createHelpViewer(Application& app, const std::string& home) {
    auto v = std::make_unique<HeadlessHTMLViewer>();
    // The viewer is initialised with the application and home page before it is recorded;
    // help_windows counts every help window made.
    v->init(&app, home);
    help_viewer = v.get();
    ++help_windows;
    return v;
}

}  // namespace tavro
