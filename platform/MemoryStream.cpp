#include "MemoryStream.h"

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

void TMemoryStream::Write(const void* buffer, size_t n) {
    if (n == 0) return;
    const size_t end = position_ + n;
    if (end > data_.size()) data_.resize(end);
    std::memcpy(data_.data() + position_, buffer, n);
    position_ = end;
}

void TMemoryStream::SetSize(size_t size) {
    data_.resize(size);
    if (position_ > size) position_ = size;
}

void TMemoryStream::Clear() {
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

std::vector<uint8_t> TMemoryStream::TakeBytes() {
    std::vector<uint8_t> bytes = std::move(data_);
    data_.clear();
    position_ = 0;
    return bytes;
}

void TMemoryStream::Assign(std::vector<uint8_t> bytes) {
    data_ = std::move(bytes);
    position_ = 0;
}

bool TMemoryStream::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    std::vector<uint8_t> bytes(size);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return false;
    Assign(std::move(bytes));
    return true;
}

bool TMemoryStream::SaveToFile(const std::filesystem::path& path, int* error) const {
    return WriteFileAtomically(path, data_.data(), data_.size(), error);
}
