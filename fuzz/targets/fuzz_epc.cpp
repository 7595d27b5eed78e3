// Fuzz target of the ecophysiological constants file. The input is a bundle: the EPC file,
// then the optional files of annually varying parameters it may be joined by (for example
// "onday_normal.txt"). A fixed EPC_FILE section names the EPC file; the run is a normal run
// of EPC_SIMYEARS years, so each annual file must hold that many year lines.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "zan/console.h"
#include "zan/ini.h"
#include "zan/io.h"

namespace zan {

namespace {

constexpr std::string_view EPC_NAME = "fuzz.epc";
constexpr std::string_view SECTION_NAME = "epc_section.ini";
constexpr std::string_view EPC_SECTION = "EPC_FILE\nfuzz.epc   ecophysiological constants\n";
constexpr int EPC_SIMYEARS = 3; // years of the run, so lines of each annual file

} // namespace

int fuzz_epc(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string_view epc_text;
    std::vector<fuzz::named_file> extra;
    if (!fuzz::split_bundle(input, EPC_NAME, epc_text, extra)) {
        return fuzz::NOT_AN_INPUT;
    }
    for (const fuzz::named_file &f : extra) {
        if (f.name == SECTION_NAME) {
            return fuzz::NOT_AN_INPUT;
        }
    }
    const fuzz::scratch_dir dir;
    if (!dir.ok() || !fuzz::write_file(dir / EPC_NAME, epc_text) ||
        !fuzz::write_file(dir / SECTION_NAME, EPC_SECTION) || !fuzz::write_bundle(dir, extra)) {
        fuzz::environment_failure("the EPC bundle cannot be written to a scratch directory");
    }
    // The annual files are looked for in the working directory.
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
            fuzz::environment_failure("the EPC_FILE section cannot be opened");
        }
        control_struct ctrl{};
        ctrl.simyears = EPC_SIMYEARS;
        epconst_struct epc{};
        status = epc_init(section, epc, ctrl);
    }
    return fuzz::reported(status, messages);
}

} // namespace zan
