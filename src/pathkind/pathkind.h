#pragma once

#include <QString>

namespace pathkind {

// What a path names, after following links.
enum class PathKind {
    Missing, // or not to be examined (no permission)
    RegularFile,
    Directory,
    Device,
    Fifo,
    Socket,
};

PathKind pathKind(const QString &path);

// "a folder", "a named pipe (FIFO)", ...; empty for Missing.
QString pathKindWords(PathKind kind);

} // namespace pathkind
