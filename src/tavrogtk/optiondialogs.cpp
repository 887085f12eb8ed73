// The GTK option windows over the app's option models.
#include "tavrogtk/optiondialogs.h"

#include <gtk/gtk.h>

#include <cmath>
#include <memory>

#include "app/audioclient.h"
#include "app/optioncommands.h"
#include "app/optiondialogs.h"
#include "engine/core/mygettext.h"
#include "tavrogtk/dialogbase.h"
#include "tavrogtk/tkwidget.h"

namespace tavro::gtk {

// Bold is looked for before italic whatever the order in styles, and the break counts a style
// listed twice only once; the size is taken as its absolute value. For example family "helvetica",
// styles {"italic", "bold"} and size -12 give "helvetica, bold italic 12".
std::string fontChooserName(const Font& font) {
    std::string words;
    for (const char* w : {"bold", "italic"})
        for (const auto& s : font.styles)
            if (s == w) {
                if (!words.empty()) words += ' ';
                words += w;
                break;
            }
    std::string name = font.family;
    if (!words.empty()) name += ", " + words;
    return name + " " + std::to_string(std::abs(font.size));
}

// Pango sizes are in units of PANGO_SCALE per point, so the integer division drops any fraction:
// 10.5 points comes back as 10. Any slant other than normal becomes "italic" and any weight other
// than normal becomes "bold", so light or semibold faces also read as bold. A name without a
// family falls back to "Sans".
Font fontFromChooser(const std::string& pango_name) {
    PangoFontDescription* d = pango_font_description_from_string(pango_name.c_str());
    Font f;
    const char* family = pango_font_description_get_family(d);
    f.family = family != nullptr ? family : "Sans";
    f.size = pango_font_description_get_size(d) / PANGO_SCALE;
    f.styles = {pango_font_description_get_style(d) == PANGO_STYLE_NORMAL ? "roman" : "italic",
                pango_font_description_get_weight(d) == PANGO_WEIGHT_NORMAL ? "normal" : "bold"};
    pango_font_description_free(d);
    return f;
}

namespace {

GtkWidget* leftLabel(const std::string& text) {
    GtkWidget* l = gtk_label_new(text.c_str());
    gtk_misc_set_alignment(GTK_MISC(l), 0.0, 0.5);
    return l;
}

// Fills one cell at (col, row) with 4 pixels of padding on each side; the cell fills its width
// always but takes spare width only when expand is set, and it never grows in height.
void attach(GtkWidget* table, GtkWidget* w, int col, int row, bool expand = false) {
    gtk_table_attach(GTK_TABLE(table), w, static_cast<guint>(col), static_cast<guint>(col + 1),
                     static_cast<guint>(row), static_cast<guint>(row + 1),
                     static_cast<GtkAttachOptions>(GTK_FILL | (expand ? GTK_EXPAND : 0)), GTK_FILL, 4, 4);
}

// ---- Colours ----

class ColorsDialog : public ModalDialog {
public:
    // The whole dialog is built and run inside the constructor; once it returns, colors holds the
    // edited values and the caller reads status and button.
    ColorsDialog(GtkWidget* parent, const std::map<std::string, std::string>& start)
        : ModalDialog(parent, _("Set colors")), colors(start) {
        GtkWidget* table = gtk_table_new(static_cast<guint>(colorRows().size()), 3, FALSE);
        gtk_box_pack_start(GTK_BOX(content()), table, TRUE, TRUE, 0);
        int row = 0;
        for (const auto& [key, label] : colorRows()) {
            attach(table, leftLabel(label), 0, row, true);
            // std::map never moves its nodes, so the address of this Row, handed to the click
            // handler below, stays valid for as long as rows_ does.
            Row& r = rows_[key];
            r.dialog = this;
            r.key = key;
            r.swatch = gtk_event_box_new();
            r.text = gtk_label_new(nullptr);
            gtk_widget_set_size_request(r.text, 90, -1);
            gtk_container_add(GTK_CONTAINER(r.swatch), r.text);
            attach(table, r.swatch, 1, row);
            GtkWidget* b = gtk_button_new_with_mnemonic(_("Change...").c_str());
            g_signal_connect(b, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                                 guarded([&] { static_cast<Row*>(data)->dialog->choose(*static_cast<Row*>(data)); });
                             }),
                             &r);
            attach(table, b, 2, row);
            // A key missing from start is inserted into colors by operator[], so every row's key
            // ends up in the result.
            show(r, colors[key]);
            ++row;
        }
        // Button 0 is OK; the callers copy the colours back only when it was pressed.
        addButtons({_("&OK"), _("&Cancel")}, 0);
        run();
    }
    std::map<std::string, std::string> colors;

private:
    struct Row {
        ColorsDialog* dialog;
        std::string key;
        GtkWidget* swatch;
        GtkWidget* text;
    };
    // The colour is recorded and shown as text even when it does not parse; only the swatch
    // background and the text colour need a parsed value.
    void show(Row& r, const std::string& color) {
        colors[r.key] = color;
        GdkColor c;
        if (gdk_color_parse(color.c_str(), &c)) {
            gtk_widget_modify_bg(r.swatch, GTK_STATE_NORMAL, &c);
            // The text stays readable on light and dark colours alike.
            const double light = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
            GdkColor fg;
            // GdkColor channels run from 0 to 65535 and the weights add up to 1, so 32768 is the
            // midpoint. Yellow (#ffff00) gives about 58064 and gets black text; blue (#0000ff)
            // gives about 7471 and gets white text.
            gdk_color_parse(light > 32768 ? "#000000" : "#ffffff", &fg);
            gtk_widget_modify_fg(r.text, GTK_STATE_NORMAL, &fg);
        }
        gtk_label_set_text(GTK_LABEL(r.text), color.c_str());
    }
    void choose(Row& r) {
        // The row changes only when the chooser hands back a colour; closing it without one leaves
        // the old value.
        if (const auto chosen = colorDialog(window(), _("Select color"), colors[r.key])) show(r, *chosen);
    }
    std::map<std::string, Row> rows_;
};

// ---- Fonts ----

class FontsDialog : public ModalDialog {
public:
    FontsDialog(GtkWidget* parent, const std::map<std::string, std::optional<Font>>& start)
        : ModalDialog(parent, _("Set fonts")), fonts(start) {
        GtkWidget* table = gtk_table_new(static_cast<guint>(fontSlots().size()), 3, FALSE);
        gtk_box_pack_start(GTK_BOX(content()), table, TRUE, TRUE, 0);
        int row = 0;
        for (const auto& [slot, label] : fontSlots()) {
            attach(table, leftLabel(label), 0, row);
            Row& r = rows_[slot];
            r.dialog = this;
            r.slot = slot;
            r.sample = leftLabel({});
            attach(table, r.sample, 1, row, true);
            GtkWidget* b = gtk_button_new_with_mnemonic(_("Change...").c_str());
            g_signal_connect(b, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                                 guarded([&] { static_cast<Row*>(data)->dialog->choose(*static_cast<Row*>(data)); });
                             }),
                             &r);
            attach(table, b, 2, row);
            // As with the colours, a slot missing from start is inserted, here with no font, and
            // the sample then shows only the description text.
            show(r, fonts[slot]);
            ++row;
        }
        addButtons({_("&OK"), _("&Cancel")}, 0);
        run();
    }
    std::map<std::string, std::optional<Font>> fonts;

private:
    struct Row {
        FontsDialog* dialog;
        std::string slot;
        GtkWidget* sample;
    };
    void show(Row& r, const std::optional<Font>& font) {
        fonts[r.slot] = font;
        gtk_label_set_text(GTK_LABEL(r.sample), fontDescription(font).c_str());
        // With no font the description is null, and passing null to gtk_widget_modify_font drops
        // any earlier font change, so the sample goes back to the default font.
        PangoFontDescription* d =
            font ? pango_font_description_from_string(pangoFontName(*font).c_str()) : nullptr;
        gtk_widget_modify_font(r.sample, d);
        if (d != nullptr) pango_font_description_free(d);
    }
    void choose(Row& r) {
        GtkWidget* d = gtk_font_selection_dialog_new(_("Select font").c_str());
        gtk_window_set_transient_for(GTK_WINDOW(d), GTK_WINDOW(window()));
        gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER_ON_PARENT);
        // An unset slot opens the chooser on Helvetica 12 with no styles.
        const Font start = fonts[r.slot].value_or(Font{"Helvetica", 12, {}});
        gtk_font_selection_dialog_set_font_name(GTK_FONT_SELECTION_DIALOG(d), fontChooserName(start).c_str());
        // Only OK with a returned name changes the row. The name is freed with g_free, and the
        // chooser is destroyed whatever the response.
        if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_OK) {
            gchar* name = gtk_font_selection_dialog_get_font_name(GTK_FONT_SELECTION_DIALOG(d));
            if (name != nullptr) {
                show(r, fontFromChooser(name));
                g_free(name);
            }
        }
        gtk_widget_destroy(d);
    }
    std::map<std::string, Row> rows_;
};

// ---- Player ----

class PlayerOptionsDialog : public ModalDialog {
public:
    PlayerOptionsDialog(GtkWidget* parent, const PlayerOptionValues& start, const std::vector<std::string>& names)
        : ModalDialog(parent, _("Set player options")), values(start) {
        gtk_box_pack_start(GTK_BOX(content()), leftLabel(_("Please enter your name")), FALSE, FALSE, 0);
        entry_ = gtk_entry_new();
        gtk_entry_set_width_chars(GTK_ENTRY(entry_), 30);
        gtk_entry_set_text(GTK_ENTRY(entry_), start.player.c_str());
        gtk_entry_set_activates_default(GTK_ENTRY(entry_), TRUE);
        // The known names feed an entry completion over a one-column string store. The entry and
        // the completion keep their own references, so the local references are dropped right
        // after setup.
        GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
        for (const auto& n : names) {
            GtkTreeIter it;
            gtk_list_store_append(store, &it);
            gtk_list_store_set(store, &it, 0, n.c_str(), -1);
        }
        GtkEntryCompletion* completion = gtk_entry_completion_new();
        gtk_entry_completion_set_model(completion, GTK_TREE_MODEL(store));
        gtk_entry_completion_set_text_column(completion, 0);
        gtk_entry_set_completion(GTK_ENTRY(entry_), completion);
        g_object_unref(completion);
        g_object_unref(store);
        gtk_box_pack_start(GTK_BOX(content()), entry_, FALSE, FALSE, 0);
        confirm_ = gtk_check_button_new_with_label(_("Confirm discard game").c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(confirm_), start.confirm);
        gtk_box_pack_start(GTK_BOX(content()), confirm_, FALSE, FALSE, 0);
        stats_ = gtk_check_button_new_with_label(_("Update statistics and logs").c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(stats_), start.update_stats);
        gtk_box_pack_start(GTK_BOX(content()), stats_, FALSE, FALSE, 0);
        addButtons({_("&OK"), _("&Cancel")}, 0);
        run(entry_);
    }
    // The controls are read whatever button closed the window, before the base class finishes it.
    void done(int id) override {
        // The window has no switch for the win animation: it stays as given.
        values.player = gtk_entry_get_text(GTK_ENTRY(entry_));
        values.confirm = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(confirm_)) != 0;
        values.update_stats = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(stats_)) != 0;
        ModalDialog::done(id);
    }
    PlayerOptionValues values;

private:
    GtkWidget* entry_;
    GtkWidget* confirm_;
    GtkWidget* stats_;
};

// ---- Timeouts and volumes: a scale and a spin button on one adjustment ----

GtkObject* scaleAndSpin(GtkWidget* table, int row, const std::string& label, double value, double lower,
                        double upper, double step, int digits) {
    // The scale and the spin button share one adjustment, so moving either one moves the other.
    // The page step is ten steps and the page size is 0, which lets the scale reach upper. The
    // spin button is stored on the adjustment for adjustmentValue.
    GtkObject* adj = gtk_adjustment_new(value, lower, upper, step, step * 10, 0);
    attach(table, leftLabel(label), 0, row);
    GtkWidget* scale = gtk_hscale_new(GTK_ADJUSTMENT(adj));
    gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
    gtk_widget_set_size_request(scale, 200, -1);
    attach(table, scale, 1, row, true);
    GtkWidget* spin = gtk_spin_button_new(GTK_ADJUSTMENT(adj), step, static_cast<guint>(digits));
    gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
    gtk_entry_set_activates_default(GTK_ENTRY(spin), TRUE);
    attach(table, spin, 2, row);
    g_object_set_data(G_OBJECT(adj), "tavro-spin", spin);
    return adj;
}

// The value as the spin button shows it, typed text included.
double adjustmentValue(GtkObject* adj) {
    auto* spin = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(adj), "tavro-spin"));
    // gtk_spin_button_update commits text typed but not yet confirmed into the adjustment. An
    // adjustment made outside scaleAndSpin has no stored spin button and is read as it is.
    if (spin != nullptr) gtk_spin_button_update(GTK_SPIN_BUTTON(spin));
    return gtk_adjustment_get_value(GTK_ADJUSTMENT(adj));
}

class TimeoutsDialog : public ModalDialog {
public:
    TimeoutsDialog(GtkWidget* parent, const std::map<std::string, double>& start)
        : ModalDialog(parent, _("Set timeouts")), values(start) {
        GtkWidget* frame = gtk_frame_new(_("Set delays in seconds").c_str());
        gtk_box_pack_start(GTK_BOX(content()), frame, TRUE, TRUE, 0);
        GtkWidget* table = gtk_table_new(static_cast<guint>(timeoutRows().size()), 3, FALSE);
        gtk_container_set_border_width(GTK_CONTAINER(table), 5);
        gtk_container_add(GTK_CONTAINER(frame), table);
        int row = 0;
        // A key missing from start opens at 0.2, the lower bound. Delays run from 0.2 to 9.9 in
        // steps of 0.1, shown with one decimal.
        for (const auto& [key, label] : timeoutRows()) {
            const auto it = start.find(key);
            adjustments_[key] = scaleAndSpin(table, row++, label,
                                             timeoutScaleValue(it != start.end() ? it->second : 0.2), 0.2, 9.9, 0.1, 1);
        }
        addButtons({_("&OK"), _("&Cancel")}, 0);
        // The first delay takes the keys.
        auto* first = adjustments_.empty() ? nullptr
                                           : static_cast<GtkWidget*>(g_object_get_data(
                                                 G_OBJECT(adjustments_.at(timeoutRows().front().first)), "tavro-spin"));
        run(first);
        // Read in every case; the caller applies them only after OK.
        for (const auto& [key, adj] : adjustments_) values[key] = std::round(adjustmentValue(adj) * 10) / 10;
    }
    std::map<std::string, double> values;

private:
    std::map<std::string, GtkObject*> adjustments_;
};

// ---- Sound ----

class SoundOptionsDialog : public ModalDialog {
public:
    SoundOptionsDialog(GtkWidget* parent, SoundSettings& settings, AudioClient* audio)
        : ModalDialog(parent, _("Sound settings")), settings_(settings), audio_(audio) {
        // The controls start from settings.edited, and readControls writes back into the same
        // record, so Apply and OK change it in place.
        const SoundSettings::Values& v = settings.edited;
        sound_ = gtk_check_button_new_with_mnemonic(_("Sound enabled").c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(sound_), v.sound);
        gtk_box_pack_start(GTK_BOX(content()), sound_, FALSE, FALSE, 0);
        // The music controls exist only when showsMusic() is true; otherwise music_ and both
        // volume adjustments stay null. readControls asks again, so both answers must agree while
        // the dialog is open.
        if (settings.showsMusic()) {
            GtkWidget* table = gtk_table_new(3, 3, FALSE);
            gtk_box_pack_start(GTK_BOX(content()), table, FALSE, FALSE, 0);
            sample_volume_ = scaleAndSpin(table, 0, _("Sample volume:"), v.sample_volume, 0, 128, 1, 0);
            music_ = gtk_check_button_new_with_label(_("Music enabled").c_str());
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(music_), v.music);
            // The music check spans all three columns of row 1, between the two volume rows at
            // rows 0 and 2. Volumes run from 0 to 128 in whole steps.
            gtk_table_attach(GTK_TABLE(table), music_, 0, 3, 1, 2, GTK_FILL, GTK_FILL, 4, 4);
            music_volume_ = scaleAndSpin(table, 2, _("Music volume:"), v.music_volume, 0, 128, 1, 0);
        }
        GtkWidget* frame = gtk_frame_new(_("Enable samples").c_str());
        gtk_box_pack_start(GTK_BOX(content()), frame, TRUE, TRUE, 0);
        const auto& rows = soundSampleRows();
        // The samples fill two columns row by row: n % 2 picks the column and n / 2 the row. Five
        // samples need three rows, and the fifth sits alone at column 0, row 2.
        GtkWidget* table = gtk_table_new(static_cast<guint>((rows.size() + 1) / 2), 2, TRUE);
        gtk_container_set_border_width(GTK_CONTAINER(table), 4);
        gtk_container_add(GTK_CONTAINER(frame), table);
        int n = 0;
        for (const auto& [key, label] : rows) {
            GtkWidget* c = gtk_check_button_new_with_label(label.c_str());
            const auto it = v.samples.find(key);
            // A sample missing from the edited map starts unchecked.
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(c), it != v.samples.end() && it->second);
            attach(table, c, n % 2, n / 2, true);
            samples_[key] = c;
            ++n;
        }
        addButtons(settings.buttons(), 0);
        run(sound_);
    }
    void done(int id) override {
        // Id 2 goes the cancel route. Every other id reads the controls, writes the settings and
        // tells the audio client before deciding whether the window closes.
        if (id == 2) {
            cancel();
            return;
        }
        readControls();
        settings_.write();
        if (audio_ != nullptr) audio_->updateSettings();
        if (id == 1) {
            // Apply: the dialog stays, and the new settings are heard at once.
            if (audio_ != nullptr) audio_->playSample("drop", 1000);
            return;
        }
        ModalDialog::done(id);
    }
    void cancel() override {
        // The settings are put back first, so the audio client is updated to the restored values
        // before the window closes.
        settings_.cancel();
        if (audio_ != nullptr) audio_->updateSettings();
        finish(0, 2);
    }

private:
    void readControls() {
        SoundSettings::Values& v = settings_.edited;
        const auto on = [](GtkWidget* w) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(w)) != 0; };
        v.sound = on(sound_);
        if (settings_.showsMusic()) {
            // std::lround rounds halves away from zero, so a volume of 63.5 is stored as 64.
            v.sample_volume = static_cast<int>(std::lround(adjustmentValue(sample_volume_)));
            v.music = on(music_);
            v.music_volume = static_cast<int>(std::lround(adjustmentValue(music_volume_)));
        }
        // Every sample row is written back, replacing whatever the map held for that key.
        for (const auto& [key, w] : samples_) v.samples[key] = on(w);
    }
    SoundSettings& settings_;
    AudioClient* audio_;
    GtkWidget* sound_ = nullptr;
    GtkWidget* music_ = nullptr;
    GtkObject* sample_volume_ = nullptr;
    GtkObject* music_volume_ = nullptr;
    std::map<std::string, GtkWidget*> samples_;
};

// ---- Comments and game information ----

class EditTextDialog : public ModalDialog {
public:
    EditTextDialog(GtkWidget* parent, const std::string& title, const std::string& start, bool resizable)
        : ModalDialog(parent, title, resizable), text(start) {
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
        view_ = gtk_text_view_new();
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_WORD);
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_)), start.c_str(), -1);
        gtk_container_add(GTK_CONTAINER(scrolled), view_);
        gtk_widget_set_size_request(scrolled, 480, 260);
        gtk_box_pack_start(GTK_BOX(content()), scrolled, TRUE, TRUE, 0);
        addButtons({_("&OK"), _("&Cancel")}, -1);
        run(view_);
    }
    // Takes the whole buffer from start to end without hidden characters, copies it into text and
    // frees the GTK copy, whatever button was pressed.
    void done(int id) override {
        GtkTextBuffer* b = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
        GtkTextIter from, to;
        gtk_text_buffer_get_bounds(b, &from, &to);
        gchar* t = gtk_text_buffer_get_text(b, &from, &to, FALSE);
        text = t;
        g_free(t);
        ModalDialog::done(id);
    }
    // Escape leaves the editor open, so that typed text is not lost by a slip.
    void cancel() override {}
    std::string text;

private:
    GtkWidget* view_;
};

}  // namespace

DialogOutcome GtkOptionWindows::fonts(std::map<std::string, std::optional<Font>>& fonts) {
    FontsDialog d(parent_, fonts);
    // The caller's map changes only on status 0 with button 0 (OK); any other outcome leaves it as
    // it was.
    if (d.status == 0 && d.button == 0) fonts = d.fonts;
    return {d.status, d.button};
}

DialogOutcome GtkOptionWindows::player(PlayerOptionValues& values, const std::vector<std::string>& names) {
    PlayerOptionsDialog d(parent_, values, names);
    // Here the values are copied back on status 0 without checking the button.
    if (d.status == 0) values = d.values;
    return {d.status, d.button};
}

DialogOutcome GtkOptionWindows::timeouts(std::map<std::string, double>& values) {
    TimeoutsDialog d(parent_, values);
    // The values are copied back whatever the outcome; status and button go to the caller with
    // them.
    values = d.values;
    return {d.status, d.button};
}

DialogOutcome GtkOptionWindows::sound(SoundSettings& settings, AudioClient* audio) {
    // Nothing is copied back: the dialog has already written to or restored settings itself.
    SoundOptionsDialog d(parent_, settings, audio);
    return {d.status, d.button};
}

DialogOutcome GtkOptionWindows::colors(std::map<std::string, std::string>& colors) {
    ColorsDialog d(parent_, colors);
    if (d.status == 0 && d.button == 0) colors = d.colors;
    return {d.status, d.button};
}

DialogOutcome GtkOptionWindows::editText(const std::string& title, std::string& text, bool resizable) {
    EditTextDialog d(parent_, title, text, resizable);
    if (d.status == 0 && d.button == 0) text = d.text;
    return {d.status, d.button};
}

void GtkOptionWindows::gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) {
    struct Info : ModalDialog {
        Info(GtkWidget* parent, const std::vector<std::pair<std::string, std::string>>& rows)
            : ModalDialog(parent, _("Game Info")) {
            // std::max keeps the table at one row or more when rows is empty.
            GtkWidget* table = gtk_table_new(static_cast<guint>(std::max<std::size_t>(1, rows.size())), 2, FALSE);
            gtk_box_pack_start(GTK_BOX(content()), table, TRUE, TRUE, 0);
            int row = 0;
            for (const auto& [label, value] : rows) {
                GtkWidget* l = leftLabel(label);
                // Labels and values are aligned to the top rather than the middle, so a label
                // stays level with the first line of a value that wraps; values can be selected
                // and copied.
                gtk_misc_set_alignment(GTK_MISC(l), 0.0, 0.0);
                attach(table, l, 0, row);
                GtkWidget* v = leftLabel(value);
                gtk_misc_set_alignment(GTK_MISC(v), 0.0, 0.0);
                gtk_label_set_selectable(GTK_LABEL(v), TRUE);
                attach(table, v, 1, row++, true);
            }
            addButtons({_("&OK")}, 0);
            run(buttonWidget(0));
        }
    } d(parent_, rows);
}

}  // namespace tavro::gtk
