// The games package: the family modules and the walk that registers them.
#include "games/registry.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/gamedb.h"

namespace tavro {

namespace {

// The allowlist that registerModules checks every passed module's name against, by a linear
// search. Adding a family takes an entry here and a FAMILY line in registerGames. The declared
// size must grow with the list, because more initializers than the size will not compile. The
// check runs one way only: a name listed here need not be among the modules passed.
constexpr std::array<std::string_view, 93> MODULE_NAMES = {
    "acesandkings",
    "acesup",
    "algerian",
    "auldlangsyne",
    "bakersdozen",
    "bakersgame",
    "beleagueredcastle",
    "bisley",
    "bisley13",
    "braid",
    "bristol",
    "buffalobill",
    "calculation",
    "camelot",
    "canfield",
    "capricieuse",
    "clearthedungeon",
    "cribbagesquare",
    "crossword",
    "curdsandwhey",
    "daddylonglegs",
    "dashavatara",
    "demonsandthieves",
    "dieboesesieben",
    "diplomat",
    "doublets",
    "eiffeltower",
    "fan",
    "fortythieves",
    "freecell",
    "glenwood",
    "golf",
    "grandduchess",
    "grandfathersclock",
    "gypsy",
    "hanafuda",
    "hanoi",
    "harp",
    "headsandtails",
    "hexadeck",
    "hitormiss",
    "interlock",
    "ishido",
    "katzenschwanz",
    "klondike",
    "knockout",
    "labyrinth",
    "larasgame",
    "larasgame_special",
    "lightsout",
    "mahjongg",
    "matriarchy",
    "matrix",
    "memory",
    "montana",
    "montecarlo",
    "moojub",
    "mughal",
    "napoleon",
    "needle",
    "numerica",
    "osmosis",
    "parallels",
    "pasdedeux",
    "pegged",
    "picturegallery",
    "pileon",
    "pokersquare",
    "precedence",
    "pushpin",
    "pyramid",
    "royalcotillion",
    "royaleast",
    "samegame",
    "sanibel",
    "shisensho",
    "siebenbisas",
    "simplex",
    "spider",
    "sthelena",
    "sultan",
    "takeaway",
    "tarock",
    "tarock1",
    "terrace",
    "threepeaks",
    "tilepuzzle",
    "tournament",
    "unionsquare",
    "wavemotion",
    "windmill",
    "yukon",
    "zodiac",
};

// Splits a builds_on string on single spaces (not tabs) and skips runs of them. The views point
// into the argument's characters, so they stay valid only while that storage lives. Example: "
// braid  klondike" skips 2 spaces and takes "braid" (ending at offset 5), then skips 2 more and
// takes "klondike", giving {"braid", "klondike"}. Empty or all-space input gives an empty vector.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const std::size_t start = s.find_first_not_of(' ');
        // Only spaces remain, so stop without pushing an empty word.
        if (start == std::string_view::npos) break;
        s.remove_prefix(start);
        // find gives npos for the last word, and min turns that into the remaining length, so the
        // word runs to the end.
        const std::size_t end = std::min(s.find(' '), s.size());
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return out;
}

}  // namespace

// A span over the static array, valid for the whole program.
std::span<const std::string_view> gameModuleNames() { return MODULE_NAMES; }

// Registers each module after the modules it builds on, using a depth-first walk that registers a
// module only once its prerequisites are done. Roots are taken in the std::map key order of their
// names, and prerequisites are pulled ahead of that order. Example: at "acesup", "montecarlo" is
// visited and registered first. When the walk later reaches "montecarlo", it is Done and skipped.
// A throw partway through leaves the modules already registered in gm.
void registerModules(GameManager& gm, std::span<const GameModule> modules) {
    std::map<std::string_view, const GameModule*> by_name;
    for (const auto& m : modules) {
        if (std::find(MODULE_NAMES.begin(), MODULE_NAMES.end(), m.name) == MODULE_NAMES.end())
            throw std::logic_error("registerGames: unknown game module " + std::string(m.name));
        // emplace keeps the first module for a name, so a later module with the same name is
        // ignored. The stored pointers point into the caller's span, which only needs to last for
        // this call.
        by_name.emplace(m.name, &m);
    }

    // Pending is the first enumerator, so state[name] on an unseen name value-initializes to
    // Pending.
    enum class State { Pending, Running, Done };
    std::map<std::string_view, State> state;
    // The lambda passes itself as self, since a lambda cannot name itself for recursion.
    const auto visit = [&](auto& self, const GameModule& m) -> void {
        State& s = state[m.name];
        if (s == State::Done) return;
        // Running means the walk came back to a module still resolving its prerequisites, i.e. a
        // cycle such as A builds on B and B builds on A.
        if (s == State::Running)
            throw std::logic_error("registerGames: game module " + std::string(m.name) + " builds on itself");
        s = State::Running;
        // Prerequisites are looked up among the passed modules, not MODULE_NAMES, so a listed name
        // that was not passed still counts as missing.
        for (const auto dep : words(m.builds_on)) {
            const auto it = by_name.find(dep);
            if (it == by_name.end())
                throw std::logic_error("registerGames: game module " + std::string(m.name) +
                                       " builds on the missing module " + std::string(dep));
            self(self, *it->second);
        }
        // Runs only after every prerequisite has returned, so their games are already in gm.
        m.registerGames(gm);
        state[m.name] = State::Done;
    };
    // The outer walk covers modules that nothing builds on and any not yet reached. Those already
    // reached return at once as Done.
    for (const auto& [name, m] : by_name) visit(visit, *m);
}

// A family module's line: its name, the function that registers its games
// (declared right here, so that listing a family takes nothing else) and the
// modules it builds on.
#define FAMILY(name, registration, ...)          \
    GameModule {                                 \
        name,                                    \
            [](GameManager& gm) {                \
                void registration(GameManager&); \
                registration(gm);                \
            },                                   \
            __VA_ARGS__                          \
    }

// The table is built once, on the first call, and lives in static storage, so the pointers held by
// registerModules stay valid. The line order here has no effect, because registerModules reorders
// by name and prerequisites. A missing third argument leaves builds_on empty.
void registerGames(GameManager& gm) {
    static const GameModule modules[] = {
        FAMILY("acesandkings", registerAcesAndKingsGames),
        FAMILY("acesup", registerAcesUpGames, "montecarlo"),
        FAMILY("algerian", registerAlgerianGames),
        FAMILY("auldlangsyne", registerAuldLangSyneGames),
        FAMILY("bakersdozen", registerBakersDozenGames),
        FAMILY("bakersgame", registerBakersGameGames, "freecell"),
        FAMILY("beleagueredcastle", registerBeleagueredCastleGames),
        FAMILY("bisley", registerBisleyGames),
        FAMILY("bisley13", registerBisley13Games, "bisley"),
        FAMILY("braid", registerBraidGames),
        FAMILY("bristol", registerBristolGames),
        FAMILY("buffalobill", registerBuffaloBillGames),
        FAMILY("calculation", registerCalculationGames, "numerica"),
        FAMILY("camelot", registerCamelotGames, "numerica"),
        FAMILY("canfield", registerCanfieldGames),
        FAMILY("capricieuse", registerCapricieuseGames),
        FAMILY("clearthedungeon", registerClearTheDungeonGames),
        FAMILY("cribbagesquare", registerCribbageSquareGames, "pokersquare"),
        FAMILY("crossword", registerCrosswordGames),
        FAMILY("curdsandwhey", registerCurdsAndWheyGames),
        FAMILY("daddylonglegs", registerDaddyLonglegsGames),
        FAMILY("dashavatara", registerDashavataraGames, "braid klondike"),
        FAMILY("demonsandthieves", registerDemonsAndThievesGames),
        FAMILY("dieboesesieben", registerDieBoeseSiebenGames, "gypsy"),
        FAMILY("diplomat", registerDiplomatGames, "fortythieves spider"),
        FAMILY("doublets", registerDoubletsGames, "fortythieves"),
        FAMILY("eiffeltower", registerEiffelTowerGames),
        FAMILY("fan", registerFanGames),
        FAMILY("fortythieves", registerFortyThievesGames),
        FAMILY("freecell", registerFreeCellGames),
        FAMILY("glenwood", registerGlenwoodGames, "canfield"),
        FAMILY("golf", registerGolfGames),
        FAMILY("grandduchess", registerGrandDuchessGames),
        FAMILY("grandfathersclock", registerGrandfathersClockGames),
        FAMILY("gypsy", registerGypsyGames, "spider"),
        FAMILY("hanafuda", registerHanafudaGames),
        FAMILY("hanoi", registerHanoiGames),
        FAMILY("harp", registerHarpGames, "spider"),
        FAMILY("headsandtails", registerHeadsAndTailsGames),
        FAMILY("hexadeck", registerHexADeckGames, "braid klondike montana"),
        FAMILY("hitormiss", registerHitOrMissGames),
        FAMILY("interlock", registerInterlockGames),
        FAMILY("ishido", registerIshidoGames),
        FAMILY("katzenschwanz", registerKatzenschwanzGames),
        FAMILY("klondike", registerKlondikeGames),
        FAMILY("knockout", registerKnockoutGames),
        FAMILY("larasgame", registerLarasGameGames),
        FAMILY("larasgame_special", registerSpecialLarasGameGames, "larasgame"),
        FAMILY("lightsout", registerLightsOutGames),
        FAMILY("mahjongg", registerMahjonggGames),
        FAMILY("matriarchy", registerMatriarchyGames),
        FAMILY("matrix", registerMatrixGames),
        FAMILY("memory", registerMemoryGames),
        FAMILY("montana", registerMontanaGames),
        FAMILY("montecarlo", registerMonteCarloGames),
        FAMILY("moojub", registerMoojubGames),
        FAMILY("mughal", registerMughalGames, "dashavatara"),
        FAMILY("napoleon", registerNapoleonGames, "braid"),
        FAMILY("needle", registerNeedleGames),
        FAMILY("numerica", registerNumericaGames),
        FAMILY("osmosis", registerOsmosisGames),
        FAMILY("parallels", registerParallelsGames),
        FAMILY("pasdedeux", registerPasDeDeuxGames),
        FAMILY("pegged", registerPeggedGames),
        FAMILY("picturegallery", registerPictureGalleryGames),
        FAMILY("pileon", registerPileOnGames, "golf"),
        FAMILY("pokersquare", registerPokerSquareGames),
        FAMILY("precedence", registerPrecedenceGames),
        FAMILY("pushpin", registerPushPinGames),
        FAMILY("pyramid", registerPyramidGames),
        FAMILY("royalcotillion", registerRoyalCotillionModule, "fortythieves"),
        FAMILY("royaleast", registerRoyalEastGames),
        FAMILY("samegame", registerSamegameGames),
        FAMILY("sanibel", registerSanibelGames, "gypsy"),
        FAMILY("shisensho", registerShisenShoGames),
        FAMILY("siebenbisas", registerSiebenBisAsGames),
        FAMILY("simplex", registerSimplexGames),
        FAMILY("spider", registerSpiderGames),
        FAMILY("sthelena", registerStHelenaGames),
        FAMILY("sultan", registerSultanGames),
        FAMILY("takeaway", registerTakeAwayGames),
        FAMILY("tarock", registerTarockGames, "braid"),
        FAMILY("tarock1", registerTarock1Games, "tarock acesup threepeaks montana"),
        FAMILY("terrace", registerTerraceGames),
        FAMILY("threepeaks", registerThreePeaksGames, "golf"),
        FAMILY("tilepuzzle", registerTilePuzzleGames),
        FAMILY("tournament", registerTournamentGames),
        FAMILY("unionsquare", registerUnionSquareGames, "fortythieves"),
        FAMILY("wavemotion", registerWaveMotionGames),
        FAMILY("windmill", registerWindmillGames, "golf"),
        FAMILY("yukon", registerYukonGames, "spider"),
        FAMILY("zodiac", registerZodiacGames),
    };
    // Example of the resulting order: tarock1 builds on "tarock acesup threepeaks montana". By the
    // time the walk reaches tarock1, tarock, acesup and montana are Done, since their names sort
    // earlier. threepeaks is not yet Done, so it is pulled in (golf is already Done) and registers
    // before tarock1 and terrace.
    registerModules(gm, modules);
}

#undef FAMILY

}  // namespace tavro
