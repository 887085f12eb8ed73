// The classic timeouts dialog.
#include "tk/timeoutsdialog.h"

#include "app/optiondialogs.h"
#include "engine/core/mygettext.h"
#include "tk/tkwidget.h"

namespace tavro::classic {

TimeoutsDialog::TimeoutsDialog(tktile::Toolkit& tk, const std::string& parent_, const std::string& title,
                               const std::map<std::string, double>& start)
    : QelDialog(tk, parent_, title, false, 0, widgets()), values(start) {
    auto& t = tk_.tk;
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.padx = kw.pady = 10;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    // One Tcl array holds every scale's value, with the key as the element name.
    const std::string var = tktile::newVar("timeouts");
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 5, "-pady", 10});
    t.call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    int row = 0;
    for (const auto& [key, label] : timeoutRows()) {
        const std::string l = frame + ".l_" + key, s = frame + ".s_" + key;
        t.call({"label", l, "-text", label, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "we"});
        const auto it = start.find(key);
        // A key missing from start opens at 0.2, the scale's lowest value, passed through
        // timeoutScaleValue.
        t.call({"set", var + "(" + key + ")", timeoutScaleValue(it != start.end() ? it->second : 0.2)});
        t.call({"scale", s, "-from", 0.2, "-to", 9.9, "-resolution", 0.1, "-orient", "horizontal", "-length", "3i",
                "-takefocus", 0, "-variable", var + "(" + key + ")"});
        t.call({"grid", s, "-row", row, "-column", 1, "-sticky", "news", "-padx", 5});
        scales[key] = s;
        ++row;
    }
    // The dialog waits here. The values are read back after it ends, whichever button ended it.
    mainloop(createButtons(bottom, kw), kw.timeout);
    for (const auto& [key, label] : timeoutRows()) {
        double v = 0;
        // An element that does not parse as a number keeps the starting value, or none at all.
        if (t.call({"set", var + "(" + key + ")"}).toDouble(v)) values[key] = timeoutScaleValue(v);
    }
    // `-nocomplain` lets the unset pass even when the array is already gone.
    t.tryCall({"unset", "-nocomplain", var});
}

}  // namespace tavro::classic
