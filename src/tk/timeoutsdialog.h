// The classic timeouts dialog: a Tk scale from 0.2 to 9.9 seconds per delay.
#pragma once

#include <map>
#include <string>

#include "ui/tktile/qeldialog.h"

namespace tavro::classic {

class TimeoutsDialog : public tktile::QelDialog {
public:
    TimeoutsDialog(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                   const std::map<std::string, double>& start);
    // The scales' values when it ended, whichever way: the caller applies them on OK.
    std::map<std::string, double> values;
    std::map<std::string, std::string> scales;  // by key, for the tests
};

}  // namespace tavro::classic
