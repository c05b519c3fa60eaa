#pragma once

#include "imagepatch.h"
#include "privatecopy.h"

#include <cstdint>
#include <string>

namespace serialnumber {

// A board's image: the template's bytes with the board's number patched in, written as the private
// copy the tool is started on.
struct BoardCopy
{
    std::string path;          // the copy the tool writes; empty when refused
    std::string writtenSha256; // of the copy's bytes, the ones that reach the board
    std::string problem;       // why there is no copy, as a sentence; empty when there is one
};

// Reads the template whole (a regular file of at most mostBytes, read through links as the tool
// does), patches the number in and writes the copy under the template's own file name. Returns
// the template's SHA-256 in templateSha256, when it could be read.
BoardCopy makeBoardCopy(const std::string &templatePath, long long mostBytes, const Numbering &numbering,
                        std::uint64_t number, PrivateCopy &copy, std::string &templateSha256);

} // namespace serialnumber
