/*
 * Aborts when the CSV reader check fails, so libFuzzer reports the input.
 */
#include "CsvFuzzEntry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!korvane::fuzz::csvReader(data, size))
        std::abort();
    return 0;
}
