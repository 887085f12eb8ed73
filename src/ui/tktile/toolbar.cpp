// The themed toolbar.
#include "ui/tktile/toolbar.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/picture.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/io/imagefiles.h"
#include "ui/tktile/tkimage.h"
#include "ui/tktile/tkmenubar.h"

namespace tavro::tktile {

namespace {

using Kind = TavroToolbarTk::Entry::Kind;

// Lower-cases byte by byte in the C locale; the cast to unsigned char keeps bytes above 127 valid
// for std::tolower. Entry names come from here, so a label "Undo" gives the name "undo" and the
// widget ".toolbar.undo".
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Grey levels blended 70 % toward #dedede, inside the picture's own shape.
Picture greyed(const Picture& src) {
    // The output has the source's size and keeps each pixel's alpha, so the greyed picture has the
    // same outline. The luminance is blended 30 % picture, 70 % 0xde, rounded by the + 0.5: black
    // becomes 0.7 × 222 + 0.5 = 155.9 → 155, and white becomes 76.5 + 155.4 + 0.5 = 232.4 → 232.
    Picture out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const Rgba p = src.pixel(x, y);
            const double g = 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
            const auto v = static_cast<std::uint8_t>(g * 0.3 + 0xde * 0.7 + 0.5);
            out.setPixel(x, y, {v, v, v, p.a});
        }
    return out;
}

std::optional<Picture> loadPicture(const std::string& dir, const std::string& name) {
    // No picture folder (images_ missing or returning "") means no picture for any entry.
    if (dir.empty()) return std::nullopt;
    // Extensions are tried in the order IMAGE_EXTENSIONS gives and the first regular file wins. If
    // that file fails to decode, the result is nullopt and later extensions are not tried.
    for (const auto& ext : IMAGE_EXTENSIONS()) {
        const std::filesystem::path file = std::filesystem::path(dir) / (name + ext);
        // The error_code overload makes an unreadable path count as "not a file" instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            return decodePicture(bytes);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The Options > Toolbar menu again, under the popup's own widget path and unregistered.
std::vector<MenuNode> popupEntries(const MenuNode& from, const std::string& popup) {
    // The copy's nodes lose their path, so they are not registered again. Each widget path has the
    // toolbar menu's own prefix replaced by the popup's: with from.widget
    // ".menubar.options.toolbar", a child ".menubar.options.toolbar.x" becomes popup + ".x".
    std::vector<MenuNode> out = from.children;
    const std::function<void(MenuNode&)> reroot = [&](MenuNode& n) {
        n.path.clear();
        if (!n.widget.empty()) n.widget = popup + n.widget.substr(from.widget.size());
        for (auto& c : n.children) reroot(c);
    };
    for (auto& n : out) reroot(n);
    return out;
}

}  // namespace

TavroToolbarTk::TavroToolbarTk(tktile::Toolkit& tk, TavroMenubar* menubar,
                               std::function<std::string(const std::string&, int)> images, const std::string& style,
                               int size, const std::string& compound, const WidgetSet& widgets)
    : commands(menubar), tk_(tk), widgets_(widgets), images_(std::move(images)), style_(style), size_(size),
      compound_(compound) {
    auto& t = tk_.tk;
    // dir_ stays empty without an images callback, and loadImages then leaves every button
    // text-only.
    dir_ = images_ ? images_(style_, size_) : std::string();
    const bool themed = widgets_.themed;
    if (themed) t.call({"ttk::frame", frame_, "-class", "Toolbar", "-relief", "flat", "-borderwidth", 0});
    else t.call({"frame", frame_, "-class", "Toolbar", "-relief", "raised", "-borderwidth", 1});
    const auto right = [this](const tktile::TkEvent& e) {
        rightclickHandler(e.x_root, e.y_root);
        return 1;
    };
    // A left click beside the buttons only stops a running demonstration.
    const auto left = [this](const tktile::TkEvent&) {
        commands._busy();
        return 1;
    };
    // Both sequences are computed once and reused for every separator and for the frame.
    const std::string button1 = calcCustomMouseButtonsBinding("<{mouse_button1}>");
    const std::string button3 = calcCustomMouseButtonsBinding("<{mouse_button3}>");
    // One counter numbers separators and buttons alike; the number becomes the grid row or column
    // that showEntry uses.
    int position = 0;
    for (const ToolbarEntrySpec& s : toolbarEntrySpecs()) {
        Entry e{s.kind, {}, {}, position++};
        if (s.kind == Kind::Separator) {
            // Separators have no name, so their widget path is made unique by position, e.g.
            // ".toolbar.sep3".
            e.widget = frame_ + ".sep" + std::to_string(e.position);
            if (themed)
                t.call({"ttk::separator", e.widget, "-takefocus", 0});
            else
                t.call({"frame", e.widget, "-borderwidth", 1, "-highlightthickness", 1, "-takefocus", 0, "-relief",
                        "sunken", "-width", 4, "-height", 4});
            tk_.bindings.bind(e.widget, button1, left);
            tk_.bindings.bind(e.widget, button3, right);
        } else {
            e.name = lower(s.label);
            e.widget = frame_ + "." + e.name;
            // The name is captured by value, so each Tcl command presses its own entry. The id is
            // kept so the destructor can remove the callback.
            const tktile::CallbackId cb = t.addCallback([this, name = e.name](const tktile::CallbackArgs&) {
                commands.press(name);
                return tktile::CALLBACK_OK;
            });
            callbacks_.push_back(cb);
            tktile::Words w{s.kind == Kind::Check ? widgets_.checkbutton : widgets_.button, e.widget, "-takefocus", 0,
                            "-text", _(s.label), "-command", t.command(cb)};
            if (themed)
                w.insert(w.end(), {"-style", "Toolbutton"});
            else
                w.insert(w.end(), {"-relief", "flat", "-borderwidth", 1, "-padx", 2, "-pady", 2});
            // The classic toggle looks like its neighbours, sunken while on.
            if (!themed && s.kind == Kind::Check)
                w.insert(w.end(), {"-indicatoron", 0, "-selectcolor", "", "-offrelief", "flat"});
            // The Pause button and the menu's check mark share one variable.
            if (s.kind == Kind::Check)
                w.insert(w.end(), {"-variable", tktile::TkMenubarView::varName("pause"), "-onvalue", "1", "-offvalue",
                                   "0"});
            t.call(w);
            // A button whose window comes later stays greyed out.
            if (menubar != nullptr && !menubar->available(TavroToolbar::commandOf(e.name).op))
                widgets_.setEnabled(t, e.widget, false);
            std::string tip = _(s.tooltip);
            // Only the first "%s" of the translated tooltip is replaced by the program title.
            if (const auto at = tip.find("%s"); at != std::string::npos) tip.replace(at, 2, settings().TITLE);
            auto tooltip = std::make_unique<QelTooltip>(tk_, e.widget);
            tooltip->setText(tip);
            tooltips_.push_back(std::move(tooltip));
        }
        entries_.push_back(e);
    }
    // Pictures are loaded once all buttons exist, and each entry is gridded only afterwards, by
    // its position.
    loadImages();
    for (auto& e : entries_) showEntry(e);

    popup_ = frame_ + ".popup";
    t.call({"menu", popup_, "-tearoff", 0});
    // The popup gets entries only when a menubar is given, its view is a TkMenubarView and the
    // toolbar submenu exists; otherwise it stays an empty menu.
    if (menubar != nullptr)
        if (auto* view = dynamic_cast<tktile::TkMenubarView*>(&menubar->view()))
            if (const MenuNode* node = menubar->tree().find(".menubar.options.toolbar"))
                view->addEntries(popup_, popupEntries(*node, popup_));

    // The row and column just past the last entry take all spare space. This pushes the player
    // field, gridded one further at position + 1, to the far end of the bar.
    t.call({"grid", "rowconfigure", frame_, position, "-weight", 1});
    t.call({"grid", "columnconfigure", frame_, position, "-weight", 1});
    Entry player{Kind::Label, "player", frame_ + ".player", position + 1};
    // The message's -aspect depends on the picture size: 400 for size 0, 300 otherwise.
    // updateImages sets the same value again.
    t.call({"message", player.widget, "-relief", "ridge", "-justify", "center", "-aspect", size_ == 0 ? 400 : 300});
    auto tip = std::make_unique<QelTooltip>(tk_, player.widget);
    tip->setText(_("Player options"));
    tooltips_.push_back(std::move(tip));
    // Only the first mouse button presses the player field. A right click on it gets no popup from
    // this binding.
    tk_.bindings.bind(player.widget, calcCustomMouseButtonsBinding("<{mouse_button1}>"), [this](const tktile::TkEvent&) {
        commands.press("player");
        return 1;
    });
    entries_.push_back(player);
    showEntry(entries_.back());
    tk_.bindings.bind(frame_, button1, left);
    tk_.bindings.bind(frame_, button3, right);
    // Returning 0 lets other <Configure> handlers of the frame run too. Every resize of the bar
    // refits the player field.
    tk_.bindings.bind(frame_, "<Configure>", [this](const tktile::TkEvent&) {
        fitPlayer();
        return 0;
    });
    // Forced, so the starting compound reaches every button even though compound_ already holds
    // it.
    setCompound(compound_, true);
}

void TavroToolbarTk::fitPlayer() {
    // The last Label entry is taken; the player field is the only one the constructor adds.
    Entry* player = nullptr;
    for (auto& e : entries_)
        if (e.kind == Kind::Label) player = &e;
    if (player == nullptr) return;
    auto& t = tk_.tk;
    bool give_way = false;
    // A hidden field or a hidden toolbar (side 0) never needs to give way.
    if (player->visible && commands.side > 0) {
        const bool horizontal = orient_ == "horizontal";
        const int room = t.integer({"winfo", horizontal ? "width" : "height", frame_});
        // Not laid out yet: the first size change fits it.
        if (room <= 1) return;
        int need = widgets_.themed ? 0 : 2;  // the classic bar's border
        for (const auto& e : entries_) {
            if (!e.visible) continue;
            // The padding along the bar, as showEntry grids the entry.
            const int pad = e.kind == Kind::Separator ? (widgets_.themed ? 4 : 6) : e.kind == Kind::Label ? 4 : 2;
            // The sum covers every visible entry, the player field included, each with its padding
            // on both sides. Example, themed and horizontal: two 40-pixel buttons (44 each) plus a
            // 220-pixel field (228) need 316, so a 300-pixel bar makes the field give way.
            need += t.integer({"winfo", horizontal ? "reqwidth" : "reqheight", e.widget}) + 2 * pad;
        }
        give_way = need > room;
    }
    // Nothing is regridded unless the decision changes.
    if (give_way == player_given_way_) return;
    player_given_way_ = give_way;
    // The field stays marked visible while removed, so showEntry has to be forced to grid it
    // again.
    if (give_way) t.call({"grid", "remove", player->widget});
    else if (player->visible) showEntry(*player, true);
}

TavroToolbarTk::~TavroToolbarTk() {
    // Tooltips go first: each one's destroy removes the widget's recorded bindings and hides a
    // shown tip while the widgets still exist.
    tooltips_.clear();
    for (const auto& e : entries_) tk_.bindings.unbind_destroy(e.widget);
    tk_.bindings.unbind_destroy(frame_);
    // Tcl callbacks are removed only after the widgets that call them are destroyed. Photos are
    // deleted last, when no button shows them any more.
    tk_.tk.tryCall({"destroy", frame_});
    for (const auto id : callbacks_) tk_.tk.removeCallback(id);
    for (const auto& p : photos_) tk_.tk.tryCall({"image", "delete", p});
}

std::string TavroToolbarTk::widget(const std::string& name) const {
    // Returns "" for a name no entry has.
    for (const auto& e : entries_)
        if (e.name == name) return e.widget;
    return {};
}

bool TavroToolbarTk::isVisible(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return e.visible;
    return false;
}

void TavroToolbarTk::loadImages() {
    auto& t = tk_.tk;
    std::vector<std::string> old;
    // The old photos are set aside and deleted only at the end, after every button has been
    // reconfigured, so no button ever shows a deleted image.
    old.swap(photos_);
    for (const auto& e : entries_) {
        // Only buttons and check buttons carry pictures; separators and the player field are
        // skipped.
        if (e.kind != Kind::Button && e.kind != Kind::Check) continue;
        const auto pic = loadPicture(dir_, e.name);
        if (!pic) {
            // No picture: the button shows its text as the placement allows.
            t.call({e.widget, "configure", "-image", ""});
            continue;
        }
        const std::string normal = tktile::createPhoto(t, *pic);
        const std::string grey = tktile::createPhoto(t, greyed(*pic));
        photos_.push_back(normal);
        photos_.push_back(grey);
        // A classic button greys its picture itself.
        if (widgets_.themed) t.call({e.widget, "configure", "-image", tktile::Obj::list({normal, "disabled", grey})});
        else t.call({e.widget, "configure", "-image", normal});
    }
    for (const auto& p : old) t.tryCall({"image", "delete", p});
}

void TavroToolbarTk::updateText(const std::string& field, const std::string& text) {
    const std::string w = widget(field);
    if (w.empty()) return;
    tk_.tk.call({w, "configure", "-text", text});
    // Another name may fit where the last did not, or not fit where it did.
    if (field == "player") fitPlayer();
}

int TavroToolbarTk::getSize() const {
    // Worked values: compound "text" gives 0; size 0 with "left" gives 0; size 0 with "top", or
    // any size above 0 with "left", gives 1.
    if (compound_ == "text") return 0;
    return size_ > 0 || compound_ == "top" || compound_ == "bottom" ? 1 : 0;
}

void TavroToolbarTk::setEnabled(const std::string& name, bool enabled) {
    const std::string w = widget(name);
    // The player field is never greyed out.
    if (w.empty() || name == "player") return;
    widgets_.setEnabled(tk_.tk, w, enabled);
}

int TavroToolbarTk::showSide(int side, bool resize) {
    // Asking for the current side changes nothing and returns 0.
    if (side == commands.side) return 0;
    auto& t = tk_.tk;
    // Clearing the main window's geometry lets it shrink or grow to fit the toolbar's new place.
    // Errors are ignored.
    if (resize) t.tryCall({"wm", "geometry", ".", ""});
    switch (side) {
        case 0:
            t.call({"grid", "forget", frame_});
            break;
        case 1:
        case 2:
            // Top and bottom take rows 0 and 2 of the middle column.
            t.call({"grid", frame_, "-row", side == 1 ? 0 : 2, "-column", 1, "-sticky", "ew", "-padx", 0, "-pady", 0});
            break;
        default:
            // Side 3 takes column 0 of the middle row; any other value above 2 takes column 2.
            t.call({"grid", frame_, "-row", 1, "-column", side == 3 ? 0 : 2, "-sticky", "ns", "-padx", 0, "-pady",
                    1});
            break;
    }
    // Hiding (side 0) keeps the last orientation.
    if (side > 0) setOrient(side <= 2 ? "horizontal" : "vertical");
    commands.side = side;
    return 1;
}

void TavroToolbarTk::setOrient(const std::string& orient, bool force) {
    if (orient == orient_ && !force) return;
    orient_ = orient;
    // Every visible entry is regridded, the player field included, so the field is shown again.
    // The reset flag then matches the grid, and fitPlayer decides anew for the new length.
    for (auto& e : entries_)
        if (e.visible) showEntry(e, true);
    player_given_way_ = false;
    fitPlayer();
}

void TavroToolbarTk::showEntry(Entry& e, bool force) {
    if (e.visible && !force) return;
    auto& t = tk_.tk;
    const bool horizontal = orient_ == "horizontal";
    // Horizontal: row 0, column = position. Vertical: row = position, column 0.
    const int row = horizontal ? 0 : e.position, column = horizontal ? e.position : 0;
    tktile::Words w{"grid", e.widget, "-row", row, "-column", column, "-sticky", "nsew"};
    if (e.kind == Kind::Separator) {
        if (widgets_.themed) {
            // A themed separator's line runs across the bar, so it is vertical on a horizontal
            // bar. Its padding is 4 along the bar and 6 across it, the same 4 fitPlayer counts.
            t.call({e.widget, "configure", "-orient", horizontal ? "vertical" : "horizontal"});
            w.insert(w.end(), {"-padx", horizontal ? 4 : 6, "-pady", horizontal ? 6 : 4});
        } else {
            // A 4 x 4 sunken frame stretched along the bar's cross axis.
            w[7] = horizontal ? "ns" : "ew";
            w.insert(w.end(), {"-padx", 6, "-pady", 6});
        }
    } else if (e.kind == Kind::Label) {
        w.insert(w.end(), {"-padx", 4, "-pady", 4});
    } else {
        w.insert(w.end(), {"-padx", 2, "-pady", 2});
    }
    t.call(w);
    e.visible = true;
}

void TavroToolbarTk::hideEntry(Entry& e) {
    if (!e.visible) return;
    tk_.tk.call({"grid", "forget", e.widget});
    e.visible = false;
}

void TavroToolbarTk::config(const std::string& name, bool on) {
    for (auto& e : entries_) {
        if (e.name != name) continue;
        // A field that had given way is put back first, then fitted again.
        if (e.kind == Kind::Label && player_given_way_) {
            player_given_way_ = false;
            if (on && e.visible) showEntry(e, true);
        }
        // Every entry with that name is switched, so an empty name would switch every separator.
        on ? showEntry(e) : hideEntry(e);
    }
    tidySeparators();
    // A button more or less leaves the player field less or more room.
    fitPlayer();
}

void TavroToolbarTk::tidySeparators() {
    std::vector<ToolbarSlot> slots;
    // slots is parallel to entries_, so index i names the same entry in both.
    for (const auto& e : entries_) slots.push_back({e.kind, e.name, e.visible});
    tavro::tidySeparators(slots);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Only separators take the computed visibility; the other entries keep their own.
        if (entries_[i].kind != Kind::Separator) continue;
        if (slots[i].visible) showEntry(entries_[i]);
        else hideEntry(entries_[i]);
    }
}

bool TavroToolbarTk::setCompound(const std::string& compound, bool force) {
    // Returns false when the compound is unchanged and not forced.
    if (compound == compound_ && !force) return false;
    for (const auto& e : entries_)
        if (e.kind == Kind::Button || e.kind == Kind::Check)
            tk_.tk.call({e.widget, "configure", "-compound", compound});
    compound_ = compound;
    return true;
}

bool TavroToolbarTk::updateImages(const std::string& style, int size) {
    const std::string dir = images_ ? images_(style, size) : std::string();
    std::error_code ec;
    // The state changes only if the style or size differs and the new folder exists. When images_
    // is missing, dir is "", so the call returns false.
    if ((style == style_ && size == size_) || dir.empty() || !std::filesystem::is_directory(dir, ec)) return false;
    style_ = style;
    size_ = size;
    dir_ = dir;
    tk_.tk.call({widget("player"), "configure", "-aspect", size_ == 0 ? 400 : 300});
    loadImages();
    // The -compound setting is applied again to every button after the new images are set.
    setCompound(compound_, true);
    return true;
}

void TavroToolbarTk::rightclickHandler(int x_root, int y_root) {
    // A busy game only gets the _busy call; no popup opens.
    if (commands._busy()) return;
    tk_.tk.tryCall({"tk_popup", popup_, x_root, y_root});
}

}  // namespace tavro::tktile
