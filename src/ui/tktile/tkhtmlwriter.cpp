// The help page writer over a Tk text widget.
#include "ui/tktile/tkhtmlwriter.h"

#include <algorithm>

#include "app/htmlviewer.h"

namespace tavro::tktile {

// The text's font and cursor are set first. Then every font-map tag gets its named font, so the
// later `tag add` calls only have to name the tag.
tkHTMLWriter::tkHTMLWriter(TkHtmlTarget& target) : t_(target) {
    auto& tk = t_.tk.tk;
    tk.call({t_.text, "configure", "-font", t_.sans_font, "-cursor", t_.defcursor});
    for (const auto& [tag, font] : t_.fontmap) tk.call({t_.text, "tag", "configure", tag, "-font", font});
}

std::string tkHTMLWriter::insertIndex() const { return t_.tk.tk.str({t_.text, "index", "insert"}); }

void tkHTMLWriter::write(const std::string& data) {
    // Empty data makes no Tcl call. The margin tag is `margin_tag_` plus the level capped at 8:
    // level 3 in a list gives "margin3", and level 12 in a quotation gives "block8".
    if (data.empty()) return;
    // Wrapped lines of a list item keep its indent; a definition or a
    // quotation is indented as a whole.
    if (margin_level_ > 0)
        t_.tk.tk.call({t_.text, "insert", "insert", data, margin_tag_ + std::to_string(std::min(margin_level_, 8))});
    else
        t_.tk.tk.call({t_.text, "insert", "insert", data});
}

// The open run is closed first by tagging from `font_mark_` to the insert mark, unless its tag is
// "". The new tag is chosen in this order: a size known to the font map, then teletype ("pre"),
// bold, italic. So a bold italic font gets "bold", and a null font only closes the run.
void tkHTMLWriter::new_font(const std::optional<HtmlFont>& font) {
    auto& tk = t_.tk.tk;
    if (font_) {
        if (!font_->empty()) tk.call({t_.text, "tag", "add", *font_, font_mark_, "insert"});
        font_.reset();
    }
    if (!font) return;
    std::string tag;
    if (!font->size.empty() && t_.fontmap.contains(font->size)) tag = font->size;
    else if (font->teletype) tag = "pre";
    else if (font->bold) tag = "bold";
    else if (font->italic) tag = "italic";
    font_ = tag;
    font_mark_ = insertIndex();
}

// `dd` and `blockquote` indent through the "block" tags and write no blanks. Any other margin gets
// four spaces per level, written before each label: level 2 gives 8 spaces. A negative level
// counts as 0.
void tkHTMLWriter::new_margin(const std::string& margin, int level) {
    const bool block = margin == "dd" || margin == "blockquote";
    margin_tag_ = block ? "block" : "margin";
    // The block's tag indents its lines; a list label brings its own blanks.
    indent_ = block ? std::string() : std::string(static_cast<std::size_t>(4 * std::max(0, level)), ' ');
    margin_level_ = std::max(0, level);
}

// The label "*" becomes the disk photo at the insert mark, or a literal "*" when there is no
// photo. Every label is followed by one space.
void tkHTMLWriter::send_label_data(const std::string& data) {
    write(indent_);
    if (data == "*") {
        if (!t_.disk_photo.empty())
            t_.tk.tk.call({t_.text, "image", "create", "insert", "-image", t_.disk_photo});
        else
            write("*");
    } else {
        write(data);
    }
    write(" ");
}

// A count of 0 writes nothing, since `write` ignores empty data.
void tkHTMLWriter::send_paragraph(int blankline) { write(std::string(static_cast<std::size_t>(blankline), '\n')); }

void tkHTMLWriter::send_line_break() { write("\n"); }

// The rule is 90% of the widget's pixel width divided by the width of "_" in the sans font. For
// example, 600 px at 8 px per "_" gives 75, then 67 underscores. A width of 1 or less, or a Tcl
// error, keeps 80 characters, which gives 72.
void tkHTMLWriter::send_hor_rule() {
    auto& tk = t_.tk.tk;
    int chars = 80;
    try {
        const int width = tk.integer({"winfo", "width", t_.text});
        const int one = std::max(1, tk.integer({"font", "measure", t_.sans_font, "_"}));
        if (width > 1) chars = width / one;
    } catch (const TclError&) {
    }
    write(std::string(static_cast<std::size_t>(std::clamp(chars * 9 / 10, 1, 1000)), '_') + "\n");
}

void tkHTMLWriter::send_literal_data(const std::string& data) { write(data); }

void tkHTMLWriter::send_flowing_data(const std::string& data) { write(data); }

// An empty href opens no link and leaves any open one as it is. The name and type are ignored.
void tkHTMLWriter::anchor_bgn(const std::string& href, const std::string&, const std::string&) {
    if (href.empty()) return;
    anchor_ = href;
    anchor_mark_ = insertIndex();
}

// The link's text runs from the mark set in `anchor_bgn` to the insert mark. Links with the same
// href share one "href_" tag, and Tk's `tag bind` replaces the earlier script for the same event.
void tkHTMLWriter::anchor_end() {
    if (!anchor_) return;
    const std::string href = *anchor_;
    anchor_.reset();
    const std::string tag = "href_" + href;
    auto& tk = t_.tk.tk;
    tk.call({t_.text, "tag", "add", tag, anchor_mark_, "insert"});
    const std::string colour = t_.viewer.isVisited(href) ? "#660099" : "blue";
    tk.call({t_.text, "tag", "configure", tag, "-foreground", colour, "-underline", 1});
    createCallback(tag, href);
}

// The press callback returns CALLBACK_BREAK, which the dispatcher turns into TCL_BREAK so that
// later bindings for the click do not run. The callbacks capture the target rather than the
// writer. Their ids go into `link_callbacks` so that they are released with the page. The cursor
// changes use `tryCall`, so a text widget that is gone does not raise.
void tkHTMLWriter::createCallback(const std::string& tag, const std::string& href) {
    auto& tk = t_.tk.tk;
    TkHtmlTarget* target = &t_;
    const auto press = tk.addCallback([target, href](const CallbackArgs&) {
        target->viewer.followLink(href);
        return CALLBACK_BREAK;
    });
    const std::string shown = t_.viewer.normurl(href);
    const auto enter = tk.addCallback([target, shown](const CallbackArgs&) {
        if (target->show_url) target->show_url(shown);
        target->tk.tk.tryCall({target->text, "configure", "-cursor", target->handcursor});
        return CALLBACK_OK;
    });
    const auto leave = tk.addCallback([target](const CallbackArgs&) {
        if (target->show_url) target->show_url("");
        target->tk.tk.tryCall({target->text, "configure", "-cursor", target->defcursor});
        return CALLBACK_OK;
    });
    t_.link_callbacks.insert(t_.link_callbacks.end(), {press, enter, leave});
    tk.call({t_.text, "tag", "bind", tag, t_.press, tk.command(press)});
    tk.call({t_.text, "tag", "bind", tag, "<Enter>", tk.command(enter)});
    tk.call({t_.text, "tag", "bind", tag, "<Leave>", tk.command(leave)});
}

// Images are left entirely to the viewer.
void tkHTMLWriter::handle_image(const std::string& src, const std::string& alt, bool ismap, const std::string& align,
                                int width, int height) {
    t_.viewer.showImage(src, alt, ismap, align, width, height);
}

}  // namespace tavro::tktile
