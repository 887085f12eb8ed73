// The command layer on the headless front end: a menu view that keeps what
// the command layer set (entry states, option variables, rebuilt menus) and
// answers the file and number boxes from a script.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/menubar.h"
#include "shell_fixture.h"

namespace tavro::testing_support {

class RecordingMenuView : public MenubarView {
public:
    void build(const MenuNode& t, const std::vector<KeyBinding>& k,
               std::function<void(const MenuCommand&)> r) override {
        tree = t;
        keys = k;
        run = std::move(r);
    }
    void setEntryState(const std::string& path, bool enabled) override { states[path] = enabled; }
    std::string getVar(const std::string& name) const override {
        const auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    }
    void setVar(const std::string& name, const std::string& value) override { vars[name] = value; }
    void setMenuEntries(const std::string& widget, const std::vector<MenuNode>& entries,
                        std::function<void(const MenuCommand&)>) override {
        menus[widget] = entries;
    }
    std::optional<std::string> askOpenFilename(const std::string&, const std::string&) override { return next(); }
    std::optional<std::string> askSaveFilename(const std::string&, const std::string&, const std::string& f) override {
        asked_save_file = f;
        return next();
    }
    std::pair<int, std::string> askGameNumber(const std::string& current) override {
        asked_number = current;
        return number_answer;
    }
    void iconify() override { ++iconified; }
    void updateIdletasks() override {}

    // A check or radio entry as the toolkit runs it: the variable first, then the command.
    void click(const std::string& variable, const std::string& value, const std::string& op) {
        vars[variable] = value;
        run({op});
    }
    bool state(const std::string& path) const {
        const auto it = states.find(path);
        return it != states.end() && it->second;
    }

    MenuNode tree;
    std::vector<KeyBinding> keys;
    std::function<void(const MenuCommand&)> run;
    std::map<std::string, bool> states;
    std::map<std::string, std::string> vars;
    std::map<std::string, std::vector<MenuNode>> menus;
    std::deque<std::optional<std::string>> files;  // answers of the file boxes
    std::pair<int, std::string> number_answer{-1, {}};
    std::string asked_number;
    std::string asked_save_file;
    int iconified = 0;

private:
    std::optional<std::string> next() {
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

// A shell whose menu bar is the command layer over a recording view.
struct MenubarShell : Shell {
    RecordingMenuView* view = nullptr;
    TavroMenubar* menubar = nullptr;

    MenubarShell() {
        frontend.make_menubar = [this](RootWindow&, App& a) -> std::unique_ptr<MenubarWidget> {
            auto v = std::make_unique<RecordingMenuView>();
            view = v.get();
            auto m = std::make_unique<TavroMenubar>(static_cast<Application&>(a), std::move(v));
            menubar = m.get();
            return m;
        };
    }
    // The flags after the game's own update.
    std::map<std::string, int> flags() {
        menubar->updateMenus();
        return menubar->menustate;
    }
};

}  // namespace tavro::testing_support
