// A small host: builds lists with its own copy of the persistence framework, keeps them in its
// own stream and calls libDrukkor.so through dlopen, as an outside program does.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DrukkorHost.h"
#include "MemoryStream.h"
#include "ObjectPool.h"
#include "PropertyKindsCompound.h"
#include "PropertyLists.h"
#include "ResidentMemory.h"
#include "ScopedTempFolder.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace drukkor_host_test {

namespace {

// The host's stream: a byte vector with a position, reached only through the callback table.
struct HostBuffer {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
    bool throwOnRead = false;
    bool lieAboutRead = false;
    // A full disk: writing past this size fails (-1) or throws; overwriting below it works.
    int64_t capacity = INT64_MAX;
    // A disk that fails for good: once this many bytes were written, every write fails (-1).
    int64_t writableBytes = INT64_MAX;
    bool throwWhenFull = false;
    bool refuseTruncate = false;
    // Runs inside the next read or write callback, once.
    std::function<void()> duringCallback;
    void RunCallbackHook() {
        if (!duringCallback) return;
        const std::function<void()> hook = std::move(duringCallback);
        duringCallback = nullptr;
        hook();
    }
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
    h->RunCallbackHook();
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
    h->RunCallbackHook();
    if (h->pos >= h->capacity) {
        if (h->throwWhenFull) throw std::runtime_error("host disk full");
        return -1;
    }
    if (h->writableBytes <= 0) return -1;
    count = std::min({count, h->capacity - h->pos, h->writableBytes});
    h->writableBytes -= count;
    const size_t end = static_cast<size_t>(h->pos + count);
    if (h->bytes.size() < end) h->bytes.resize(end);
    std::memcpy(h->bytes.data() + h->pos, buffer, static_cast<size_t>(count));
    h->pos += count;
    return count;
}
int32_t CbTruncate(void* c, int64_t size) {
    auto* h = static_cast<HostBuffer*>(c);
    if (h->refuseTruncate || size > h->capacity) return -1;
    h->bytes.resize(static_cast<size_t>(size));
    return 0;
}

DrukkorStream StreamOver(HostBuffer& buffer) {
    return DrukkorStream{&buffer, CbPosition, CbSetPosition, CbSize, CbRead, CbWrite, CbTruncate};
}

std::vector<uint8_t> Saved(TUniversalList& list, bool packed = false) {
    TMemoryStream stream;
    EXPECT_TRUE(list.SaveTo_ExternMemoryStream(stream, packed, u"", 0));
    return ToByteVector(stream.Bytes());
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

// ---------------------------------------------------------------------------------------------
// Lists as a host builds them.

TUniversalObject* KitItem(TUniversalList& list, const std::string& kit) {
    TUniversalObject* item = list.NewItem(list.Count() + 1, 0, 0, kit);
    item->PrepareChildList();
    return item;
}

void StaticText(TUniversalObject* kit, const std::string& component, const std::string& text) {
    TUniversalObject* value = kit->ChildList()->NewItem(kit->ChildList()->Count() + 1, 0, 0, component);
    SetShortProp_Text(value, text, 1);
}

TUniversalObject* Request(TUniversalObject* kit, const std::string& templateName) {
    return kit->ChildList()->NewItem(kit->ChildList()->Count() + 1, 0, 0, templateName);
}

// A text column: the declaration (id -1) and one value per record (ids 0, 1, ...).
void Column(TUniversalObject* request, const std::string& name, const std::vector<std::string>& values,
            const std::vector<int32_t>& ids = {}) {
    TUniversalObject* column =
        request->PrepareChildList()->NewItem(request->ChildList()->Count() + 1, 0, 0, name);
    SetShortProp_Text(column, "", -1);
    for (size_t i = 0; i < values.size(); ++i)
        SetShortProp_Text(column, values[i], ids.empty() ? static_cast<int32_t>(i) : ids[i]);
}

// Fixed values inside the copy: the names object (id -1) and the values object (id -2).
void Fixed(TUniversalObject* request, const std::vector<std::string>& names,
           const std::vector<std::string>& values) {
    TUniversalList* children = request->PrepareChildList();
    TUniversalObject* n = children->NewItem(-1, 0, 0, "Names");
    TUniversalObject* v = children->NewItem(-2, 0, 0, "Values");
    for (size_t i = 0; i < names.size(); ++i) SetShortProp_Text(n, names[i], static_cast<int32_t>(i));
    for (size_t i = 0; i < values.size(); ++i) SetShortProp_Text(v, values[i], static_cast<int32_t>(i));
}

// The archive as a host reads it: every text run of every page, per page in drawing order.
struct Archive {
    int pages = 0;
    std::vector<std::vector<std::string>> texts;  // per page
    std::vector<std::vector<double>> textTops;    // per page, the baseline of each run
    int outlineNodes = 0;
    bool Has(const std::string& text, int page = -1) const {
        for (int p = 0; p < pages; ++p)
            if (page < 0 || page == p)
                for (const std::string& t : texts[static_cast<size_t>(p)])
                    if (t.find(text) != std::string::npos) return true;
        return false;
    }
    // The baseline of the first run holding the text on that page; -1 when none.
    double Top(const std::string& text, int page) const {
        for (size_t k = 0; k < texts[static_cast<size_t>(page)].size(); ++k)
            if (texts[static_cast<size_t>(page)][k].find(text) != std::string::npos)
                return textTops[static_cast<size_t>(page)][k];
        return -1;
    }
};

Archive ReadArchive(const std::vector<uint8_t>& bytes) {
    Archive archive;
    TMemoryStream stream(bytes);
    TUniversalList list;
    EXPECT_TRUE(list.LoadFrom_ExternMemoryStream(stream, u"", true));
    if (list.Count() == 0) return archive;
    EXPECT_EQ(list.GetItem(0)->Name(), "DrukkorArchive");
    EXPECT_EQ(list.GetItem(0)->ID(), 1);
    int32_t count = 0;
    GetShortProp_LongInt(list.GetItem(0), 2, count);
    archive.pages = count;
    for (int p = 1; p <= count; ++p) {
        const TUniversalObject* page = list.GetItem(p);
        EXPECT_EQ(page->Name(), "Page");
        double height = 0;
        GetShortProp_Double(page, 2, height);
        EXPECT_EQ(height, 297.0);
        archive.texts.emplace_back();
        archive.textTops.emplace_back();
        const TUniversalList* items = page->ChildList();
        for (int i = 0; items && i < items->Count(); ++i) {
            const TUniversalObject* item = items->GetItem(i);
            if (item->Name() != "Text" || item->ChildList() == nullptr) continue;
            std::string line;
            double top = 0;
            for (int r = 0; r < item->ChildList()->Count(); ++r) {
                std::string text;
                GetShortProp_Text(item->ChildList()->GetItem(r), 3, text);
                if (r == 0) GetShortProp_Double(item->ChildList()->GetItem(r), 2, top);
                line += text;
            }
            archive.texts.back().push_back(line);
            archive.textTops.back().push_back(top);
        }
    }
    const TUniversalObject* outline = list.GetItem(list.Count() - 1);
    EXPECT_EQ(outline->Name(), "Outline");
    archive.outlineNodes = outline->ChildList() ? outline->ChildList()->Count() : 0;
    return archive;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

class DrukkorHostTest : public ::testing::Test {
  protected:
    Drukkor lib;

    int32_t Call(int32_t (*exportFn)(DrukkorStream*), TUniversalList& list) {
        HostBuffer buffer{.bytes = Saved(list)};
        DrukkorStream stream = StreamOver(buffer);
        return exportFn(&stream);
    }
    // GetReport into a fresh host stream; the archive's bytes.
    std::vector<uint8_t> Report(int32_t expected = 0) {
        HostBuffer buffer{.bytes = {9, 9, 9}};
        DrukkorStream stream = StreamOver(buffer);
        EXPECT_EQ(lib.GetReport(&stream), expected);
        EXPECT_EQ(buffer.pos, 0);
        return buffer.bytes;
    }
    // The master's page words and one header text, as every report of a host has them.
    void MasterValues() {
        TUniversalList values;
        TUniversalObject* master = KitItem(values, "Master");
        StaticText(master, "Footer_LanguageSeite", "Page");
        StaticText(master, "Footer_LanguageVon", "of");
        StaticText(master, "Header_Bauvorhaben", "Harbour quay");
        StaticText(master, "footer_firma1", "Nordbau AG");  // component names without regard to case
        EXPECT_EQ(Call(lib.AssignStaticValues, values), 0);
    }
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
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}}) {
        HostBuffer buffer{.bytes = bytes};
        DrukkorStream stream = StreamOver(buffer);
        EXPECT_EQ(lib.SetOptions(&stream), -2);
        EXPECT_EQ(lib.AssignStaticValues(&stream), -2);
        EXPECT_EQ(lib.CreatePipelines(&stream), -3);
    }
}

TEST_F(DrukkorHostTest, SetOptionsRefusesAnEmptyListAndStoresOneWithObjects) {
    TUniversalList empty;
    HostBuffer emptyBuffer{.bytes = Saved(empty)};
    DrukkorStream emptyStream = StreamOver(emptyBuffer);
    EXPECT_EQ(lib.SetOptions(&emptyStream), -1);

    TUniversalList options;
    options.NewItem(1, 0, 0, "Current")->PrepareChildList()->NewItem(2, 0, 0, "Deeper");
    for (bool packed : {false, true}) {
        HostBuffer buffer{.bytes = Saved(options, packed)};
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
    HostBuffer lowerBuffer{.bytes = Saved(lowerCase)};
    DrukkorStream lowerStream = StreamOver(lowerBuffer);
    EXPECT_EQ(lib.AssignStaticValues(&lowerStream), 0);
    lowerBuffer.pos = 0;
    EXPECT_EQ(lib.CreatePipelines(&lowerStream), 0);

    TUniversalList childless;
    childless.NewItem(1, 0, 0, "Master");
    HostBuffer childlessBuffer{.bytes = Saved(childless)};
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
        EXPECT_EQ(
            lib.GetPictureDimensions(HostText(c.kit).get(), HostText(c.component).get(), &height, &width),
            c.code);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(width, c.width);
    }
}

TEST_F(DrukkorHostTest, ConstantsFileLinesByteByByte) {
    const TScopedTempFolder folder("ankorade-drukkor-const");
    const std::filesystem::path path = folder / "DrukkorConstCommon.pas";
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

    // A file that cannot be written is reported, not crashed on.
    EXPECT_EQ(lib.CreateConstFile(HostText(u"Common").get(), HostText(u"/nonexistent-dir/x.pas").get()),
              DRUKKOR_FILE_NOT_WRITTEN);
}

TEST_F(DrukkorHostTest, UnknownKitsAndMissingArguments) {
    int32_t height = 0, width = 0;
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"kpz").get(), HostText(u"Image1").get(), &height, &width),
              -3);
    EXPECT_EQ(lib.GetPictureDimensions(nullptr, HostText(u"Image1").get(), &height, &width), -3);
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), nullptr, &height, &width), -6);
    EXPECT_EQ(lib.GetPictureDimensions(HostText(u"KPZ").get(), HostText(u"Image1").get(), nullptr, &width),
              -6);
    EXPECT_EQ(lib.CreateConstFile(HostText(u"Nope").get(), HostText(u"/tmp/x.pas").get()), -3);
    EXPECT_EQ(lib.CreateConstFile(HostText(u"KPZ").get(), nullptr), -6);
}

TEST_F(DrukkorHostTest, AFailingHostStreamNeverEscapesAsACrash) {
    TUniversalList options;
    options.NewItem(1, 0, 0, "Current");
    HostBuffer throwing{.bytes = Saved(options)};
    throwing.throwOnRead = true;
    DrukkorStream stream = StreamOver(throwing);
    EXPECT_EQ(lib.SetOptions(&stream), DRUKKOR_INTERNAL_ERROR);
    EXPECT_EQ(lib.AssignStaticValues(&stream), DRUKKOR_INTERNAL_ERROR);

    HostBuffer lying{.bytes = Saved(options)};
    lying.lieAboutRead = true;
    DrukkorStream lyingStream = StreamOver(lying);
    EXPECT_EQ(lib.SetOptions(&lyingStream), -2);

    // The lock was released on the way out: the next call works.
    HostBuffer good{.bytes = Saved(options)};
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
                HostBuffer buffer{.bytes = bytes};
                DrukkorStream stream = StreamOver(buffer);
                if (lib.SetOptions(&stream) != 0) ++failures;
                if (lib.ModuleList() != u"Master\r\nCommon\r\nKPZ\r\n") ++failures;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

// A report whose archive cannot be written whole leaves the host's stream as it was, its bytes
// and its position; where the host's callbacks refuse to take the earlier bytes back too, the
// code says so.
struct FailedWriteCase {
    std::string name;
    std::vector<uint8_t> before;
    int64_t capacity;
    bool throwWhenFull;
    bool refuseTruncate;
    int64_t writableBytes;
    int32_t expected;
};
std::ostream& operator<<(std::ostream& o, const FailedWriteCase& c) { return o << c.name; }

class DrukkorFailedWrite : public DrukkorHostTest, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(DrukkorFailedWrite, LeavesTheHostsStreamUntouchedOrSaysSo) {
    const FailedWriteCase& c = GetParam();
    MasterValues();
    HostBuffer buffer{.bytes = c.before};
    buffer.pos = 2;
    buffer.capacity = c.capacity;
    buffer.throwWhenFull = c.throwWhenFull;
    buffer.refuseTruncate = c.refuseTruncate;
    buffer.writableBytes = c.writableBytes;
    DrukkorStream stream = StreamOver(buffer);
    EXPECT_EQ(lib.GetReport(&stream), c.expected);
    if (c.expected == DRUKKOR_INTERNAL_ERROR)
        EXPECT_EQ(buffer.bytes, c.before);
    else
        EXPECT_NE(buffer.bytes, c.before) << "the code says the stream was changed";
    EXPECT_EQ(buffer.pos, 2);
}

INSTANTIATE_TEST_SUITE_P(
    GetReport, DrukkorFailedWrite,
    ::testing::Values(
        FailedWriteCase{"disk full part-way", {9, 9, 9}, 64, false, false, INT64_MAX, DRUKKOR_INTERNAL_ERROR},
        FailedWriteCase{"disk full, the host's write throws",
                        {9, 9, 9},
                        64,
                        true,
                        false,
                        INT64_MAX,
                        DRUKKOR_INTERNAL_ERROR},
        // the archive is shorter than the old content, and the stream cannot be cut after it
        FailedWriteCase{"cut refused", std::vector<uint8_t>(200000, 7), INT64_MAX, false, true, INT64_MAX,
                        DRUKKOR_INTERNAL_ERROR},
        // the old bytes go back, but the stream cannot be cut back to them
        FailedWriteCase{"disk full part-way, cut refused",
                        {9, 9, 9},
                        64,
                        false,
                        true,
                        INT64_MAX,
                        DRUKKOR_STREAM_NOT_RESTORED},
        FailedWriteCase{"disk failing for good part-way",
                        {9, 9, 9},
                        INT64_MAX,
                        false,
                        false,
                        64,
                        DRUKKOR_STREAM_NOT_RESTORED}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& info) {
        return "case" + std::to_string(info.index);
    });

// A packed list is unpacked into the host's stream. Where that write fails, the packed list goes
// back and the export does its work; where the packed list cannot go back either, the code says
// so and nothing is done.
TEST_F(DrukkorHostTest, AListWhoseUnpackedFormCannotBeWrittenBackIsToldApart) {
    TUniversalList options;
    for (int i = 1; i <= 200; ++i) options.NewItem(i, 0, 0, "Current");
    const std::vector<uint8_t> packed = Saved(options, true);
    ASSERT_LT(packed.size(), Saved(options).size()) << "the unpacked form must need more room";

    HostBuffer full{.bytes = packed};
    full.capacity = static_cast<int64_t>(packed.size());  // no room for the larger unpacked form
    DrukkorStream fullStream = StreamOver(full);
    EXPECT_EQ(lib.SetOptions(&fullStream), 0);
    EXPECT_EQ(full.bytes, packed);

    for (auto exportFn : {lib.SetOptions, lib.AssignStaticValues, lib.CreatePipelines}) {
        HostBuffer failing{.bytes = packed};
        failing.writableBytes = 8;
        DrukkorStream failingStream = StreamOver(failing);
        EXPECT_EQ(exportFn(&failingStream), DRUKKOR_STREAM_NOT_RESTORED);
    }
}

// A stream callback that calls an export on the thread that runs one would wait for itself: it
// is answered with a code at once, and the outer export goes on.
TEST_F(DrukkorHostTest, AnExportCalledFromACallbackIsAnsweredWithACode) {
    MasterValues();
    HostBuffer report{.bytes = {9, 9, 9}};
    DrukkorText* text = nullptr;
    int32_t inner = 0;
    report.duringCallback = [&] { inner = lib.GetModuleList(&text); };
    DrukkorStream reportStream = StreamOver(report);
    EXPECT_EQ(lib.GetReport(&reportStream), 0);
    EXPECT_EQ(inner, DRUKKOR_CALLED_FROM_CALLBACK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(ReadArchive(report.bytes).pages, 1);

    TUniversalList options;
    options.NewItem(1, 0, 0, "Current");
    HostBuffer outer{.bytes = Saved(options)};
    HostBuffer other{.bytes = Saved(options)};
    DrukkorStream otherStream = StreamOver(other);
    outer.duringCallback = [&] { inner = lib.SetOptions(&otherStream); };
    DrukkorStream outerStream = StreamOver(outer);
    EXPECT_EQ(lib.SetOptions(&outerStream), 0);
    EXPECT_EQ(inner, DRUKKOR_CALLED_FROM_CALLBACK);
    EXPECT_EQ(other.bytes, Saved(options));
    // Outside a callback the same thread is served again.
    EXPECT_EQ(lib.ModuleList(), u"Master\r\nCommon\r\nKPZ\r\n");
}

TEST_F(DrukkorHostTest, AReportCycleGivesAnArchiveThatPrintsAsPdf) {
    MasterValues();
    TUniversalList values;
    StaticText(KitItem(values, "KPZ"), "TabelleAusschreibung_TH3", "Description");  // before the copy
    ASSERT_EQ(Call(lib.AssignStaticValues, values), 0);

    TUniversalList requests;
    TUniversalObject* common = KitItem(requests, "Common");
    Fixed(Request(common, "SubReport_H1"), {"H1_Title"}, {"Punching shear design"});
    TUniversalObject* kpz = KitItem(requests, "KPZ");
    TUniversalObject* table = Request(kpz, "SubReport_TabelleAusschreibung");
    Column(table, "TabelleAusschreibung_F1", {"Pos 1", "Pos 2"});
    Column(table, "TabelleAusschreibung_F3", {"Anchor channel", "Stud rail"});
    Column(table, "TabelleAusschreibung_H1", {"A", "A"});
    TUniversalObject* notes = Request(kpz, "SubReport_Hinweise");
    Column(notes, "Hinweise_F2", {"Verified for fire class R90."});
    ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);

    const std::vector<uint8_t> bytes = Report();
    const Archive archive = ReadArchive(bytes);
    ASSERT_EQ(archive.pages, 1);
    EXPECT_EQ(archive.outlineNodes, 1);
    EXPECT_TRUE(archive.Has("Harbour quay"));
    EXPECT_TRUE(archive.Has("Nordbau AG"));
    EXPECT_TRUE(archive.Has("Punching shear design"));
    EXPECT_TRUE(archive.Has("Description"));
    EXPECT_TRUE(archive.Has("Stud rail"));
    // Copies stack in request order.
    EXPECT_LT(archive.Top("Punching shear design", 0), archive.Top("Description", 0));
    EXPECT_LT(archive.Top("Anchor channel", 0), archive.Top("Stud rail", 0));
    EXPECT_LT(archive.Top("Stud rail", 0), archive.Top("Verified for fire class", 0));

    // The tool draws it into a PDF that an independent reader reads back.
    const TScopedTempFolder folder("ankorade-drukkor-host");
    const std::filesystem::path& dir = folder.Path();
    {
        std::ofstream out(dir / "report.archive", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_EQ(std::system((std::string(ANKORADE_TEST_ARCHIVE_PDF) + " " + (dir / "report.archive").string() +
                           " " + (dir / "report.pdf").string())
                              .c_str()),
              0);
    const std::string text = RunCommand("pdftotext -layout " + (dir / "report.pdf").string() + " -");
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    EXPECT_NE(text.find("Harbour quay"), std::string::npos) << text;
    EXPECT_NE(text.find("Punching shear design"), std::string::npos) << text;
    EXPECT_NE(text.find("Anchor channel"), std::string::npos) << text;
    EXPECT_EQ(text.find("Footer_"), std::string::npos) << text;

    // A second report without new requests: the master's bands only, every fixed value empty.
    const Archive second = ReadArchive(Report());
    ASSERT_EQ(second.pages, 1);
    EXPECT_FALSE(second.Has("Harbour quay"));
    EXPECT_FALSE(second.Has("Punching shear design"));
    EXPECT_FALSE(second.Has("Anchor channel"));
    EXPECT_FALSE(second.Has("Page"));
    // Without the words the footer shows the two numbers with their separating spaces.
    EXPECT_TRUE(second.Has("1  1"));
}

TEST_F(DrukkorHostTest, AKitItemWithoutChildrenGivesItsCodeAndTheNextKitIsStillFilled) {
    MasterValues();
    TUniversalList values;
    KitItem(values, "Master")->FreeAndNilChildList();
    StaticText(KitItem(values, "Common"), "H2_Title", "Filled in the template");
    EXPECT_EQ(Call(lib.AssignStaticValues, values), -1);
    // A copy takes the template as it is when it is made.
    TUniversalList requests;
    Request(KitItem(requests, "Common"), "SubReport_H2");
    ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);
    EXPECT_TRUE(ReadArchive(Report()).Has("Filled in the template"));
}

// A w x h picture as a 24-bit bitmap file, built byte by byte (the host has no image library).
std::vector<uint8_t> Bitmap(int32_t w, int32_t h) {
    const int32_t row = (w * 3 + 3) / 4 * 4;
    std::vector<uint8_t> bytes(54 + static_cast<size_t>(row * h), 0);
    auto put32 = [&bytes](size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<int32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    bytes[26] = 1;   // planes
    bytes[28] = 24;  // bits per pixel
    for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = 0x80;
    return bytes;
}

TEST_F(DrukkorHostTest, APictureGoesIntoTheCopyAndComesBackInTheArchive) {
    MasterValues();
    TUniversalList requests;
    TUniversalObject* picture = Request(KitItem(requests, "KPZ"), "SubReport_Bild");
    TUniversalList* children = picture->PrepareChildList();
    SetShortProp_Text(children->NewItem(-1, 0, 0, "Names"), "Bild_I1", 0);
    TUniPicture bitmap;
    bitmap.GraphicFormat = gfBitmap;
    bitmap.Bytes = Bitmap(168, 50);  // in the 168 x 100 mm frame, aspect kept: 168 x 50 mm
    SetShortProp_Image(children->NewItem(-2, 0, 0, "Values"), &bitmap, 0);
    ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);

    TMemoryStream stream(Report());
    TUniversalList archive;
    ASSERT_TRUE(archive.LoadFrom_ExternMemoryStream(stream, u"", true));
    const TUniversalObject* image = nullptr;
    const TUniversalList* items = archive.GetItem(1)->ChildList();
    for (int i = 0; items && i < items->Count(); ++i)
        if (items->GetItem(i)->Name() == "Image") image = items->GetItem(i);
    ASSERT_NE(image, nullptr);
    double w = 0, h = 0;
    GetShortProp_Double(image, 3, w);
    GetShortProp_Double(image, 4, h);
    EXPECT_NEAR(w, 168.0, 1e-6);
    EXPECT_NEAR(h, 50.0, 1e-6);
    const TUniPicture* stored = nullptr;
    ASSERT_NE(GetShortProp_Image(image, 8, stored), nullptr);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GraphicFormat, gfBitmap);
    EXPECT_GE(stored->Bytes.size(), 54u + 168u * 50u * 3u);
}

TEST_F(DrukkorHostTest, RecordsFollowTheNumberOfValues) {
    MasterValues();
    TUniversalList requests;
    TUniversalObject* kpz = KitItem(requests, "KPZ");
    // Values with ids 0, 1 and 5: three records, the third empty; the value of id 5 never prints.
    Column(Request(kpz, "SubReport_Leisten"), "Leisten_F1", {"first", "second", "fifth"}, {0, 1, 5});
    // A column declared with id -1 as the names object is never bound, even under a component's name.
    TUniversalObject* notes = Request(kpz, "SubReport_Hinweise");
    TUniversalObject* names = notes->PrepareChildList()->NewItem(-1, 0, 0, "Hinweise_F2");
    SetShortProp_Text(names, "", -1);
    SetShortProp_Text(names, "never shown", 0);
    ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);
    const Archive archive = ReadArchive(Report());
    EXPECT_TRUE(archive.Has("first"));
    EXPECT_TRUE(archive.Has("second"));
    EXPECT_FALSE(archive.Has("fifth"));
    EXPECT_FALSE(archive.Has("never shown"));
}

TEST_F(DrukkorHostTest, AContainerEndsItsListAndHoldsItsOwnRequests) {
    MasterValues();
    TUniversalList requests;
    TUniversalObject* common = KitItem(requests, "Common");
    Fixed(Request(common, "SubReport_H1"), {"H1_Title"}, {"Before the container"});
    TUniversalObject* container = Request(common, "SubReport_Container");
    TUniversalList* inner = container->PrepareChildList();
    TUniversalObject* innerKit = inner->NewItem(1, 0, 0, "Common");
    innerKit->PrepareChildList();
    Fixed(Request(innerKit, "SubReport_H2"), {"H2_Title"}, {"Inside one"});
    Fixed(Request(innerKit, "SubReport_H2"), {"H2_Title"}, {"Inside two"});
    Fixed(Request(common, "SubReport_H2"), {"H2_Title"}, {"After the container"});
    ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);
    const Archive archive = ReadArchive(Report());
    EXPECT_TRUE(archive.Has("Before the container"));
    EXPECT_TRUE(archive.Has("Inside one"));
    EXPECT_TRUE(archive.Has("Inside two"));
    EXPECT_FALSE(archive.Has("After the container"));  // the contract: a container ends its list
    EXPECT_LT(archive.Top("Before the container", 0), archive.Top("Inside one", 0));
    EXPECT_LT(archive.Top("Inside one", 0), archive.Top("Inside two", 0));
}

TEST_F(DrukkorHostTest, AHeadingNearThePageFootMovesToTheNextPage) {
    // Body top: 15 mm margin + 32.808 mm header + 6 mm offset = 53.808 mm; each spacer record adds
    // 4 mm. 46 records put the heading at 237.808 mm: 297 - 237.808 = 59.2 mm < 63.79 mm, it
    // moves. 44 records put it at 229.808 mm: 67.2 mm remain, it stays.
    struct Case {
        int records;
        int headingPage;
    };
    for (const Case c : {Case{46, 1}, Case{44, 0}}) {
        MasterValues();
        TUniversalList requests;
        TUniversalObject* common = KitItem(requests, "Common");
        Column(Request(common, "SubReport_M1"), "Gap",
               std::vector<std::string>(static_cast<size_t>(c.records), "-"));
        Fixed(Request(common, "SubReport_H1"), {"H1_Title"}, {"Heading"});
        ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);
        const Archive archive = ReadArchive(Report());
        EXPECT_TRUE(archive.Has("Heading", c.headingPage)) << c.records << " records";
        EXPECT_EQ(archive.pages, c.headingPage + 1) << c.records << " records";
    }
}

TEST_F(DrukkorHostTest, APageBreakStartsANewPageAtItsPlace) {
    MasterValues();
    TUniversalList requests;
    TUniversalObject* common = KitItem(requests, "Common");
    Fixed(Request(common, "SubReport_H2"), {"H2_Title"}, {"First page"});
    Request(common, "SubReport_PageBreak");
    Fixed(Request(common, "SubReport_H2"), {"H2_Title"}, {"Second page"});
    ASSERT_EQ(Call(lib.CreatePipelines, requests), 0);
    const Archive archive = ReadArchive(Report());
    ASSERT_EQ(archive.pages, 2);
    EXPECT_TRUE(archive.Has("First page", 0));
    EXPECT_TRUE(archive.Has("Second page", 1));
    EXPECT_TRUE(archive.Has("Page 2 of 2", 1));
}

// The process's Qt application object as Qt keeps it, read without linking Qt: none when Qt is
// not loaded or no application exists.
void* QtApplicationObject() {
    void* core = dlopen("libQt6Core.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (core == nullptr) return nullptr;
    void** self = static_cast<void**>(dlsym(core, "_ZN16QCoreApplication4selfE"));
    void* application = self ? *self : nullptr;
    dlclose(core);
    return application;
}

// A report with the library as a host makes it.
bool Report(Drukkor& lib) {
    int32_t h = 0, w = 0;
    TUniversalList options;
    options.NewItem(1, 0, 0, "Current");
    HostBuffer buffer{.bytes = Saved(options)};
    DrukkorStream stream = StreamOver(buffer);
    HostBuffer report;
    DrukkorStream reportStream = StreamOver(report);
    return lib.ModuleList() == u"Master\r\nCommon\r\nKPZ\r\n" &&
           lib.GetPictureDimensions(HostText(u"KPZ").get(), HostText(u"Bild_I1").get(), &h, &w) == 0 &&
           w == 635 && lib.SetOptions(&stream) == 0 && lib.GetReport(&reportStream) == 0 &&
           !report.bytes.empty() &&
           QtApplicationObject() != nullptr;  // the library's own application, for the layout
}

// One load-use-unload cycle with a report, as a host does it.
bool Cycle() {
    Drukkor lib;
    return Report(lib);
}

// In a fresh process each time (the death-test child): the library is loaded, used and unloaded
// twice; then the process must end cleanly, the library's application ended before Qt goes.
TEST(DrukkorLoadingDeathTest, LoadsAndUnloadsTwiceAndTheHostEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!Cycle() || !Cycle()) std::exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The library prints nothing, Qt's messages included: its own application warns where
// XDG_RUNTIME_DIR is not set (and makes the runtime folder in the temporary folder, here one of
// the test's own).
TEST(DrukkorLoadingDeathTest, TheLibraryPrintsNothingOfQtsOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TScopedTempFolder folder("ankorade-drukkor-quiet");
    EXPECT_EXIT(
        {
            ::unsetenv("XDG_RUNTIME_DIR");
            ::setenv("TMPDIR", folder.Path().c_str(), 1);
            const bool reported = Cycle();
            // The child's own folder (it ran the test afresh): exit skips its destructor.
            std::filesystem::remove_all(folder.Path());
            std::exit(reported ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "^$");
}

// Sets the master's values and asks for a table of that many records, as a long report of a host.
bool RequestLongReport(Drukkor& lib, int records) {
    TUniversalList values;
    TUniversalObject* master = KitItem(values, "Master");
    StaticText(master, "Footer_LanguageSeite", "Page");
    StaticText(master, "Footer_LanguageVon", "of");
    TUniversalList requests;
    std::vector<std::string> column;
    for (int r = 0; r < records; ++r) column.push_back("Row " + std::to_string(r));
    Column(Request(KitItem(requests, "KPZ"), "SubReport_TabelleAusschreibung"), "TabelleAusschreibung_F1",
           column);
    HostBuffer valueBuffer{.bytes = Saved(values)}, requestBuffer{.bytes = Saved(requests)};
    DrukkorStream valueStream = StreamOver(valueBuffer), requestStream = StreamOver(requestBuffer);
    return lib.AssignStaticValues(&valueStream) == 0 && lib.CreatePipelines(&requestStream) == 0;
}

// The first host thread that used the library (and so started its application) ends while a
// second thread lays a long report out: the report comes out whole, the application ends with the
// last thread that used it, and a later report gets a new one.
int FirstThreadEndsDuringAnotherThreadsReport() {
    std::mutex lock;
    std::condition_variable changed;
    bool firstReady = false, go = false, firstOk = false;
    std::thread first([&] {
        firstOk = Cycle();
        std::unique_lock hold(lock);
        firstReady = true;
        changed.notify_all();
        changed.wait(hold, [&] { return go; });
    });
    {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return firstReady; });
    }
    int result = 0;
    std::thread second([&] {
        Drukkor lib;
        if (!RequestLongReport(lib, 1500)) {
            result = 2;
            return;
        }
        HostBuffer report;
        bool joinedInside = false;
        // The first callback comes when the layout is done: the first thread has ended by then.
        // (Waiting for it here is safe: this thread has laid out too, so the first thread's end
        // is not the last and does not wait for the export to return.)
        report.duringCallback = [&] {
            first.join();
            joinedInside = true;
        };
        DrukkorStream stream = StreamOver(report);
        {
            std::lock_guard hold(lock);
            go = true;
        }
        changed.notify_all();
        if (lib.GetReport(&stream) != 0)
            result = 3;
        else if (!joinedInside)
            result = 4;
        else if (ReadArchive(report.bytes).pages < 10)
            result = 5;
        else if (QtApplicationObject() == nullptr)
            result = 6;  // this thread still has it
    });
    second.join();
    if (first.joinable()) first.join();
    if (result != 0) return result;
    if (!firstOk) return 7;
    if (QtApplicationObject() != nullptr) return 8;  // ended with the second thread
    // A later host thread gets a new one. (Not this thread: Qt keeps a little bookkeeping until
    // the exit for a main thread that comes to Qt after other threads, which would read as a leak.)
    bool laterOk = false;
    std::thread later([&] { laterOk = Cycle(); });
    later.join();
    return laterOk ? 0 : 9;
}

TEST(DrukkorLoadingDeathTest, AHostThreadEndingDuringAnotherThreadsReportLeavesItWhole) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(FirstThreadEndsDuringAnotherThreadsReport()), ::testing::ExitedWithCode(0), "");
}

// A host that loads the library for each report and lets go of it afterwards: after a few reports
// its memory stops growing. A thread that used the library holds it until the thread ends, so
// only a host that lets go after the report's thread has ended saw the unload, and each unload
// left about 6 MB behind. In a fresh process, so that nothing of other tests is counted.
struct ReportCycles {
    const char* name;
    bool reportOnAThreadOfItsOwn;
};

class DrukkorReportCyclesDeathTest : public testing::TestWithParam<ReportCycles> {};

int GrowthOverReportCycles(bool reportOnAThreadOfItsOwn) {
    const auto cycle = [&] {
        if (!reportOnAThreadOfItsOwn) return Cycle();
        Drukkor lib;
        bool ok = false;
        std::thread([&] { ok = Report(lib); }).join();
        return ok;
    };
    constexpr int kWarmUp = 3, kReports = 15;
    for (int i = 0; i < kWarmUp; ++i)
        if (!cycle()) return 2;
    const size_t warm = ResidentBytes();
    for (int i = 0; i < kReports; ++i)
        if (!cycle()) return 2;
    const size_t after = ResidentBytes();
    std::fprintf(stderr, "resident %zu MB after %d reports, %zu MB after %d\n", warm / kMegabyte, kWarmUp,
                 after / kMegabyte, kWarmUp + kReports);
    // A little slack for the allocators' own bookkeeping.
    return after <= warm + 3 * kMegabyte ? 0 : 1;
}

TEST_P(DrukkorReportCyclesDeathTest, HoldResidentMemoryFlat) {
    if (!PoolKeepsBlocks())
        GTEST_SKIP() << "AddressSanitizer holds freed memory back in its quarantine: no flat memory to see";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(GrowthOverReportCycles(GetParam().reportOnAThreadOfItsOwn)),
                ::testing::ExitedWithCode(0), "");
}

// As the host header says, the library stays in the process once loaded: a host's dlclose lets go
// of its handle only, whether or not a report was made (on a thread that has ended since). In a
// fresh process, where nothing else holds the library.
int ExitCodeOfLettingGo(bool afterAReport) {
    {
        Drukkor lib;
        bool ok = true;
        if (afterAReport) std::thread([&] { ok = Report(lib); }).join();
        if (!ok) return 2;
    }
    return dlopen(ANKORADE_TEST_DRUKKOR, RTLD_NOW | RTLD_NOLOAD) != nullptr ? 0 : 1;
}

struct LetGoCase {
    const char* name;
    bool afterAReport;
};

class DrukkorLetGoDeathTest : public testing::TestWithParam<LetGoCase> {};

TEST_P(DrukkorLetGoDeathTest, TheLibraryStaysLoaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(ExitCodeOfLettingGo(GetParam().afterAReport)), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Hosts, DrukkorLetGoDeathTest,
                         testing::Values(LetGoCase{"without_a_report", false},
                                         LetGoCase{"after_a_report_on_a_thread_that_ended", true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Hosts, DrukkorReportCyclesDeathTest,
                         testing::Values(ReportCycles{"report_on_the_loading_thread", false},
                                         ReportCycles{"report_on_a_thread_of_its_own", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace drukkor_host_test
