#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

namespace fuzzing {

// libFuzzer takes inputs no longer than its longest seed (4096 bytes without seeds) unless told otherwise:
// this adds `maxLength` ("-max_len=N") to the fuzzer's arguments, from LLVMFuzzerInitialize, unless the
// command line gives one.
inline int DefaultMaxLength(int* argc, char*** argv, const char* maxLength) {
    static std::vector<char*> arguments;
    static std::vector<char> flag;
    flag.assign(maxLength, maxLength + std::strlen(maxLength) + 1);
    arguments.assign(*argv, *argv + *argc);
    const bool given = std::any_of(arguments.begin(), arguments.end(),
                                   [](const char* argument) { return std::strncmp(argument, "-max_len=", 9) == 0; });
    if (!given) {
        arguments.insert(arguments.begin() + std::min(*argc, 1), flag.data());
    }
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
    return 0;
}

} // namespace fuzzing
