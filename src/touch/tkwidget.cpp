// The touch dialogs.
#include "touch/tkwidget.h"

#include <algorithm>
#include <cctype>

#include "engine/core/mygettext.h"
#include "touch/android.h"
#include "touch/lapp.h"
#include "touch/limage.h"
#include "touch/tklog.h"
#include "touch/tkutil.h"

namespace tavro::touch {

namespace {

// Every dialog line goes to the debug log.
void log(const std::string& line) { debugLog(line); }

// The one About pane of the run, while the main window holds it.
struct AboutSlot {
    // The window the pane was made on; a request from another window starts the slot over.
    LMainWindow* main = nullptr;
    std::unique_ptr<touchkit::Widget> kept;  // the pane while it is closed
    // Identifies the pane in the main window's work stack, whether it is shown or kept.
    touchkit::Widget* pane = nullptr;
    bool showing = false;
};
AboutSlot& aboutSlot() {
    // A function-local static: one slot for the whole run, made on first use and cleared only by
    // reset.
    static AboutSlot s;
    return s;
}

}  // namespace

// ---- Labels ----

FLabel::FLabel(const std::string& t, double font_size) : Label(t, font_size) {
    // Full width with a height the label sets itself; with markup off the text shows as written.
    size_hint = {1.0, -1};
    markup = false;
}

void FLabel::geometryChanged() {
    // The text wraps 20 pixels inside the width, never below 1, and the height is the text's plus
    // 10.
    setWrapWidth(std::max(1, static_cast<int>(width()) - 20));
    const double h = textSize().y + 10;
    // A height within half a pixel of the current one is kept, so a text that already fits does
    // not set the size and relayout the parent again.
    if (std::abs(h - height()) < 0.5) return;
    setSize(width(), h);
    if (parent() != nullptr) parent()->relayout();
}

FText::FText(const std::string& t, double font_size) {
    auto l = std::make_unique<FLabel>(t, font_size);
    label = l.get();
    setContent(std::move(l));
}

// ---- The base ----

QelDialog::QelDialog(LMainWindow& p, const std::string& t, bool, int default_button)
    : parent(&p), title(t), button(default_button) {
    LTopLevel0* pane = LTopLevel0::create(p, t);
    pane->size_hint = get_menu_size_hint();
    // Half the window beside the table, or all of it on a window taller than
    // wide: again whenever the window is resized (or the device turned).
    LMainWindow* main = &p;
    pane->on_geometry = [main](touchkit::Widget& w) {
        const touchkit::Vec hint = get_menu_size_hint(main->width(), main->height());
        // The parent is relaid only when the hint really changes.
        if (hint == w.size_hint) return;
        w.size_hint = hint;
        if (w.parent() != nullptr) w.parent()->relayout();
    };
    pane_ = pane;
    // The main window is relaid so the new pane takes its place at once.
    p.relayout();
}

LTopLevelBase* QelDialog::window() const {
    // The main window frees a closed pane: only a pane it still holds is ours.
    if (pane_ == nullptr || parent == nullptr) return nullptr;
    // Only the pointer is compared: pane_ may name a pane already freed, so it is never
    // dereferenced before it is found.
    for (const auto& [key, w] : parent->workStack.items)
        if (w == pane_) return pane_;
    return nullptr;
}

LTopLevelContent* QelDialog::top() const {
    LTopLevelBase* w = window();
    return w ? w->content : nullptr;
}

DialogArgs QelDialog::initKw(DialogArgs a) {
    if (a.strings.empty()) a.strings.push_back(_("&OK"));
    // Without a separator asked for, one is used when there are two or more buttons; an empty
    // button list gets a single OK.
    if (!a.separator) a.separator = a.strings.size() > 1;
    return a;
}

std::pair<std::unique_ptr<LBoxLayout>, std::unique_ptr<LBoxLayout>> QelDialog::createFrames() {
    using O = touchkit::BoxLayout::Orientation;
    // Both boxes are returned empty and unattached; the caller places them.
    return {std::make_unique<LBoxLayout>(O::Vertical), std::make_unique<LBoxLayout>(O::Vertical)};
}

void QelDialog::close() {
    // The pane is closed only while the main window still holds it; clearing pane_ makes later
    // calls do nothing more.
    if (window() != nullptr) parent->closeWork(title);
    pane_ = nullptr;
}

void QelDialog::mDone(int b) {
    // A chosen button leaves status 0, while a cancel sets 1 and a timeout 2.
    button = b;
    close();
}

void QelDialog::mCancel() {
    status = 1;
    close();
}

void QelDialog::mTimeout() {
    status = 2;
    close();
}

// Closing the window counts as a cancel.
void QelDialog::wmDeleteWindow() { mCancel(); }

bool QelDialog::altKeyEvent(char c) {
    // The key is lowercased first, so Alt with O or o picks the same button.
    const auto it = accel_keys.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (it == accel_keys.end()) return false;
    mDone(it->second);
    return true;
}

// ---- Messages ----

QelMessageDialog::QelMessageDialog(LMainWindow& p, const std::string& t, DialogArgs args)
    : QelDialog(p, t, args.resizable, initKw(args).default_button), text(args.text) {
    log("QelMessageDialog: " + t + ": " + args.text);
    // A pane already gone leaves the dialog without image or text widgets; only engine picture
    // images give a texture.
    if (LTopLevelContent* box = top()) {
        if (auto tex = textureOf(args.image)) {
            auto im = std::make_unique<LImage>(LImage::Options{.fit_mode = "contain", .texture = std::move(tex)});
            im->size_hint = {1.0, 1.0};
            image = box->add(std::move(im));
        }
        auto ft = std::make_unique<FText>(args.text);
        ft->size_hint = {1.0, 1.0};
        textView = box->add(std::move(ft));
        box->relayout();
    }
    // A won or finished game is told, not asked: such a box is no answer.
    if (t == _("Game won") || t == _("Game finished")) status = 1;
}

std::string QelExceptionDialog::composeText(const std::string& text, const std::string& description) {
    std::string t = text;
    // Text "Oops" and description "bad" give "Oops\n\nbad": the newline is added only when the
    // text lacks one.
    if (t.empty() || t.back() != '\n') t += '\n';
    return t + "\n" + description;
}

QelExceptionDialog::QelExceptionDialog(LMainWindow& p, const std::string& description, const std::string& title,
                                       DialogArgs args)
    : QelMessageDialog(p, title.empty() ? _("Error") : title, [&] {
          // The lambda edits the by-value args before the base sees them, defaulting the bitmap to
          // "error".
          if (args.bitmap.empty()) args.bitmap = "error";
          args.text = composeText(args.text, description);
          return args;
      }()) {}

// ---- About ----

std::string TavroAboutDialog::composeText(const std::string& text, const std::string& url) {
    return text + "\n" + url + "\n\n" + _("Touch version: adapted for phones and tablets,") + "\n" +
           _("played with the fingers on a zoomable table.");
}

bool TavroAboutDialog::showing() { return aboutSlot().showing; }

// Dropping the slot also frees a kept, closed pane.
void TavroAboutDialog::reset() { aboutSlot() = AboutSlot{}; }

void TavroAboutDialog::close() {
    AboutSlot& s = aboutSlot();
    if (s.main == nullptr || !s.showing) return;
    const auto* held = s.main->getWork("AboutDialog");
    // Nothing happens unless the pane under "AboutDialog" is this slot's own; popWork hands it
    // back to be kept.
    if (held == nullptr || held->second != s.pane) return;
    s.kept = s.main->popWork("AboutDialog");
    s.showing = false;
}

TavroAboutDialog::TavroAboutDialog(LMainWindow& p, const std::string& title, const std::string& text,
                                   const std::string& url, ImageRef image) {
    AboutSlot& slot = aboutSlot();
    // A pane the main window closed by itself (the back key) is gone for good.
    const auto* held = p.getWork("AboutDialog");
    // The slot starts over for another main window, for a shown pane the main window no longer
    // holds, and for a closed slot with nothing kept.
    if (slot.main != &p || (slot.showing && (held == nullptr || held->second != slot.pane)) ||
        (!slot.showing && !slot.kept))
        slot = AboutSlot{};
    if (slot.pane != nullptr) {
        if (slot.showing) return;
        // Shown again as it was: the new text and picture are not used.
        if (slot.kept) p.pushWork("AboutDialog", std::move(slot.kept));
        slot.showing = true;
        return;
    }
    auto pane = std::make_unique<LTopLevel>(p, title);
    pane->size_hint = {1.0, 1.0};
    LMainWindow* main = &p;
    pane->titleline->on_press = [main] {
        // Kept for the next request; freed with the run.
        if (aboutSlot().main == main) close();
    };
    if (auto tex = textureOf(image)) {
        auto holder = std::make_unique<touchkit::FloatLayout>();
        // The picture area takes 30% of the height; the image fills 80% of it, placed 10% in, so
        // it sits centred.
        holder->size_hint = {1.0, 0.3};
        auto im = std::make_unique<LImage>(LImage::Options{.fit_mode = "contain", .texture = std::move(tex)});
        im->size_hint = {1.0, 0.8};
        im->pos_hint = touchkit::Vec{0.0, 0.1};
        holder->add(std::move(im));
        pane->content->add(std::move(holder));
    }
    auto ft = std::make_unique<FText>(composeText(text, url));
    ft->size_hint = {1.0, 1.0};
    pane->content->add(std::move(ft));
    slot.main = &p;
    // The raw pointer is taken before the pane is moved into the work stack, which then owns it.
    slot.pane = pane.get();
    slot.showing = true;
    p.pushWork("AboutDialog", std::move(pane));
}

}  // namespace tavro::touch
