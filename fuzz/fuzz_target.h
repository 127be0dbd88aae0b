#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Each target defines the libFuzzer entry point; the same file links either
// with libFuzzer (fuzzing) or with corpus_replay.cpp (the committed corpus under CTest).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace hp::fuzz {

// A broken promise of the code under test: reported as a crash, so the fuzzer keeps the input.
[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}

}  // namespace hp::fuzz
