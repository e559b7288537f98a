// libFuzzer entry: any bytes as a run log are refused with a reason or read whole, never a crash or a hang;
// what is read writes back to a log that reads the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "run/run_log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto log = quorvel::RunLog::decode(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!log) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::string again = log->encode();
    const auto back = quorvel::RunLog::decode(again, why);
    if (!back || back->encode() != again || back->inputs.size() != log->inputs.size()) std::abort();
    return 0;
}
