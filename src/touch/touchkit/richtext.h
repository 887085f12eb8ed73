// touchkit's rich label: text with the markup "[b]", "[i]", "[color=rrggbb]"
// and "[ref=name]" (each closed by its "[/...]"), drawn in the colours it
// names, wrapped to the label's width, and as high as its text. A tap on the
// text of a reference tells on_ref the reference's name. "&bl;", "&br;" and
// "&amp;" stand for "[", "]" and "&", so any text can be shown as it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "touch/touchkit/touchkit.h"

namespace tavro::touchkit {

class RichLabel : public Widget {
public:
    explicit RichLabel(std::string text = {}, double font_size = 15);
    void setText(const std::string& t);
    const std::string& text() const { return text_; }
    // The colour of text outside any "[color]".
    Color color{0, 0, 0, 1};
    double font_size;
    // Space kept around the text.
    double padding = 6;
    // Pixel size of the rendered text (wrapped to the width less the padding).
    Vec textSize() const;
    // The boxes of each reference's text, relative to the label's top-left corner.
    struct RefBox {
        std::string ref;
        Box box;
    };
    const std::vector<RefBox>& refBoxes() const;
    // Told with the name of a reference tapped.
    std::function<void(const std::string&)> on_ref;
    // Told whenever the rendered height changes.
    std::function<void(RichLabel&, Vec)> on_text_size;
    bool on_touch_down(Touch& t) override;
    bool on_touch_up(Touch& t) override;

    // The text with "[", "]" and "&" written so that the markup shows them as they are.
    static std::string escape(const std::string& text);

protected:
    void paint(Renderer& r) override;
    void geometryChanged() override;

private:
    void render() const;
    std::string text_;
    mutable bool dirty_ = true;
    mutable int wrap_ = 0;
    mutable TextureRef tex_;
    mutable Vec size_;
    mutable std::vector<RefBox> refs_;
    std::string pressed_;
};

}  // namespace tavro::touchkit
