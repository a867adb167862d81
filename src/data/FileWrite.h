#pragma once
// Writing a whole file the program makes (an exported match, a report's rows, a live page): all
// of it or nothing. The bytes go to a temporary file that takes the name only once every byte is
// on the disk; a short write (a full disk, a file size limit) is a failure, in words the user can
// act on, and the file that was there before is left as it was.
#include <QByteArray>
#include <QString>

namespace th {

// Who may read the file: the club's data (exports, report rows) is the owner's alone; a page
// published for the ground is not.
enum class FileAccess { AsUsual, OwnerOnly };

// Empty when the file was written whole; else why not ("the disk is full: 32768 of 91234 bytes
// could be written, the file was not saved").
QString WriteWholeFile(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::AsUsual);

}  // namespace th
