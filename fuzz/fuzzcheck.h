#pragma once

#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken invariant stops the fuzzer with the input that broke it, like a crash does.
#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "invariant broken: %s\n", what);                                                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Up to maximumBytes of the input as text, invalid UTF-8 included, as the tool or the user may give it.
inline QString consumeText(FuzzedDataProvider &input, size_t maximumBytes)
{
    const std::string bytes = input.ConsumeRandomLengthString(maximumBytes);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}
