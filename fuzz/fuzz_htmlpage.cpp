// Fuzzes the help pages' reader: any bytes read without crashing, links
// open and close in pairs and never nest, and margins stay within the
// reader's nesting bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/htmlreader.h"

namespace {

// A writer that draws nothing and only checks what the reader sends. It aborts on a margin level
// outside 0 to 4 × HTML_MAX_NESTING, a paragraph blank-line count outside 0 to 2, a negative image
// size, or a link that nests or closes unopened.
class CheckingWriter : public tavro::HtmlWriter {
public:
    // The number of links open at this moment; the checks in anchor_bgn and anchor_end keep it at
    // 0 or 1.
    int open_links = 0;
    void new_font(const std::optional<tavro::HtmlFont>&) override {}
    void new_margin(const std::string&, int level) override {
        if (level < 0 || level > 4 * tavro::HTML_MAX_NESTING) std::abort();
    }
    void send_label_data(const std::string&) override {}
    void send_paragraph(int blankline) override {
        if (blankline < 0 || blankline > 2) std::abort();
    }
    void send_line_break() override {}
    void send_hor_rule() override {}
    void send_literal_data(const std::string&) override {}
    void send_flowing_data(const std::string&) override {}
    void anchor_bgn(const std::string& href, const std::string&, const std::string&) override {
        // The count is raised first, so a second anchor_bgn before its anchor_end takes it to 2
        // and aborts.
        if (++open_links != 1) std::abort();
    }
    void anchor_end() override {
        // An anchor_end with no link open takes the count to -1 and aborts.
        if (--open_links != 0) std::abort();
    }
    void handle_image(const std::string&, const std::string&, bool, const std::string&, int width,
                      int height) override {
        if (width < 0 || height < 0) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingWriter writer;
    tavro::renderHtml(std::string_view(reinterpret_cast<const char*>(data), size), writer);
    // A link still open at the end of the input counts as a fault as well.
    if (writer.open_links != 0) std::abort();
    return 0;
}
