// The Options tree: every node is bound to an option variable, so a tap
// changes the option at once; the tree is built one group per step because
// its card sets, tiles and picture styles are read from disk.
#include <algorithm>
#include <filesystem>
#include <map>

#include "app/app.h"
#include "app/menutree.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/startup_resources.h"
#include "engine/core/mygettext.h"
#include "engine/io/dataloader.h"
#include "touch/menubar.h"
#include "touch/menus.h"

namespace tavro::touch {

namespace {

// Returns a command that, when run, asks the menubar to run the named operation with 0 and the
// given text. The operation name and text are held inside the command, but the menubar is reached
// through a pointer, so it must outlive every node holding this command.
LMenuBase::Command shared(TouchMenubar& mb, const std::string& op, const std::string& text = {}) {
    return [m = &mb, op, text] { m->run({op, 0, text}); };
}

// The sub-folders of a folder of the data's images, sorted; none when it is missing.
std::vector<std::string> styleFolders(Application& app, const std::string& sub) {
    std::vector<std::string> out;
    // Without a data loader there is nothing to search, and the result is an empty list.
    if (!app.dataloader) return out;
    namespace fs = std::filesystem;
    // If the lookup or the listing throws, the list keeps whatever was gathered before the throw
    // and is still sorted and returned.
    try {
        const std::string dir = app.dataloader->findDir("images/" + sub);
        // The error-code form means a folder that cannot be opened gives an empty listing instead
        // of an exception.
        std::error_code ec;
        // An empty path from findDir means the folder was not found, so no styles are listed.
        if (!dir.empty())
            for (const auto& e : fs::directory_iterator(dir, ec))
                if (e.is_directory()) out.push_back(e.path().filename().string());
    } catch (const std::exception&) {
        // A data folder without the pictures offers no styles.
    }
    // Sorting makes the row order independent of the order in which the filesystem lists entries.
    std::sort(out.begin(), out.end());
    return out;
}

// Lowers every character, then raises the first one, so "VISIBLE BUTTONS" gives "Visible buttons"
// and an empty string stays empty. The unsigned char casts keep bytes above 127 valid input for
// tolower and toupper.
std::string capitalised(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

// Adds no nodes itself; it only queues steps, and each step receives the tree when it runs. Most
// steps add one top-level group, but the last one adds three groups and two top-level check nodes.
void LOptionsMenuGenerator::buildTree(LTreeRoot&) {
    using Rows = std::initializer_list<std::tuple<const char*, const char*, const char*>>;
    // Each row is a label to translate, the name of the option variable the check is bound to, and
    // the menubar operation run on a tap. A null operation gives a check with no command, which
    // still changes its variable.
    const auto checks = [this](LTreeRoot& tree, LTreeNode* group, Rows rows) {
        TouchMenubar& mb = menubar;
        TkOpt& v = mb.tkopt;
        for (const auto& [label, var, op] : rows)
            addCheckNode(tree, group, _(label), v[var], op ? shared(mb, op) : Command{});
    };

    steps.push_back([this, checks](LTreeRoot& tree) {
        // Automatic play: four checks, each bound to its variable and running its own operation.
        LTreeNode* g = addNode(tree, nullptr, _("Automatic play"));
        checks(tree, g,
               Rows{{"Auto face up", "autofaceup", "mOptAutoFaceUp"},
                    {"Auto drop", "autodrop", "mOptAutoDrop"},
                    {"Auto deal", "autodeal", "mOptAutoDeal"},
                    {"Quick play", "quickplay", "mOptQuickPlay"}});
    });
    steps.push_back([this, checks](LTreeRoot& tree) {
        // Assist level: the same pattern, with one check per assist feature.
        LTreeNode* g = addNode(tree, nullptr, _("Assist level"));
        checks(tree, g,
               Rows{{"Enable undo", "undo", "mOptEnableUndo"},
                    {"Enable bookmarks", "bookmarks", "mOptEnableBookmarks"},
                    {"Enable hint", "hint", "mOptEnableHint"},
                    {"Enable shuffle", "shuffle", "mOptEnableShuffle"},
                    {"Free hints", "free_hint", "mOptFreeHints"},
                    {"Enable highlight piles", "highlight_piles", "mOptEnableHighlightPiles"},
                    {"Enable highlight cards", "highlight_cards", "mOptEnableHighlightCards"},
                    {"Enable highlight same rank", "highlight_samerank", "mOptEnableHighlightSameRank"},
                    {"Enable face-down peek", "peek_facedown", "mOptEnablePeekFacedown"},
                    {"Highlight no matching", "highlight_not_matching", "mOptEnableHighlightNotMatching"},
                    {"Stuck notification", "stuck_notification", "mOptEnableStuckNotification"},
                    {"Show removed tiles (in Mahjongg games)", "mahjongg_show_removed", "mOptMahjonggShowRemoved"},
                    {"Show hint arrow (in Shisen-Sho games)", "shisen_show_hint", "mOptShisenShowHint"},
                    {"Deal all cards (in Accordion type games)", "accordion_deal_all", "mOptAccordionDealAll"},
                    {"Auto-remove first card (in Pegged games)", "pegged_auto_remove", "mOptPeggedAutoRemove"}});
    });
    steps.push_back([this](LTreeRoot& tree) {
        TouchMenubar& mb = menubar;
        TkOpt& v = mb.tkopt;
        LTreeNode* g = addNode(tree, nullptr, _("Language"));
        // Every language row is a radio on the one "language" variable, storing the code string.
        // "Default" stores an empty code, and each tap calls mOptLanguage.
        for (const auto& [label, code] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Default", ""}, {"English", "en"}, {"German", "de"}, {"Italian", "it"}, {"Polish", "pl"},
                 {"Russian", "ru"}})
            addRadioNode(tree, g, _(label), v["language"], std::string(code), [&mb = menubar] { mb.mOptLanguage(); });
    });
    steps.push_back([this](LTreeRoot& tree) {
        TkOpt& v = menubar.tkopt;
        LTreeNode* g = addNode(tree, nullptr, _("Sound"));
        // The enable check has no command, so a tap only flips the "sound" variable.
        addCheckNode(tree, g, _("Enable"), v["sound"]);
        LTreeNode* vol = addNode(tree, g, _("Volume"));
        // The volume radios store the integer percentage, so the "75%" row sets
        // sound_sample_volume to 75.
        for (const int pc : {100, 75, 50, 25})
            addRadioNode(tree, vol, std::to_string(pc) + "%", v["sound_sample_volume"], pc);
        LTreeNode* samples = addNode(tree, g, _("Samples"));
        // Each sample's check is bound to a variable named "sound_" followed by the sample's key.
        for (const auto& [key, label] : SOUND_SAMPLE_ROWS()) addCheckNode(tree, samples, _(label), v["sound_" + key]);
    });
    steps.push_back([this](LTreeRoot& tree) {
        TouchMenubar& mb = menubar;
        TkOpt& v = mb.tkopt;
        // The group is added before the host check, so without a host it stays in the tree empty.
        LTreeNode* g = addNode(tree, nullptr, _("Cardsets"));
        ResourceCommandHost* h = mb.host();
        if (h == nullptr) return;
        // The variable is set to the current set's index before the radios exist, so the radio of
        // the set in use shows as chosen.
        if (const Cardset* cur = h->currentCardset()) v["cardset"].value.set(cur->index);
        CardsetManager& m = h->cardsetManager();
        std::map<int, std::vector<Cardset*>> by_type;
        // Sets are read from index 0 until get returns null. The map groups them by type, and its
        // key order puts the type groups in ascending type number.
        for (int i = 0; Cardset* cs = m.get(i); ++i) by_type[cs->type].push_back(cs);
        for (const auto& [type, sets] : by_type) {
            const auto name = CSI::TYPE_NAME().find(type);
            // A type with an entry in TYPE_NAME gets its translated name; any other type is
            // labelled with its number.
            LTreeNode* tg = addNode(tree, g, name != CSI::TYPE_NAME().end() ? _(name->second.c_str()) : std::to_string(type));
            for (Cardset* cs : sets) {
                LTreeNode* n = addRadioNode(tree, tg, cs->name, v["cardset"], cs->index);
                // Each set gets its own back variable named "cardbacks." followed by its index,
                // starting at its current back index, so choosing a back for one set leaves the
                // others alone.
                TkVar& back = v.add("cardbacks." + std::to_string(cs->index), cs->backindex);
                const int index = cs->index;
                // A tap chooses the set; a tap on the chosen set shows or hides its backs,
                // since a node with a command does not open by itself.
                n->command = [&mb = menubar, n, index, t = &tree] {
                    TkVar& chosen = mb.tkopt["cardset"];
                    // The current value of "cardset" decides the case: equal to this set's index
                    // means a second tap on the chosen set.
                    if (chosen.intValue() == index) {
                        t->toggle_node(*n);
                        return;
                    }
                    // The variable is set before mOptCardset runs, so the operation sees the new
                    // choice.
                    chosen.value.set(index);
                    mb.mOptCardset();
                };
                // The back radios sit under the set's own node and store positions 0 to n-1 in the
                // set's back variable. A tap applies the back through mOptSetCardback with the
                // set's index.
                for (std::size_t b = 0; b < cs->backnames.size(); ++b)
                    addRadioNode(tree, n, cs->backnames[b], back, static_cast<int>(b),
                                 [&mb = menubar, index] { mb.mOptSetCardback(index); });
            }
        }
    });
    steps.push_back([this](LTreeRoot& tree) {
        TouchMenubar& mb = menubar;
        TkOpt& v = mb.tkopt;
        LTreeNode* g = addNode(tree, nullptr, _("Table"));
        LTreeNode* colours = addNode(tree, g, _("Solid colors"));
        // Each colour radio stores its hex string in "color_vars.table", and every tap runs
        // mOptTableColor.
        for (const auto& [label, colour] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Azure", "#0082df"}, {"Black", "#000000"}, {"Blue", "#0000ff"}, {"Bright Green", "#00ff00"},
                 {"Brown", "#684700"}, {"Cyan", "#00ffff"}, {"Grey", "#888888"}, {"Green", "#008200"},
                 {"Magenta", "#ff00ff"}, {"Navy", "#000086"}, {"Olive", "#868200"}, {"Orange", "#f79600"},
                 {"Pink", "#ff92fc"}, {"Purple", "#8300ff"}, {"Red", "#ff0000"}, {"Teal", "#008286"},
                 {"White", "#ffffff"}, {"Yellow", "#ffff00"}})
            addRadioNode(tree, colours, _(label), v["color_vars.table"], std::string(colour),
                         [&mb = menubar] { mb.mOptTableColor(); });
        // Both sub-groups are made before the host check, so without a host they stay empty.
        LTreeNode* tiles = addNode(tree, g, _("Tiles"));
        LTreeNode* images = addNode(tree, g, _("Images"));
        ResourceCommandHost* h = mb.host();
        if (h == nullptr) return;
        const TileManager& m = h->tileManager();
        // Tiles are read from index 1 until get returns null, so index 0 never gets a row. Tiles
        // with neither save_aspect nor stretch go under Tiles, the rest under Images, and each
        // radio stores its index in "tabletile".
        for (int i = 1; const Tile* t = m.get(i); ++i)
            addRadioNode(tree, t->save_aspect == 0 && t->stretch == 0 ? tiles : images, t->name, v["tabletile"], i,
                         [&mb = menubar] { mb.mOptTileSet(); });
    });
    steps.push_back([this, checks](LTreeRoot& tree) {
        LTreeNode* g = addNode(tree, nullptr, _("Card view"));
        checks(tree, g,
               Rows{{"Card shadow", "shadow", "mOptShadow"},
                    {"Shade legal moves", "shade", "mOptShade"},
                    {"Negative cards bottom", "negative_bottom", "mOptNegativeBottom"},
                    {"Shrink face-down cards", "shrink_face_down", "mOptShrinkFaceDown"},
                    {"Shade filled stacks", "shade_filled_stacks", "mOptShadeFilledStacks"}});
    });
    steps.push_back([this](LTreeRoot& tree) {
        TouchMenubar& mb = menubar;
        TkOpt& v = mb.tkopt;
        LTreeNode* g = addNode(tree, nullptr, _("Animations"));
        int speed = 0;
        // The values follow the label order: None stores 0 and Very slow stores 5.
        for (const char* label : {"None", "Very fast", "Fast", "Medium", "Slow", "Very slow"})
            addRadioNode(tree, g, _(label), v["animations"], speed++, shared(mb, "mOptAnimations"));
    });
    steps.push_back([this](LTreeRoot& tree) {
        TkOpt& v = menubar.tkopt;
        LTreeNode* g = addNode(tree, nullptr, _("Touch mode"));
        // The two touch modes store strings and have no command, so only the variable changes.
        addRadioNode(tree, g, _("Drag-and-Drop"), v["mouse_type"], std::string("drag-n-drop"));
        addRadioNode(tree, g, _("Point-and-Click"), v["mouse_type"], std::string("point-n-click"));
    });
    steps.push_back([this](LTreeRoot& tree) {
        TouchMenubar& mb = menubar;
        TkOpt& v = mb.tkopt;
        LTreeNode* bar = addNode(tree, nullptr, _("Toolbar"));
        int side = 0;
        // Toolbar sides are stored as 0 for Hide through 4 for Right, and every tap runs
        // setToolbarPos.
        for (const char* label : {"Hide", "Top", "Bottom", "Left", "Right"})
            addRadioNode(tree, bar, _(label), v["toolbar"], side++, [&mb = menubar] { mb.setToolbarPos(); });
        LTreeNode* buttons = addNode(tree, bar, _("Visible buttons"));
        for (const auto& b : TOUCH_TOOLBAR_BUTTONS())
            addCheckNode(tree, buttons, capitalised(_(b.c_str())), v["toolbar_vars." + b],
                         shared(mb, "mOptToolbarConfig", b));

        LTreeNode* graphics = addNode(tree, nullptr, _("Other graphics"));
        for (const auto& [label, folder, var, op] :
             std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>>{
                 {"Demo logo", "demo", "demo_logo_style", "mOptDemoLogoStyle"},
                 {"Pause text", "pause", "pause_text_style", "mOptPauseTextStyle"},
                 {"Redeal icons", "redealicons", "redeal_icon_style", "mOptRedealIconStyle"}}) {
            LTreeNode* sg = addNode(tree, graphics, _(label));
            // The styles offered are the sub-folders of images/ followed by the folder name.
            auto styles = styleFolders(app, folder);
            // Only the demo logo gets a "none" choice. The list is sorted again so "none" takes
            // its alphabetical place among the folder names.
            if (std::string(folder) == "demo") {
                styles.push_back("none");
                std::sort(styles.begin(), styles.end());
            }
            // Each style radio stores the folder name itself in its variable.
            for (const auto& s : styles) addRadioNode(tree, sg, styleLabel(s), v[var], s, shared(mb, op));
        }

        LTreeNode* fonts = addNode(tree, nullptr, _("Font size"));
        // Only the scale's name is stored in "fontscale"; the factor is not used here.
        for (const auto& [name, factor] : TkOpt::FONT_SCALES())
            addRadioNode(tree, fonts, _(name.c_str()), v["fontscale"], name);
        // These two checks hang at the top level of the tree, with no command.
        addCheckNode(tree, nullptr, _("Startup splash screen"), v["splashscreen"]);
        addCheckNode(tree, nullptr, _("Winning splash"), v["display_win_message"]);
    });
}

}  // namespace tavro::touch
