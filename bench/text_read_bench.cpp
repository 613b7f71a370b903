// Throughput of the text layer's readers against the standard library on the same files:
// a 64 MiB file of 100-byte lines, one 64 MiB line, and 10 million integers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

namespace {

// 64 << 20 is 67,108,864 bytes. The short-line file stays just under it, since only whole 100-byte
// lines are written.
constexpr std::size_t kSize = 64 << 20;

std::string bench_path(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Makes a file once per run; `fill` writes its contents.
template <class Fill>
const std::string& make_file(const char* name, Fill fill) {
  // Each lambda passed as `fill` has its own type, so each file gets its own instantiation and its
  // own `made`; the returned reference stays valid because of the static.
  static std::string made;
  std::string path = bench_path(name);
  // A file already in the temporary folder is reused as it stands, even from an earlier run: after
  // changing kSize or a `fill`, delete the old file or the old contents are measured.
  if (!std::filesystem::exists(path)) {
    std::ofstream out(path, std::ios::binary);
    fill(out);
  }
  made = path;
  return made;
}

std::string short_lines() {
  return make_file("textlayer-bench-lines.txt", [](std::ofstream& out) {
    // 98 letters plus CR LF make 100 bytes, so 67,108,864 / 100 gives 671,088 lines.
    std::string line(98, 'x');
    line += "\r\n";
    for (std::size_t n = 0; n < kSize / line.size(); ++n) out << line;
  });
}

std::string one_line() {
  return make_file("textlayer-bench-one-line.txt", [](std::ofstream& out) {
    out << std::string(kSize, 'y') << "\r\n";
  });
}

std::string integers() {
  return make_file("textlayer-bench-ints.txt", [](std::ofstream& out) {
    // Spreads the values over -1000000 to 1000002, mixing signs and lengths: n = 0 gives -1000000,
    // n = 1 gives -992081. The product reaches about 7.9e10, hence the long long.
    for (int n = 0; n < 10'000'000; ++n) out << (static_cast<long long>(n) * 7919 % 2000003 - 1000000) << "\r\n";
  });
}

void layer_lines(benchmark::State& state, const std::string& path) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    try {
      shell::TextFile f(path);
      shell::open_to_read(f);
      std::string line;
      while (!f.ended()) {
        shell::read_whole_line(f, line);
        // The 2 stands for the CR LF, so a short line counts 98 + 2 = 100 bytes, the same as in
        // getline_lines.
        bytes += line.size() + 2;
        benchmark::DoNotOptimize(line.data());
      }
      shell::close(f);
    } catch (const shell::IoFailure&) {
      state.SkipWithError("read failed");
      // SkipWithError does not leave a range-for loop by itself, so the break is required.
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void getline_lines(benchmark::State& state, const std::string& path) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      // The file is opened in binary, so getline drops the LF but leaves the CR in the line: 99 +
      // 1 = 100 bytes.
      bytes += line.size() + 1;
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// The path argument is evaluated before the timed loop starts, so making the file is not measured;
// opening it is.
void BM_ReadLine_ShortLines(benchmark::State& s) { layer_lines(s, short_lines()); }
void BM_Getline_ShortLines(benchmark::State& s) { getline_lines(s, short_lines()); }
void BM_ReadLine_OneLine(benchmark::State& s) { layer_lines(s, one_line()); }
void BM_Getline_OneLine(benchmark::State& s) { getline_lines(s, one_line()); }

void BM_ReadInt_TenMillion(benchmark::State& state) {
  std::string path = integers();
  for (auto _ : state) {
    try {
      shell::TextFile f(path);
      shell::open_to_read(f);
      long long sum = 0;
      // Reads by count, relying on integers() writing exactly this many; the ifstream version
      // reads until extraction fails.
      for (int n = 0; n < 10'000'000; ++n) sum += shell::read_int(f);
      benchmark::DoNotOptimize(sum);
      shell::close(f);
    } catch (const shell::IoFailure&) {
      state.SkipWithError("read failed");
      break;
    }
  }
  // iterations() is 64-bit, so the product does not overflow an int after a few hundred
  // iterations.
  state.SetItemsProcessed(state.iterations() * 10'000'000);
}

void BM_IfstreamInt_TenMillion(benchmark::State& state) {
  std::string path = integers();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    long long sum = 0;
    int v;
    while (in >> v) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 10'000'000);
}

BENCHMARK(BM_ReadLine_ShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Getline_ShortLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLine_OneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Getline_OneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInt_TenMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfstreamInt_TenMillion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
