// A checklist's progress, as the content screen computes it once when it opens and again after every
// tick, for the room with the most items (its own and those of its sub-checklists); and the progress of
// every entry of the largest group list, which the group list computes each time it opens. On a store
// in which every other item is ticked.
#include "Content/ViewHandler.h"
#include "views/Checklist.h"

#include <benchmark/benchmark.h>

namespace {

std::string largestRoom(const PersistentStore& store)
{
    std::string best;
    std::size_t most = 0;
    for (const Record& head : ViewHandler::gibAlleInitalenViewKoepfe(store)) {
        const std::size_t items = checklist::gather(head.textOr("ViewID"), store).itemKeys.size();
        if (items > most) {
            most = items;
            best = head.textOr("ViewID");
        }
    }
    return best;
}

PersistentStore halfTicked()
{
    PersistentStore store = PersistentStore::inMemory();
    bool tick = false;
    for (const Record& head : ViewHandler::gibAlleInitalenViewKoepfe(store))
        for (const std::string& key : checklist::gather(head.textOr("ViewID"), store).itemKeys)
            store.write(key, std::string((tick = !tick) ? "1" : "0"));
    return store;
}

// Opening the screen: the items through the links, then the count.
void ProgressOfLargestRoom(benchmark::State& state)
{
    PersistentStore store = halfTicked();
    const std::string room = largestRoom(store);
    for (auto _ : state) {
        const checklist::Checklist list = checklist::gather(room, store);
        benchmark::DoNotOptimize(checklist::progress(list, store));
    }
    const checklist::Checklist list = checklist::gather(room, store);
    state.SetLabel(room + ", " + std::to_string(list.itemKeys.size()) + " items in " +
                   std::to_string(list.parts.size()) + " views");
}

// After a tick: the count again, with the last-checked date.
void RecountAfterTick(benchmark::State& state)
{
    PersistentStore store = halfTicked();
    const std::string room = largestRoom(store);
    const checklist::Checklist list = checklist::gather(room, store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(checklist::progress(list, store));
        benchmark::DoNotOptimize(checklist::lastChecked(list, store));
    }
    state.SetLabel(room);
}

// Every entry of the indoor list, as its rings need them.
void GroupListProgress(benchmark::State& state)
{
    PersistentStore store = halfTicked();
    const RecordList entries = ViewHandler::gibViewKoepfeAusGruppe("Drinnen", store);
    for (auto _ : state)
        for (const Record& head : entries)
            benchmark::DoNotOptimize(checklist::progress(checklist::gather(head.textOr("ViewID"), store), store));
    state.SetLabel("Drinnen, " + std::to_string(entries.size()) + " entries");
}

} // namespace

BENCHMARK(ProgressOfLargestRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecountAfterTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(GroupListProgress)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
