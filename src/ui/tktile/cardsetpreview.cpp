// The card-set preview and information box of both Tk front ends.
#include "ui/tktile/cardsetpreview.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/pictureimage.h"
#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/cards.h"
#include "engine/core/mygettext.h"
#include "ui/tktile/scrolledcanvas.h"

namespace tavro::tktile {

CardsetPreviewPainter::CardsetPreviewPainter(Toolkit& tk, QelScrolledCanvas& canvas, bool imagelib, int resampling)
    : tk_(tk), canvas_(canvas), imagelib_(imagelib), resampling_(resampling) {
    // The window's size is known once it is mapped and placed; the first
    // cards wait for that. The check runs from the event loop, after
    // whatever placed or sized the window in the same turn.
    tk_.bindings.bind(
        canvas_.path(), "<Configure>",
        [this](const TkEvent&) {
            if (!problem.empty()) drawProblem();
            scheduleFit();
            return 0;
        },
        true);
}

CardsetPreviewPainter::~CardsetPreviewPainter() {
    if (fit_timer_ != 0) tk_.timers.after_cancel(fit_timer_);
}

void CardsetPreviewPainter::scheduleFit() {
    if (fit_timer_ != 0 || (fit_.width <= 0 && fit_.height <= 0)) return;
    fit_timer_ = tk_.timers.after(20, [this] {
        fit_timer_ = 0;
        fitWindow();
    });
}

void CardsetPreviewPainter::fitWindow() {
    if (fit_.width <= 0 && fit_.height <= 0) return;
    auto& t = tk_.tk;
    const std::string c = canvas_.path();
    if (t.integer({"winfo", "ismapped", c}) == 0 || t.integer({"winfo", "width", c}) <= 1) return;
    const int inset = 2 * (t.integer({c, "cget", "-borderwidth"}) + t.integer({c, "cget", "-highlightthickness"}));
    const int more_w = std::max(0, fit_.width + inset - t.integer({"winfo", "width", c}));
    const int more_h = std::max(0, fit_.height + inset - t.integer({"winfo", "height", c}));
    const std::string top = t.str({"winfo", "toplevel", c});
    const int sw = t.integer({"winfo", "screenwidth", top}), sh = t.integer({"winfo", "screenheight", top});
    int w = t.integer({"winfo", "width", top}), h = t.integer({"winfo", "height", top});
    // Room for the window manager's frame: a border around, a title bar above.
    const int max_w = sw - 16, max_h = sh - 48;
    // Shown, or as large as the screen lets it be: the player's own sizing
    // of the window from now on is left alone. Until then the window is
    // grown again when it is placed or sized anew (as when it is first shown).
    if ((more_w == 0 || w >= max_w) && (more_h == 0 || h >= max_h)) {
        fit_ = {0, 0};
        return;
    }
    int x = 0, y = 0;
    std::sscanf(t.str({"wm", "geometry", top}).c_str(), "%*dx%*d+%d+%d", &x, &y);
    w = std::min(w + more_w, max_w);
    h = std::min(h + more_h, max_h);
    x = std::clamp(x, 0, std::max(0, sw - w - 16));
    y = std::clamp(y, 0, std::max(0, sh - h - 48));
    t.call({"wm", "geometry", top,
            std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y)});
}

void CardsetPreviewPainter::clear() {
    tk_.tk.call({canvas_.path(), "delete", "preview"});
    images.clear();
    scaled_images.clear();
    problem.clear();
    preview_key = -1;
    // No cards left to make room for.
    fit_ = {0, 0};
}

void CardsetPreviewPainter::showProblem(const std::string& text) {
    problem = text;
    note_width_ = 0;
    drawProblem();
}

void CardsetPreviewPainter::drawProblem() {
    auto& t = tk_.tk;
    const std::string c = canvas_.path();
    // The note fits the preview as it is now, which the last set's cards may
    // have scrolled, and is wrapped again when the preview is sized anew.
    const int width = std::max(150, std::min(420, t.integer({"winfo", "width", c}) - 40));
    if (width == note_width_) return;
    note_width_ = width;
    t.call({c, "delete", "problem"});
    const Obj tags = Obj::list({"preview", "problem"});
    const std::string message = unusableCardsetText(problem);
    const std::string id = t.str({c, "create", "text", 20, 20, "-anchor", "nw", "-text", message, "-width", width,
                                  "-fill", "black", "-tags", tags});
    const auto box = t.call({c, "bbox", id}).elements();
    int b[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && i < box.size(); ++i) box[i].toInt(b[i]);
    const std::string rect = t.str({c, "create", "rectangle", b[0] - 8, b[1] - 8, b[2] + 8, b[3] + 8, "-fill",
                                    "#fffbe6", "-outline", "#b08000", "-tags", tags});
    t.call({c, "raise", id, rect});
    t.call({c, "configure", "-scrollregion", Obj::list({0, 0, b[2] + 20, b[3] + 20})});
    t.call({c, "xview", "moveto", 0});
    t.call({c, "yview", "moveto", 0});
}

bool CardsetPreviewPainter::show(const Cardset& cs, double sx, double sy) {
    auto& t = tk_.tk;
    const std::string c = canvas_.path();
    clear();
    const auto [names, columns] = cs.getPreviewCardNames();
    for (const std::string& name : names) {
        const std::string file = (std::filesystem::path(cs.dir) / (name + cs.ext)).string();
        try {
            images.push_back(loadImage(file, imagelib_));
        } catch (const std::exception&) {
            // The set can still be chosen: loading it then says what is wrong.
            images.clear();
            showProblem(_("the picture ") + name + cs.ext + _(" cannot be read"));
            return false;
        }
    }
    if (images.empty()) return false;
    const Size card{images.front()->width(), images.front()->height()};
    const bool scaled = imagelib_;
    const CardsetPreviewLayout layout = layoutCardsetPreview(static_cast<int>(images.size()), columns, card,
                                                             scaled ? sx : 1.0, scaled ? sy : 1.0);
    for (std::size_t i = 0; i < images.size(); ++i) {
        ImageRef image = images[i];
        if (scaled && (sx != 1.0 || sy != 1.0))
            if (const PictureImage* p = asPictureImage(image)) image = p->resize(sx, sy, resampling_);
        scaled_images.push_back(image);
        t.call({c, "create", "image", layout.positions[i].x, layout.positions[i].y, "-image",
                tk_.photos.photo(image), "-anchor", "nw", "-tags", "preview"});
    }
    t.call({c, "configure", "-scrollregion", Obj::list({0, 0, layout.region.width, layout.region.height}), "-width",
            layout.region.width, "-height", layout.region.height});
    preview_key = cs.index;
    fit_ = layout.region;
    scheduleFit();
    return true;
}

// ---- The information box ----

std::string unusableCardsetText(const std::string& why) {
    return _("This card set cannot be used:") + std::string("\n\n") + why;
}

std::string cardsetInfoTitle(const Cardset& cs) {
    std::string word = CARDSET();
    if (!word.empty()) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word + " " + cs.name;
}

CardsetInfoDialog::CardsetInfoDialog(Toolkit& tk, const std::string& parent, const std::string& title,
                                     const Cardset& cs, const std::vector<ImageRef>& images, const WidgetSet& widgets)
    : QelDialog(tk, parent, title, false, 0, widgets) {
    auto& t = tk_.tk;
    DialogKw kw = initKw({});
    kw.separator = false;
    const auto [content, bottom] = createFrames(kw);
    const std::string frame = content + ".f";
    t.call({widgets_.frame, frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    const std::string about = frame + ".about";
    if (widgets_.themed) t.call({"ttk::labelframe", about, "-text", _("About cardset"), "-padding", 5});
    else t.call({"labelframe", about, "-text", _("About cardset"), "-padx", 5, "-pady", 5});
    t.call({"grid", about, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "nsew"});
    int row = 0;
    for (const auto& [name, value] : cardsetInfoRows(cs)) {
        const std::string n = about + ".n" + std::to_string(row), v = about + ".v" + std::to_string(row);
        t.call({widgets_.label, n, "-text", name});
        t.call({widgets_.label, v, "-text", value, "-justify", "left"});
        t.call({"grid", n, "-row", row, "-column", 0, "-sticky", "nw", "-padx", 4});
        t.call({"grid", v, "-row", row, "-column", 1, "-sticky", "nw", "-padx", 4});
        ++row;
    }
    if (!images.empty()) {
        try {
            std::random_device rd;
            const ImageRef face = images[std::uniform_int_distribution<std::size_t>(0, images.size() - 1)(rd)];
            t.call({widgets_.label, about + ".face", "-image", tk_.photos.photo(face)});
            t.call({"grid", about + ".face", "-row", 0, "-column", 2, "-rowspan", std::max(1, row), "-padx", 5,
                    "-pady", 5});
            if (cs.backindex >= 0 && cs.backindex < static_cast<int>(cs.backnames.size())) {
                const ImageRef back = loadImage(
                    (std::filesystem::path(cs.dir) / cs.backnames[static_cast<std::size_t>(cs.backindex)]).string(),
                    asPictureImage(face) != nullptr && asPictureImage(face)->library());
                t.call({widgets_.label, about + ".back", "-image", tk_.photos.photo(back)});
                t.call({"grid", about + ".back", "-row", 0, "-column", 3, "-rowspan", std::max(1, row), "-padx", 5,
                        "-pady", 5});
            }
        } catch (const std::exception&) {
            // The pictures are a courtesy: without them the box still says what it knows.
        }
    }
    const std::string text = frame + ".text", bar = frame + ".bar";
    // The classic box has the room of its plain window: twice the lines.
    t.call({"text", text, "-width", 64, "-height", widgets_.themed ? 8 : 16, "-wrap", "word", "-background", "white", "-relief", "sunken",
            "-yscrollcommand", Obj::list({bar, "set"})});
    t.call({widgets_.scrollbar, bar, "-orient", "vertical", "-command", Obj::list({text, "yview"})});
    t.call({"grid", text, "-row", 1, "-column", 0, "-sticky", "nsew", "-pady", 5});
    t.call({"grid", bar, "-row", 1, "-column", 1, "-sticky", "ns", "-pady", 5});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    t.call({"grid", "rowconfigure", frame, 1, "-weight", 1});
    std::ifstream in(std::filesystem::path(cs.dir) / "COPYRIGHT", std::ios::binary);
    if (in) {
        std::ostringstream ss;
        // A copyright note is a page or two; a huge file is cut rather than read whole.
        std::string buffer(64 * 1024, '\0');
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.resize(static_cast<std::size_t>(in.gcount()));
        t.call({text, "insert", "end", buffer});
    }
    t.call({text, "configure", "-state", "disabled"});
    const std::string focus = createButtons(bottom, kw);
    mainloop(focus);
}

}  // namespace tavro::tktile
