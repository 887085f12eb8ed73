// The touch statistics views.
#include "touch/tkstats.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/interfaceimages.h"
#include "engine/core/mygettext.h"
#include "engine/io/dataloader.h"
#include "touch/lapp.h"
#include "touch/lpicture.h"

namespace tavro::touch {

namespace {

std::string fill(std::string text, const std::string& key, const std::string& value) {
    // The search resumes past the inserted value, so a value that itself contains the key is not
    // expanded again.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// The counts and rounded percentages go into their keys, and the doubled percent sign collapses to
// one last; for won 3 and lost 1 the won line reads "won: 3 ... 75%".
std::string block(const std::string& templ, int won, int lost) {
    const auto [pwon, plost] = _getPwon(won, lost);
    std::string t = fill(templ, "%(won)s", std::to_string(won));
    t = fill(t, "%(lost)s", std::to_string(lost));
    t = fill(t, "%(percentwon)s", std::to_string(percentOf(pwon)));
    t = fill(t, "%(percentlost)s", std::to_string(percentOf(plost)));
    return fill(t, "%%", "%");
}

}  // namespace

std::pair<double, double> _getPwon(int won, int lost) {
    // Any total of zero or below gives two zero shares, and so 0% for both.
    if (won + lost <= 0) return {0.0, 0.0};
    // Five wins and no losses give 0.99999 and 0.00001, which percentOf still shows as 100 and 0.
    const double pwon = std::clamp(double(won) / double(won + lost), 0.00001, 0.99999);
    return {pwon, 1.0 - pwon};
}

int percentOf(double share) {
    // Halves to the even number; a share like 0.125 is not exact in binary, so
    // the percentage is first rounded to a millionth.
    const double p = std::round(share * 100.0 * 1e6) / 1e6;
    // With the default round-to-nearest mode, 12.5 gives 12 and 13.5 gives 14.
    return static_cast<int>(std::nearbyint(p));
}

std::string totalStatsText(int won, int lost) {
    return block(_("Total:\n   won: %(won)s ... %(percentwon)s%%\n   lost: %(lost)s ... %(percentlost)s%%\n\n"), won, lost);
}

std::string sessionStatsText(int won, int lost) {
    return block(_("Current Session:\n   won: %(won)s ... %(percentwon)s%%\n   lost: %(lost)s ... %(percentlost)s%%\n"),
                 won, lost);
}

SingleGame_StatsDialog::SingleGame_StatsDialog(LMainWindow& parent, const std::string& title, Application& a,
                                               const PlayerKey& p, int gameid)
    : app(a), player(p ? *p : std::string(_("Demo games"))) {
    pane = LTopLevel0::create(parent, title);
    // The sixth logo above the figures.
    if (app.dataloader) {
        try {
            const auto logos = findLogos(*app.dataloader);
            // Index 5 is used only when there are at least six logos; a picture that fails to load
            // is left out.
            if (logos.size() > 5)
                if (auto pic = LPicture::fromFile(logos[5])) {
                    pic->size_hint = {1.0, 1.0};
                    pane->content->add(std::move(pic));
                }
        } catch (const std::exception&) {
            // Without the logo the figures stand alone.
        }
    }
    // Both pairs count only this player and this game; the label shows the total block and then
    // the session block.
    const auto [won, lost] = app.statistics.getStatsFor(p, gameid);
    const auto [swon, slost] = app.statistics.getSessionStats(p, gameid);
    auto l = std::make_unique<touchkit::Label>(totalStatsText(won, lost) + sessionStatsText(swon, slost), 18);
    l->size_hint = {1.0, 1.0};
    label = pane->content->add(std::move(l));
}

// The ring's diameter is 90% of the smaller side, which leaves a margin of 5% of that side all
// round.
double LPieChart::radius() const { return 0.45 * std::min(width(), height()); }

void LPieChart::paint(touchkit::Renderer& r) {
    Widget::paint(r);
    const double rad = radius();
    if (rad <= 0) return;
    std::vector<touchkit::Vec> ring;
    const double cx = x() + width() / 2, cy = y() + height() / 2;
    // 72 points, five degrees apart, approximate the circle about the widget's centre.
    for (int i = 0; i < 72; ++i) {
        const double a = i * 2 * M_PI / 72;
        ring.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
    }
    r.drawLine(ring, 2.0, {0.9f, 0.1f, 0.3f, 0.5f}, true);
}

StatsWindowResult TouchStatsWindows::statistics(int mode, const PlayerKey& player, int gameid,
                                                const std::string& header) {
    // The pane stays open beside the table; the loop ends at once.
    if (mode == 101 && main != nullptr) SingleGame_StatsDialog(*main, header, app, player, gameid);
    return {0, 0, {}, {}};
}

}  // namespace tavro::touch
