/*
 * Measures how fast an archive of sample entries is written, with and without compression, and how
 * fast one is mounted and read back. Both writing benchmarks go through writeArchive and differ
 * only in the flag given to WadWriter. The reading benchmark writes its compressed archive once,
 * outside the timed loop, then mounts it afresh in each iteration.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "core/Vyr.h"
#include "media/FileManager.h"
#include "media/WadWriter.h"

namespace {

// Entries like the game's data: half of them compressible images, half of them noise-like sounds.
std::vector<std::vector<uint8_t>> sampleEntries()
{
    // The fixed seed gives each benchmark and each run the same bytes, so results stay comparable.
    std::mt19937 generator(3);
    std::vector<std::vector<uint8_t>> entries(32, std::vector<uint8_t>(64 * 1024));
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t k = 0; k < entries[i].size(); ++k) {
            // Even entries hold a value for 64 bytes at a time, plus noise of 0 to 3: bytes 128 to
            // 191 lie between 14 and 17.
            entries[i][k] = (i % 2) ? uint8_t(generator()) : uint8_t((k / 64) * 7 + (generator() % 4));
        }
    }
    return entries;
}

void writeArchive(benchmark::State& state, bool compress)
{
    const auto entries = sampleEntries();
    const std::u16string path = u"/tmp/vyr-bench.wad";
    for (auto _ : state) {
        WadWriter writer(compress);
        for (size_t i = 0; i < entries.size(); ++i) {
            // The added character keeps the 32 names distinct; the last is 97 + 31 = 128, just
            // past ASCII.
            writer.addBytes(u"entry" + std::u16string(1, char16_t(u'a' + i)), entries[i].data(),
                            uint32_t(entries[i].size()));
        }
        benchmark::DoNotOptimize(writer.write(path));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(entries.size() * entries[0].size()));
    std::filesystem::remove("/tmp/vyr-bench.wad");
}

void BM_WadWriteStored(benchmark::State& state) { writeArchive(state, false); }
void BM_WadWriteZopfli(benchmark::State& state) { writeArchive(state, true); }

void BM_WadMountAndReadAll(benchmark::State& state)
{
    const auto entries = sampleEntries();
    WadWriter writer(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        writer.addBytes(u"entry" + std::u16string(1, char16_t(u'a' + i)), entries[i].data(),
                        uint32_t(entries[i].size()));
    }
    writer.write(u"/tmp/vyr-bench-read.wad");
    for (auto _ : state) {
        FileManager files;
        files.useWad(u"/tmp/vyr-bench-read.wad");
        for (const auto& [name, entry] : files.getEntries()) {
            benchmark::DoNotOptimize(files.readFile(name).size());
        }
    }
    // Counts uncompressed bytes: 32 entries of 65536 make 2 MiB an iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(entries.size() * entries[0].size()));
    std::filesystem::remove("/tmp/vyr-bench-read.wad");
}

}  // namespace

BENCHMARK(BM_WadWriteStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WadWriteZopfli)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WadMountAndReadAll)->Unit(benchmark::kMillisecond);
