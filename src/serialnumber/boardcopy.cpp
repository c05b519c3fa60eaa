#include "boardcopy.h"

#include "sha256.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace serialnumber {

namespace {

// The file's bytes; problem says why they could not be read.
std::string readWhole(const std::string &path, long long mostBytes, std::string &problem)
{
    // O_NONBLOCK: a named pipe or a device in the template's place is refused, not waited on.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        problem = "cannot read the firmware " + path + ": " + std::strerror(errno);
        return {};
    }
    struct stat status = {};
    std::string bytes;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        problem = "the firmware " + path + " is not a regular file";
    else if (mostBytes >= 0 && status.st_size > mostBytes)
        problem = "the firmware " + path + " is larger than any chip's flash";
    else {
        bytes.resize(std::size_t(status.st_size));
        std::size_t got = 0;
        for (ssize_t n; got < bytes.size() && (n = read(file, bytes.data() + got, bytes.size() - got)) > 0;)
            got += std::size_t(n);
        bytes.resize(got);
    }
    close(file);
    return bytes;
}

} // namespace

BoardCopy makeBoardCopy(const std::string &templatePath, long long mostBytes, const Numbering &numbering,
                        std::uint64_t number, PrivateCopy &copy, std::string &templateSha256)
{
    BoardCopy board;
    std::string image = readWhole(templatePath, mostBytes, board.problem);
    if (!board.problem.empty())
        return board;
    // The template and the copy differ only from the number on: the bytes before it are hashed once
    // for both, which for a number near the image's end halves the time a board waits for it.
    const std::size_t same = std::size_t(std::min<std::uint64_t>(numbering.offset, image.size()));
    runlog::Sha256 templateHash;
    templateHash.add(image.data(), same);
    runlog::Sha256 writtenHash = templateHash;
    templateHash.add(image.data() + same, image.size() - same);
    templateSha256 = templateHash.hexDigest();
    board.problem = patchImage(image, numbering, number);
    if (!board.problem.empty())
        return board;
    writtenHash.add(image.data() + same, image.size() - same);
    const std::size_t slash = templatePath.rfind('/');
    board.problem = copy.write(slash == std::string::npos ? templatePath : templatePath.substr(slash + 1), image);
    if (!board.problem.empty())
        return board;
    board.path = copy.path();
    board.writtenSha256 = writtenHash.hexDigest();
    return board;
}

} // namespace serialnumber
