// The help pages' reader: libxml2's forgiving HTML parser in SAX mode turns a
// page into the calls of an abstract formatter (font runs, margins, list
// labels, paragraphs, line breaks, rules, text), which a front end's writer
// draws. Every page is untrusted: any bytes give some calls and never more
// nesting than the reader allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavro {

// A font run as the formatter asks for it: a heading size ("h1" to "h6") or
// none, with italic, bold and teletype flags.
struct HtmlFont {
    std::string size;
    bool italic = false;
    bool bold = false;
    bool teletype = false;
    friend bool operator==(const HtmlFont&, const HtmlFont&) = default;
};

// What a page becomes: the formatter's writer hooks, and the link and image
// events of the parser.
class HtmlWriter {
public:
    virtual ~HtmlWriter() = default;
    // A new run, or none at the end of a run.
    virtual void new_font(const std::optional<HtmlFont>& font) = 0;
    // The margin kind ("ul", "ol", "dd", "blockquote") or none, and its nesting level.
    virtual void new_margin(const std::string& margin, int level) = 0;
    // A list label: "*" for a bullet, else its text ("1.").
    virtual void send_label_data(const std::string& data) = 0;
    virtual void send_paragraph(int blankline) = 0;
    virtual void send_line_break() = 0;
    virtual void send_hor_rule() = 0;
    // Text shown as it is (preformatted, a table's cell separator).
    virtual void send_literal_data(const std::string& data) = 0;
    // Text with its white space collapsed.
    virtual void send_flowing_data(const std::string& data) = 0;
    // A link: href (empty for a name-only anchor), name and type.
    virtual void anchor_bgn(const std::string& href, const std::string& name, const std::string& type) = 0;
    virtual void anchor_end() = 0;
    // An image; width and height 0 when the page gives none.
    virtual void handle_image(const std::string& src, const std::string& alt, bool ismap, const std::string& align,
                              int width, int height) = 0;
};

// Elements deeper than this still show their text, without further margins or fonts.
inline constexpr int HTML_MAX_NESTING = 64;

// Reads the page (UTF-8) into the writer; the text of its title element, or
// none when it has none.
std::optional<std::string> renderHtml(std::string_view page, HtmlWriter& writer);

}  // namespace tavro
