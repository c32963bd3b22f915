/*
 * Aborts when the clipboard-text check fails, so libFuzzer reports the input.
 */
#include "FuzzEntries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!korvane::fuzz::clipboardText(data, size))
        std::abort();
    return 0;
}
