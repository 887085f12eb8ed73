// The reader of a card set's description file, config.txt.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/resource.h"

namespace tavro {

// A description file that cannot be opened or read, or that has no line.
class CardsetConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest description file read; only its first six lines count.
inline constexpr std::size_t MAX_CARDSET_CONFIG_SIZE = 256 * 1024;

// The file's text as UTF-8: taken as it is when it is valid UTF-8 (a leading
// byte-order mark dropped), else read as Latin-1.
std::string cardsetConfigText(std::string_view bytes);

// The text's lines, each with surrounding white space removed.
std::vector<std::string> cardsetConfigLines(std::string_view text);

// Parses the stripped lines; every problem is printed as a warning and gives
// none, and `problem` (when given) is told where it is and what it is, as
// "line #3: invalid card size 0x0 (1 to 16384 pixels each)".
std::optional<CardsetConfig> parse_cardset_config(const std::vector<std::string>& lines,
                                                  std::string* problem = nullptr);

// The set described by `filename` (the config.txt of the folder `dirname`):
// none, silently, for a file that is no card-set description, none with
// "invalid cardset: %s" for a broken one, whose problem goes to `problem`
// as parse_cardset_config says. Throws CardsetConfigError.
std::unique_ptr<Cardset> read_cardset_config(const std::string& dirname, const std::string& filename,
                                             std::string* problem = nullptr);

}  // namespace tavro
