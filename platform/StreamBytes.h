#pragma once
// The byte buffer of the memory streams. Two things differ from a plain std::vector<uint8_t>:
//
// - Growing it leaves the new bytes as they are instead of zeroing them. Streams grow in order to
//   be written (a file read into them, a packed stream decoded into them, a save appended), so a
//   zero fill is one more pass over every byte for nothing. Whoever grows the buffer must write
//   what it grew by before anyone reads it (TMemoryStream zeroes where a gap is left).
// - Large buffers (from a quarter of a megabyte: a file, an unpacked project, a calculation's
//   hand-over buffers and answers) sit on mappings of their own, on huge pages where the system
//   offers them. From the general heap a buffer is faulted in a page at a time, and each fault costs
//   more than reading the page (in a virtual machine tens of microseconds: a tool's 0.7 MB answer
//   took 168 faults); and a program that calculates again and again left the heap in pieces
//   between its windows' long-lived objects, growing by 5 to 7 MB over 35 calculations.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// From this size on a buffer gets a mapping of its own, on huge pages where the system offers them.
inline constexpr size_t kStreamBytesMappedFrom = size_t{256} << 10;

void* AllocateStreamBytes(size_t size);
// `size` is the size the block was asked for with.
void ReleaseStreamBytes(void* block, size_t size) noexcept;
// Fetches the pages of a buffer that is about to be written whole in one call, where the system
// can, instead of one fault per page as the writer reaches them.
void PrefaultStreamBytes(void* begin, size_t size) noexcept;

// A byte vector with the interface of std::vector that the streams use. Its own class rather than
// std::vector with another allocator: the standard library copies into vectors with allocators of
// their own byte by byte, where this one copies with memcpy.
class TStreamBytes {
  public:
    using value_type = uint8_t;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = uint8_t&;
    using const_reference = const uint8_t&;
    using pointer = uint8_t*;
    using const_pointer = const uint8_t*;
    using iterator = uint8_t*;
    using const_iterator = const uint8_t*;

    TStreamBytes() noexcept = default;
    TStreamBytes(const uint8_t* first, const uint8_t* last) { AssignCopy(first, static_cast<size_t>(last - first)); }
    template <std::contiguous_iterator It>
    TStreamBytes(It first, It last) {
        AssignCopy(reinterpret_cast<const uint8_t*>(std::to_address(first)), static_cast<size_t>(last - first));
    }
    TStreamBytes(const TStreamBytes& other) { AssignCopy(other.data_, other.size_); }
    TStreamBytes(TStreamBytes&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    TStreamBytes& operator=(const TStreamBytes& other) {
        if (this != &other) {
            TStreamBytes copy(other);
            swap(copy);
        }
        return *this;
    }
    TStreamBytes& operator=(TStreamBytes&& other) noexcept {
        TStreamBytes taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~TStreamBytes() { ReleaseStreamBytes(data_, capacity_); }

    void swap(TStreamBytes& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    uint8_t* data() noexcept { return data_; }
    const uint8_t* data() const noexcept { return data_; }
    size_t size() const noexcept { return size_; }
    size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    uint8_t* begin() noexcept { return data_; }
    uint8_t* end() noexcept { return data_ + size_; }
    const uint8_t* begin() const noexcept { return data_; }
    const uint8_t* end() const noexcept { return data_ + size_; }
    uint8_t& operator[](size_t i) noexcept { return data_[i]; }
    const uint8_t& operator[](size_t i) const noexcept { return data_[i]; }

    void reserve(size_t capacity) {
        if (capacity > capacity_) Reallocate(capacity);
    }
    // Bytes that the size grows by are left as they are: whoever grows it writes them.
    void resize(size_t size) {
        if (size > capacity_) Reallocate(size);
        size_ = size;
    }
    void push_back(uint8_t b) {
        if (size_ == capacity_) Reallocate(std::max<size_t>(2 * capacity_, 64));
        data_[size_++] = b;
    }
    uint8_t* insert(const uint8_t* position, const uint8_t* first, const uint8_t* last) {
        const size_t at = static_cast<size_t>(position - data_);
        const size_t n = static_cast<size_t>(last - first);
        if (n == 0) return data_ + at;
        if (first >= data_ && first < data_ + capacity_) {
            // Bytes of this buffer itself: copied aside first, as growing may move them.
            const TStreamBytes aside(first, last);
            return insert(data_ + at, aside.begin(), aside.end());
        }
        if (size_ + n > capacity_) Reallocate(std::max(size_ + n, 2 * capacity_));
        if (at < size_) std::memmove(data_ + at + n, data_ + at, size_ - at);
        std::memcpy(data_ + at, first, n);
        size_ += n;
        return data_ + at;
    }
    void clear() noexcept { size_ = 0; }
    void shrink_to_fit() {
        if (size_ < capacity_) Reallocate(size_);
    }

    bool operator==(const TStreamBytes& other) const noexcept { return Equal(other.data_, other.size_); }
    bool operator==(const std::vector<uint8_t>& other) const noexcept { return Equal(other.data(), other.size()); }

  private:
    void AssignCopy(const uint8_t* bytes, size_t n) {
        resize(n);
        if (n > 0) std::memcpy(data_, bytes, n);
    }
    // Out of line, so that the inline writers stay small.
    void Reallocate(size_t capacity);
    bool Equal(const uint8_t* bytes, size_t n) const noexcept {
        return n == size_ && (n == 0 || std::memcmp(data_, bytes, n) == 0);
    }

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

inline std::vector<uint8_t> ToByteVector(const TStreamBytes& bytes) {
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
inline TStreamBytes ToStreamBytes(const std::vector<uint8_t>& bytes) {
    return TStreamBytes(bytes.data(), bytes.data() + bytes.size());
}
