#include "MemoryStream.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "AtomicFile.h"

size_t TMemoryStream::Read(void* buffer, size_t n) {
    const size_t count = std::min(n, Remaining());
    if (count > 0) std::memcpy(buffer, data_.data() + position_, count);
    position_ += count;
    return count;
}

bool TMemoryStream::ReadExact(void* buffer, size_t n) {
    if (Remaining() < n) return false;
    if (n > 0) std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return true;
}

void TMemoryStream::Grow(size_t size) {
    // Doubling, so that a stream written in many small pieces is moved a few times only.
    if (size > data_.capacity()) data_.reserve(std::max(size, 2 * data_.capacity()));
    SetSize(size);
}

void TMemoryStream::SetSize(size_t size) {
    const size_t old = data_.size();
    data_.resize(size);
    // The buffer leaves grown bytes as they were; a stream's gap reads (and is stored) as zeros.
    if (size > old) std::memset(data_.data() + old, 0, size - old);
    if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

TStreamBytes TMemoryStream::TakeBytes() {
    TStreamBytes bytes = std::move(data_);
    data_.clear();
    position_ = 0;
    return bytes;
}

void TMemoryStream::Assign(TStreamBytes bytes) {
    data_ = std::move(bytes);
    position_ = 0;
}

bool TMemoryStream::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    // Read straight into a buffer that is neither zeroed first nor faulted in page by page.
    TStreamBytes bytes;
    bytes.resize(static_cast<size_t>(size));
    PrefaultStreamBytes(bytes.data(), bytes.size());
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return false;
    Assign(std::move(bytes));
    return true;
}

bool TMemoryStream::SaveToFile(const std::filesystem::path& path, int* error) const {
    return WriteFileAtomically(path, data_.data(), data_.size(), error);
}
