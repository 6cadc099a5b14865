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
    SyncFailed,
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
