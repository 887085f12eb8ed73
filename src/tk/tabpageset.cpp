// The tabbed-page set.
#include "tk/tabpageset.h"

#include <stdexcept>

namespace tavro::classic {

// Every page is gridded into cell 0,0 of the pages frame, so the pages overlap and raising one
// shows it. The weights let that cell fill the frame.
TabPageSet::TabPageSet(tktile::Toolkit& tk, const std::string& path) : tk_(tk), path_(path) {
    auto& t = tk_.tk;
    bar_ = path_ + ".tabs";
    pages_ = path_ + ".pages";
    t.call({"frame", path_});
    t.call({"frame", bar_});
    t.call({"pack", bar_, "-side", "top", "-fill", "x"});
    t.call({"frame", pages_});
    t.call({"pack", pages_, "-side", "top", "-fill", "both", "-expand", 1});
    t.call({"grid", "rowconfigure", pages_, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", pages_, 0, "-weight", 1});
}

TabPageSet::~TabPageSet() {
    // Each tab's callback is registered with the interpreter and is removed here, so none outlives
    // this object.
    for (const auto id : callbacks_) tk_.tk.removeCallback(id);
}

std::string TabPageSet::addPage(const std::string& name) {
    // A duplicate name is refused before any widget or callback is created.
    if (widgets_.contains(name)) throw std::invalid_argument("a page of that name exists: " + name);
    auto& t = tk_.tk;
    // Widget paths use the page's index. For example, the third page gets `.tabs.t2` and
    // `.pages.p2`.
    const std::string n = std::to_string(names_.size());
    const std::string tab = bar_ + ".t" + n, page = pages_ + ".p" + n;
    const auto cb = t.addCallback([this, name](const tktile::CallbackArgs&) {
        changePage(name);
        return tktile::CALLBACK_OK;
    });
    callbacks_.push_back(cb);
    t.call({"button", tab, "-text", name, "-relief", "raised", "-borderwidth", 2, "-command", t.command(cb)});
    t.call({"pack", tab, "-side", "left"});
    t.call({"frame", page, "-borderwidth", 2, "-relief", "raised"});
    t.call({"grid", page, "-row", 0, "-column", 0, "-sticky", "nsew"});
    names_.push_back(name);
    widgets_[name] = {tab, page};
    // Only the first page added becomes active. A newer sibling is stacked above older ones, so
    // changePage() raises the active page back above the new one.
    if (active_.empty()) active_ = name;
    changePage();
    return page;
}

void TabPageSet::changePage(const std::string& name) {
    // An empty name means the active page. A name with no page changes nothing, and the active
    // page stays the same.
    const std::string target = name.empty() ? active_ : name;
    const auto it = widgets_.find(target);
    if (it == widgets_.end()) return;
    auto& t = tk_.tk;
    active_ = target;
    // The active tab is drawn ridged and every other tab raised.
    for (const auto& [n, w] : widgets_) t.call({w.first, "configure", "-relief", n == active_ ? "ridge" : "raised"});
    t.call({"raise", it->second.second});
}

std::string TabPageSet::page(const std::string& name) const {
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? std::string() : it->second.second;
}

std::string TabPageSet::tab(const std::string& name) const {
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? std::string() : it->second.first;
}

}  // namespace tavro::classic
