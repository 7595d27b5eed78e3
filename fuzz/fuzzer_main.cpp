// The libFuzzer entry of one fuzz program; ZAN_FUZZ_TARGET names its target function.
#include <cstddef>
#include <cstdint>

#include "fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // -1 keeps an input that is not one of the target's from the corpus; an input the readers
    // rejected is as useful to the fuzzer as one they accepted.
    return zan::ZAN_FUZZ_TARGET(data, size) < 0 ? -1 : 0;
}
