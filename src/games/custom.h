// Custom games: the Solitaire Wizard's settings as one typed table, the
// presets, and the game class that turns resolved settings into a table.
// A custom game is data (the settings of its file), never code.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"

namespace tavro {

// The widget a setting is edited with.
enum class WizWidget { Preset, Entry, Menu, Spin, Check };

// Engine values of the larger menus, held as numbers in the resolved settings.
enum class WizLayout { FreeCell, Klondike, Gypsy, Harp };
enum class WizTalon { InitialDeal, Waste, DealRowRedeal, DealFirstRowRedeal, DealReserveRedeal, Spider, GroundsForADivorce };
enum class WizFoundation { SS, AC, SC, RK, BO, Spider_SS, Spider_AC, Spider_SC, Spider_RK, Spider_BO };
enum class WizRow {
    Basic, SS, AC, SC, RK, BO,
    UD_SS, UD_AC, UD_SC, UD_RK, UD_BO,
    Spider_SS, Spider_AC, Spider_SC, Spider_BO,
    Yukon_SS, Yukon_AC, Yukon_SC, Yukon_RK, Yukon_BO,
    // Chosen by the game when the super-move feature replaces a plain kind.
    SuperMove_SS, SuperMove_AC, SuperMove_SC, SuperMove_RK, SuperMove_BO,
};
enum class WizDeal { Triangle, Rectangle, Pyramid };

// The resolved settings: every setting's engine value.
struct CustomSettings {
    std::string preset = "None";
    std::string name;
    int skill_level = 0, decks = 0, layout = 0, talon = 0, redeals = 0, deal_to_waste = 0, talon_shuffle = 0;
    int found_type = 0, found_base_card = 0, found_dir = 0, found_max_move = 0, found_equal = 0;
    int rows_num = 0, rows_type = 0, rows_base_card = 0, rows_dir = 0, rows_max_move = 0, rows_wrap = 0,
        rows_super_move = 0;
    int reserves_num = 0, reserves_max_accept = 0;
    int deal_type = 0, deal_face_down = 0, deal_face_up = 0, deal_to_reserves = 0, deal_max_cards = 0, deal_found = 0;
};

struct WizChoice {
    const char* label;  // untranslated
    int value;          // the engine value (enum values for kinds and layouts)
};

// One wizard setting. Menus and the preset store their untranslated label;
// sliders and check boxes a number; the name its text.
struct WizSetting {
    std::string_view var_name;
    const char* label;  // untranslated caption
    WizWidget widget = WizWidget::Menu;
    std::vector<WizChoice> values_map{};  // menus
    int lo = 0, hi = 0;                   // sliders (check boxes 0 and 1)
    std::string default_text{};           // menus, preset, entry
    int default_number = 0;               // sliders, check boxes
    int CustomSettings::*field = nullptr; // where the engine value goes (none for preset and name)

    bool isNumber() const { return widget == WizWidget::Spin || widget == WizWidget::Check; }
    // The menu's or the preset's labels, in order.
    std::vector<std::string> values() const;
    // The engine value of a menu label; none when the menu has no such label.
    const WizChoice* choice(std::string_view label) const;
    // The stored form of the default.
    CustomGameEntry defaultEntry() const;
};

struct WizPage {
    const char* title;  // untranslated
    std::vector<WizSetting> settings;
};

// The six pages with their settings, in order.
const std::vector<WizPage>& WizardWidgets();
// The setting of a key; null for an unknown key.
const WizSetting* wizSetting(std::string_view key);

struct WizPreset {
    const char* name;
    const char* game_name;
    std::vector<CustomGameEntry> values;  // besides preset and name
};
const std::vector<WizPreset>& presets();
const WizPreset* findPreset(std::string_view name);
// Every setting of the preset in table order: its value, else the default.
std::vector<CustomGameEntry> presetValues(const WizPreset& preset);

// Resolves stored settings; throws PluginError naming the file and line for
// an unknown key, a value of the wrong kind, or a label no menu holds.
CustomSettings get_settings(const CustomGameSettings& stored, const std::string& file = {});

// The game id of the settings (the file's "gameid").
int customGameId(const CustomGameSettings& stored);

class CustomGame : public Game {
public:
    CustomGame(const GameInfo& gi, CustomGameSettings stored);

    const CustomGameSettings SETTINGS;  // as stored in the file
    const CustomSettings settings;      // resolved
    static constexpr int WIZARD_VERSION = 1;

    void createGame() override;
    CardList _shuffleHook(CardList cards) override;
    void startGame() override;
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override;

    // The row kind after the super-move replacement.
    WizRow rowKind() const;
    bool spiderFoundations() const;

private:
    // One dealing step; returns the cards dealt.
    int dealStep(const StackList& stacks, bool face_up, int& allowance, int min_cards, bool& animated);
};

// The registration record of the game the stored settings describe.
GameInfo customGameInfo(const std::string& module_name, const CustomGameSettings& stored);

// Registers the game the stored settings describe (the plug-in loader's hook
// for custom-game files): GT_CUSTOM | GT_ORIGINAL under the file's game id.
void registerCustomGame(GameManager& gm, const std::string& module_name, const CustomGameSettings& stored);

// The stored form of resolved values given in table order: only values that
// differ from their defaults, then the game id.
CustomGameSettings storedSettings(const std::vector<CustomGameEntry>& values, int gameid);

}  // namespace tavro
