/*
 * Hands each fuzzer input to the shared round-trip check and aborts on a reported fault, which
 * libFuzzer records as a crash.
 */
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/JsonRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The length comes from size, so embedded zero bytes stay in the input.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string fault = json_round_trip::Fault(input);
    if (!fault.empty()) {
        std::fprintf(stderr, "JSON round trip: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
