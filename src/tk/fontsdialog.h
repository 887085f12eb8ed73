// The classic font chooser and fonts dialog: a family list, Bold and Italic
// checks and a size scale over a sample; one row per option font with its
// sample and a "Change..." button.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/font.h"
#include "ui/tktile/qeldialog.h"

namespace tavro::classic {

// Starts from a font (none: Helvetica 12); `font` is the chosen one when it
// ends, in any way. A starting font with a bad style word throws
// std::invalid_argument before anything is shown.
class FontChooserDialog : public tktile::QelDialog {
public:
    FontChooserDialog(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                      const std::optional<Font>& start);
    Font font;
    // The widgets, for the tests.
    std::string entry, list_box, bold, italic, scale;
};

class FontsDialog : public tktile::QelDialog {
public:
    FontsDialog(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                std::map<std::string, std::optional<Font>> fonts);
    // The slot's font chosen from a chooser titled "Select font"; on OK the
    // row's sample shows it.
    void selectFont(const std::string& key);
    std::map<std::string, std::optional<Font>> fonts;
    // The sample label of each slot.
    std::map<std::string, std::string> samples;
};

}  // namespace tavro::classic
