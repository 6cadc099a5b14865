#include "listfile/ListError.h"

const char* Describe(ListError error) {
    switch (error) {
    case ListError::None:
        return "no error";
    case ListError::TextTooLong:
        return "a text is longer than 255 bytes";
    case ListError::TableOutOfRange:
        return "a count of the table is out of range";
    case ListError::CannotCreate:
        return "the file cannot be created";
    case ListError::WriteFailed:
        return "a write failed";
    case ListError::CommitFailed:
        return "the new file could not replace the old one";
    case ListError::CannotOpen:
        return "the file cannot be opened";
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
    }
    return "unknown error";
}
