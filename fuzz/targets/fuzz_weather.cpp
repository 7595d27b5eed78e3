// Fuzz target of the daily weather file. A fixed MET_INPUT section names the file and gives
// it four header lines; the weather arrays are then read for one weather year, with the
// climate left unchanged and the fixture site's surface albedo.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr std::string_view MET_NAME = "fuzz.met";
constexpr std::string_view SECTION_NAME = "met_section.ini";
constexpr std::string_view MET_SECTION =
    "MET_INPUT\nfuzz.met   weather file\n4          header lines of the weather file\n";
constexpr int MET_YEARS = 1;            // weather years read
constexpr double SURFACE_ALBEDO = 0.15; // shortwave albedo of the site (-)

// A scenario that leaves the weather as it is.
climchange_struct unchanged_climate()
{
    climchange_struct scc{};
    scc.s_prcp = 1.0;
    scc.s_vpd = 1.0;
    scc.s_swavgfd = 1.0;
    return scc;
}

} // namespace

int fuzz_weather(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const fuzz::scratch_dir dir;
    if (!dir.ok() || !fuzz::write_file(dir / MET_NAME, input) ||
        !fuzz::write_file(dir / SECTION_NAME, MET_SECTION)) {
        fuzz::environment_failure("the weather file cannot be written to a scratch directory");
    }
    const fuzz::working_dir in_dir(dir.path());
    if (!in_dir.ok()) {
        fuzz::environment_failure("cannot work in the scratch directory");
    }

    std::string messages;
    int status = 1;
    {
        const console_capture capture(messages);
        file section;
        section.name = SECTION_NAME;
        if (file_open(section, 'i') != 0) {
            fuzz::environment_failure("the MET_INPUT section cannot be opened");
        }
        point_struct point;
        siteconst_struct sitec{};
        sitec.sw_alb = SURFACE_ALBEDO;
        metarr_struct metarr;
        status = met_init(section, point) != 0 ||
                         metarr_init(point.metf, metarr, unchanged_climate(), sitec, MET_YEARS) != 0
                     ? 1
                     : 0;
    }
    return fuzz::reported(status, messages);
}

} // namespace zan
