#pragma once

// Why a list could not be written or read. The windows show one message per direction;
// the reason is for tests and for whoever debugs a refused file.
enum class [[nodiscard]] ListError{
    None,
    // Writing
    TextHasZeroByte,
    TableOutOfRange,
    CannotCreate,
    WriteFailed,
    BackupFailed,
    CommitFailed,
    // Saved: the new file is in place, but the previous one stays as NAME.bak.NNNNNN instead of NAME.bak,
    // or the folder could not be synced (a power cut may still bring the old file back), or both.
    SavedWithoutBackup,
    SavedNotSynced,
    SavedWithoutBackupNotSynced,
    // Reading
    CannotOpen,
    NotAFile,
    CannotRead,
    TooLarge,
    UnexpectedEnd,
    CountOutOfRange,
    LineCountOutOfRange,
    TextLengthOutOfRange,
    MissingZeroByte,
    TrailingBytes,
    ChangedWhileRead,
};

const char* Describe(ListError error);
// Whether the new file is in place.
bool IsSaved(ListError error);
