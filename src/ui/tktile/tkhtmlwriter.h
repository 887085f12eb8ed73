// `tkHTMLWriter`: draws a help page into a Tk text widget (fonts as text
// tags, list labels, rules, images, links bound to the viewer), for both Tk
// front ends' help viewers.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/htmlreader.h"
#include "ui/tktile/tkenv.h"

namespace tavro {
class Base_HTMLViewer;
}

namespace tavro::tktile {

// What a viewer's window lends the writer of each page.
struct TkHtmlTarget {
    Toolkit& tk;
    Base_HTMLViewer& viewer;
    std::string text;                          // the text widget
    std::map<std::string, std::string> fontmap;  // tag ("h1" ... "code") to a named font
    std::string sans_font;                     // the text's own font
    std::string defcursor;
    std::string handcursor = "hand2";
    std::string disk_photo;                    // the list bullet; "" for none
    std::string press = "<1>";                 // the first mouse button, as the options map it
    std::function<void(const std::string&)> show_url;  // the status bar's url cell
    std::vector<CallbackId> link_callbacks;    // of the page shown, released with it
};

class tkHTMLWriter : public HtmlWriter {
public:
    // Sets the text's font and cursor and gives every tag of the font map its font.
    explicit tkHTMLWriter(TkHtmlTarget& target);

    void new_font(const std::optional<HtmlFont>& font) override;
    void new_margin(const std::string& margin, int level) override;
    void send_label_data(const std::string& data) override;
    void send_paragraph(int blankline) override;
    void send_line_break() override;
    void send_hor_rule() override;
    void send_literal_data(const std::string& data) override;
    void send_flowing_data(const std::string& data) override;
    void anchor_bgn(const std::string& href, const std::string& name, const std::string& type) override;
    void anchor_end() override;
    void handle_image(const std::string& src, const std::string& alt, bool ismap, const std::string& align, int width,
                      int height) override;

    void write(const std::string& data);

private:
    std::string insertIndex() const;
    // The callback a link's press runs: store the scroll position, show href.
    void createCallback(const std::string& tag, const std::string& href);

    TkHtmlTarget& t_;
    std::optional<std::string> anchor_;  // the open link's href
    std::string anchor_mark_;
    std::optional<std::string> font_;    // the open run's tag ("" for none)
    std::string font_mark_;
    std::string indent_;
    int margin_level_ = 0;
    std::string margin_tag_ = "margin";
};

}  // namespace tavro::tktile
