#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

// The longest text a list file can hold, in bytes (one Windows-1251 byte per character).
inline constexpr int kMaxTextBytes = 255;

// A text of at most kMaxTextBytes Windows-1251 bytes, held in place. A full goods list holds 181,500 texts;
// a heap block for each would cost more memory than the texts themselves and a page fault every few texts
// when a list is read. Only the bytes in use are copied and compared; the rest of the storage is never read.
//
// Every box that types a stored text holds at most kMaxTextBytes bytes and every list file text fits, so a
// longer text never reaches a record; should one be given, its first kMaxTextBytes bytes are kept.
class ShortText {
public:
    // Leaves the bytes unwritten: building an empty record touches one byte per text.
    ShortText() noexcept {}
    ShortText(std::string_view text) noexcept { assign(text); }
    ShortText(const std::string& text) noexcept { assign(text); }
    ShortText(const char* text) noexcept { assign(std::string_view(text)); }
    ShortText(const ShortText& other) noexcept { assign(other.view()); }
    ShortText& operator=(const ShortText& other) noexcept {
        assign(other.view());
        return *this;
    }
    ShortText& operator=(std::string_view text) noexcept { return assign(text); }
    ShortText& operator=(const std::string& text) noexcept { return assign(text); }
    ShortText& operator=(const char* text) noexcept { return assign(std::string_view(text)); }

    ShortText& assign(std::string_view text) noexcept {
        size_ = static_cast<uint8_t>(std::min(text.size(), size_t{kMaxTextBytes}));
        // memmove: the text may be a view of this one.
        std::memmove(bytes_, text.data(), size_);
        return *this;
    }
    ShortText& assign(const char* begin, const char* end) noexcept {
        return assign(std::string_view(begin, static_cast<size_t>(end - begin)));
    }
    void clear() noexcept { size_ = 0; }

    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const char* data() const noexcept { return bytes_; }
    const char* begin() const noexcept { return bytes_; }
    const char* end() const noexcept { return bytes_ + size_; }
    char operator[](size_t i) const noexcept { return bytes_[i]; }
    std::string_view view() const noexcept { return {bytes_, size_}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const ShortText& a, const ShortText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const ShortText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const ShortText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const ShortText& a, const char* b) noexcept { return a.view() == b; }

private:
    uint8_t size_ = 0;
    char bytes_[kMaxTextBytes];
};

static_assert(sizeof(ShortText) == kMaxTextBytes + 1);

// For test failure messages: the bytes as they are.
std::ostream& operator<<(std::ostream& out, const ShortText& text);
