// The classic card-set selector.
#include "tk/selectcardset.h"

#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "ui/tktile/cardsetpreview.h"
#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/selecttree.h"
#include "ui/tktile/tkhooks.h"

namespace tavro::classic {

SelectCardsetDialogWithPreview::SelectCardsetDialogWithPreview(Toolkit& tk, const std::string& parent_,
                                                               const std::string& title, CardsetManager& manager,
                                                               int key_, Args args)
    : QelDialog(tk, parent_, title, true, LOAD, widgets()), key(key_), manager_(manager), args_(std::move(args)) {
    auto& t = tk_.tk;
    // A negative key means the manager's currently selected set.
    if (key < 0) key = manager_.getSelected();
    var_ = tktile::newVar("cardset");
    DialogKw kw;
    // The skipped first slot lines the buttons up with the LOAD, CANCEL and INFO ids.
    kw.strings = {ButtonSpec::skip(), ButtonSpec::text(_("&Load")), ButtonSpec::text(_("&Cancel")),
                  ButtonSpec::text(_("&Info..."))};
    kw.default_ = LOAD;
    kw.resizable = true;
    kw.padx = kw.pady = 10;
    kw.buttonpady = 5;
    kw = initKw(kw);
    t.call({"wm", "minsize", top, 400, 200});
    // On a screen at least 800 wide, the tree (240 against 200) and the preview (400 against 300)
    // are wider.
    const bool wide = t.integer({"winfo", "screenwidth", top}) >= 800;
    const auto [content, bottom] = createFrames(kw);
    const std::string pane = content + ".pw";
    t.call({"panedwindow", pane, "-orient", "horizontal"});
    t.call({"pack", pane, "-fill", "both", "-expand", 1});
    const std::string left = pane + ".left", right = pane + ".right";
    t.call({"frame", left});
    t.call({"frame", right});

    // This empty tree is used when no tree data is given; being static, it lives for the whole
    // run.
    static SelectorTreeData no_data;
    tktile::SelectTreeCanvas::Args ta;
    ta.width = wide ? 240 : 200;
    ta.font = args_.font;
    ta.icons = args_.icons;
    ta.widgets = &widgets();
    tree = std::make_unique<tktile::SelectTreeCanvas>(tk_, left + ".tree", args_.data ? *args_.data : no_data,
                                                      SelectorKey(key), ta);
    // Browsing the tree redraws the preview; accepting in the tree ends the dialog as Load.
    tree->preview = [this](const SelectorKey& k) { updatePreview(k); };
    tree->accept = [this] { mDone(LOAD); };
    t.call({"grid", tree->frame(), "-row", 0, "-column", 0, "-sticky", "nsew", "-padx", 5, "-pady", 5});
    t.call({"grid", "rowconfigure", left, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", left, 0, "-weight", 1});

    tktile::TkHooks hooks(tk_);
    // The scaling controls exist only with the image library and options; otherwise their names
    // stay empty, scale() returns 1.0 and updateAutoScale does nothing.
    if (args_.imagelib && args_.options != nullptr) {
        const Options& o = *args_.options;
        // Each slider stores its start value in the array element named after its path and spans
        // 0.5 to 4.0 in steps of 0.1; moving it redraws the preview at the new scale.
        const auto slider = [&](const std::string& path, const std::string& label, double value, int row) {
            t.call({"set", var_ + "(" + path + ")", value});
            const std::string s = left + "." + path;
            t.call({"scale", s, "-label", label, "-from", 0.5, "-to", 4.0, "-resolution", 0.1, "-orient",
                    "horizontal", "-variable", var_ + "(" + path + ")", "-command",
                    hooks.command([this] { updatePreview(); })});
            t.call({"grid", s, "-row", row, "-column", 0, "-sticky", "ew", "-padx", 5, "-pady", 2});
            return s;
        };
        scale_x = slider("scale_x", _("Scale X:"), o.scale_x, 1);
        scale_y = slider("scale_y", _("Scale Y:"), o.scale_y, 2);
        t.call({"set", var_ + "(auto)", o.auto_scale ? 1 : 0});
        t.call({"set", var_ + "(aspect)", o.preserve_aspect_ratio ? 1 : 0});
        auto_box = left + ".auto";
        aspect_box = left + ".aspect";
        t.call({"checkbutton", auto_box, "-text", _("Auto scaling"), "-variable", var_ + "(auto)", "-takefocus", 0,
                "-anchor", "w", "-command", hooks.command([this] { updateAutoScale(); })});
        t.call({"grid", auto_box, "-row", 3, "-column", 0, "-sticky", "ew", "-padx", 5});
        t.call({"checkbutton", aspect_box, "-text", _("Preserve aspect ratio"), "-variable", var_ + "(aspect)",
                "-takefocus", 0, "-anchor", "w"});
        t.call({"grid", aspect_box, "-row", 4, "-column", 0, "-sticky", "ew", "-padx", 5});
        // This runs once here so the sliders and the aspect box start enabled or disabled to match
        // the starting auto flag.
        updateAutoScale();
    }

    tktile::QelScrolledCanvas::Args pa;
    pa.imagelib = args_.imagelibrary;
    pa.width = wide ? 400 : 300;
    pa.height = 300;
    pa.widgets = &widgets();
    preview = std::make_unique<tktile::QelScrolledCanvas>(tk_, right, pa);
    preview->preview = 1;
    t.call({"pack", preview->frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 5});
    // The table background is laid on the preview before the painter draws cards over it.
    if (args_.background) args_.background(*preview);
    // Without options, resampling is passed as −1.
    painter_ = std::make_unique<tktile::CardsetPreviewPainter>(
        tk_, *preview, args_.imagelib, args_.options != nullptr ? args_.options->resampling : -1);
    // Only the preview pane takes extra width when the window is resized.
    t.call({pane, "add", left, "-stretch", "never"});
    t.call({pane, "add", right, "-stretch", "always"});

    createButtons(bottom, kw);
    // The starting set is shown before mainloop, which gives the tree the focus.
    updatePreview(SelectorKey(key));
    mainloop(tree->canvas(), kw.timeout);
}

SelectCardsetDialogWithPreview::~SelectCardsetDialogWithPreview() { destroy(); }

// An empty `top` means the dialog is already destroyed, so a second call does nothing; the tree
// and the painter go before the preview they were built on.
void SelectCardsetDialogWithPreview::destroy() {
    if (top.empty()) return;
    tree.reset();
    painter_.reset();
    preview.reset();
    QelDialog::destroy();
    tk_.tk.tryCall({"unset", "-nocomplain", var_});
}

// The element name is the slider path's last segment; for example ".left.scale_x" reads element
// scale_x, and an empty path gives 1.0.
double SelectCardsetDialogWithPreview::scale(const std::string& slider) const {
    double v = 1.0;
    if (!slider.empty()) tk_.tk.call({"set", var_ + "(" + slider.substr(slider.rfind('.') + 1) + ")"}).toDouble(v);
    return v;
}

void SelectCardsetDialogWithPreview::updateAutoScale() {
    if (auto_box.empty()) return;
    CardSizeSettings s;
    s.auto_scale = tk_.tk.str({"set", var_ + "(auto)"}) == "1";
    widgets().setEnabled(tk_.tk, scale_x, s.scaleSlidersEnabled());
    widgets().setEnabled(tk_.tk, scale_y, s.scaleSlidersEnabled());
    widgets().setEnabled(tk_.tk, aspect_box, s.aspectBoxEnabled());
}

void SelectCardsetDialogWithPreview::updatePreview(std::optional<SelectorKey> k) {
    if (!painter_) return;
    const double sx = scale(scale_x), sy = scale(scale_y);
    // With no key given, the set on show is redrawn; the slider commands rely on this.
    if (!k) k = shown_;
    // A key that is not an int is a folder: its reason is shown once and recorded, so repeated
    // calls for the same folder leave the preview alone.
    if (!k || !std::holds_alternative<int>(*k)) {
        // A turned-down folder of the tree: why it cannot be used.
        if (k && k != shown_) {
            painter_->clear();
            painter_->showProblem(unusableCardsetReason(manager_, *k));
            shown_ = k;
            preview_key = -1;
        }
        return;
    }
    // Nothing is redrawn for the same set at the same scale; moving a slider from 1.0 to 1.1
    // changes sx and forces a redraw.
    if (k == shown_ && sx == shown_sx_ && sy == shown_sy_) return;
    shown_ = k;
    shown_sx_ = sx;
    shown_sy_ = sy;
    key = std::get<int>(*k);
    painter_->clear();
    preview_key = -1;
    // An unusable set shows its reason instead of cards, and preview_key stays −1.
    if (const std::string why = unusableCardsetReason(manager_, *k); !why.empty()) {
        painter_->showProblem(why);
        return;
    }
    const Cardset* cs = manager_.get(key);
    if (cs == nullptr) return;
    painter_->show(*cs, sx, sy);
    // `preview_key` records whose images the painter holds; "Info..." hands those images over only
    // when they belong to the set it describes.
    preview_key = painter_->preview_key;
}

CardsetSelection SelectCardsetDialogWithPreview::result() const {
    CardsetSelection r;
    r.status = status;
    r.button = button == LOAD ? 0 : 1;
    r.key = key;
    r.scale_values = scale_values;
    return r;
}

void SelectCardsetDialogWithPreview::mDone(int id) {
    // `index` is set only when the tree selection is a set, not a folder.
    std::optional<SelectorKey> chosen = tree ? tree->view.selection : std::nullopt;
    const int* index = chosen ? std::get_if<int>(&*chosen) : nullptr;
    // Id 0 and LOAD both take the Load path.
    if (id == 0 || id == LOAD) {
        if (index != nullptr) key = *index;
        if (tree) tree->view.markChanged();
        if (index != nullptr) {
            const std::string why = unusableCardsetReason(manager_, *chosen);
            const Cardset* cs = manager_.get(key);
            std::optional<std::string> warning;
            std::string title;
            // The unusable reason is checked before the incompatibility callback; either warning
            // is shown, the grab is taken back, and the dialog stays open so another set can be
            // picked.
            if (!why.empty()) {
                warning = tktile::unusableCardsetText(why);
                title = _("Unusable cardset");
            } else if (cs != nullptr && args_.incompatible) {
                warning = args_.incompatible(*cs);
                title = _("Incompatible cardset");
            }
            if (warning) {
                DialogKw kw;
                kw.text = *warning;
                kw.bitmap = "warning";
                tktile::QelMessageDialog box(tk_, top, title, kw, widgets());
                tk_.tk.tryCall({"grab", "set", top});
                return;
            }
        }
        // `scale_values` is filled only when the scaling controls exist; the other settings are
        // taken from the options.
        if (args_.imagelib && args_.options != nullptr && !scale_x.empty()) {
            CardSizeSettings s = CardSizeSettings::from(*args_.options, nullptr);
            s.scale_x = scale(scale_x);
            s.scale_y = scale(scale_y);
            s.auto_scale = tk_.tk.str({"set", var_ + "(auto)"}) == "1";
            s.preserve_aspect_ratio = tk_.tk.str({"set", var_ + "(aspect)"}) == "1";
            scale_values = cardScaleValues(s, *args_.options);
        }
    } else if (id == INFO || id == 4) {
        const Cardset* cs = index != nullptr ? manager_.get(*index) : nullptr;
        if (cs == nullptr) return;
        tktile::CardsetInfoDialog info(tk_, top, tktile::cardsetInfoTitle(*cs), *cs,
                                       painter_ && preview_key == cs->index ? painter_->images
                                                                            : std::vector<ImageRef>{},
                                       widgets());
        tk_.tk.tryCall({"grab", "set", top});
        return;
    }
    // Every other id, Cancel included, closes the dialog through the base.
    QelDialog::mDone(id);
}

}  // namespace tavro::classic
