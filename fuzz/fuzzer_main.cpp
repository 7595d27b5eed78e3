// The libFuzzer entry of one fuzz program; ZAN_FUZZ_TARGET names its target function.
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Accepted, rejected and out-of-domain inputs alike: libFuzzer reserves every result but 0.
    (void)zan::ZAN_FUZZ_TARGET(data, size);
    return 0;
}
