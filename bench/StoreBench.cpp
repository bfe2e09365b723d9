// The save store's flush of the main scene's whole state (75 keys, 15 of them 26-entry board
// vectors) after 10 keys changed, against a bare SQLite transaction writing the same 10 rows with
// prepared statements. The store's cost should stay within 1.3 times the bare one; a flush with
// nothing changed runs no statement at all.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlFaults.h"
#include "platform/sql/SqlStatement.h"
#include "platform/sql/SqlTransaction.h"
#include "store/MySqlLite.h"
#include "store/OneSQL.h"
#include "store/StoreCodec.h"

using namespace mellowcap;

namespace {

constexpr int kScalars = 60;
constexpr int kVectors = 15;
constexpr int kChangedScalars = 7;
constexpr int kChangedVectors = 3;

struct Bench {
  std::string root;
  std::shared_ptr<platform::Files> files;
  std::shared_ptr<OneSQL> layer;
  std::unique_ptr<MySqlLite> so;
  std::vector<std::shared_ptr<VI>> vectors;
  platform::SqlConnection bare;
  std::unique_ptr<platform::SqlStatement> bareUpdate;
  int round = 0;

  Bench() {
    char tmpl[] = "/var/tmp/mellowcap-bench-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root + "/app");
    files = std::make_shared<platform::Files>(root + "/app", root + "/data");
    files->setFreeSpaceOverride(8'000'000'000ULL);
    {
      platform::SqlConnection master;
      master.open(root + "/app/ruvoDB_Master.db", platform::SqlConnection::Mode::ReadWriteCreate);
      master.exec("CREATE TABLE IF NOT EXISTS m (a)");
    }
    layer = std::make_shared<OneSQL>(files, "ruvo");
    so = std::make_unique<MySqlLite>(layer, "ruvo");
    for (int i = 0; i < kScalars; ++i) {
      if (i % 3 == 0) so->data.set("s" + std::to_string(i), Value(i * 1234.5678));
      else if (i % 3 == 1) so->data.set("s" + std::to_string(i), Value(i));
      else so->data.set("s" + std::to_string(i), Value("text" + std::to_string(i)));
    }
    for (int v = 0; v < kVectors; ++v) {
      vectors.push_back(std::make_shared<VI>(26, v));
      so->data.set("v" + std::to_string(v), Value(vectors.back()));
    }
    so->flush();
    // A table of its own for the bare transaction, in another file of the same folder.
    bare.open(root + "/data/bare.db", platform::SqlConnection::Mode::ReadWriteCreate);
    bare.exec("CREATE TABLE IF NOT EXISTS t (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
    for (int i = 0; i < kScalars + kVectors; ++i) {
      bare.exec("INSERT OR REPLACE INTO t VALUES ('k" + std::to_string(i) + "', '0', 'P')");
    }
    bareUpdate = std::make_unique<platform::SqlStatement>(bare, "UPDATE t SET value = :value, type = :type WHERE key = :key");
  }
  ~Bench() {
    bareUpdate.reset();
    bare.close();
    so.reset();
    layer.reset();
    std::filesystem::remove_all(root);
  }

  // Ten keys change the way the main scene changes them: scalars assigned, vectors in place.
  void changeTen() {
    ++round;
    for (int i = 0; i < kChangedScalars; ++i) so->data.set("s" + std::to_string(i * 3), Value(round * 1.5 + i));
    for (int v = 0; v < kChangedVectors; ++v) (*vectors[v])[round % 26] = round;
  }

  void storeFlush() {
    changeTen();
    so->flush();
  }

  void bareFlush() {
    ++round;
    platform::SqlTransaction t(bare);
    for (int i = 0; i < kChangedScalars; ++i) {
      bareUpdate->bind(":key", "k" + std::to_string(i));
      bareUpdate->bind(":value", Value::numberText(round * 1.5 + i));
      bareUpdate->bind(":type", std::string("P"));
      bareUpdate->run();
    }
    for (int v = 0; v < kChangedVectors; ++v) {
      (*vectors[v])[round % 26] = round;
      bareUpdate->bind(":key", "k" + std::to_string(kScalars + v));
      bareUpdate->bind(":value", StoreCodec::encode(Value(vectors[v])));
      bareUpdate->bind(":type", std::string("VI"));
      bareUpdate->run();
    }
    t.commit();
  }
};

void BM_StoreFlushTenChanged(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.storeFlush();
}
BENCHMARK(BM_StoreFlushTenChanged)->Unit(benchmark::kMicrosecond);

void BM_BareTransactionTenRows(benchmark::State& state) {
  Bench b;
  for (auto _ : state) b.bareFlush();
}
BENCHMARK(BM_BareTransactionTenRows)->Unit(benchmark::kMicrosecond);

// Both, interleaved in one run, with their ratio as a counter.
void BM_StoreOverBareRatio(benchmark::State& state) {
  Bench b;
  using Clock = std::chrono::steady_clock;
  double storeNs = 0, bareNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    b.storeFlush();
    auto t1 = Clock::now();
    b.bareFlush();
    auto t2 = Clock::now();
    storeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["store_us"] = storeNs / n / 1000;
  state.counters["bare_us"] = bareNs / n / 1000;
  state.counters["ratio"] = bareNs > 0 ? storeNs / bareNs : 0;
}
BENCHMARK(BM_StoreOverBareRatio)->Unit(benchmark::kMicrosecond);

// Nothing changed: no statement reaches the database.
void BM_StoreFlushNothingChanged(benchmark::State& state) {
  Bench b;
  platform::SqlFaults::reset();
  for (auto _ : state) b.so->flush();
  state.counters["statements_per_flush"] =
      static_cast<double>(platform::SqlFaults::statementsRun()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StoreFlushNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The largest row the load accepts (OneSQL::ROW_VALUE_MAX), decoded as a number vector and as an
// array of texts: the reading walks the text in place, without a copy of it or of its lines.
// It should take well under 100 ms and hold no more than the decoded values.
void BM_DecodeLargestAcceptedRow(benchmark::State& state) {
  const bool vector = state.range(0) == 0;
  std::string text;
  while (text.size() + 4 <= OneSQL::ROW_VALUE_MAX) text += "123\n";
  const std::string tag = vector ? "VI" : "A";
  size_t cells = 0;
  for (auto _ : state) {
    Value v = StoreCodec::decode(tag, text);
    cells = vector ? v.vi()->size() : v.array()->size();
    benchmark::DoNotOptimize(v);
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.SetLabel(tag);
}
BENCHMARK(BM_DecodeLargestAcceptedRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
