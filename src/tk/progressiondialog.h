// The classic progression graph: games played and won, and the share won,
// over the last week, month, year or all time, for all games or the current one.
#pragma once

#include <memory>
#include <string>

#include "app/progression.h"
#include "app/stats.h"
#include "tk/tkwidget.h"

namespace tavro {
class Application;
}

namespace tavro::classic {

class ProgressionDialog : public QelDialog {
public:
    ProgressionDialog(Toolkit& tk, const std::string& parent, const std::string& title, Application& app,
                      const PlayerKey& player, int gameid);
    ~ProgressionDialog() override;
    void updateGraph();

    std::string canvas;
    int width = 600, height = 250;
    static constexpr const char* played_color = "#ff7ee9";
    static constexpr const char* won_color = "#00dc28";
    static constexpr const char* percent_color = "blue";

private:
    std::string var(const std::string& name) const { return vars_ + name; }
    ProgressionFormatter formatter_;
    std::string vars_;
    std::string left_title_;
    std::string photo_;  // the background picture, when there is one
    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    int line_h_ = 15, label_w_ = 60;
};

}  // namespace tavro::classic
