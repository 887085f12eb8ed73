// The headless help viewer.
#include "frontend/headless/headless_htmlviewer.h"

#include "app/htmlreader.h"
#include "app/pictureimage.h"

namespace tavro {

namespace {

// Writes the page as plain text, remembering each link's words.
class TextWriter : public HtmlWriter {
public:
    explicit TextWriter(HeadlessHTMLViewer& v) : v_(v) {}
    void new_font(const std::optional<HtmlFont>&) override {}
    // Each margin level indents label data by four spaces; for example, level 2 gives 8 spaces.
    void new_margin(const std::string&, int level) override { indent_ = std::string(4 * level, ' '); }
    void send_label_data(const std::string& data) override { write(indent_ + data + " "); }
    // `blankline` newlines are written, so 0 writes nothing.
    void send_paragraph(int blankline) override { write(std::string(blankline, '\n')); }
    void send_line_break() override { write("\n"); }
    void send_hor_rule() override { write("----\n"); }
    void send_literal_data(const std::string& data) override { write(data); }
    void send_flowing_data(const std::string& data) override { write(data); }
    void anchor_bgn(const std::string& href, const std::string&, const std::string&) override {
        // An anchor without an href never becomes a link.
        if (href.empty()) return;
        href_ = href;
        // start_ marks where the link's words begin in the page text.
        start_ = v_.text.size();
    }
    void anchor_end() override {
        if (!href_) return;
        // The label is everything written since the anchor began, including any indentation or
        // trailing space that label data added.
        v_.links.push_back({*href_, v_.text.substr(start_)});
        href_.reset();
    }
    void handle_image(const std::string& src, const std::string& alt, bool ismap, const std::string& align,
                      int width, int height) override {
        v_.showImage(src, alt, ismap, align, width, height);
    }

private:
    void write(const std::string& s) { v_.text += s; }
    HeadlessHTMLViewer& v_;
    std::string indent_;
    std::optional<std::string> href_;
    std::size_t start_ = 0;
};

}  // namespace

std::unique_ptr<HtmlWriter> HeadlessHTMLViewer::beginPage() {
    // Each page starts from empty text and links, and `pages` counts the pages begun.
    text.clear();
    links.clear();
    ++pages;
    return std::make_unique<TextWriter>(*this);
}

ImageRef HeadlessHTMLViewer::loadImage(const std::string& path) { return tavro::loadImage(path, false); }

bool HeadlessHTMLViewer::click(const std::string& label) {
    for (const auto& l : links) {
        if (l.label != label) continue;
        // The href is copied first: if following the link begins a new page, beginPage clears
        // `links` and `l` would dangle.
        const std::string href = l.href;
        followLink(href);
        // When several links share a label, the first one is followed.
        return true;
    }
    return false;
}

}  // namespace tavro
