// What the card-set selectors of both Tk front ends share: the preview of a
// set's sample cards, scaled, on a scrolled canvas (or a note saying why the
// set cannot be used), and the information box of a set.
#pragma once

#include <string>
#include <vector>

#include "engine/host/images.h"
#include "ui/tktile/qeldialog.h"

namespace tavro {
class Cardset;
}

namespace tavro::tktile {

class QelScrolledCanvas;

class CardsetPreviewPainter {
public:
    // `imagelib`: pictures through the image library, which scales them.
    CardsetPreviewPainter(Toolkit& tk, QelScrolledCanvas& canvas, bool imagelib, int resampling);
    ~CardsetPreviewPainter();
    CardsetPreviewPainter(const CardsetPreviewPainter&) = delete;
    CardsetPreviewPainter& operator=(const CardsetPreviewPainter&) = delete;

    // Removes the cards (or the note) drawn last.
    void clear();
    // Draws the set's sample cards scaled by the factors, in rows of the
    // set's column count, and sets the scroll region to them; true when they
    // are shown. A picture that cannot be read leaves a note instead.
    bool show(const Cardset& cs, double scale_x = 1.0, double scale_y = 1.0);
    // A note in place of the cards: why the set cannot be used.
    void showProblem(const std::string& text);

    int preview_key = -1;               // the set shown, -1 for none
    std::string problem;                // why the last set is not shown; empty when it is
    std::vector<ImageRef> images;       // unscaled, for the information box
    std::vector<ImageRef> scaled_images;

private:
    // Makes the selector's window large enough, within the screen, for the
    // cards just drawn: a preview shows every column of the sample, not a
    // part cut at its edge. Done once the canvas has its size on the screen.
    void fitWindow();
    void scheduleFit();
    // The note of `problem`, wrapped to the preview's width (again only when that changed).
    void drawProblem();

    Toolkit& tk_;
    QelScrolledCanvas& canvas_;
    bool imagelib_;
    int resampling_;
    Size fit_{0, 0};  // the cards' region still to be made visible; 0 by 0 when none
    TimerId fit_timer_ = 0;
    int note_width_ = 0;  // the width the note was wrapped to
};

// The warning for a set that cannot be used: the heading, then why.
std::string unusableCardsetText(const std::string& why);
// The information box's title: the capitalised word for a card set and the set's name.
std::string cardsetInfoTitle(const Cardset& cs);

// The set's description, a card and its back, and its COPYRIGHT text.
class CardsetInfoDialog : public QelDialog {
public:
    CardsetInfoDialog(Toolkit& tk, const std::string& parent, const std::string& title, const Cardset& cs,
                      const std::vector<ImageRef>& images, const WidgetSet& widgets = themedWidgets());
};

}  // namespace tavro::tktile
