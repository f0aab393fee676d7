#include "Lzhuf.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kRingSize = 4096;
constexpr int kMaxMatch = 60;
constexpr int kThreshold = 2;  // matches shorter than kThreshold + 1 are sent as literals
constexpr int kSymbols = 256 - kThreshold + kMaxMatch;  // literals plus match lengths
constexpr int kTableSize = kSymbols * 2 - 1;            // nodes of the code tree
constexpr int kRoot = kTableSize - 1;
constexpr unsigned kMaxFreq = 0x8000;

// The upper 6 bits of a match position use a fixed prefix code; the lower 6 go verbatim.
struct PositionCode {
    std::array<uint8_t, 64> length{};
    std::array<uint8_t, 64> code{};    // left-aligned in 8 bits
    std::array<uint8_t, 256> upper{};  // first 8 stream bits -> upper 6 position bits
    std::array<uint8_t, 256> lengthByPrefix{};
};

constexpr PositionCode MakePositionCode() {
    // How many of the 64 upper values get a code of 3, 4, ... 8 bits (a complete prefix code).
    constexpr int kCount[6] = {1, 3, 8, 12, 24, 16};
    PositionCode pc;
    int value = 0;
    unsigned next = 0;  // canonical code, left-aligned in 8 bits
    for (int len = 3; len <= 8; ++len) {
        for (int k = 0; k < kCount[len - 3]; ++k, ++value) {
            pc.length[value] = static_cast<uint8_t>(len);
            pc.code[value] = static_cast<uint8_t>(next);
            const unsigned span = 1u << (8 - len);
            for (unsigned b = next; b < next + span; ++b) {
                pc.upper[b] = static_cast<uint8_t>(value);
                pc.lengthByPrefix[b] = static_cast<uint8_t>(len);
            }
            next += span;
        }
    }
    return pc;
}

constexpr PositionCode kPosition = MakePositionCode();

// The adaptive Huffman tree. Siblings sit in pairs (son, son + 1); a node's son value at or
// above kTableSize marks a leaf and holds its symbol plus kTableSize. Encoder and decoder must
// update it identically after every symbol.
class AdaptiveTree {
  public:
    AdaptiveTree() {
        for (int i = 0; i < kSymbols; ++i) {
            freq_[i] = 1;
            son_[i] = i + kTableSize;
            parent_[i + kTableSize] = i;
        }
        for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
            freq_[j] = freq_[i] + freq_[i + 1];
            son_[j] = i;
            parent_[i] = parent_[i + 1] = j;
        }
        freq_[kTableSize] = 0xFFFF;  // sentinel that stops the reordering scan
        parent_[kRoot] = 0;
    }

    int Son(int node) const { return son_[node]; }
    int Parent(int node) const { return parent_[node]; }

    void Update(int symbol) {
        if (freq_[kRoot] == kMaxFreq) Rebuild();
        int c = parent_[symbol + kTableSize];
        do {
            const unsigned k = ++freq_[c];
            // Keep the frequencies ordered: move the node past all lighter nodes after it.
            int l = c + 1;
            if (k > freq_[l]) {
                while (k > freq_[++l]) {
                }
                --l;
                freq_[c] = freq_[l];
                freq_[l] = k;

                const int i = son_[c];
                parent_[i] = l;
                if (i < kTableSize) parent_[i + 1] = l;

                const int j = son_[l];
                son_[l] = i;
                parent_[j] = c;
                if (j < kTableSize) parent_[j + 1] = c;
                son_[c] = j;

                c = l;
            }
        } while ((c = parent_[c]) != 0);
    }

  private:
    // Halves all frequencies and builds the tree anew once the root's count reaches the limit.
    void Rebuild() {
        int j = 0;
        for (int i = 0; i < kTableSize; ++i) {
            if (son_[i] >= kTableSize) {
                freq_[j] = (freq_[i] + 1) / 2;
                son_[j] = son_[i];
                ++j;
            }
        }
        for (int i = 0, j2 = kSymbols; j2 < kTableSize; i += 2, ++j2) {
            const unsigned f = freq_[i] + freq_[i + 1];
            freq_[j2] = f;
            int k = j2 - 1;
            while (f < freq_[k]) --k;
            ++k;
            std::copy_backward(freq_.begin() + k, freq_.begin() + j2, freq_.begin() + j2 + 1);
            freq_[k] = f;
            std::copy_backward(son_.begin() + k, son_.begin() + j2, son_.begin() + j2 + 1);
            son_[k] = i;
        }
        for (int i = 0; i < kTableSize; ++i) {
            const int k = son_[i];
            if (k >= kTableSize) {
                parent_[k] = i;
            } else {
                parent_[k] = parent_[k + 1] = i;
            }
        }
    }

    std::array<unsigned, kTableSize + 1> freq_{};
    std::array<int, kTableSize + kSymbols> parent_{};
    std::array<int, kTableSize> son_{};
};

class BitReader {
  public:
    BitReader(const uint8_t* data, size_t n) : data_(data), bits_(n * 8) {}

    bool Bit(unsigned& bit) {
        if (pos_ >= bits_) return false;
        bit = (data_[pos_ >> 3] >> (7 - (pos_ & 7))) & 1u;
        ++pos_;
        return true;
    }
    bool Bits(int count, unsigned& value) {
        for (int k = 0; k < count; ++k) {
            unsigned bit;
            if (!Bit(bit)) return false;
            value = (value << 1) | bit;
        }
        return true;
    }

  private:
    const uint8_t* data_;
    size_t bits_;
    size_t pos_ = 0;
};

class BitWriter {
  public:
    void Put(uint64_t code, int count) {  // the lowest `count` bits of code, highest first
        for (int k = count - 1; k >= 0; --k) {
            acc_ = static_cast<uint8_t>((acc_ << 1) | ((code >> k) & 1u));
            if (++fill_ == 8) {
                out_.push_back(acc_);
                acc_ = 0;
                fill_ = 0;
            }
        }
    }
    std::vector<uint8_t> Finish() {
        if (fill_ > 0) out_.push_back(static_cast<uint8_t>(acc_ << (8 - fill_)));
        fill_ = 0;
        return std::move(out_);
    }

  private:
    std::vector<uint8_t> out_;
    uint8_t acc_ = 0;
    int fill_ = 0;
};

std::array<uint8_t, kRingSize> InitialRing() {
    std::array<uint8_t, kRingSize> ring{};
    std::fill(ring.begin(), ring.begin() + (kRingSize - kMaxMatch), uint8_t{' '});
    return ring;
}

}  // namespace

std::optional<TStreamBytes> LzhufDecode(const uint8_t* src, size_t n, size_t unpackedSize) {
    TStreamBytes out;
    if (unpackedSize == 0) return out;
    // The smallest item (a match of 60 bytes) takes 10 bits, so the input bounds the output;
    // the reserve is a guess that growth corrects, never a promise taken from the stream.
    out.reserve(std::min(unpackedSize, n * 8));

    AdaptiveTree tree;
    BitReader in(src, n);
    std::array<uint8_t, kRingSize> ring = InitialRing();
    unsigned r = kRingSize - kMaxMatch;

    while (out.size() < unpackedSize) {
        int node = tree.Son(kRoot);
        while (node < kTableSize) {
            unsigned bit;
            if (!in.Bit(bit)) return std::nullopt;
            node = tree.Son(node + static_cast<int>(bit));
        }
        const int symbol = node - kTableSize;
        tree.Update(symbol);

        if (symbol < 256) {
            const auto b = static_cast<uint8_t>(symbol);
            out.push_back(b);
            ring[r] = b;
            r = (r + 1) & (kRingSize - 1);
            continue;
        }

        unsigned prefix = 0;
        if (!in.Bits(8, prefix)) return std::nullopt;
        unsigned low = prefix;
        if (!in.Bits(kPosition.lengthByPrefix[prefix] - 2, low)) return std::nullopt;
        const unsigned position = (unsigned{kPosition.upper[prefix]} << 6) | (low & 0x3F);

        const size_t length = static_cast<size_t>(symbol - 255 + kThreshold);
        if (length > unpackedSize - out.size()) return std::nullopt;
        unsigned from = (r - position - 1) & (kRingSize - 1);
        for (size_t k = 0; k < length; ++k) {
            const uint8_t b = ring[from];
            from = (from + 1) & (kRingSize - 1);
            out.push_back(b);
            ring[r] = b;
            r = (r + 1) & (kRingSize - 1);
        }
    }
    return out;
}

std::vector<uint8_t> LzhufEncode(const uint8_t* src, size_t n) {
    // A plain hash-chain match search over the input; it only has to be correct, not fast or
    // tight, and it never refers to the blank ring contents that precede the data.
    constexpr size_t kMinMatch = kThreshold + 1;
    constexpr size_t kMaxDistance = kRingSize - kMaxMatch;
    constexpr int kChainDepth = 64;
    constexpr size_t kHashSize = 1u << 14;
    std::vector<int64_t> head(kHashSize, -1);
    std::vector<int64_t> prev(n, -1);
    auto hash = [&](size_t p) {
        return ((size_t{src[p]} << 8) ^ (size_t{src[p + 1]} << 4) ^ src[p + 2]) * 2654435761u % kHashSize;
    };
    auto insert = [&](size_t p) {
        if (n - p < kMinMatch) return;
        const size_t h = hash(p);
        prev[p] = head[h];
        head[h] = static_cast<int64_t>(p);
    };

    AdaptiveTree tree;
    BitWriter out;
    auto putSymbol = [&](int symbol) {
        uint64_t code = 0;
        int depth = 0;
        int node = tree.Parent(symbol + kTableSize);
        do {
            code |= uint64_t(node & 1) << depth;
            ++depth;
        } while ((node = tree.Parent(node)) != kRoot);
        out.Put(code, depth);
        tree.Update(symbol);
    };

    size_t x = 0;
    while (x < n) {
        size_t bestLength = 0;
        size_t bestDistance = 0;
        if (n - x >= kMinMatch) {
            const size_t limit = std::min(n - x, size_t{kMaxMatch});
            int64_t candidate = head[hash(x)];
            for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
                const auto c = static_cast<size_t>(candidate);
                if (x - c > kMaxDistance) break;
                size_t length = 0;
                while (length < limit && src[c + length] == src[x + length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = x - c;
                    if (length == limit) break;
                }
                candidate = prev[c];
            }
        }
        if (bestLength >= kMinMatch) {
            putSymbol(static_cast<int>(bestLength) + 255 - kThreshold);
            const unsigned position = static_cast<unsigned>(bestDistance - 1);
            const unsigned upper = position >> 6;
            out.Put(kPosition.code[upper] >> (8 - kPosition.length[upper]), kPosition.length[upper]);
            out.Put(position & 0x3F, 6);
            for (size_t k = 0; k < bestLength; ++k) insert(x + k);
            x += bestLength;
        } else {
            putSymbol(src[x]);
            insert(x);
            ++x;
        }
    }
    return out.Finish();
}
