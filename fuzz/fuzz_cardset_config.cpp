// Fuzz target for the card-set description reader: any bytes as a config.txt,
// through decoding, parsing, registration and the names derived from a set.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/cardsetparser.h"
#include "app/picture.h"
#include "app/resource.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader's warnings are expected by the thousand; keep the output readable.
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    if (size > MAX_CARDSET_CONFIG_SIZE) return 0;
    const std::string text = cardsetConfigText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> lines = cardsetConfigLines(text);
    if (lines.empty() || !lines[0].starts_with("Tavro")) return 0;
    const auto config = parse_cardset_config(lines);
    if (!config) return 0;
    // A set is taken only with a card size its pictures can have.
    if (config->CARDW < 1 || config->CARDH < 1 || config->CARDW > MAX_PICTURE_SIDE || config->CARDH > MAX_PICTURE_SIDE)
        __builtin_trap();
    CardsetManager manager;
    Cardset* cs = manager.registerResource(std::make_unique<Cardset>(*config, "fuzz"));
    if (!cs) return 0;
    const auto faces = cs->getFaceCardNames();
    const auto preview = cs->getPreviewCardNames();
    cs->updateCardback(std::nullopt, cs->backindex - 1);
    cs->updateCardback(cs->backnames.empty() ? std::string() : cs->backnames.back());
    (void)manager.identify_missing_cardsets();
    if (faces.size() != static_cast<std::size_t>(cs->ncards) || preview.second < 0) __builtin_trap();
    return 0;
}
