// The option windows of the classic front end as the command layer opens
// them: fonts, player, timeouts, sound, colours, the comment editor and the
// game information.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/optionwindows.h"
#include "ui/tktile/tkenv.h"

namespace tavro::classic {

class ClassicOptionWindows : public OptionWindows {
public:
    explicit ClassicOptionWindows(tktile::Toolkit& tk, std::string parent = ".")
        : tk_(tk), parent_(std::move(parent)) {}
    DialogOutcome fonts(std::map<std::string, std::optional<Font>>& fonts) override;
    DialogOutcome player(PlayerOptionValues& values, const std::vector<std::string>& names) override;
    DialogOutcome timeouts(std::map<std::string, double>& values) override;
    DialogOutcome sound(SoundSettings& settings, AudioClient* audio) override;
    DialogOutcome colors(std::map<std::string, std::string>& colors) override;
    DialogOutcome editText(const std::string& title, std::string& text, bool resizable) override;
    void gameInfo(const std::vector<std::pair<std::string, std::string>>& rows) override;

private:
    tktile::Toolkit& tk_;
    std::string parent_;
};

}  // namespace tavro::classic
