// The weather cache: the identity of a reading (file, position, years, scenario, albedo) and the
// store of the arrays read.
#include "zan/weather_cache.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "zan/io.h"
#include "zan/run_files.h"

namespace zan {

namespace {

// Counts the stored values only, not spare vector capacity or the map's own overhead. With 3650
// values in each of the 14 arrays this gives 14 * 3650 * 8 = 408800 bytes. An array added to
// metarr_struct must be listed here too, or the cache limit will undercount it.
std::size_t bytes_of(const metarr_struct &m)
{
    const std::vector<double> *arrays[] = {
        &m.tmax, &m.tmin, &m.prcp,      &m.vpd,       &m.swavgfd,   &m.par,       &m.dayl,
        &m.tday, &m.tavg, &m.tavg11_ra, &m.tavg10_ra, &m.tavg30_ra, &m.F_temprad, &m.F_temprad_ra};
    std::size_t bytes = 0;
    for (const std::vector<double> *a : arrays) {
        bytes += a->size() * sizeof(double);
    }
    return bytes;
}

// The identity of a reading: the open file (device, inode, size, modification time), the
// position of the first record, the years and every value the derived arrays depend on, written
// exactly (hexadecimal floating point).
bool reading_key(file &metf, const climchange_struct &scc, const siteconst_struct &sitec,
                 int nyears, std::string &key)
{
    std::FILE *f = metf.ptr.get();
    struct stat info {};
    const long position = f != nullptr ? std::ftell(f) : -1;
    // The null test comes first because fileno needs an open stream. Pipes and other non-regular
    // files are refused, as size and modification time do not identify their content.
    if (f == nullptr || position < 0 || ::fstat(::fileno(f), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
        return false;
    }
    char text[512];
    // The colons keep neighbouring numbers from running together, and %a separates values that
    // differ only in their last bit.
    std::snprintf(text, sizeof text, "%llu:%llu:%lld:%lld.%09ld:%ld:%d:%a:%a:%a:%a:%a:%a",
                  static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino),
                  static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
                  info.st_mtim.tv_nsec, position, nyears, scc.s_tmax, scc.s_tmin, scc.s_prcp,
                  scc.s_vpd, scc.s_swavgfd, sitec.sw_alb);
    key = text;
    return true;
}

} // namespace

// Returns shared ownership, so the arrays stay alive for the caller even if another thread evicts
// the entry once the lock is released.
std::shared_ptr<const metarr_struct> weather_cache::find(const std::string &key) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = arrays_.find(key);
    return found == arrays_.end() ? nullptr : found->second;
}

void weather_cache::insert(const std::string &key, std::shared_ptr<const metarr_struct> arrays)
{
    const std::size_t bytes = bytes_of(*arrays);
    const std::lock_guard<std::mutex> lock(mutex_);
    // An entry larger than the whole limit is refused before it can push out everything else. A
    // key already present keeps its first arrays, which covers two threads that both missed and
    // read the same data.
    if (bytes > max_bytes_ || arrays_.count(key) != 0) {
        return;
    }
    // Evicts in order of insertion; a find does not renew an entry. With a limit of 100, 90 held
    // and 30 arriving, dropping an oldest entry of 25 leaves 65, and 95 fits.
    while (bytes_ + bytes > max_bytes_ && !order_.empty()) {
        const auto oldest = arrays_.find(order_.front());
        // The size must be taken before erase, which invalidates `oldest`.
        bytes_ -= bytes_of(*oldest->second);
        arrays_.erase(oldest);
        order_.pop_front();
    }
    arrays_.emplace(key, std::move(arrays));
    // arrays_, order_ and bytes_ change together under the lock: each stored key appears once in
    // order_, which the eviction lookup relies on.
    order_.push_back(key);
    bytes_ += bytes;
}

std::size_t weather_cache::entries() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return arrays_.size();
}

int metarr_read(file &metf, metarr_struct &metarr, const climchange_struct &scc,
                const siteconst_struct &sitec, int nyears)
{
    weather_cache *cache = run_weather_cache();
    std::string key;
    // The key is built before metarr_init reads, because it includes the file position at the
    // start of the records. Without a cache or a key, the reading is done directly.
    if (cache == nullptr || !reading_key(metf, scc, sitec, nyears, key)) {
        return metarr_init(metf, metarr, scc, sitec, nyears);
    }
    if (const auto stored = cache->find(key)) {
        // Copies the shared arrays, so the caller may change its own. The file position is not
        // advanced on this path.
        metarr = *stored;
        return 0;
    }
    if (metarr_init(metf, metarr, scc, sitec, nyears) != 0) {
        return 1;
    }
    // Only a successful reading is stored, as a separate copy.
    cache->insert(key, std::make_shared<const metarr_struct>(metarr));
    return 0;
}

} // namespace zan
