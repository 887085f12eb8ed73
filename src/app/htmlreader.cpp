// The page reader: libxml2's HTML parser feeds SAX events to a parser of the
// HTML 2.0 elements, which drives an abstract formatter over the writer.
#include "app/htmlreader.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tavro {

namespace {

// Only the six ASCII white-space characters count, whatever the locale, so bytes of UTF-8 text are
// never taken for blanks.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Collapses white space runs into single blanks and drops them at both ends.
std::string collapse(std::string_view data) {
    // Example: "  a \n b  " gives "a b": leading blanks are dropped because `gap` stays false
    // while `out` is empty, and a trailing gap is never written.
    std::string out;
    out.reserve(data.size());
    bool gap = false;
    for (const char c : data) {
        if (isSpace(c)) {
            gap = !out.empty();
        } else {
            if (gap) out += ' ';
            gap = false;
            out += c;
        }
    }
    return out;
}

// The formatter: keeps the pending blank, the paragraph state, and the font
// and margin stacks, and turns the parser's requests into writer calls.
class Formatter {
public:
    explicit Formatter(HtmlWriter& w) : w_(w) {}

    // `blankline` is the number of blank lines the paragraph end should leave, and only the lines
    // not already written are sent. After text, end_paragraph(1) sends a line break and
    // paragraph(1); a second end_paragraph(1) sends nothing; end_paragraph(2) after that sends
    // paragraph(1). Right after a label, nothing is sent.
    void end_paragraph(int blankline) {
        if (!hard_break_) {
            w_.send_line_break();
            have_label_ = false;
        }
        if (parskip_ < blankline && !have_label_) {
            w_.send_paragraph(blankline - parskip_);
            parskip_ = blankline;
            have_label_ = false;
        }
        hard_break_ = nospace_ = para_end_ = true;
        softspace_ = false;
    }

    // Only the first of consecutive breaks is sent, and none is sent at a paragraph end, so a run
    // of <br> does not stack empty lines.
    void add_line_break() {
        if (!(hard_break_ || para_end_)) {
            w_.send_line_break();
            have_label_ = false;
            parskip_ = 0;
        }
        hard_break_ = nospace_ = true;
        softspace_ = false;
    }

    // The rule always starts on a fresh line and clears the paragraph state, so the following text
    // starts a new line with no pending blank.
    void add_hor_rule() {
        if (!hard_break_) w_.send_line_break();
        w_.send_hor_rule();
        hard_break_ = nospace_ = true;
        have_label_ = para_end_ = softspace_ = false;
        parskip_ = 0;
    }

    void add_label_data(const std::string& label, bool blankline) {
        // A label directly after another label, or in mid-line, starts a new line; a paragraph
        // break of 0 or 1 lines is sent unless a paragraph has just ended.
        if (have_label_ || !hard_break_) w_.send_line_break();
        if (!para_end_) w_.send_paragraph(blankline ? 1 : 0);
        w_.send_label_data(label);
        nospace_ = have_label_ = hard_break_ = para_end_ = true;
        softspace_ = false;
        parskip_ = 0;
    }

    void add_flowing_data(std::string_view data) {
        if (data.empty()) return;
        // The edge blanks are measured before collapse removes them, because they decide whether a
        // blank joins this run to the text before and after it.
        const bool prespace = isSpace(data.front());
        const bool postspace = isSpace(data.back());
        std::string text = collapse(data);
        // White space at the start of a line or after a label is dropped.
        if (nospace_ && text.empty()) return;
        if (prespace || softspace_) {
            // In mid-line, white-space-only data becomes a pending blank that is written only if
            // more text follows. For example, "a", " ", "b" gives "a b", while "a", " " followed
            // by a paragraph end writes no blank.
            if (text.empty()) {
                if (!nospace_) {
                    softspace_ = true;
                    parskip_ = 0;
                }
                return;
            }
            if (!nospace_) text.insert(text.begin(), ' ');
        }
        hard_break_ = nospace_ = para_end_ = have_label_ = false;
        parskip_ = 0;
        // A trailing blank is held back rather than sent, so it disappears at a line or paragraph
        // end.
        softspace_ = postspace;
        w_.send_flowing_data(text);
    }

    // Preformatted text is sent unchanged, with only a pending blank written before it; the line
    // counts as broken only when the data ends in a newline.
    void add_literal_data(std::string_view data) {
        if (data.empty()) return;
        if (softspace_) w_.send_flowing_data(" ");
        hard_break_ = data.back() == '\n';
        nospace_ = para_end_ = softspace_ = have_label_ = false;
        parskip_ = 0;
        w_.send_literal_data(std::string(data));
    }

    // A pending blank is written now, so that it does not belong to what follows.
    void flush_softspace() {
        if (!softspace_) return;
        hard_break_ = para_end_ = softspace_ = false;
        nospace_ = true;
        w_.send_flowing_data(" ");
    }

    // A font change: unset fields keep the enclosing run's value.
    struct FontChange {
        std::optional<std::string> size;
        std::optional<bool> italic, bold, teletype;
    };
    void push_font(const FontChange& change) {
        flush_softspace();
        // Each run starts as a copy of the enclosing run, and the first starts from a default
        // HtmlFont, so a change touches only the fields it sets.
        HtmlFont font = fonts_.empty() ? HtmlFont{} : fonts_.back();
        if (change.size) font.size = *change.size;
        if (change.italic) font.italic = *change.italic;
        if (change.bold) font.bold = *change.bold;
        if (change.teletype) font.teletype = *change.teletype;
        fonts_.push_back(font);
        w_.new_font(font);
    }
    void pop_font() {
        if (fonts_.empty()) return;
        fonts_.pop_back();
        // The writer gets the font that now applies, or nullopt when no run is open.
        w_.new_font(fonts_.empty() ? std::nullopt : std::optional<HtmlFont>(fonts_.back()));
    }

    void push_margin(const std::string& margin) {
        margins_.push_back(margin);
        // The writer also gets the depth after the push, so nested margins can be told apart.
        w_.new_margin(margin, static_cast<int>(margins_.size()));
    }
    void pop_margin() {
        if (margins_.empty()) return;
        margins_.pop_back();
        w_.new_margin(margins_.empty() ? std::string() : margins_.back(), static_cast<int>(margins_.size()));
    }

    // The end of the page: every open run and margin is closed.
    void close() {
        while (!fonts_.empty()) pop_font();
        while (!margins_.empty()) pop_margin();
    }

    // Lets the parser send anchors and images straight to the writer, outside the formatter's
    // state.
    HtmlWriter& writer() { return w_; }

private:
    HtmlWriter& w_;
    // True where a blank must not be written: at a line start, after a label, or after a flushed
    // blank.
    bool nospace_ = true;
    // A blank owed between the last text and the next; it is written only before more text or by
    // flush_softspace.
    bool softspace_ = false;
    // True right after a paragraph end, so that line breaks and labels do not add another gap.
    bool para_end_ = true;
    // Blank lines already written since the last text, so a later paragraph end sends only what is
    // missing.
    int parskip_ = 0;
    // True when the output is at the start of a line.
    bool hard_break_ = true;
    bool have_label_ = false;
    std::vector<HtmlFont> fonts_;
    std::vector<std::string> margins_;
};

// What a start tag did, to be undone at its end.
enum class Undo { None, Font, Heading, Pre, List, Blockquote, Anchor, Table, Skip, Title, Address };

// `tag` is matched by end(); `undo` records what start() pushed, so an element opened beyond the
// depth limit pops nothing at its end.
struct Open {
    std::string tag;
    Undo undo = Undo::None;
};

// `kind` is normalised, so dir and menu lists become "ul". `counter` numbers the items of an "ol".
struct ListEntry {
    std::string kind;   // "ul", "ol", "dl", "dd"
    std::string label;  // "*" or "1"
    int counter = 0;
};

// `atts` is libxml's null-terminated array of name and value pairs. An attribute given without a
// value returns "" with `present` set, which is how ismap is detected.
std::string attribute(const xmlChar** atts, const char* name, bool* present = nullptr) {
    if (present != nullptr) *present = false;
    if (atts == nullptr) return {};
    for (int i = 0; atts[i] != nullptr; i += 2) {
        if (std::strcmp(reinterpret_cast<const char*>(atts[i]), name) != 0) continue;
        if (present != nullptr) *present = true;
        return atts[i + 1] != nullptr ? reinterpret_cast<const char*>(atts[i + 1]) : "";
    }
    return {};
}

int dimension(const std::string& text) {
    // More than six characters, a value that is not positive, or text without leading digits gives
    // 0. strtol stops at the first non-digit, so "120px" gives 120.
    if (text.empty() || text.size() > 6) return 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    return v > 0 ? static_cast<int>(v) : 0;
}

// The parser of the HTML 2.0 elements (and tables) over the formatter.
class PageParser {
public:
    explicit PageParser(HtmlWriter& writer) : f_(writer) {}

    void start(const std::string& tag, const xmlChar** atts) {
        // The void elements never nest and have no end to wait for.
        if (tag == "br") return f_.add_line_break();
        // br, hr, img, li and dt return before being recorded in open_, so their end tags find
        // nothing to close.
        if (tag == "hr") return f_.add_hor_rule();
        if (tag == "img") return image(atts);
        if (tag == "li") return listItem();
        if (tag == "dt") return definitionTerm();
        Open open{tag};
        // Beyond HTML_MAX_NESTING open elements, block elements still end paragraphs but push no
        // font, margin or list entry, so the writer's stacks stop growing.
        const bool deep = depth() >= HTML_MAX_NESTING;
        // Every element inside script or style is counted as well, so each end tag balances
        // `skip_` and text stays hidden until the outer element closes.
        if (skip_ > 0 || tag == "script" || tag == "style") {
            open.undo = Undo::Skip;
            ++skip_;
        } else if (tag == "title") {
            open.undo = Undo::Title;
            in_title_ = true;
            // The title is present, even if empty, once the element opens, which lets finish tell
            // an empty title from none.
            title_.emplace();
        } else if (tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6') {
            f_.end_paragraph(1);
            if (!deep) {
                // The tag name itself, such as "h2", is passed as the font size.
                f_.push_font({.size = tag, .italic = false, .bold = true, .teletype = false});
                open.undo = Undo::Heading;
            }
        } else if (tag == "p") {
            f_.end_paragraph(1);
        } else if (tag == "pre" || tag == "listing" || tag == "xmp") {
            f_.end_paragraph(1);
            if (!deep) f_.push_font({.teletype = true});
            // A counter rather than a flag, so preformatted text nested inside another stays
            // literal until the outer one closes.
            ++nofill_;
            open.undo = Undo::Pre;
            // The stored tag records whether a font was pushed, so Undo::Pre pops a font only for
            // "pre".
            open.tag = deep ? "pre-deep" : "pre";
        } else if (tag == "ul" || tag == "ol" || tag == "dir" || tag == "menu") {
            // A nested list leaves no blank line before it; an outer list leaves one.
            f_.end_paragraph(lists_.empty() ? 1 : 0);
            if (!deep) {
                f_.push_margin(tag == "ol" ? "ol" : "ul");
                lists_.push_back({tag == "ol" ? "ol" : "ul", tag == "ol" ? "1" : "*", 0});
                open.undo = Undo::List;
            }
        } else if (tag == "dl") {
            f_.end_paragraph(1);
            if (!deep) {
                lists_.push_back({"dl", "", 0});
                open.undo = Undo::List;
            }
        } else if (tag == "dd") {
            // Returning before the push keeps dd out of open_: its end tag finds no match and is
            // ignored, and ddpop closes it instead.
            ddpop(0);
            if (!deep) {
                f_.push_margin("dd");
                lists_.push_back({"dd", "", 0});
            }
            // The next term, definition or the list's end closes it.
            return;
        } else if (tag == "blockquote") {
            f_.end_paragraph(1);
            if (!deep) {
                f_.push_margin("blockquote");
                open.undo = Undo::Blockquote;
            }
        } else if (tag == "address") {
            f_.end_paragraph(0);
            if (!deep) {
                f_.push_font({.italic = true});
                open.undo = Undo::Address;
            }
        } else if (tag == "em" || tag == "i" || tag == "cite" || tag == "var" || tag == "dfn") {
            if (!deep) {
                f_.push_font({.italic = true});
                open.undo = Undo::Font;
            }
        } else if (tag == "b" || tag == "strong" || tag == "th") {
            // The tab for a header cell is written before the bold run opens, so it stays in the
            // enclosing font.
            if (tag == "th") cell();
            if (!deep) {
                f_.push_font({.bold = true});
                open.undo = Undo::Font;
            }
        } else if (tag == "code" || tag == "tt" || tag == "kbd" || tag == "samp") {
            if (!deep) {
                f_.push_font({.teletype = true});
                open.undo = Undo::Font;
            }
        } else if (tag == "a") {
            anchorBegin(atts);
            open.undo = Undo::Anchor;
        } else if (tag == "table") {
            f_.end_paragraph(1);
            // Each table gets its own cell counter, so a nested table does not disturb its
            // parent's row.
            cells_.push_back(0);
            open.undo = Undo::Table;
        } else if (tag == "tr") {
            f_.end_paragraph(0);
            if (!cells_.empty()) cells_.back() = 0;
        } else if (tag == "td") {
            cell();
        } else if (tag == "div" || tag == "center" || tag == "caption") {
            f_.end_paragraph(0);
        }
        open_.push_back(std::move(open));
    }

    void end(const std::string& tag) {
        // The parser closes what the page left open; an end without a start is ignored.
        auto it = std::find_if(open_.rbegin(), open_.rend(), [&](const Open& o) {
            // pre, listing and xmp are all stored as "pre" or "pre-deep", so any of their end tags
            // closes any of them.
            return o.tag == tag || (tag == "pre" && o.tag == "pre-deep") ||
                   ((tag == "listing" || tag == "xmp") && (o.tag == "pre" || o.tag == "pre-deep"));
        });
        if (it == open_.rend()) {
            if (tag == "p") f_.end_paragraph(1);
            return;
        }
        // The elements above the match are closed too. With open_ = [html, body, b, i], end("b")
        // gives keep = 2, so i is undone first and then b.
        const auto keep = static_cast<std::size_t>(open_.rend() - it) - 1;
        while (open_.size() > keep) {
            const Open o = std::move(open_.back());
            open_.pop_back();
            undo(o);
        }
    }

    void text(std::string_view data) {
        if (skip_ > 0) return;
        if (in_title_) {
            // The title is capped at 1000 characters; later text is cut off.
            if (title_->size() < 1000) title_->append(data.substr(0, 1000 - title_->size()));
            return;
        }
        if (nofill_ > 0) f_.add_literal_data(data);
        else f_.add_flowing_data(data);
    }

    // Closes everything still open in reverse order, then any open definition, then the final
    // paragraph, and only then the formatter's stacks. Returns nullopt when the page had no title
    // element.
    std::optional<std::string> finish() {
        while (!open_.empty()) {
            const Open o = std::move(open_.back());
            open_.pop_back();
            undo(o);
        }
        ddpop(0);
        f_.end_paragraph(0);
        f_.close();
        // The title is collapsed once, at the end, because its text may arrive in several pieces.
        if (title_) *title_ = collapse(*title_);
        return title_;
    }

private:
    int depth() const { return static_cast<int>(open_.size()); }

    // Reverses what start() recorded for this element. Undo::Skip and Undo::Title only restore
    // counters and flags, and send nothing to the writer.
    void undo(const Open& o) {
        switch (o.undo) {
            case Undo::None: break;
            case Undo::Skip: --skip_; break;
            case Undo::Title: in_title_ = false; break;
            case Undo::Heading:
                f_.end_paragraph(1);
                f_.pop_font();
                break;
            case Undo::Pre:
                f_.end_paragraph(1);
                if (o.tag == "pre") f_.pop_font();
                --nofill_;
                break;
            case Undo::List:
                // Definitions opened inside the list end with it.
                while (!lists_.empty() && lists_.back().kind == "dd") ddpop(0);
                if (!lists_.empty()) {
                    // A definition list pushed no margin, so only the other lists pop one.
                    const bool margin = lists_.back().kind != "dl";
                    lists_.pop_back();
                    if (margin) f_.pop_margin();
                }
                // Only the outermost list leaves a blank line after it.
                if (lists_.empty()) f_.end_paragraph(1);
                break;
            case Undo::Blockquote:
                f_.end_paragraph(1);
                f_.pop_margin();
                break;
            case Undo::Address:
                f_.end_paragraph(0);
                f_.pop_font();
                break;
            case Undo::Font: f_.pop_font(); break;
            case Undo::Anchor: anchorEnd(); break;
            case Undo::Table:
                if (!cells_.empty()) cells_.pop_back();
                f_.end_paragraph(1);
                break;
        }
    }

    void listItem() {
        if (skip_ > 0) return;
        std::string label = "*";
        int counter = 0;
        if (!lists_.empty() && lists_.back().kind != "dl" && lists_.back().kind != "dd") {
            auto& top = lists_.back();
            counter = ++top.counter;
            // In an ordered list the third item is labelled "3."; items in a definition list or
            // outside any list get "*".
            label = top.label == "1" ? std::to_string(counter) + "." : top.label;
        }
        f_.end_paragraph(0);
        f_.add_label_data(label, false);
    }

    // A term ends the paragraph with a blank line and closes an open definition.
    void definitionTerm() {
        if (skip_ > 0) return;
        f_.end_paragraph(1);
        ddpop(0);
    }

    // Closes the innermost definition, if one is open, after ending the paragraph, so that the dd
    // margin is popped after the paragraph has ended.
    void ddpop(int blankline) {
        f_.end_paragraph(blankline);
        if (!lists_.empty() && lists_.back().kind == "dd") {
            lists_.pop_back();
            f_.pop_margin();
        }
    }

    // Cells after the first of a row are set apart by a tab.
    void cell() {
        if (cells_.empty()) return;
        // The post-increment leaves the first cell of a row without a tab: three td give "", "\t"
        // and "\t".
        if (cells_.back()++ > 0) f_.add_literal_data("\t");
        f_.flush_softspace();
    }

    // The pending blank goes out before the link begins, so it is not part of the link's text.
    void anchorBegin(const xmlChar** atts) {
        f_.flush_softspace();
        if (anchor_open_) {
            // Links do not nest: a new one closes the one before.
            f_.writer().anchor_end();
        }
        anchor_open_ = true;
        f_.writer().anchor_bgn(attribute(atts, "href"), attribute(atts, "name"), attribute(atts, "type"));
    }

    void anchorEnd() {
        if (!anchor_open_) return;
        anchor_open_ = false;
        f_.writer().anchor_end();
    }

    void image(const xmlChar** atts) {
        if (skip_ > 0 || in_title_) return;
        bool has_alt = false;
        std::string alt = attribute(atts, "alt", &has_alt);
        // A missing alt becomes "(image)", while an alt given as empty stays empty.
        if (!has_alt) alt = "(image)";
        bool ismap = false;
        attribute(atts, "ismap", &ismap);
        f_.writer().handle_image(attribute(atts, "src"), alt, ismap, attribute(atts, "align"),
                                 dimension(attribute(atts, "width")), dimension(attribute(atts, "height")));
    }

    Formatter f_;
    std::vector<Open> open_;
    std::vector<ListEntry> lists_;
    std::vector<int> cells_;  // per open table: the cells of its current row so far
    int nofill_ = 0;
    int skip_ = 0;
    bool in_title_ = false;
    bool anchor_open_ = false;
    std::optional<std::string> title_;
};

// The context's _private field carries the PageParser, and it is set before any chunk is parsed.
PageParser* parserOf(void* ctx) {
    auto* ctxt = static_cast<htmlParserCtxtPtr>(ctx);
    return static_cast<PageParser*>(ctxt->_private);
}

void onStart(void* ctx, const xmlChar* name, const xmlChar** atts) {
    if (name != nullptr) parserOf(ctx)->start(reinterpret_cast<const char*>(name), atts);
}

void onEnd(void* ctx, const xmlChar* name) {
    if (name != nullptr) parserOf(ctx)->end(reinterpret_cast<const char*>(name));
}

// libxml passes a range that is not null-terminated, so the length builds the view.
void onText(void* ctx, const xmlChar* ch, int len) {
    if (ch != nullptr && len > 0) parserOf(ctx)->text({reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len)});
}

// Script and style contents come as raw blocks: they are not shown.
void onRaw(void*, const xmlChar*, int) {}

}  // namespace

std::optional<std::string> renderHtml(std::string_view page, HtmlWriter& writer) {
    PageParser parser(writer);
    htmlSAXHandler sax;
    // Zeroing leaves every callback that is not set below null, so libxml skips those events.
    std::memset(&sax, 0, sizeof sax);
    sax.startElement = onStart;
    sax.endElement = onEnd;
    sax.characters = onText;
    // Blanks that libxml treats as ignorable still go to the text handler, so the space between
    // two inline elements is not lost.
    sax.ignorableWhitespace = onText;
    sax.cdataBlock = onRaw;
    // No entity loading, no network, no messages on the error stream: a
    // broken page is read as well as it can be.
    htmlParserCtxtPtr ctxt = htmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    // If no context can be made, finish still runs, so the writer gets the same closing calls as
    // for an empty page.
    if (ctxt == nullptr) return parser.finish();
    ctxt->_private = &parser;
    htmlCtxtUseOptions(ctxt, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    // htmlParseChunk takes an int size, and feeding 64 KiB at a time keeps every size well within
    // that range.
    constexpr std::size_t CHUNK = 64 * 1024;
    for (std::size_t at = 0; at < page.size(); at += CHUNK) {
        const std::size_t n = std::min(CHUNK, page.size() - at);
        htmlParseChunk(ctxt, page.data() + at, static_cast<int>(n), 0);
    }
    // The final call with terminate set lets libxml flush buffered text and close open elements
    // before the context is freed.
    htmlParseChunk(ctxt, nullptr, 0, 1);
    htmlFreeParserCtxt(ctxt);
    return parser.finish();
}

}  // namespace tavro
