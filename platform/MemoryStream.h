#pragma once
// A growable in-memory byte stream with a read/write position, the one stream type that the
// persistence framework, the hand-over interface and the file entry points share.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "StreamBytes.h"

class TMemoryStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(TStreamBytes bytes) : data_(std::move(bytes)) {}
    // Copies the bytes: a plain vector cannot hand its buffer over.
    explicit TMemoryStream(const std::vector<uint8_t>& bytes) : data_(bytes.begin(), bytes.end()) {}

    // Copies up to n bytes from the position on; returns how many were available.
    size_t Read(void* buffer, size_t n);
    // True only when all n bytes were there; otherwise nothing is consumed.
    bool ReadExact(void* buffer, size_t n);
    // Writes at the position, growing the stream as needed. Inline: a save writes every field
    // of every record this way. Appending (the usual case) copies the bytes onto the end
    // directly, instead of growing the stream with zeros first and then overwriting them.
    void Write(const void* buffer, size_t n) {
        const size_t end = position_ + n;
        if (position_ == data_.size()) {
            Append(static_cast<const uint8_t*>(buffer), n);
        } else {
            if (end > data_.size()) Grow(end);
            if (n > 0) std::memcpy(data_.data() + position_, buffer, n);
        }
        position_ = end;
    }

    size_t Size() const { return data_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return position_ < data_.size() ? data_.size() - position_ : 0; }
    // Positions past the end are allowed (as with any seekable stream); reads there get nothing.
    void SetPosition(size_t position) { position_ = position; }
    void SetSize(size_t size);
    // Room for size bytes without moving the stream; the size stays as it is (nothing is
    // written, unlike SetSize).
    void Reserve(size_t size) { data_.reserve(size); }
    void Clear();

    const uint8_t* Memory() const { return data_.data(); }
    uint8_t* Memory() { return data_.data(); }
    const TStreamBytes& Bytes() const { return data_; }
    TStreamBytes TakeBytes();
    void Assign(TStreamBytes bytes);
    void Assign(const std::vector<uint8_t>& bytes) { Assign(ToStreamBytes(bytes)); }

    // Whole-file helpers; false on any I/O failure (the stream is then unchanged for Load).
    bool LoadFromFile(const std::filesystem::path& path);
    // Writes a temporary file beside the target and renames it over the target, so a failed
    // save leaves an existing file intact; on failure *error gets the errno that says why.
    bool SaveToFile(const std::filesystem::path& path, int* error = nullptr) const;

    template <typename T>
    void WriteValue(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Write(&value, sizeof(T));  // the machine is little-endian, as the stored format is
    }
    // Inline: the stream readers read every field of every record this way.
    template <typename T>
    bool ReadValue(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (Remaining() < sizeof(T)) return false;
        std::memcpy(&value, data_.data() + position_, sizeof(T));
        position_ += sizeof(T);
        return true;
    }

  private:
    void Grow(size_t size);
    void Append(const uint8_t* bytes, size_t n) {
        const size_t at = data_.size();
        if (at + n > data_.capacity()) Reserve(std::max(at + n, 2 * data_.capacity()));
        data_.resize(at + n);  // leaves the new bytes as they are (StreamBytes.h)
        uint8_t* const target = data_.data() + at;
        // Most writes are single values of up to eight bytes: byte by byte they need no call.
        if (n <= 8) {
            for (size_t i = 0; i < n; ++i) target[i] = bytes[i];
        } else {
            std::memcpy(target, bytes, n);
        }
    }

    TStreamBytes data_;
    size_t position_ = 0;
};

static_assert(std::endian::native == std::endian::little, "the stored formats are little-endian");
