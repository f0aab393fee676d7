// A small host: builds lists with its own copy of the persistence framework, keeps them in its
// own stream and calls libDrukkor.so through dlopen, as an outside program does.

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

TEST_F(DrukkorHostTest, PictureDimensionsOfTheKitsComponents) {
    struct Case {
        const char16_t* kit;
        const char16_t* component;
        int32_t code;
        int32_t height;
        int32_t width;
    };
    // 168 x 100 mm at 96 pixels per inch: 168 * 0.03937 * 96 = 634.95, 100 * 0.03937 * 96 = 377.95.
    const Case cases[] = {
        {u"KPZ", u"Bild_I1", 0, 378, 635},
        {u"KPZ", u"bild_i1", 0, 378, 635},  // component names without regard to case
        {u"KPZ", u"TabelleAusschreibung_TH1", -1, -7, -7},
        {u"KPZ", u"NoSuchComponent", -2, -7, -7},
        // 89.959 x 11.113 mm rounds to 90 x 11 mm: 340.2 -> 340 and 41.6 -> 42 pixels.
        {u"Master", u"Header_Logo", 0, 42, 340},
        {u"Master", u"Header_PageNo", -2, -7, -7},  // kept out of the host's reach
    };
    for (const Case& c : cases) {
        int32_t height = -7, width = -7;
        EXPECT_EQ(lib.GetPictureDimensions(HostText(c.kit).get(), HostText(c.component).get(), &height, &width),
                  c.code);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
    }
}

TEST_F(DrukkorHostTest, ConstantsFileLinesByteByByte) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "DrukkorConstCommon.pas";
    std::filesystem::remove(path);
    ASSERT_EQ(lib.CreateConstFile(HostText(u"Common").get(), HostText(path.u16string()).get()), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two spaces, the 19 characters of the name, 22 spaces to 41, then the value.
    const std::string line = "  Common_SubReport_H1" + std::string(22, ' ') + " = 'SubReport_H1';\r\n";
    EXPECT_NE(bytes.find(line), std::string::npos);
    EXPECT_EQ(bytes.rfind("unit DrukkorConstCommon;\r\n", 0), 0u);
    // "für" in code page 1252 is one byte 0xFC.
    EXPECT_NE(bytes.find("Komponentennamen aus der Print DLL (Modul = Common)"), std::string::npos);
    EXPECT_NE(bytes.find("f\xFCr"), std::string::npos);
    EXPECT_NE(bytes.find("\t// SubReports\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("  Common_ppPageBreak1"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "end.\r\n");
    std::filesystem::remove(path);

    // A file that cannot be written is reported, not crashed on.
    EXPECT_EQ(lib.CreateConstFile(HostText(u"Common").get(), HostText(u"/nonexistent-dir/x.pas").get()),
              DRUKKOR_FILE_NOT_WRITTEN);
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
        EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), HostText(u"Bild_I1").get(), &h, &w), 0);
        EXPECT_EQ(w, 635);
        TUniversalList options;
        options.NewItem(1, 0, 0, "Current");
        HostBuffer buffer{Saved(options)};
        DrukkorStream stream = StreamOver(buffer);
        EXPECT_EQ(lib.SetOptions(&stream), 0);
    }
}

}  // namespace
