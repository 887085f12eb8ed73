// The GTK help viewer.
#include "tavrogtk/tkhtml.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "app/app.h"
#include "app/htmlreader.h"
#include "app/pictureimage.h"
#include "engine/core/mygettext.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwidget.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

// Per-viewer state for the writer and the signal handlers, shared with tkHTMLWriter through
// `impl_`.
struct HTMLViewer::Impl {
    // GTK refuses a second tag of the same name in one buffer's tag table, so each href's tag is
    // made once and looked up here; clearing the buffer's text leaves the tags in the table, so
    // they serve every later page.
    std::map<std::string, GtkTextTag*> anchor_tags;  // by tag name, kept across pages
    // The tags made by makeFonts, under the names h1 to h6, bold, italic and pre; new_font looks a
    // font's size up here first.
    std::map<std::string, GtkTextTag*> fontmap;
    // Whether the text window shows the hand cursor; the pointer handler sets the cursor only when
    // this flips, and setBusy clears it so the next motion over a link sets the hand again.
    bool hand = false;
    // Dropped with the viewer: deferred calls find it expired.
    std::shared_ptr<int> token = std::make_shared<int>(0);
    // Drawn in place of a "*" list label; null when there is no "disk" symbol or image, and then
    // the "*" is written as text.
    GdkPixbuf* disk = nullptr;
    double pending_x = -1;
    double pending_y = -1;
};

namespace {

// A call at the next idle moment that does nothing once the viewer is gone.
void later(HTMLViewer* v, const std::shared_ptr<int>& token, std::function<void(HTMLViewer&)> fn) {
    // Made on the heap and owned by the idle callback, which runs once and frees it.
    struct Call {
        HTMLViewer* v;
        std::weak_ptr<int> token;
        std::function<void(HTMLViewer&)> fn;
    };
    // Returning FALSE removes the idle source, so each call runs at most once.
    g_idle_add(
        [](gpointer data) -> gboolean {
            // Taking ownership here frees the call whether or not it runs.
            std::unique_ptr<Call> c(static_cast<Call*>(data));
            // Nor once its window is gone: every call works on the window.
            if (!c->token.expired() && c->v->alive()) guarded([&] { c->fn(*c->v); });
            return FALSE;
        },
        std::make_unique<Call>(Call{v, token, std::move(fn)}).release());
}

GtkTextIter endIter(GtkTextBuffer* b) {
    GtkTextIter it;
    gtk_text_buffer_get_end_iter(b, &it);
    return it;
}

// The link of a tag named "href_<url>": "href_rules.html" gives "rules.html"; tags without that
// prefix, such as the font tags, give "". rfind at 0 is a prefix test.
std::string linkOf(GtkTextTag* tag) {
    gchar* name = nullptr;
    g_object_get(tag, "name", &name, nullptr);
    std::string n = name != nullptr ? name : "";
    g_free(name);
    return n.rfind("href_", 0) == 0 ? n.substr(5) : std::string();
}

// The link at a window point of the text view; "" for none.
std::string linkAt(GtkWidget* view, int wx, int wy) {
    // Widget-window coordinates become buffer coordinates before the character under the point is
    // found.
    int bx = 0;
    int by = 0;
    gtk_text_view_window_to_buffer_coords(GTK_TEXT_VIEW(view), GTK_TEXT_WINDOW_WIDGET, wx, wy, &bx, &by);
    GtkTextIter it;
    gtk_text_view_get_iter_at_location(GTK_TEXT_VIEW(view), &it, bx, by);
    GSList* tags = gtk_text_iter_get_tags(&it);
    std::string href;
    // The first tag there that names a link ends the search.
    for (GSList* l = tags; l != nullptr && href.empty(); l = l->next) href = linkOf(GTK_TEXT_TAG(l->data));
    g_slist_free(tags);
    return href;
}

}  // namespace

// Draws one page into the viewer's buffer.
class tkHTMLWriter : public HtmlWriter {
public:
    // The buffer is taken as it is now; beginPage clears it before making the writer.
    explicit tkHTMLWriter(HTMLViewer& v) : v_(v), b_(v.buffer_) {}

    // Text always goes at the end, so the page is built in the order the reader sends it.
    void write(const std::string& s) {
        if (s.empty()) return;
        GtkTextIter end = endIter(b_);
        gtk_text_buffer_insert(b_, &end, s.c_str(), static_cast<gint>(s.size()));
    }
    // A count of characters, not bytes, which is what get_iter_at_offset in applyFrom expects.
    int offset() const { return gtk_text_buffer_get_char_count(b_); }
    // Covers everything written since `start` with the tag; used when a font span or an anchor
    // closes.
    void applyFrom(GtkTextTag* tag, int start) {
        GtkTextIter from;
        gtk_text_buffer_get_iter_at_offset(b_, &from, start);
        GtkTextIter end = endIter(b_);
        gtk_text_buffer_apply_tag(b_, tag, &from, &end);
    }

    // The open span gets its tag before a new one starts. The tag is chosen by size if the size
    // names a known tag, else pre, bold, italic in that order, so a bold italic font gets only
    // "bold"; a font matching none leaves no span open.
    void new_font(const std::optional<HtmlFont>& font) override {
        if (font_ != nullptr) applyFrom(font_, font_start_);
        font_ = nullptr;
        if (!font) return;
        auto& map = v_.impl_->fontmap;
        std::string tag;
        // The size must be a tag name such as "h2"; any other size falls through to the style
        // checks.
        if (!font->size.empty() && map.contains(font->size)) tag = font->size;
        else if (font->teletype) tag = "pre";
        else if (font->bold) tag = "bold";
        else if (font->italic) tag = "italic";
        if (tag.empty()) return;
        font_ = map.at(tag);
        font_start_ = offset();
    }
    // Four spaces per level, the level held to 0..16: level 2 gives 8 spaces, at most 64. Only
    // labels are indented.
    void new_margin(const std::string&, int level) override {
        indent_ = std::string(static_cast<std::size_t>(4 * std::clamp(level, 0, 16)), ' ');
    }
    // A list label: the indent, the disk picture for "*" or the label's text, then one space.
    void send_label_data(const std::string& data) override {
        write(indent_);
        if (data == "*" && v_.impl_->disk != nullptr) {
            GtkTextIter end = endIter(b_);
            gtk_text_buffer_insert_pixbuf(b_, &end, v_.impl_->disk);
        } else {
            write(data);
        }
        write(" ");
    }
    // `blankline` newlines; 0 writes nothing, since write skips empty strings.
    void send_paragraph(int blankline) override { write(std::string(static_cast<std::size_t>(blankline), '\n')); }
    void send_line_break() override { write("\n"); }
    void send_hor_rule() override { write(std::string(70, '_') + "\n"); }
    void send_literal_data(const std::string& data) override { write(data); }
    void send_flowing_data(const std::string& data) override { write(data); }
    // An anchor without an href, such as a named target, makes no link. A second begin before an
    // end moves the start to the new anchor.
    void anchor_bgn(const std::string& href, const std::string&, const std::string&) override {
        if (href.empty()) return;
        anchor_ = href;
        anchor_start_ = offset();
    }
    // Does nothing with no anchor open. The anchor is cleared before the tag is applied, so a
    // stray second end is ignored.
    void anchor_end() override {
        if (!anchor_) return;
        const std::string href = *anchor_;
        anchor_.reset();
        const std::string name = "href_" + href;
        auto& tags = v_.impl_->anchor_tags;
        GtkTextTag* tag = nullptr;
        if (const auto it = tags.find(name); it != tags.end()) {
            tag = it->second;
        } else {
            tag = gtk_text_buffer_create_tag(b_, name.c_str(), "underline", PANGO_UNDERLINE_SINGLE, nullptr);
            tags[name] = tag;
            // Connected only when the tag is made, so a tag reused across pages keeps a single
            // handler; its data is the viewer.
            g_signal_connect(tag, "event", G_CALLBACK(&tkHTMLWriter::linkEvent), &v_);
        }
        // A page already seen shows in another colour, on every page that links to it.
        g_object_set(tag, "foreground", v_.isVisited(href) ? "#660099" : "blue", nullptr);
        applyFrom(tag, anchor_start_);
    }
    // Pictures are left to the viewer, which places them in the buffer.
    void handle_image(const std::string& src, const std::string& alt, bool ismap, const std::string& align,
                      int width, int height) override {
        v_.showImage(src, alt, ismap, align, width, height);
    }

    // Only a left-button press follows a link; other events return FALSE so the text view still
    // handles them. TRUE stops the press going further.
    static gboolean linkEvent(GtkTextTag* tag, GObject*, GdkEvent* e, GtkTextIter*, gpointer data) {
        if (e->type != GDK_BUTTON_PRESS || e->button.button != 1) return FALSE;
        auto* v = static_cast<HTMLViewer*>(data);
        const std::string href = linkOf(tag);
        // The page is redrawn after the press has been handled, not under it.
        later(v, v->impl_->token, [href](HTMLViewer& viewer) { viewer.followLink(href); });
        return TRUE;
    }

private:
    HTMLViewer& v_;
    GtkTextBuffer* b_;
    GtkTextTag* font_ = nullptr;
    int font_start_ = 0;
    std::optional<std::string> anchor_;
    int anchor_start_ = 0;
    std::string indent_;
};

// One map for all viewers, made on first use; the constructor reads its "disk" entry as the name
// of the list-bullet picture.
std::map<std::string, std::string>& HTMLViewer::symbols_fn() {
    static std::map<std::string, std::string> fn;
    return fn;
}

// Builds the window top to bottom: a row of buttons, the scrolled text view, then the status bar.
HTMLViewer::HTMLViewer(Application* a, const std::optional<std::string>& h, const std::string& title)
    : top_(std::make_unique<Toplevel>(title)), impl_(std::make_unique<Impl>()) {
    init(a, h);
    // Closed by the window manager: the widgets went with the window.
    top_->on_destroyed = [this] { forgetWidgets(); };
    GtkWidget* vbox = gtk_vbox_new(FALSE, 0);
    top_->attach(vbox, 0, 1, 0, 1, true, true);
    GtkWidget* buttons = gtk_hbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(vbox), buttons, FALSE, FALSE, 0);
    // Buttons cannot take focus, so clicking one leaves keyboard focus where it was.
    const auto button = [&](const char* label, void (*fn)(GtkButton*, gpointer)) {
        GtkWidget* b = gtk_button_new_with_label(_(label).c_str());
        gtk_button_set_focus_on_click(GTK_BUTTON(b), FALSE);
        GTK_WIDGET_UNSET_FLAGS(b, GTK_CAN_FOCUS);
        g_signal_connect(b, "clicked", G_CALLBACK(fn), this);
        gtk_box_pack_start(GTK_BOX(buttons), b, FALSE, FALSE, 0);
        return b;
    };
    // Each handler is a captureless lambda turned into a plain function pointer; guarded wraps the
    // call the user's click makes.
    button("Index", [](GtkButton*, gpointer v) { guarded([v] { static_cast<HTMLViewer*>(v)->goHome(); }); });
    back_ = button("Back", [](GtkButton*, gpointer v) { guarded([v] { static_cast<HTMLViewer*>(v)->goBack(); }); });
    forward_ = button("Forward",
                      [](GtkButton*, gpointer v) { guarded([v] { static_cast<HTMLViewer*>(v)->goForward(); }); });
    // The window is destroyed at the next idle moment, not inside the click of a button the window
    // owns.
    button("Close", [](GtkButton*, gpointer v) {
        auto* viewer = static_cast<HTMLViewer*>(v);
        later(viewer, viewer->impl_->token, [](HTMLViewer& w) { w.destroy(); });
    });
    // A read-only view with no cursor and word wrapping, 10 pixels in from each side.
    text_ = gtk_text_view_new();
    buffer_ = gtk_text_view_get_buffer(GTK_TEXT_VIEW(text_));
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(text_), 10);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(text_), 10);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(text_), FALSE);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(text_), FALSE);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(text_), GTK_WRAP_WORD);
    scrolled_ = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled_), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_container_add(GTK_CONTAINER(scrolled_), text_);
    gtk_box_pack_start(GTK_BOX(vbox), scrolled_, TRUE, TRUE, 0);
    status_ = gtk_statusbar_new();
    gtk_box_pack_start(GTK_BOX(vbox), status_, FALSE, FALSE, 0);

    // Both lookups may fail; then `disk` stays null and "*" labels show as text.
    if (const auto it = symbols_fn().find("disk"); it != symbols_fn().end())
        if (const ImageRef img = getImage(it->second)) impl_->disk = pixbufs().get(img);
    // Needs `buffer_`, so it comes after the view is made.
    makeFonts();

    // Escape closes the window, deferred like Close; Backspace goes back; every other key returns
    // FALSE and goes on.
    g_signal_connect(top_->window(), "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* e, gpointer v) -> gboolean {
                         auto* viewer = static_cast<HTMLViewer*>(v);
                         if (e->keyval == GDK_Escape) {
                             later(viewer, viewer->impl_->token, [](HTMLViewer& w) { w.destroy(); });
                             return TRUE;
                         }
                         if (e->keyval == GDK_BackSpace) {
                             guarded([viewer] { viewer->goBack(); });
                             return TRUE;
                         }
                         return FALSE;
                     }),
                     this);
    // One handler for motion, enter and leave: a leave event takes neither branch, so `href` stays
    // empty, the status clears and the cursor returns to the text cursor. FALSE lets the view see
    // the event too.
    const auto pointer = +[](GtkWidget* w, GdkEvent* e, gpointer v) -> gboolean {
        auto* viewer = static_cast<HTMLViewer*>(v);
        std::string href;
        if (e->type == GDK_MOTION_NOTIFY)
            href = linkAt(w, static_cast<int>(e->motion.x), static_cast<int>(e->motion.y));
        else if (e->type == GDK_ENTER_NOTIFY)
            href = linkAt(w, static_cast<int>(e->crossing.x), static_cast<int>(e->crossing.y));
        const bool hand = !href.empty();
        GtkStatusbar* bar = GTK_STATUSBAR(viewer->status_);
        // Popping first keeps at most one message from this handler on the bar.
        gtk_statusbar_pop(bar, 0);
        if (hand) gtk_statusbar_push(bar, 0, viewer->normurl(href, true).c_str());
        if (hand != viewer->impl_->hand) {
            viewer->impl_->hand = hand;
            GdkCursor* c = gdk_cursor_new(hand ? GDK_HAND2 : GDK_XTERM);
            gdk_window_set_cursor(gtk_text_view_get_window(GTK_TEXT_VIEW(w), GTK_TEXT_WINDOW_TEXT), c);
            gdk_cursor_unref(c);
        }
        return FALSE;
    };
    // The text view must ask for these events for the handler to receive them.
    gtk_widget_add_events(text_, GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
    g_signal_connect(text_, "motion-notify-event", G_CALLBACK(pointer), this);
    g_signal_connect(text_, "enter-notify-event", G_CALLBACK(pointer), this);
    g_signal_connect(text_, "leave-notify-event", G_CALLBACK(pointer), this);

    // As tall as most of the screen, so a page's links show without scrolling.
    GdkScreen* screen = gdk_screen_get_default();
    // Width is min(650, 80% of the screen), height max(440, 80%): a 1280x800 screen gives 650x640,
    // an 800x480 one 640x440.
    gtk_window_set_default_size(GTK_WINDOW(top_->window()), std::min(650, gdk_screen_get_width(screen) * 8 / 10),
                                std::max(440, gdk_screen_get_height(screen) * 8 / 10));
    gtk_window_set_position(GTK_WINDOW(top_->window()), GTK_WIN_POS_CENTER);
    gtk_widget_show_all(vbox);
    // No page has been seen yet, so Back and Forward start disabled.
    setNavigation(false, false);
    gtk_widget_show(top_->window());
}

// The token goes first, so calls still queued by later find it expired and skip the window.
HTMLViewer::~HTMLViewer() {
    impl_->token.reset();
    destroy();
}

// Sans and Monospace at 12 unless the application's "sans" and "fixed" options give fonts. Heading
// tags add h1 12, h2 8, down to h6 1 to the size.
void HTMLViewer::makeFonts() {
    Font sans{"Sans", 12, {}};
    Font fixed{"Monospace", 12, {}};
    if (app != nullptr) {
        if (const auto it = app->options.fonts.find("sans"); it != app->options.fonts.end() && it->second)
            sans = *it->second;
        if (const auto it = app->options.fonts.find("fixed"); it != app->options.fonts.end() && it->second)
            fixed = *it->second;
    }
    const auto make = [&](const char* name, Font f, int add, bool bold, bool italic) {
        // The addition keeps the size's sign, so a negative size grows in magnitude: -12 with h2
        // becomes -20.
        const int k = f.size < 0 ? -1 : 1;
        f.size += add * k;
        // The option's own styles are dropped; each tag has only the styles it names.
        f.styles.clear();
        if (bold) f.styles.push_back("bold");
        if (italic) f.styles.push_back("italic");
        impl_->fontmap[name] =
            gtk_text_buffer_create_tag(buffer_, name, "font", pangoFontName(f).c_str(), nullptr);
    };
    const std::pair<const char*, int> heads[] = {{"h1", 12}, {"h2", 8}, {"h3", 6}, {"h4", 4}, {"h5", 2}, {"h6", 1}};
    for (const auto& [tag, add] : heads) make(tag, sans, add, true, false);
    make("bold", sans, 0, true, false);
    make("italic", sans, 0, false, true);
    make("pre", fixed, 0, false, false);
    // The view's default font is the sans font, so untagged text matches the tags.
    PangoFontDescription* d = pango_font_description_from_string(pangoFontName(sans).c_str());
    gtk_widget_modify_font(text_, d);
    pango_font_description_free(d);
}

// False once `top_` is dropped or its window has gone.
bool HTMLViewer::alive() const { return top_ && top_->alive(); }

// A second call returns at once. Nulling the widgets afterwards lets the methods that check them
// do nothing.
void HTMLViewer::destroy() {
    if (!top_) return;
    top_.reset();
    forgetWidgets();
}

// Called on destroy and when the window manager closed the window; scrollFractions, scrollTo,
// setNavigation and the test helpers check these for null.
void HTMLViewer::forgetWidgets() {
    text_ = nullptr;
    buffer_ = nullptr;
    status_ = nullptr;
    back_ = forward_ = scrolled_ = nullptr;
}

void HTMLViewer::raiseWindow(bool) {
    if (alive()) top_->present();
}

// Clears only the text; the tags in the buffer's table stay for the new page.
std::unique_ptr<HtmlWriter> HTMLViewer::beginPage() {
    gtk_text_buffer_set_text(buffer_, "", 0);
    return std::make_unique<tkHTMLWriter>(*this);
}

void HTMLViewer::endPage() {}

// Each axis is value / upper, 0 when upper is 0: value 300 of upper 1200 gives 0.25. With no
// window both are 0.
std::pair<double, double> HTMLViewer::scrollFractions() const {
    if (scrolled_ == nullptr) return {0, 0};
    const auto frac = [](GtkAdjustment* a) { return a->upper > 0 ? a->value / a->upper : 0.0; };
    return {frac(gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(scrolled_))),
            frac(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled_)))};
}

// Deferred to idle, where pending work is processed first so the adjustments reflect the new
// page's layout.
void HTMLViewer::scrollTo(double xview, double yview) {
    // After the page has been laid out.
    later(this, impl_->token, [xview, yview](HTMLViewer& v) {
        processPending();
        // The window may have gone meanwhile.
        if (v.scrolled_ == nullptr) return;
        // A negative fraction leaves its axis alone. Otherwise value is f * upper, capped at upper
        // - page_size and not below 0: with upper 1200 and page 400, 0.25 gives 300 and 0.9 gives
        // 800.
        const auto set = [](GtkAdjustment* a, double f) {
            if (f < 0) return;
            gtk_adjustment_set_value(a, std::min(f * a->upper, std::max(0.0, a->upper - a->page_size)));
        };
        set(gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(v.scrolled_)), xview);
        set(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(v.scrolled_)), yview);
    });
}

void HTMLViewer::setNavigation(bool back_enabled, bool forward_enabled) {
    if (back_ != nullptr) gtk_widget_set_sensitive(back_, back_enabled);
    if (forward_ != nullptr) gtk_widget_set_sensitive(forward_, forward_enabled);
}

void HTMLViewer::setTitle(const std::string& t) {
    if (top_) top_->setTitle(t);
}

// The text window exists only once the view is realized; before that nothing changes.
void HTMLViewer::setBusy(bool busy) {
    if (text_ == nullptr || !GTK_WIDGET_REALIZED(text_)) return;
    GdkCursor* c = gdk_cursor_new(busy ? GDK_WATCH : GDK_XTERM);
    gdk_window_set_cursor(gtk_text_view_get_window(GTK_TEXT_VIEW(text_), GTK_TEXT_WINDOW_TEXT), c);
    gdk_cursor_unref(c);
    impl_->hand = false;
}

// With the window gone the dialog has no parent.
void HTMLViewer::showError(const std::string& t, const std::string& message) {
    MessageDialogArgs a;
    a.title = t;
    a.text = message;
    a.bitmap = "warning";
    messageDialog(top_ ? top_->window() : nullptr, a);
}

// An unreadable picture gives a null image instead of an exception.
ImageRef HTMLViewer::loadImage(const std::string& path) {
    try {
        return tavro::loadImage(path, true);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A null image or a closed window adds nothing; otherwise the picture goes at the end of the page.
void HTMLViewer::embedImage(const ImageRef& image) {
    if (!image || buffer_ == nullptr) return;
    GtkTextIter end = endIter(buffer_);
    gtk_text_buffer_insert_pixbuf(buffer_, &end, pixbufs().get(image));
}

// ---- For tests ----

std::string HTMLViewer::pageText() const {
    // Hidden text and embedded pictures are left out of the result.
    if (buffer_ == nullptr) return {};
    GtkTextIter a;
    GtkTextIter b;
    gtk_text_buffer_get_bounds(buffer_, &a, &b);
    gchar* t = gtk_text_buffer_get_text(buffer_, &a, &b, FALSE);
    std::string s = t;
    g_free(t);
    return s;
}

// Visits the link tags in name order, not page order; only spans in the current buffer are found,
// and the first whose text equals `text` is followed, its href being the tag name after "href_".
bool HTMLViewer::clickLink(const std::string& text) {
    for (const auto& [name, tag] : impl_->anchor_tags) {
        GtkTextIter it;
        gtk_text_buffer_get_start_iter(buffer_, &it);
        while (gtk_text_iter_forward_to_tag_toggle(&it, tag)) {
            // A toggle that ends a span is passed over; only a span's start is compared.
            if (!gtk_text_iter_begins_tag(&it, tag)) continue;
            GtkTextIter end = it;
            gtk_text_iter_forward_to_tag_toggle(&end, tag);
            gchar* t = gtk_text_buffer_get_text(buffer_, &it, &end, FALSE);
            const bool match = text == t;
            g_free(t);
            if (match) {
                followLink(name.substr(5));
                return true;
            }
            it = end;
        }
    }
    return false;
}

// The tag's foreground in eight-bit channels: GDK's 16-bit 65535 divided by 256 gives 255, so
// "blue" reads "#0000ff". Eight bytes hold the seven characters and the terminator.
std::optional<std::string> HTMLViewer::linkColor(const std::string& href) const {
    const auto it = impl_->anchor_tags.find("href_" + href);
    if (it == impl_->anchor_tags.end()) return std::nullopt;
    GdkColor* c = nullptr;
    g_object_get(it->second, "foreground-gdk", &c, nullptr);
    if (c == nullptr) return std::nullopt;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c->red / 256, c->green / 256, c->blue / 256);
    gdk_color_free(c);
    return buf;
}

// Reads the statusbar's label directly; empty once the window is gone.
std::string HTMLViewer::statusText() const {
    if (status_ == nullptr) return {};
    return gtk_label_get_text(GTK_LABEL(GTK_STATUSBAR(status_)->label));
}

}  // namespace tavro::gtk
