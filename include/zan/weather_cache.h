// Whole-run weather arrays shared by the runs of one process: a run that reads the same weather
// file, from the same position, for the same number of years, with the same climate-change
// scenario and surface albedo as an earlier run gets a copy of that run's arrays instead of
// reading and deriving them again. The stored arrays are never changed; the cache is safe to use
// from several threads.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "zan/file.h"
#include "zan/run_records.h"
#include "zan/site_epc_records.h"
#include "zan/water_records.h"

namespace zan {

class weather_cache {
public:
    // Holds at most `max_bytes` of arrays; the oldest are dropped first.
    explicit weather_cache(std::size_t max_bytes) : max_bytes_(max_bytes) {}

    [[nodiscard]] std::shared_ptr<const metarr_struct> find(const std::string &key) const;
    void insert(const std::string &key, std::shared_ptr<const metarr_struct> arrays);
    [[nodiscard]] std::size_t entries() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const metarr_struct>> arrays_;
    std::deque<std::string> order_; // keys, oldest first
    std::size_t bytes_ = 0;
    std::size_t max_bytes_;
};

// metarr_init through the weather cache of the thread's run setting, when it has one: the
// arrays of an earlier identical reading are copied, a new reading is stored. Without a cache,
// or for a file whose identity cannot be established, the file is read as always.
[[nodiscard]] int metarr_read(file &metf, metarr_struct &metarr, const climchange_struct &scc,
                              const siteconst_struct &sitec, int nyears);

} // namespace zan
