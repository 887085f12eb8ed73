// The touch help viewer.
#include "touch/tkhtml.h"

#include "app/htmlreader.h"
#include "engine/core/mygettext.h"
#include "touch/lapp.h"
#include "touch/tklog.h"
#include "touch/toast.h"

namespace tavro::touch {

using touchkit::Touch;

namespace {

// Forwards to debugLog, so these lines print only while debugging.
void log(const std::string& line) { debugLog(line); }

// A link target inside the markup's "[ref=...]": brackets would end the tag early.
std::string refName(const std::string& href) {
    // Each '[' becomes "%5B" and each ']' becomes "%5D", so "a[1]" is written as "a%5B1%5D"; every
    // other character is kept as it is.
    std::string out;
    for (const char c : href) {
        if (c == '[') out += "%5B";
        else if (c == ']') out += "%5D";
        else out += c;
    }
    return out;
}

std::string unrefName(std::string s) {
    // Reverses refName. After each replacement the search resumes one character past the
    // replacement's start, so "a%5B1%5D" comes back as "a[1]".
    for (const auto& [from, to] : {std::pair<const char*, const char*>{"%5B", "["}, {"%5D", "]"}})
        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, 3, to);
    return s;
}

// The formatter's calls as markup appended to the page text.
class TouchHTMLWriter : public HtmlWriter {
public:
    explicit TouchHTMLWriter(TouchHTMLViewer& v) : viewer(v) {}
    TouchHTMLViewer& viewer;
    // Set only while a link is open. An empty href opens no tags, so anchor_end closes tags only
    // when anchor_bgn actually wrote them.
    std::optional<std::string> anchor;
    std::string indent;

    void write(const std::string& data) { viewer.text->insert(data); }
    void new_font(const std::optional<HtmlFont>&) override {}
    // Four spaces per margin level, with a negative level treated as zero. Only label data takes
    // the indent.
    void new_margin(const std::string&, int level) override { indent = std::string(4 * std::max(0, level), ' '); }
    void send_label_data(const std::string& data) override {
        // The trailing space keeps the label apart from the text that follows it.
        write(indent + touchkit::RichLabel::escape(data) + " ");
    }
    // One newline per blank line asked for; a negative count writes none.
    void send_paragraph(int blankline) override { write(std::string(std::max(0, blankline), '\n')); }
    void send_line_break() override { write("\n"); }
    void send_hor_rule() override { write(std::string(20, '_') + "\n"); }
    // Page text is escaped so that a bracket in it cannot open a markup tag.
    void send_literal_data(const std::string& data) override { write(touchkit::RichLabel::escape(data)); }
    void send_flowing_data(const std::string& data) override { write(touchkit::RichLabel::escape(data)); }
    void anchor_bgn(const std::string& href, const std::string&, const std::string&) override {
        if (href.empty()) return;
        anchor = href;
        // A visited link gets the second colour.
        const char* colour = viewer.isVisited(href) ? "660099" : "0000cc";
        // The tags open as ref, color, i, and anchor_end closes them in the reverse order.
        write("[ref=" + refName(href) + "][color=" + colour + "][i]");
    }
    void anchor_end() override {
        if (!anchor) return;
        anchor.reset();
        write("[/i][/color][/ref]");
    }
    void handle_image(const std::string& src, const std::string& alt, bool ismap, const std::string& align, int width,
                      int height) override {
        viewer.showImage(src, alt, ismap, align, width, height);
    }
};

}  // namespace

// ---- Buttons ----

HTMLButton::HTMLButton(const std::string& t, std::function<void()> cmd) : Label(t, 18), command(std::move(cmd)) {
    background = touchkit::Color{0.25f, 0.28f, 0.3f, 1.0f};
}

bool HTMLButton::on_touch_down(Touch& t) {
    // Only a visible button under the touch takes it. Grabbing the touch sends its release here
    // even if the finger has moved off.
    if (!visible || !collide_point(t.x, t.y)) return false;
    t.grab(this);
    pressed_ = true;
    return true;
}

bool HTMLButton::on_touch_up(Touch& t) {
    // Ignores any touch this button did not grab.
    if (t.grab_current != this) return false;
    t.ungrab(this);
    pressed_ = false;
    // The command runs only when the release is over the button, so sliding off cancels the press.
    if (collide_point(t.x, t.y) && command) {
        // A copy is called, so the call still completes if the command reassigns or clears
        // `command`.
        auto c = command;
        c();
    }
    // The grabbed touch is consumed even when it is released outside the button.
    return true;
}

void HTMLButton::paint(touchkit::Renderer& r) {
    const auto face = background;
    // A thin gap between the buttons; lighter while pressed.
    r.fillRect({x() + 1, y() + 1, width() - 2, height() - 2},
               pressed_ ? touchkit::Color{0.4f, 0.45f, 0.5f, 1.0f} : face.value_or(touchkit::Color{}));
    // Clearing the background while Label::paint runs keeps the label from painting over the inset
    // face; the background is then restored.
    background.reset();
    Label::paint(r);
    background = face;
}

// ---- Page area ----

HTMLText::HTMLText(TouchHTMLViewer& v, std::function<void(int)> pop) : LPopCommander(std::move(pop)), viewer(v) {
    background = touchkit::Color{0.97f, 0.97f, 0.94f, 1.0f};
    auto page = std::make_unique<touchkit::BoxLayout>(touchkit::BoxLayout::Orientation::Vertical);
    page->size_hint = {1.0, -1};
    setContent(std::move(page));
}

void HTMLText::applyBuffer() {
    std::vector<std::string> lines;
    // Splits the buffer on '\n'. "a\nb\n" gives "a", "b" and an empty last line.
    for (std::size_t at = 0;;) {
        const std::size_t nl = textbuffer.find('\n', at);
        lines.push_back(textbuffer.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        if (nl == std::string::npos) break;
        at = nl + 1;
    }
    // Cleared so that the next page's writer starts from nothing.
    textbuffer.clear();
    touchkit::Widget* page = content();
    page->clear();
    // Groups of lines: a group ends with the line that takes it above the limit.
    std::vector<std::string> groups;
    std::string group;
    std::size_t count = 0;
    bool open = false;
    // Example: with lines of 600, 500 and 300 characters, the count reaches 1100 at the second
    // line, so the first group holds those two lines; the 300-character line stays open and is
    // pushed after the loop. Newlines are not counted.
    for (const std::string& line : lines) {
        group += (open ? "\n" : "") + line;
        open = true;
        count += line.size();
        if (count > LABEL_CHARS) {
            groups.push_back(group);
            group.clear();
            count = 0;
            open = false;
        }
    }
    if (open) groups.push_back(group);
    for (std::string& g : groups) {
        // An empty group, which an empty page produces, is shown as a single space.
        if (g.empty()) g = " ";
        auto label = std::make_unique<touchkit::RichLabel>(g, 15);
        label->size_hint = {1.0, -1};
        // The shared flag makes a tap do nothing once the viewer is gone. unrefName restores the
        // brackets that refName encoded.
        label->on_ref = [this, alive = viewer_alive](const std::string& ref) {
            if (*alive) viewer.refpress(unrefName(ref));
        };
        page->add(std::move(label));
    }
    // A new page always opens at its top.
    scroll_y = 0;
    relayout();
}

std::vector<std::string> HTMLText::labelTexts() const {
    std::vector<std::string> out;
    if (const touchkit::Widget* page = content())
        for (const auto& c : page->children())
            if (const auto* l = dynamic_cast<const touchkit::RichLabel*>(c.get())) out.push_back(l->text());
    return out;
}

void HTMLText::layout() {
    touchkit::Widget* page = content();
    if (page == nullptr) return;
    // Each label takes the view's width and the height of its wrapped text.
    double total = 0;
    for (const auto& c : page->children()) {
        auto* l = dynamic_cast<touchkit::RichLabel*>(c.get());
        if (l == nullptr) continue;
        // The width is set first so that textSize is measured with the text wrapped at the view's
        // width.
        if (l->width() != width()) l->setSize(width(), l->height());
        const double h = l->textSize().y + 2 * l->padding;
        l->setSize(width(), h);
        total += h;
    }
    // The page's height is the sum of its labels' heights. It is set before the scroll view lays
    // out, so the scroll range uses the new height.
    page->setSize(width(), total);
    LScrollView::layout();
    page->relayout();
}

// ---- Viewer ----

TouchHTMLViewer::TouchHTMLViewer(LMainWindow& p, Application* a, const std::optional<std::string>& h)
    : parent(p), pane_key(_("Browser")) {
    init(a, h);
    // One browser pane: an old one goes.
    if (parent.getWork(pane_key) != nullptr) parent.closeWork(pane_key);
    auto pane = std::make_unique<LTopLevel>(parent, pane_key);
    window = pane.get();
    window->size_hint = {2.0, 1.0};
    // The handlers hold the shared alive_ flag. The destructor clears it, so a handler that fires
    // later does nothing.
    window->titleline->on_press = [this, alive = alive_] {
        if (*alive) close();
    };
    auto page = std::make_unique<HTMLText>(*this, [this, alive = alive_](int) {
        if (*alive) pop();
    });
    page->size_hint = {1.0, 1.0};
    page->viewer_alive = alive_;
    text = window->content->add(std::move(page));
    auto row = std::make_unique<LBoxLayout>(touchkit::BoxLayout::Orientation::Horizontal);
    row->size_hint = {1.0, 0.07};
    // Each button calls a viewer member through a member pointer, guarded by the same alive flag.
    auto button = [this, r = row.get()](const std::string& label, void (TouchHTMLViewer::*op)()) {
        return r->add(std::make_unique<HTMLButton>(label, [this, op, alive = alive_] {
            if (*alive) (this->*op)();
        }));
    };
    backButton = button(_("Back"), &TouchHTMLViewer::goBack);
    homeButton = button(_("Index"), &TouchHTMLViewer::goHome);
    forwardButton = button(_("Forward"), &TouchHTMLViewer::goForward);
    window->content->add(std::move(row));
    // The parent owns the pane from here on; window, text and the buttons point into it.
    parent.pushWork(pane_key, std::move(pane));
    // running is set last, so alive() stays false until the pane is on the work stack.
    running = true;
}

TouchHTMLViewer::~TouchHTMLViewer() {
    *alive_ = false;
    // The pane's handlers call this viewer: the pane goes with it.
    if (alive()) parent.closeWork(pane_key);
}

bool TouchHTMLViewer::alive() const {
    // Both running and the pane's presence on the parent's work stack are required, so a pane
    // closed from elsewhere also counts as not alive.
    if (!running || window == nullptr) return false;
    for (const auto& [key, w] : parent.workStack.items)
        if (w == window) return true;
    return false;
}

void TouchHTMLViewer::refpress(const std::string& href) { followLink(href); }

void TouchHTMLViewer::pop() {
    // With index at 1 or below, there is no earlier page and the pane closes.
    if (index > 1) goBack();
    else close();
}

void TouchHTMLViewer::close() {
    history.clear();
    index = 0;
    // Read before running is cleared, because alive() requires running.
    const bool shown = alive();
    running = false;
    if (shown) {
        // The entry is matched by its widget pointer and closed under the key it is stored with.
        for (auto it = parent.workStack.items.begin(); it != parent.workStack.items.end(); ++it)
            if (it->second == window) {
                parent.closeWork(it->first);
                break;
            }
    }
    // After this, scrollFractions and scrollTo return early on the null text.
    window = nullptr;
    text = nullptr;
}

std::unique_ptr<HtmlWriter> TouchHTMLViewer::beginPage() {
    // The writer's inserts start a fresh buffer; endPage turns it into labels.
    text->textbuffer.clear();
    return std::make_unique<TouchHTMLWriter>(*this);
}

void TouchHTMLViewer::endPage() { text->applyBuffer(); }

std::pair<double, double> TouchHTMLViewer::scrollFractions() const {
    // A zero content height returns {0, 0} rather than dividing by zero. Otherwise, for example,
    // scroll_y 500 over a height of 2000 gives 0.25.
    if (text == nullptr || text->content() == nullptr || text->content()->height() <= 0) return {0, 0};
    return {0, text->scroll_y / text->content()->height()};
}

void TouchHTMLViewer::scrollTo(double, double yview) {
    // The x fraction is ignored, and a negative y fraction leaves the view where it is.
    if (text == nullptr || yview < 0 || text->content() == nullptr) return;
    text->scroll_y = yview * text->content()->height();
    text->relayout();
}

void TouchHTMLViewer::setTitle(const std::string& t) {
    if (window != nullptr) window->titleline->setText(t);
    // The title goes to the pane's title line and to the parent's icon name.
    parent.wm_iconname(t);
}

void TouchHTMLViewer::showError(const std::string& title, const std::string& message) {
    warnLog("Open url(1) - Exception: " + title + ": " + message);
    Toast::show(std::make_unique<Toast>(message), Toast::baseWindow(), 4.0);
}

}  // namespace tavro::touch
