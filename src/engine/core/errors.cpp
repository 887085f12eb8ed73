/*
 * Turns a failed TAVRO_ASSERT into a ProgrammingError whose text names the file, line, condition
 * and any message, so the game loop can recover.
 */
#include "engine/core/errors.h"

namespace tavro {

void assertionFailed(const char* expr, const std::string& message, const char* file, int line) {
    std::string text = std::string(file) + ":" + std::to_string(line) + ": assertion failed: " + expr;
    if (!message.empty()) text += ": " + message;
    throw ProgrammingError(text);
}

}  // namespace tavro
