/*
 * Turns the one result code shared by saving and loading into fixed English text, and sorts the
 * results that mean a save took effect from the rest.
 */
#include "listfile/ListError.h"

const char* Describe(ListError error) {
    switch (error) {
    case ListError::None:
        return "no error";
    case ListError::TextHasZeroByte:
        return "a text holds a zero byte";
    case ListError::TableOutOfRange:
        return "a count of the table is out of range";
    // Also the answer when the target is a folder or is not writable, before anything is created.
    case ListError::CannotCreate:
        return "the file cannot be created";
    case ListError::WriteFailed:
        return "a write failed";
    // Returned before the new file is renamed over the list, so the old list is still in place.
    case ListError::BackupFailed:
        return "the previous file could not be kept as a backup";
    case ListError::CommitFailed:
        return "the new file could not replace the old one";
    // This and the next two arise only after that rename succeeded.
    case ListError::SavedWithoutBackup:
        return "saved, but the previous file could not be renamed to the backup";
    case ListError::SavedNotSynced:
        return "saved, but the folder could not be synced to disk";
    case ListError::SavedWithoutBackupNotSynced:
        return "saved, but without the backup and with the folder not synced to disk";
    case ListError::CannotOpen:
        return "the file cannot be opened";
    case ListError::NotAFile:
        return "not a regular file";
    case ListError::CannotRead:
        return "the file cannot be read";
    case ListError::TooLarge:
        return "the file is larger than any list";
    case ListError::UnexpectedEnd:
        return "a field runs past the end of the file";
    case ListError::CountOutOfRange:
        return "the position count is out of range";
    case ListError::LineCountOutOfRange:
        return "a line count is out of range";
    case ListError::TextLengthOutOfRange:
        return "a text length is out of range";
    case ListError::MissingZeroByte:
        return "a text field holds no zero byte";
    case ListError::TrailingBytes:
        return "bytes follow the last position";
    case ListError::ChangedWhileRead:
        return "the file changed while it was read";
    }
    // Reached only by a value that matches no case; with no default label, a compiler can warn
    // about an enumerator left out.
    return "unknown error";
}

// A new outcome that leaves the file replaced must be added here, or callers will take it for a
// failed save.
bool IsSaved(ListError error) {
    return error == ListError::None || error == ListError::SavedWithoutBackup || error == ListError::SavedNotSynced ||
           error == ListError::SavedWithoutBackupNotSynced;
}
