// A small host: builds lists with its own copy of the persistence framework, keeps them in its
// own stream and calls libDrukkor.so through dlopen, as an outside program does.

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DrukkorHost.h"
#include "MemoryStream.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// The host's stream: a byte vector with a position, reached only through the callback table.
struct HostBuffer {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
    bool throwOnRead = false;
    bool lieAboutRead = false;
};

int64_t CbPosition(void* c) { return static_cast<HostBuffer*>(c)->pos; }
int32_t CbSetPosition(void* c, int64_t p) {
    if (p < 0) return -1;
    static_cast<HostBuffer*>(c)->pos = p;
    return 0;
}
int64_t CbSize(void* c) { return static_cast<int64_t>(static_cast<HostBuffer*>(c)->bytes.size()); }
int64_t CbRead(void* c, void* buffer, int64_t count) {
    auto* h = static_cast<HostBuffer*>(c);
    if (h->throwOnRead) throw std::runtime_error("host stream failed");
    if (h->lieAboutRead) return count + 1;
    const int64_t size = static_cast<int64_t>(h->bytes.size());
    const int64_t n = h->pos >= size ? 0 : std::min(count, size - h->pos);
    if (n > 0) std::memcpy(buffer, h->bytes.data() + h->pos, static_cast<size_t>(n));
    h->pos += n;
    return n;
}
int64_t CbWrite(void* c, const void* buffer, int64_t count) {
    auto* h = static_cast<HostBuffer*>(c);
    const size_t end = static_cast<size_t>(h->pos + count);
    if (h->bytes.size() < end) h->bytes.resize(end);
    std::memcpy(h->bytes.data() + h->pos, buffer, static_cast<size_t>(count));
    h->pos += count;
    return count;
}
int32_t CbTruncate(void* c, int64_t size) {
    static_cast<HostBuffer*>(c)->bytes.resize(static_cast<size_t>(size));
    return 0;
}

DrukkorStream StreamOver(HostBuffer& buffer) {
    return DrukkorStream{&buffer, CbPosition, CbSetPosition, CbSize, CbRead, CbWrite, CbTruncate};
}

std::vector<uint8_t> Saved(TUniversalList& list, bool packed = false) {
    TMemoryStream stream;
    EXPECT_TRUE(list.SaveTo_ExternMemoryStream(stream, packed, u"", 0));
    return stream.Bytes();
}

// A text block as the contract lays it out.
struct HostText {
    std::vector<uint8_t> block;
    explicit HostText(const std::u16string& text) : block(sizeof(int32_t) + text.size() * 2) {
        const int32_t count = static_cast<int32_t>(text.size());
        std::memcpy(block.data(), &count, sizeof count);
        std::memcpy(block.data() + sizeof count, text.data(), text.size() * 2);
    }
    const DrukkorText* get() const { return reinterpret_cast<const DrukkorText*>(block.data()); }
};

class Drukkor {
  public:
    Drukkor() {
        handle_ = dlopen(ANKORADE_TEST_DRUKKOR, RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) throw std::runtime_error(dlerror());
        Bind(GetModuleList, "GetModuleList");
        Bind(SetOptions, "SetOptions");
        Bind(AssignStaticValues, "AssignStaticValues");
        Bind(CreatePipelines, "CreatePipelines");
        Bind(GetPictureDimensions, "GetPictureDimensions");
        Bind(CreateConstFile, "CreateConstFile");
        Bind(GetReport, "GetReport");
        Bind(FreeText, "DrukkorFreeText");
    }
    ~Drukkor() { dlclose(handle_); }
    Drukkor(const Drukkor&) = delete;
    Drukkor& operator=(const Drukkor&) = delete;

    int32_t (*GetModuleList)(DrukkorText**) = nullptr;
    int32_t (*SetOptions)(DrukkorStream*) = nullptr;
    int32_t (*AssignStaticValues)(DrukkorStream*) = nullptr;
    int32_t (*CreatePipelines)(DrukkorStream*) = nullptr;
    int32_t (*GetPictureDimensions)(const DrukkorText*, const DrukkorText*, int32_t*, int32_t*) = nullptr;
    int32_t (*CreateConstFile)(const DrukkorText*, const DrukkorText*) = nullptr;
    int32_t (*GetReport)(DrukkorStream*) = nullptr;
    void (*FreeText)(DrukkorText*) = nullptr;

    std::u16string ModuleList() {
        DrukkorText* text = nullptr;
        EXPECT_EQ(GetModuleList(&text), 0);
        if (text == nullptr) return {};
        std::u16string result(reinterpret_cast<const char16_t*>(DrukkorTextUnits(text)),
                              static_cast<size_t>(text->count));
        FreeText(text);
        return result;
    }

  private:
    template <typename F>
    void Bind(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(handle_, name));
        if (f == nullptr) throw std::runtime_error(std::string("missing export ") + name);
    }
    void* handle_ = nullptr;
};

class DrukkorHostTest : public ::testing::Test {
  protected:
    Drukkor lib;
};

TEST_F(DrukkorHostTest, ModuleListNamesTheThreeKitsEachEndedByCrLf) {
    EXPECT_EQ(lib.ModuleList(), u"Master\r\nCommon\r\nKPZ\r\n");
    EXPECT_EQ(lib.GetModuleList(nullptr), -6);
    lib.FreeText(nullptr);  // allowed
}

TEST_F(DrukkorHostTest, AMissingStreamHasEachExportsOwnCode) {
    EXPECT_EQ(lib.SetOptions(nullptr), -5);
    EXPECT_EQ(lib.AssignStaticValues(nullptr), -5);
    EXPECT_EQ(lib.CreatePipelines(nullptr), -4);
    EXPECT_EQ(lib.GetReport(nullptr), -3);

    // A table without all its callbacks is no stream either.
    HostBuffer buffer;
    DrukkorStream partial = StreamOver(buffer);
    partial.truncate = nullptr;
    EXPECT_EQ(lib.SetOptions(&partial), -5);
    EXPECT_EQ(lib.AssignStaticValues(&partial), -5);
    EXPECT_EQ(lib.CreatePipelines(&partial), -4);
    EXPECT_EQ(lib.GetReport(&partial), -3);
}

TEST_F(DrukkorHostTest, AStreamWithoutAReadableListHasEachExportsOwnCode) {
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}}) {
        HostBuffer buffer{bytes};
        DrukkorStream stream = StreamOver(buffer);
        EXPECT_EQ(lib.SetOptions(&stream), -2);
        EXPECT_EQ(lib.AssignStaticValues(&stream), -2);
        EXPECT_EQ(lib.CreatePipelines(&stream), -3);
    }
}

TEST_F(DrukkorHostTest, SetOptionsRefusesAnEmptyListAndStoresOneWithObjects) {
    TUniversalList empty;
    HostBuffer emptyBuffer{Saved(empty)};
    DrukkorStream emptyStream = StreamOver(emptyBuffer);
    EXPECT_EQ(lib.SetOptions(&emptyStream), -1);

    TUniversalList options;
    options.NewItem(1, 0, 0, "Current")->PrepareChildList()->NewItem(2, 0, 0, "Deeper");
    for (bool packed : {false, true}) {
        HostBuffer buffer{Saved(options, packed)};
        DrukkorStream stream = StreamOver(buffer);
        EXPECT_EQ(lib.SetOptions(&stream), 0) << "packed " << packed;
        // The host's stream is still a list it can read (unpacked in place when it was packed).
        TMemoryStream back(buffer.bytes);
        TUniversalList reread;
        EXPECT_TRUE(reread.LoadFrom_ExternMemoryStream(back, u"", true));
        EXPECT_EQ(reread.Count(), 1);
    }
}

TEST_F(DrukkorHostTest, KitListsAreDispatchedByExactKitName) {
    TUniversalList lowerCase;
    lowerCase.NewItem(1, 0, 0, "master")->PrepareChildList()->NewItem(2, 0, 0, "Label1");
    HostBuffer lowerBuffer{Saved(lowerCase)};
    DrukkorStream lowerStream = StreamOver(lowerBuffer);
    EXPECT_EQ(lib.AssignStaticValues(&lowerStream), 0);
    lowerBuffer.pos = 0;
    EXPECT_EQ(lib.CreatePipelines(&lowerStream), 0);

    TUniversalList childless;
    childless.NewItem(1, 0, 0, "Master");
    HostBuffer childlessBuffer{Saved(childless)};
    DrukkorStream childlessStream = StreamOver(childlessBuffer);
    EXPECT_EQ(lib.AssignStaticValues(&childlessStream), -1);
    EXPECT_EQ(lib.CreatePipelines(&childlessStream), -2);
}

TEST_F(DrukkorHostTest, KitOperationsNotYetBuiltSayNotAvailable) {
    TUniversalList values;
    values.NewItem(1, 0, 0, "Common")->PrepareChildList()->NewItem(2, 0, 0, "Label1");
    HostBuffer buffer{Saved(values)};
    DrukkorStream stream = StreamOver(buffer);
    EXPECT_EQ(lib.AssignStaticValues(&stream), DRUKKOR_NOT_AVAILABLE);
    EXPECT_EQ(lib.CreatePipelines(&stream), DRUKKOR_NOT_AVAILABLE);

    HostBuffer report{{1, 2, 3}};
    DrukkorStream reportStream = StreamOver(report);
    EXPECT_EQ(lib.GetReport(&reportStream), DRUKKOR_NOT_AVAILABLE);
    EXPECT_EQ(report.bytes, (std::vector<uint8_t>{1, 2, 3}));  // no archive, no change

    int32_t height = -7, width = -7;
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), HostText(u"Image1").get(), &height, &width),
              DRUKKOR_NOT_AVAILABLE);
    EXPECT_EQ(height, -7);
    EXPECT_EQ(width, -7);

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "drukkor-const-test.pas";
    std::filesystem::remove(path);
    EXPECT_EQ(lib.CreateConstFile(HostText(u"Common").get(), HostText(path.u16string()).get()),
              DRUKKOR_NOT_AVAILABLE);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DrukkorHostTest, UnknownKitsAndMissingArguments) {
    int32_t height = 0, width = 0;
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"kpz").get(), HostText(u"Image1").get(), &height, &width), -3);
    EXPECT_EQ(lib.GetPictureDimensions(nullptr, HostText(u"Image1").get(), &height, &width), -3);
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), nullptr, &height, &width), -6);
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), HostText(u"Image1").get(), nullptr, &width), -6);
    EXPECT_EQ(lib.CreateConstFile(HostText(u"Nope").get(), HostText(u"/tmp/x.pas").get()), -3);
    EXPECT_EQ(lib.CreateConstFile(HostText(u"KPZ").get(), nullptr), -6);
}

TEST_F(DrukkorHostTest, AFailingHostStreamNeverEscapesAsACrash) {
    TUniversalList options;
    options.NewItem(1, 0, 0, "Current");
    HostBuffer throwing{Saved(options)};
    throwing.throwOnRead = true;
    DrukkorStream stream = StreamOver(throwing);
    EXPECT_EQ(lib.SetOptions(&stream), DRUKKOR_INTERNAL_ERROR);
    EXPECT_EQ(lib.AssignStaticValues(&stream), DRUKKOR_INTERNAL_ERROR);

    HostBuffer lying{Saved(options)};
    lying.lieAboutRead = true;
    DrukkorStream lyingStream = StreamOver(lying);
    EXPECT_EQ(lib.SetOptions(&lyingStream), -2);

    // The lock was released on the way out: the next call works.
    HostBuffer good{Saved(options)};
    DrukkorStream goodStream = StreamOver(good);
    EXPECT_EQ(lib.SetOptions(&goodStream), 0);
}

TEST_F(DrukkorHostTest, CallsFromSeveralThreadsAreServedOneAtATime) {
    TUniversalList options;
    options.NewItem(1, 0, 0, "Current");
    const std::vector<uint8_t> bytes = Saved(options);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                HostBuffer buffer{bytes};
                DrukkorStream stream = StreamOver(buffer);
                if (lib.SetOptions(&stream) != 0) ++failures;
                if (lib.ModuleList() != u"Master\r\nCommon\r\nKPZ\r\n") ++failures;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(DrukkorLoading, LoadsAndUnloadsTwice) {
    for (int round = 0; round < 2; ++round) {
        Drukkor lib;
        EXPECT_EQ(lib.ModuleList(), u"Master\r\nCommon\r\nKPZ\r\n") << "round " << round;
        int32_t h = 0, w = 0;
        EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), HostText(u"Image1").get(), &h, &w),
                  DRUKKOR_NOT_AVAILABLE);
        TUniversalList options;
        options.NewItem(1, 0, 0, "Current");
        HostBuffer buffer{Saved(options)};
        DrukkorStream stream = StreamOver(buffer);
        EXPECT_EQ(lib.SetOptions(&stream), 0);
    }
}

}  // namespace
