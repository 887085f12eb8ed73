// Corpus replayer: the normal build links every fuzz target with this file
// instead of libFuzzer, and the test suite runs each once over its corpus.
//   fuzz_<name> <corpus folder or file>...
// Every file under a folder is given to the target once, in name order, as
// libFuzzer would hand it over (a buffer of exactly its size). A target that
// crashes, aborts or throws fails the run; so does a folder that is missing
// or holds no file, which would otherwise pass while checking nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined only by the targets that need one-off set-up.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// Messages go through stdio: a target's set-up may silence std::cerr.
bool collect(const std::string& arg, std::vector<fs::path>& inputs) {
    std::error_code ec;
    const fs::file_status st = fs::status(arg, ec);
    if (fs::is_regular_file(st)) {
        inputs.emplace_back(arg);
        return true;
    }
    if (!fs::is_directory(st)) {
        std::fprintf(stderr, "fuzz replay: no corpus folder or file \"%s\"\n", arg.c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) found.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "fuzz replay: cannot read \"%s\": %s\n", arg.c_str(), ec.message().c_str());
        return false;
    }
    if (found.empty()) {
        std::fprintf(stderr, "fuzz replay: the corpus folder \"%s\" holds no file\n", arg.c_str());
        return false;
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
        if (!collect(argv[i], inputs)) return 1;
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            std::fprintf(stderr, "fuzz replay: cannot read \"%s\"\n", p.c_str());
            return 1;
        }
        // Named before it runs, so that a crash shows which input it was.
        std::fprintf(stderr, "fuzz replay: %s (%zu bytes)\n", p.c_str(), bytes.size());
        // A heap block of the input's own size, so that a checked build sees a read past its end.
        const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::fprintf(stderr, "fuzz replay: %zu input%s, no fault\n", inputs.size(), inputs.size() == 1 ? "" : "s");
    return 0;
}
