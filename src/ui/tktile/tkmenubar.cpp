// Tk menus from the menu tree, option variables and the main window's keys.
#include "ui/tktile/tkmenubar.h"

#include <cctype>

#include "engine/core/mygettext.h"
#include "ui/tktile/qeldialog.h"

namespace tavro::tktile {

namespace {

std::string commandKey(const MenuCommand& c) { return c.op + '\x1f' + std::to_string(c.arg) + '\x1f' + c.text; }

}  // namespace

TkMenubarView::TkMenubarView(Toolkit& tk, std::string top, const WidgetSet& widgets)
    : tk_(tk), top_(std::move(top)), widgets_(widgets) {}

TkMenubarView::~TkMenubarView() {
    for (const auto& [key, id] : commands_) tk_.tk.removeCallback(id);
    for (const auto& [menu, id] : post_fills_) tk_.tk.removeCallback(id);
    for (const auto& [menu, d] : deferred_) tk_.tk.removeCallback(d.on_post);
    for (const CallbackId id : spent_posts_) tk_.tk.removeCallback(id);
}

std::string TkMenubarView::varName(const std::string& name) { return "::tavro_opt(" + name + ")"; }

Obj TkMenubarView::commandScript(const MenuCommand& command) {
    const std::string key = commandKey(command);
    auto it = commands_.find(key);
    if (it == commands_.end()) {
        const CallbackId id = tk_.tk.addCallback([this, command](const CallbackArgs&) {
            if (*run_) (*run_)(command);
            return CALLBACK_OK;
        });
        it = commands_.emplace(key, id).first;
    }
    return tk_.tk.command(it->second);
}

void TkMenubarView::addEntries(const std::string& menu, const std::vector<MenuNode>& entries) {
    addEntries(menu, entries, 0);
}

void TkMenubarView::deferEntries(const std::string& menu, const std::vector<MenuNode>* entries,
                                 std::shared_ptr<const void> keep) {
    auto it = deferred_.find(menu);
    if (it == deferred_.end()) {
        Deferred d;
        d.on_post = tk_.tk.addCallback([this, menu](const CallbackArgs&) {
            fillDeferred(menu);
            return CALLBACK_OK;
        });
        it = deferred_.emplace(menu, std::move(d)).first;
        // Tk runs the command of the copy it posts in the menu bar; entries
        // added to this menu reach that copy too.
        tk_.tk.call({menu, "configure", "-postcommand", tk_.tk.command(it->second.on_post)});
    }
    it->second.entries = entries;
    it->second.keep = std::move(keep);
}

bool TkMenubarView::fillDeferred(const std::string& menu) {
    const auto it = deferred_.find(menu);
    if (it == deferred_.end()) return false;
    const std::vector<MenuNode>* entries = it->second.entries;
    const std::shared_ptr<const void> keep = std::move(it->second.keep);
    const std::map<int, bool> states = std::move(it->second.states);
    // The callback may be running: it stays until the view goes.
    spent_posts_.push_back(it->second.on_post);
    deferred_.erase(it);
    tk_.tk.call({menu, "configure", "-postcommand", ""});
    if (entries != nullptr) addEntries(menu, *entries, 1, keep);
    for (const auto& [index, enabled] : states)
        tk_.tk.tryCall({menu, "entryconfigure", index, "-state", enabled ? "normal" : "disabled"});
    // Thumbnails of the entries just made, for this first opening.
    if (post_fills_.contains(menu)) tk_.photos.fillDeferred();
    return true;
}

void TkMenubarView::fillAll() {
    while (!deferred_.empty()) fillDeferred(deferred_.begin()->first);
}

void TkMenubarView::addEntries(const std::string& menu, const std::vector<MenuNode>& entries, int defer_from,
                               const std::shared_ptr<const void>& keep) {
    using Kind = MenuNode::Kind;
    auto& t = tk_.tk;
    for (const MenuNode& n : entries) {
        if (n.kind == Kind::Separator) {
            t.call({menu, "add", "separator"});
            continue;
        }
        Words w{menu, "add"};
        switch (n.kind) {
            case Kind::Command:
                w.push_back("command");
                break;
            case Kind::Check:
                w.insert(w.end(), {"checkbutton", "-variable", varName(n.variable), "-onvalue", "1", "-offvalue", "0"});
                break;
            case Kind::Radio:
                w.insert(w.end(), {"radiobutton", "-variable", varName(n.variable), "-value", n.value});
                break;
            case Kind::Cascade:
                // The sub-menu is filled after its entry is made (below): a
                // menu in the menu bar has a copy, and Tk copies a sub-menu
                // by script, entry by entry, when the entry that names it
                // is made, but passes on the entries added later directly.
                t.call({"menu", n.widget, "-tearoff", 0});
                w.insert(w.end(), {"cascade", "-menu", n.widget});
                break;
            case Kind::Separator:
                break;
        }
        w.insert(w.end(), {"-label", n.shown});
        if (n.underline >= 0) w.insert(w.end(), {"-underline", n.underline});
        if (!n.accelerator.empty()) w.insert(w.end(), {"-accelerator", n.accelerator});
        if (n.columnbreak) w.insert(w.end(), {"-columnbreak", 1});
        if (n.image) {
            w.insert(w.end(), {"-image", tk_.photos.deferredPhoto(n.image), "-compound", "left", "-indicatoron", 0,
                               "-hidemargin", 0});
            fillOnPost(menu);
        }
        if (!n.enabled) w.insert(w.end(), {"-state", "disabled"});
        if (n.kind != Kind::Cascade && !n.command.empty()) w.insert(w.end(), {"-command", commandScript(n.command)});
        t.call(w);
        if (n.kind == Kind::Cascade) {
            if (defer_from == 1)
                deferEntries(n.widget, &n.children, keep);
            else
                addEntries(n.widget, n.children, defer_from > 1 ? defer_from - 1 : 0, keep);
        }
    }
}

void TkMenubarView::fillOnPost(const std::string& menu) {
    // A menu made again under the same name needs the command again.
    auto it = post_fills_.find(menu);
    if (it == post_fills_.end()) {
        PhotoCache* photos = &tk_.photos;
        const CallbackId id = tk_.tk.addCallback([photos](const CallbackArgs&) {
            photos->fillDeferred();
            return CALLBACK_OK;
        });
        it = post_fills_.emplace(menu, id).first;
    }
    tk_.tk.call({menu, "configure", "-postcommand", tk_.tk.command(it->second)});
}

void TkMenubarView::build(const MenuNode& tree, const std::vector<KeyBinding>& keys,
                          std::function<void(const MenuCommand&)> run) {
    *run_ = std::move(run);
    registry_ = registerTree(tree);
    auto& t = tk_.tk;
    t.call({"menu", tree.widget, "-tearoff", 0});
    // The window takes the menu bar before its entries are made (see addEntries).
    t.call({top_, "configure", "-menu", tree.widget});
    // Any key without a binding of its own stops a running demonstration.
    const std::weak_ptr<Runner> weak = run_;
    tk_.bindings.bind(top_, "<KeyPress>", [weak](const TkEvent& e) {
        const auto run = weak.lock();
        if (e.character.empty() || !run || !*run) return 0;
        (*run)({"demoKeyPress", 0, e.character});
        return 0;
    });
    addEntries(tree.widget, tree.children, 2);
    for (const KeyBinding& k : keys) {
        const MenuCommand command = k.command;
        const auto handler = [weak, command](const TkEvent&) {
            if (const auto run = weak.lock(); run && *run) (*run)(command);
            return 1;
        };
        tk_.bindings.bind(top_, k.sequence(), handler);
        std::vector<std::string> letters{k.key};
        // The same key with Shift or Caps Lock.
        if (k.key.size() == 1 && std::toupper(static_cast<unsigned char>(k.key[0])) != k.key[0]) {
            KeyBinding upper = k;
            upper.key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k.key[0])));
            tk_.bindings.bind(top_, upper.sequence(), handler);
            letters.push_back(upper.key);
        }
        // With Alt a letter opens the menu it underlines: a plain letter's
        // command would otherwise run instead (Alt+S undoing, Alt+H hinting).
        if (k.modifier.empty() && k.key.size() == 1)
            for (const auto& letter : letters)
                tk_.bindings.bind(top_, "<Alt-KeyPress-" + letter + ">", [](const TkEvent&) { return 0; });
    }
}

MenuRecord TkMenubarView::record(const std::string& path) const {
    const auto it = registry_.find(path);
    if (it == registry_.end()) return MenuRecord{};
    // Filling a menu changes nothing the player sees: the entry is looked
    // up as it would be found with its menu open. The menus above it come
    // first, since filling one makes its submenus wait in turn.
    auto* self = const_cast<TkMenubarView*>(this);
    for (auto dot = path.find('.', 1); dot != std::string::npos; dot = path.find('.', dot + 1))
        if (const auto up = registry_.find(path.substr(0, dot)); up != registry_.end() && !up->second.submenu.empty())
            self->fillDeferred(up->second.submenu);
    self->fillDeferred(it->second.menu);
    return it->second;
}

void TkMenubarView::setEntryState(const std::string& path, bool enabled) {
    const auto it = registry_.find(path);
    if (it == registry_.end()) return;
    if (const auto d = deferred_.find(it->second.menu); d != deferred_.end()) {
        // Made with that state when its menu is filled.
        if (it->second.index >= 0) d->second.states[it->second.index] = enabled;
        return;
    }
    tk_.tk.tryCall({it->second.menu, "entryconfigure", it->second.index, "-state", enabled ? "normal" : "disabled"});
}

std::string TkMenubarView::getVar(const std::string& name) const {
    try {
        return tk_.tk.str({"set", varName(name)});
    } catch (const TclError&) {
        return {};
    }
}

void TkMenubarView::setVar(const std::string& name, const std::string& value) {
    tk_.tk.call({"set", varName(name), value});
}

void TkMenubarView::setMenuEntries(const std::string& widget, const std::vector<MenuNode>& entries,
                                   std::function<void(const MenuCommand&)> run) {
    if (!*run_) *run_ = std::move(run);
    auto& t = tk_.tk;
    if (t.integer({"winfo", "exists", widget}) == 0) return;
    // Not opened yet: it waits with its new entries.
    if (deferred_.contains(widget)) {
        auto owned = std::make_shared<const std::vector<MenuNode>>(entries);
        deferEntries(widget, owned.get(), owned);
        return;
    }
    t.call({widget, "delete", 0, "end"});
    for (const Obj& child : t.call({"winfo", "children", widget}).elements()) t.tryCall({"destroy", child});
    addEntries(widget, entries);
}

std::optional<std::string> TkMenubarView::askOpenFilename(const std::string& title, const std::string& dir) {
    Words w{"tk_getOpenFile", "-parent", top_, "-title", title,
            "-filetypes", Obj::list({Obj::list({"Tavro games", "*.tvo"}), Obj::list({"All files", "*"})})};
    if (!dir.empty()) w.insert(w.end(), {"-initialdir", dir});
    const std::string chosen = tk_.tk.call(w).str();
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

std::optional<std::string> TkMenubarView::askSaveFilename(const std::string& title, const std::string& dir,
                                                          const std::string& file) {
    Words w{"tk_getSaveFile", "-parent", top_, "-title", title, "-defaultextension", ".tvo",
            "-filetypes", Obj::list({Obj::list({"Tavro games", "*.tvo"}), Obj::list({"All files", "*"})})};
    if (!dir.empty()) w.insert(w.end(), {"-initialdir", dir});
    if (!file.empty()) w.insert(w.end(), {"-initialfile", file});
    const std::string chosen = tk_.tk.call(w).str();
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

std::pair<int, std::string> TkMenubarView::askGameNumber(const std::string& current) {
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Next number")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.e_width = 25;
    std::string number = current;
    if (!number.empty() && number[0] == '#') number.erase(0, 1);
    QelSimpleEntry d(tk_, top_, _("Select new game number"), _("\n\nEnter new game number"), number, kw, widgets_);
    if (d.status != 0 || d.button == 2) return {-1, {}};
    return {d.button, d.value};
}

void TkMenubarView::iconify() { tk_.tk.tryCall({"wm", "iconify", top_}); }

void TkMenubarView::updateIdletasks() { tk_.tk.updateIdletasks(); }

}  // namespace tavro::tktile
