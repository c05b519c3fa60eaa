#pragma once

#include <string>
#include <sys/stat.h>

namespace runlog {

// A folder of this user's alone, open for work through its descriptor (openat, unlinkat, fstatat):
// a real folder, not a link, owned by this user, that no other user may write in. Whoever may write
// in a folder of ours, or put a link or a folder of their own in its place, could send the records
// elsewhere, have files that are not ours removed, or rewrite the bench log; such a folder is not
// used at all, and problem() says why.
class OwnFolder
{
public:
    // Makes the missing folders of the path, for this user alone. The last checkedLevels folders of
    // the path are opened one inside the other, each without following a link, and each checked;
    // those above are the user's own choice (XDG_STATE_HOME, HOME), and may be links.
    OwnFolder(const std::string &path, int checkedLevels);
    ~OwnFolder();
    OwnFolder(const OwnFolder &) = delete;
    OwnFolder &operator=(const OwnFolder &) = delete;

    // -1 when the folder is not to be used.
    int descriptor() const { return m_folder; }
    const std::string &problem() const { return m_problem; }

private:
    int m_folder = -1;
    std::string m_problem;
};

// Whether what status describes is owner's alone, and if not, why: not of that type (S_IFDIR,
// S_IFREG), owned by another user, or writable by others. The one rule for every file and folder
// Quellart keeps in a shared or state place; each caller words the reason for its reader.
enum class Ownership { Ours, OtherType, OtherOwner, WritableByOthers };
Ownership ownership(const struct stat &status, mode_t type, uid_t owner);

// That rule for this user, as a sentence for a record; empty when it is ours. name says what it is.
std::string notOurOwn(const struct stat &status, mode_t type, const std::string &name);

// The folders of the path that are missing, made for this user alone. Returns the part that could
// not be made, with why; empty when the whole path is there.
std::string makeDirectories(const std::string &path);

} // namespace runlog
