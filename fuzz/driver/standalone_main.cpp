// Runs a fuzz target without libFuzzer: every file given on the command line (a folder
// gives each file in it, the seed corpus), then seeded random inputs of varied length,
// some of them corpus files with a few bytes changed. Used where clang is not the compiler.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    long runs = 10000;
    unsigned seed = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::atol(argv[i] + 7);
        else if (std::strncmp(argv[i], "--seed=", 7) == 0) seed = static_cast<unsigned>(std::atol(argv[i] + 7));
        else if (std::filesystem::is_directory(argv[i]))
            for (const auto& e : std::filesystem::directory_iterator(argv[i])) files.push_back(e.path().string());
        else files.emplace_back(argv[i]);
    }
    std::sort(files.begin(), files.end());
    std::vector<std::vector<uint8_t>> corpus;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        corpus.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(corpus.back().data(), corpus.back().size());
    }
    std::mt19937 rng(seed);
    std::vector<uint8_t> buf;
    for (long r = 0; r < runs; ++r) {
        if (!corpus.empty() && r % 2 == 1) {
            buf = corpus[rng() % corpus.size()];
            for (int flips = 1 + rng() % 4; flips > 0 && !buf.empty(); --flips) buf[rng() % buf.size()] = static_cast<uint8_t>(rng());
        } else {
            buf.resize(rng() % (r % 16 == 0 ? 4096 : 96));
            for (auto& b : buf) b = static_cast<uint8_t>(rng());
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    std::printf("fuzz: %ld random inputs and %zu files ran without a crash\n", runs, files.size());
    return 0;
}
