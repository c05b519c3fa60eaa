/*
 * Opens a folder only after checking that it is this user's alone. The constructor makes and opens
 * the upper part of the path by name, then goes down the checked levels one descriptor at a time,
 * judging each by ownership through notOurOwn. The first problem ends the walk, and the descriptor
 * is kept only when there was none.
 */
#include "ownfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace runlog {

namespace {

// A link to a folder is refused as ELOOP or ENOTDIR, and told apart only by looking at it once more.
std::string whyNotOpened(int at, const std::string &name, const std::string &path, int error)
{
    struct stat status = {};
    if (fstatat(at, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
        return "the folder " + path + " is a link";
    if (error == ENOTDIR)
        return path + " is not a folder";
    return "cannot open the folder " + path + ": " + std::strerror(error);
}

} // namespace

// The first rule broken is the answer: a link or file of another user's, where a folder is wanted,
// is OtherType and not OtherOwner.
Ownership ownership(const struct stat &status, mode_t type, uid_t owner)
{
    if ((status.st_mode & S_IFMT) != type)
        return Ownership::OtherType;
    if (status.st_uid != owner)
        return Ownership::OtherOwner;
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return Ownership::WritableByOthers;
    return Ownership::Ours;
}

std::string notOurOwn(const struct stat &status, mode_t type, const std::string &name)
{
    switch (ownership(status, type, geteuid())) {
    case Ownership::Ours:
        return {};
    case Ownership::OtherType:
        return name + (type == S_IFDIR ? " is not a folder" : " is not a regular file");
    case Ownership::OtherOwner:
        return name + " belongs to another user (" + std::to_string(status.st_uid) + ")";
    case Ownership::WritableByOthers:
        break;
    }
    return name + " can be written by other users";
}

std::string makeDirectories(const std::string &path)
{
    // The search starts at 1 to pass over the leading slash: "/a/b" makes "/a", then "/a/b".
    // EEXIST also covers a file of that name, which only opening it as a folder tells apart.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot make the folder " + part + ": " + std::strerror(errno);
        if (slash == std::string::npos)
            return {};
    }
}

OwnFolder::OwnFolder(const std::string &path, int checkedLevels)
{
    // Steps back one slash per checked level: "/s/q/runs" with two levels goes from 9 to 4 to 2,
    // so the base is "/s" and "q" and "runs" are checked. Reaching 0 means the walk starts at the
    // root.
    std::size_t split = path.size();
    for (int level = 0; level < checkedLevels && split != std::string::npos && split > 0; ++level)
        split = path.rfind('/', split - 1);
    if (split == std::string::npos) {
        m_problem = "the folder " + path + " is not a full path";
        return;
    }
    const std::string base = split == 0 ? std::string("/") : path.substr(0, split);
    if (split > 0) {
        m_problem = makeDirectories(base);
        if (!m_problem.empty())
            return;
    }
    int at = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) {
        m_problem = "cannot open the folder " + base + ": " + std::strerror(errno);
        return;
    }
    // Empty for the root, so that messages say "/q" and not "//q".
    std::string opened = split == 0 ? std::string() : base;
    for (std::size_t start = split + 1; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty())
            continue;
        opened += '/' + name;
        if (mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST) {
            m_problem = "cannot make the folder " + opened + ": " + std::strerror(errno);
            break;
        }
        // An existing entry passed mkdirat whatever it is, so it is opened without following a
        // link and judged by fstat on the descriptor, which is the very folder the next level is
        // opened in.
        const int folder = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status = {};
        if (folder < 0)
            m_problem = whyNotOpened(at, name, opened, errno);
        else if (fstat(folder, &status) != 0)
            m_problem = "cannot look at the folder " + opened + ": " + std::strerror(errno);
        else
            m_problem = notOurOwn(status, S_IFDIR, "the folder " + opened);
        // The parent is needed until here, as whyNotOpened looks through it. at becomes -1 when
        // the open failed, hence the test before the last close.
        close(at);
        at = folder;
        if (!m_problem.empty())
            break;
    }
    if (m_problem.empty()) {
        m_folder = at;
        return;
    }
    if (at >= 0)
        close(at);
}

OwnFolder::~OwnFolder()
{
    if (m_folder >= 0)
        close(m_folder);
}

} // namespace runlog
