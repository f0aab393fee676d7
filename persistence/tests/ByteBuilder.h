#pragma once
// Builds a byte stream field by field, for tests where the layout is the point.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class ByteBuilder {
  public:
    template <typename T>
    ByteBuilder& Put(T value) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    ByteBuilder& U8(uint8_t v) { return Put(v); }
    ByteBuilder& I16(int16_t v) { return Put(v); }
    ByteBuilder& U16(uint16_t v) { return Put(v); }
    ByteBuilder& I32(int32_t v) { return Put(v); }
    ByteBuilder& U32(uint32_t v) { return Put(v); }
    ByteBuilder& F64(double v) { return Put(v); }
    // Framework string of version 17 (UTF-16LE, ASCII only here) or below (one byte a character).
    ByteBuilder& Str(const std::string& ascii, int version = 17) {
        I32(static_cast<int32_t>(ascii.size()));
        for (char c : ascii) {
            U8(static_cast<uint8_t>(c));
            if (version >= 17) U8(0);
        }
        return *this;
    }
    ByteBuilder& Raw(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }

    std::vector<uint8_t> bytes;
};
