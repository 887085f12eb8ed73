// The options file "options.cfg": the typed schema of its keys, loading it
// into an Options record (bad values fall back to their defaults) and saving
// the record back into the kept file, comments and unknown keys included.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/inifile.h"
#include "engine/core/options.h"

namespace tavro {

class Value;

// Color is a text the toolkit takes as a colour; Font a list of a family,
// a size and style words; RealList a list of reals.
enum class OptType { Boolean, Integer, Real, Text, List, IntList, TextList, RealList, Color, Font };

// What a key of the file must hold. Ranges are inclusive and bound every
// number of a key (each item of a list, the size of a font); length -1 means
// any. A text key with choices holds one of them; a folder name is a single
// name within its folder.
struct OptCheck {
    OptType type = OptType::Text;
    std::optional<double> min{};
    std::optional<double> max{};
    int length = -1;
    std::vector<std::string_view> choices{};
    bool folder_name = false;
};

// The field of a [general] key that is read and written one by one.
using OptionField = std::variant<std::monostate, bool Options::*, int Options::*, std::string Options::*,
                                 std::optional<std::string> Options::*, std::vector<std::string> Options::*>;

struct OptionKey {
    std::string_view section;
    std::string_view key;
    OptCheck check;
    OptType read_as;              // the type the key is read as
    OptionField field;            // set for the keys of GENERAL_OPTIONS
    bool general_option = false;  // read and written one by one, in table order
};

// Every key the program knows, [general] first in GENERAL_OPTIONS order.
const std::vector<OptionKey>& optionsSchema();
const OptionKey* findOptionKey(std::string_view section, std::string_view key);

// A value converted to its type.
using OptValue = std::variant<bool, long long, double, std::string, std::vector<std::string>>;

// Converts a raw value by its check; none when its type, length or range is
// wrong, with the reason in `why` when given.
std::optional<OptValue> checkOptValue(const IniValue& raw, const OptCheck& check, std::string* why = nullptr);
// Shortest decimal form that reads back the same, "1.0" for whole numbers.
std::string formatReal(double value);

// What the touch table's zoom (`table_zoom`'s first value) can be.
inline constexpr double TABLE_ZOOM_MIN = 1.0;
inline constexpr double TABLE_ZOOM_MAX = 2.2;

// The sections of the file, in the order of a new file.
inline constexpr std::string_view OPTION_SECTIONS[] = {"general",  "sound_samples", "fonts",          "colors",
                                                       "timeouts", "cardsets",      "games_geometry", "offsets"};

// A file that load() could not use: what was wrong, and where the damaged
// file was kept (none when it stays where it is).
struct OptionsFileFailure {
    std::string error;
    std::optional<std::string> kept_as;
};

class OptionsFile {
public:
    // Reads the file into the options. Never fails: a missing file leaves
    // the defaults and is created by save(). A damaged file (one that does
    // not parse, or is too large) is renamed aside (".broken", ".broken.1"
    // ...) and save() writes a new one; a file that cannot be read at all,
    // or not be moved, is left as it is and never overwritten by save().
    // Either leaves the defaults and is reported on `err` and in failure().
    // A bad value keeps its default, with one warning on `err` that names
    // its option, and the default is what save() writes.
    void load(Options& opt, const std::string& filename, std::ostream& err);
    void load(Options& opt, const std::string& filename);
    // The same for the text of a file that belongs to no path (save() writes nothing).
    void loadText(Options& opt, std::string_view text, std::ostream& err);

    // Writes the options into the kept file and replaces the file
    // atomically. False when the file did not parse, so nothing is written;
    // a write failure throws.
    bool save(Options& opt);
    // The text save() would write (the kept document with the options set).
    std::string render(Options& opt);

    // One value of the kept file converted to the type, or none (for a key
    // that failed its check, a missing key, or a failed conversion, which is
    // warned about on `err`).
    std::optional<OptValue> _getOption(std::string_view section, std::string_view key, OptType type,
                                       std::ostream& err) const;

    // The file the kept document belongs to; none before a load and after a
    // failed one that left the file where it was.
    const std::optional<std::string>& filename() const { return filename_; }
    // Why the last load() could not use the file; none when it could.
    const std::optional<OptionsFileFailure>& failure() const { return failure_; }
    const IniDocument& document() const { return doc_; }

private:
    // Takes a parsed document: checks every key and fills the options.
    // `source` names the file or text in messages.
    void apply(Options& opt, IniDocument doc, std::ostream& err, const std::string& source);
    void fill(Options& opt, std::ostream& err);

    IniDocument doc_;
    std::optional<std::string> filename_;
    std::optional<OptionsFileFailure> failure_;
    std::vector<std::pair<std::string, std::string>> invalid_;  // (section, key) marked as having no value
};

// Takes over the fields of the legacy serialised options (a map from field
// name to value) in the form the options file reads them back; values of the
// wrong kind, or that the options file would refuse or could not store, are
// skipped (with a warning on `err`).
void applyLegacyOptions(Options& opt, const Value& legacy, std::ostream& err);
void applyLegacyOptions(Options& opt, const Value& legacy);

}  // namespace tavro
