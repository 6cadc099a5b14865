#pragma once

// Why a list could not be written or read. The windows show one message per direction;
// the reason is for tests and for whoever debugs a refused file.
enum class ListError {
    None,
    // Writing
    TextTooLong,
    TableOutOfRange,
    CannotCreate,
    WriteFailed,
    CommitFailed,
    // Reading
    CannotOpen,
    CannotRead,
    TooLarge,
    UnexpectedEnd,
    CountOutOfRange,
    LineCountOutOfRange,
    TextLengthOutOfRange,
    MissingZeroByte,
    TrailingBytes,
};

const char* Describe(ListError error);
