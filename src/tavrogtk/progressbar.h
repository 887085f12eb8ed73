// The GTK start-up progress window (`TavroProgressBar`): a bar between the
// two logos, advanced by the shell as start-up goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/facade.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

class Toplevel;

class TavroProgressBar : public ProgressBar {
public:
    TavroProgressBar(GtkWidget* parent, const ProgressArgs& args);
    ~TavroProgressBar() override;

    // Each step adds step / norm percent; a percent is taken only when larger.
    void update(int step = 1) override { update(std::nullopt, step); }
    void update(std::optional<double> percent, double step);
    void reset(double percent = 0) { percent_ = percent; }
    void destroy() override;

    double percent() const { return percent_; }
    // The bar's text ("5%"), for tests.
    std::string text() const;

private:
    std::unique_ptr<Toplevel> top_;
    GtkWidget* bar_ = nullptr;
    double percent_ = 0;
    double norm_ = 1;
    double last_draw_ = -1;
};

}  // namespace tavro::gtk
