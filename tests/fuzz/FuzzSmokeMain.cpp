// A short, repeatable run of one libFuzzer target inside the normal test
// command (gcc, no libFuzzer runtime). It feeds the target's entry point
//   1. every file of the target's seed folder, when there is one,
//   2. a fixed list of edge inputs (empty, every single byte, truncated and
//      overlong varints, huge length prefixes, deep nesting, in the three
//      encodings the readers take: protocol buffers, MessagePack, JSON),
//   3. a bounded number of mutants of 1 and 2 made by a seeded generator.
// No coverage feedback and no clock: the same build runs the same inputs, so a
// failure reproduces with the same arguments. A finding aborts the process
// (the sanitizers, or an exception that escapes the target); exit 0 means none.
//
// Usage: <target>_smoke [--corpus DIR] [--runs N] [--seed S] [--max-size BYTES]
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <exception>
#include <string_view>
#include <vector>

#include "core/common/AddressSanitizer.h"
#ifdef DICE_ADDRESS_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

struct Options {
    std::string corpus;
    uint64_t runs = 20000;
    uint64_t seed = 0x5EED'F022'D1CEull;
    size_t maxSize = 4096;
};

// SplitMix64: tiny and fully specified, so every platform and standard
// library makes the same sequence (the <random> distributions do not).
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed) {}
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform enough in [0, bound) for the small bounds used here; bound > 0.
    size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
    bool OneIn(size_t n) { return Below(n) == 0; }

private:
    uint64_t _state;
};

// What runs now, so that a finding names the input that caused it: a
// mutant is run again with the same arguments and `--runs` up to its number.
struct Current {
    const char* kind = "";
    uint64_t index = 0;
    const Bytes* input = nullptr;
} current;

void ReportCurrentInput() {
    if (!current.input) return;
    const Bytes& input = *current.input;
    std::fprintf(stderr, "\nfuzz smoke: finding on %s #%llu (%zu bytes):", current.kind,
                 static_cast<unsigned long long>(current.index), input.size());
    const size_t shown = std::min<size_t>(input.size(), 512);
    for (size_t i = 0; i < shown; ++i) std::fprintf(stderr, "%s%02x", i % 32 == 0 ? "\n  " : " ", input[i]);
    std::fprintf(stderr, "%s\n", shown < input.size() ? "\n  ..." : "");
}

void Run(const char* kind, uint64_t index, const Bytes& input) {
    current = {kind, index, &input};
    // A copy in its own heap block, so ASan catches a read one past the end
    // (a pointer into a bigger buffer would hide it).
    const auto copy = std::make_unique<uint8_t[]>(std::max<size_t>(input.size(), 1));
    std::copy(input.begin(), input.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), input.size());
    current = {};
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Repeat(std::string_view piece, size_t times, std::string_view tail = {}) {
    Bytes out;
    for (size_t i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

void AppendVarint(Bytes& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// `depth` protocol-buffer messages, each the length-delimited field 1 of the
// one around it, with a varint field at the bottom.
Bytes NestedProto(size_t depth) {
    Bytes inner = {0x08, 0x01};
    for (size_t i = 0; i < depth; ++i) {
        Bytes outer = {0x0A};
        AppendVarint(outer, inner.size());
        outer.insert(outer.end(), inner.begin(), inner.end());
        inner.swap(outer);
    }
    return inner;
}

std::vector<Bytes> EdgeInputs() {
    std::vector<Bytes> edges;
    edges.push_back({});
    for (int b = 0; b <= 0xFF; ++b) edges.push_back({static_cast<uint8_t>(b)});
    // Every two-byte prefix of a varint field (the dispatch target reads its
    // key from the first two bytes) and common small messages.
    for (int b : {0x00, 0x01, 0x7F, 0x80, 0xFF}) edges.push_back({static_cast<uint8_t>(b), static_cast<uint8_t>(b)});

    // Protocol buffers: truncated varints (as a tag, as a value, as a length).
    edges.push_back({0x80});
    edges.push_back({0xFF, 0xFF});
    edges.push_back({0x08, 0x80});
    edges.push_back({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    edges.push_back({0x0A, 0x80});
    // Overlong varints: eleven bytes, and a tenth byte beyond 64 bits.
    edges.push_back(Repeat("\xFF", 10, "\x01"));
    edges.push_back({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    edges.push_back({0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00});
    // Field number 0, the largest field number, the unused wire types 6 and 7.
    edges.push_back({0x00, 0x01});
    edges.push_back({0xF8, 0xFF, 0xFF, 0xFF, 0x0F, 0x01});
    edges.push_back({0x0E, 0x01});
    edges.push_back({0x0F, 0x01});
    // Truncated fixed-width values.
    edges.push_back({0x0D, 0x01, 0x02});
    edges.push_back({0x09, 0x01, 0x02, 0x03, 0x04, 0x05});
    // Huge length prefixes: 2^31-1, 2^32-1, 2^63 and 2^64-1 bytes announced.
    for (uint64_t length : {0x7FFFFFFFull, 0xFFFFFFFFull, 0x8000000000000000ull, ~0ull}) {
        for (uint8_t tag : {0x0A, 0x12, 0x1A, 0x0B}) {
            Bytes edge = {tag};
            AppendVarint(edge, length);
            edge.insert(edge.end(), {0x08, 0x01});
            edges.push_back(edge);
        }
    }
    // A length one past the end, and a nested message that overruns its length.
    edges.push_back({0x0A, 0x03, 0x08, 0x01});
    edges.push_back({0x0A, 0x02, 0x08, 0x96, 0x01});
    // Groups: unmatched start, unmatched end, a long run of starts.
    edges.push_back({0x0B, 0x08, 0x01});
    edges.push_back({0x0C});
    edges.push_back(Repeat("\x0B", 5000));
    // Deep nesting: just past the reader's limit, and far past it.
    edges.push_back(NestedProto(63));
    edges.push_back(NestedProto(65));
    edges.push_back(NestedProto(2000));
    // Small well-formed messages: varints, a text, a packed run, fixed values.
    edges.push_back({0x08, 0x01, 0x10, 0x01, 0x1A, 0x03, 'a', 'b', 'c'});
    edges.push_back({0x0A, 0x06, 0x08, 0x7B, 0x12, 0x02, 'h', 'i', 0x10, 0x00, 0x1A, 0x00});
    edges.push_back({0x0A, 0x04, 0x08, 0x96, 0x01, 0x10, 0x03});
    edges.push_back({0x22, 0x03, 0x01, 0x02, 0x03, 0x2D, 0x00, 0x00, 0x80, 0x3F, 0x31, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    edges.push_back({0x1A, 0x03, 0xC3, 0x28, 0xFF});  // invalid UTF-8 text

    // MessagePack: every header that announces a length, with nothing after.
    for (uint8_t head : {0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xD4, 0xD8})
        edges.push_back({head});
    for (uint8_t head : {0xC6, 0xC9, 0xDB, 0xDD, 0xDF}) edges.push_back({head, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
    edges.push_back({0xDC, 0xFF, 0xFF});
    edges.push_back({0xDE, 0xFF, 0xFF});
    // Truncated numbers of every width.
    for (uint8_t head : {0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3}) edges.push_back({head, 0x01});
    // Timestamps (ext -1) of the three widths, one with nanoseconds out of range.
    edges.push_back({0xD6, 0xFF, 0x00, 0x00, 0x00, 0x01});
    edges.push_back({0xD7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF});
    edges.push_back({0xC7, 0x0C, 0xFF, 0x3B, 0x9A, 0xCA, 0x00, 0x80, 0, 0, 0, 0, 0, 0, 0});
    edges.push_back({0xC7, 0x0C, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Deep nesting of arrays and of maps.
    edges.push_back(Repeat("\x91", 10000, "\xC0"));
    edges.push_back(Repeat("\x81\xA1k", 5000, "\xC0"));
    edges.push_back(Repeat("\x98", 2000, "\x93\xC0\xC0\xC0"));
    // Well-formed records: by position, by name, with children and nil.
    edges.push_back({0x98, 0xA1, 'n', 0x02, 0xCF, 0, 0, 0, 1, 0, 0, 0, 0, 0xCB, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0xC0,
                     0x92, 0x92, 0x01, 0x02, 0x81, 0xA1, 'g', 0x91, 0xA1, 'x', 0xC3, 0x91, 0x98, 0xA1, 'c', 0x00,
                     0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x90});
    edges.push_back({0x83, 0xA4, 'N', 'a', 'm', 'e', 0xA1, 'n', 0xA5, 'C', 'o', 'u', 'n', 't', 0x05, 0xA4, 'F',
                     'l', 'a', 'g', 0xC2});
    edges.push_back({0x93, 0xC0, 0xCC, 0xC8, 0xC0});
    edges.push_back({0x91, 0xD9, 0x02, 0xC3, 0x28});  // invalid UTF-8 text

    // JSON: deep nesting, unterminated texts, odd numbers and escapes.
    edges.push_back(Repeat("[", 20000));
    edges.push_back(Repeat("{\"a\":", 10000, "1"));
    edges.push_back(Repeat("[", 2000, std::string(2000, ']')));
    edges.push_back(Text("\"" + std::string(3000, 'a')));
    edges.push_back(Text(R"({"Type":"t","Base64Data":"AA=="})"));
    edges.push_back(Text(R"({"b":1,"a":[true,null,1.5e300,-0,"x"],"c":{}})"));
    edges.push_back(Text(R"([1e999999,-1e999999,123456789012345678901234567890,-9223372036854775809])"));
    edges.push_back(Text(R"(["\ud800","\udc00\ud800","\u0000","\uZZZZ","\)"));
    edges.push_back(Text("{\"\xC3\x28\":\"\xFF\xFE\"}"));
    edges.push_back(Text("null"));
    edges.push_back(Text("  "));
    edges.push_back(Text("{\"a\":1}{\"b\":2}"));
    edges.push_back(Text("\xEF\xBB\xBF{}"));
    return edges;
}

std::vector<Bytes> ReadSeedFolder(const std::string& folder) {
    std::vector<Bytes> seeds;
    if (folder.empty()) return seeds;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return seeds;  // a target without seeds
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the folder's order is the file system's
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Byte values that sit on the readers' boundaries: varint continuation,
// sign, MessagePack type heads, JSON structure.
constexpr uint8_t InterestingBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x08, 0x0A, 0x0B, 0x0C, 0x90, 0x91, 0xC0,
                                        0xC1, 0xD9, 0xDC, 0xDE, 0xFE, '[', ']', '{', '}', '"', '\\', ':', ','};

void MutateOnce(Bytes& data, const std::vector<Bytes>& pool, Rng& rng) {
    switch (rng.Below(9)) {
        case 0:  // flip one bit
            if (!data.empty()) data[rng.Below(data.size())] ^= static_cast<uint8_t>(1u << rng.Below(8));
            return;
        case 1:  // one byte to a boundary value
            if (!data.empty()) data[rng.Below(data.size())] = InterestingBytes[rng.Below(sizeof InterestingBytes)];
            return;
        case 2:  // one byte to any value
            if (!data.empty()) data[rng.Below(data.size())] = static_cast<uint8_t>(rng.Next());
            return;
        case 3:  // insert bytes
        {
            const size_t count = 1 + rng.Below(4);
            const size_t at = rng.Below(data.size() + 1);
            for (size_t i = 0; i < count; ++i)
                data.insert(data.begin() + static_cast<ptrdiff_t>(at),
                            rng.OneIn(2) ? InterestingBytes[rng.Below(sizeof InterestingBytes)]
                                         : static_cast<uint8_t>(rng.Next()));
            return;
        }
        case 4:  // delete a run of bytes
            if (!data.empty()) {
                const size_t at = rng.Below(data.size());
                const size_t count = 1 + rng.Below(std::min<size_t>(8, data.size() - at));
                data.erase(data.begin() + static_cast<ptrdiff_t>(at), data.begin() + static_cast<ptrdiff_t>(at + count));
            }
            return;
        case 5:  // duplicate a run of bytes in place (repeats fields and nesting)
            if (!data.empty()) {
                const size_t at = rng.Below(data.size());
                const size_t count = 1 + rng.Below(std::min<size_t>(32, data.size() - at));
                const Bytes run(data.begin() + static_cast<ptrdiff_t>(at), data.begin() + static_cast<ptrdiff_t>(at + count));
                data.insert(data.begin() + static_cast<ptrdiff_t>(at), run.begin(), run.end());
            }
            return;
        case 6:  // splice: our head, another input's tail
        {
            const Bytes& other = pool[rng.Below(pool.size())];
            const size_t keep = rng.Below(data.size() + 1);
            const size_t from = rng.Below(other.size() + 1);
            data.resize(keep);
            data.insert(data.end(), other.begin() + static_cast<ptrdiff_t>(from), other.end());
            return;
        }
        case 7:  // insert a varint of a boundary value (a length, a tag, a number)
        {
            constexpr uint64_t values[] = {0, 1, 0x7F, 0x80, 0x3FFF, 0x7FFFFFFF, 0xFFFFFFFF, 0x8000000000000000ull, ~0ull};
            Bytes varint;
            AppendVarint(varint, values[rng.Below(std::size(values))]);
            const size_t at = rng.Below(data.size() + 1);
            data.insert(data.begin() + static_cast<ptrdiff_t>(at), varint.begin(), varint.end());
            return;
        }
        default:  // truncate
            if (!data.empty()) data.resize(rng.Below(data.size()));
            return;
    }
}

Bytes Mutant(const std::vector<Bytes>& pool, const Bytes& previous, Rng& rng, size_t maxSize) {
    // Mostly a fresh seed; sometimes the last mutant again, which reaches a
    // few steps further from the seeds than one round of changes can.
    Bytes data = rng.OneIn(4) ? previous : pool[rng.Below(pool.size())];
    const size_t rounds = 1 + rng.Below(4);
    for (size_t i = 0; i < rounds; ++i) MutateOnce(data, pool, rng);
    if (data.size() > maxSize) data.resize(maxSize);
    return data;
}

bool ParseNumber(const char* text, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 0);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = value;
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        uint64_t number = 0;
        if (arg == "--corpus") options.corpus = value;
        else if (arg == "--runs" && ParseNumber(value, number)) options.runs = number;
        else if (arg == "--seed" && ParseNumber(value, number)) options.seed = number;
        else if (arg == "--max-size" && ParseNumber(value, number) && number > 0) options.maxSize = number;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--corpus DIR] [--runs N] [--seed S] [--max-size BYTES]\n", argv[0]);
        return 2;
    }

    // The sanitizers report through the death callback; an exception that
    // escapes the target ends in std::terminate.
#ifdef DICE_ADDRESS_SANITIZED
    __sanitizer_set_death_callback(ReportCurrentInput);
#endif
    std::set_terminate([] {
        if (const auto escaped = std::current_exception()) {
            try {
                std::rethrow_exception(escaped);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "fuzz smoke: exception escaped the target: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "fuzz smoke: exception escaped the target\n");
            }
        }
        ReportCurrentInput();
        std::abort();
    });

    const std::vector<Bytes> seeds = ReadSeedFolder(options.corpus);
    for (size_t i = 0; i < seeds.size(); ++i) Run("seed", i, seeds[i]);
    const std::vector<Bytes> edges = EdgeInputs();
    for (size_t i = 0; i < edges.size(); ++i) Run("edge input", i, edges[i]);

    // Mutate both; the huge edge inputs are left out of the pool so that the
    // mutants stay small and the run stays short.
    std::vector<Bytes> pool = seeds;
    for (const Bytes& edge : edges)
        if (edge.size() <= 256) pool.push_back(edge);
    Rng rng(options.seed);
    Bytes previous = pool.front();
    for (uint64_t i = 0; i < options.runs; ++i) {
        previous = Mutant(pool, previous, rng, options.maxSize);
        Run("mutant", i, previous);
    }

    std::printf("%zu seeds, %zu edge inputs, %llu mutants (seed %llu): no finding\n", seeds.size(), edges.size(),
                static_cast<unsigned long long>(options.runs), static_cast<unsigned long long>(options.seed));
    return 0;
}
