#include "DrukkorExports.h"

#include <mutex>
#include <new>

#include "HostStream.h"
#include "Kits.h"
#include "MemoryStream.h"
#include "ModuleRegistry.h"
#include "QtHost.h"
#include "UniErrors.h"
#include "UniversalList.h"

namespace drukkor {

namespace {
thread_local bool tInsideExport = false;
}  // namespace

std::mutex& ExportLock() {
    static std::mutex lock;
    return lock;
}

bool InsideExport() { return tInsideExport; }

namespace {

struct TInsideExport {
    TInsideExport() { tInsideExport = true; }
    ~TInsideExport() { tInsideExport = false; }
    TInsideExport(const TInsideExport&) = delete;
    TInsideExport& operator=(const TInsideExport&) = delete;
};

// Runs one export under the lock; whatever escapes becomes the internal-failure code.
// - An export called from one of the host's stream callbacks, on the thread that runs the
//   export, would wait for its own lock for ever: it is answered with a code instead.
// - The framework reports a list it cannot read (and an index out of range) through its message
//   sink. Inside an export nothing may show: the host learns of failures by result codes alone,
//   so the exporting thread's messages are dropped for the export's duration, whatever the
//   process installed (the host's other threads keep theirs).
template <typename Body>
int32_t Guarded(Body body) noexcept {
    if (tInsideExport) return DRUKKOR_CALLED_FROM_CALLBACK;
    try {
        std::lock_guard<std::mutex> hold(ExportLock());
        const TInsideExport inside;
        const TUniListThreadSink silent{TUniListMessageSink{}};
        return body();
    } catch (...) {
        return DRUKKOR_INTERNAL_ERROR;
    }
}

}  // namespace

namespace {
TModuleRegistry* registry = nullptr;
}

TModuleRegistry& Registry() {
    // Created on the first export rather than by a load-time initialiser, so nothing depends on
    // the order in which the library's static objects come to life.
    if (registry == nullptr) registry = new TModuleRegistry();
    return *registry;
}

void ShutdownLibrary() {
    std::lock_guard<std::mutex> hold(ExportLock());
    delete registry;
    registry = nullptr;
    DiscardGuiApplication();
}

int32_t ExportGetModuleList(DrukkorText** moduleList) {
    return Guarded([&]() -> int32_t {
        if (moduleList == nullptr) return -6;
        std::u16string text;
        for (const std::string& name : TModuleRegistry::ModuleClassNames()) {
            text.append(name.begin(), name.end());  // the kit names are plain ASCII
            text += u"\r\n";
        }
        *moduleList = NewText(text);
        return 0;
    });
}

int32_t ExportSetOptions(DrukkorStream* aStream) {
    return Guarded([&]() -> int32_t {
        if (!IsUsableStream(aStream)) return -5;
        TModule_Master* master = Registry().ModuleMaster();
        if (master == nullptr) return -4;
        THostWrite writeBack;
        std::unique_ptr<TUniversalList> list = ReadHostList(*aStream, &writeBack);
        if (writeBack == THostWrite::NotUndone) return DRUKKOR_STREAM_NOT_RESTORED;
        if (!list) return -2;
        return master->SetOptions(list.get());
    });
}

int32_t ExportAssignStaticValues(DrukkorStream* aStream) {
    return Guarded([&]() -> int32_t {
        if (!IsUsableStream(aStream)) return -5;
        THostWrite writeBack;
        std::unique_ptr<TUniversalList> list = ReadHostList(*aStream, &writeBack);
        if (writeBack == THostWrite::NotUndone) return DRUKKOR_STREAM_NOT_RESTORED;
        if (!list) return -2;
        return Registry().DispatchAssignStaticValues(*list);
    });
}

int32_t ExportCreatePipelines(DrukkorStream* aStream) {
    return Guarded([&]() -> int32_t {
        if (!IsUsableStream(aStream)) return -4;
        THostWrite writeBack;
        std::unique_ptr<TUniversalList> list = ReadHostList(*aStream, &writeBack);
        if (writeBack == THostWrite::NotUndone) return DRUKKOR_STREAM_NOT_RESTORED;
        if (!list) return -3;
        return Registry().DispatchCreatePipelines(*list, nullptr);
    });
}

int32_t ExportGetPictureDimensions(const DrukkorText* moduleName, const DrukkorText* strPictureName,
                                   int32_t* intHeight, int32_t* intWidth) {
    return Guarded([&]() -> int32_t {
        TCustomPrintModule* module = moduleName ? Registry().FindModule(TextToUtf8(moduleName)) : nullptr;
        if (module == nullptr) return -3;
        if (strPictureName == nullptr || intHeight == nullptr || intWidth == nullptr) return -6;
        int32_t height = 0;
        int32_t width = 0;
        const int32_t code = module->GetPictureDimensions(TextToUtf8(strPictureName), height, width);
        if (code == 0) {
            *intHeight = height;
            *intWidth = width;
        }
        return code;
    });
}

int32_t ExportCreateConstFile(const DrukkorText* moduleName, const DrukkorText* strFilePath) {
    return Guarded([&]() -> int32_t {
        TCustomPrintModule* module = moduleName ? Registry().FindModule(TextToUtf8(moduleName)) : nullptr;
        if (module == nullptr) return -3;
        if (strFilePath == nullptr) return -6;
        return module->CreateConstFile(TextToUtf8(strFilePath));
    });
}

int32_t ExportGetReport(DrukkorStream* aStream) {
    return Guarded([&]() -> int32_t {
        if (!IsUsableStream(aStream)) return -3;
        TModule_Master* master = Registry().ModuleMaster();
        if (master == nullptr) return -2;
        TMemoryStream archive;
        const int32_t code = Registry().GetReport(archive);
        // The host's stream changes only when there is an archive to give it.
        if (code != 0) return code;
        switch (WriteHostStream(*aStream, archive)) {
            case THostWrite::Written:
                return 0;
            case THostWrite::Undone:
                return DRUKKOR_INTERNAL_ERROR;
            case THostWrite::NotUndone:
                break;
        }
        return DRUKKOR_STREAM_NOT_RESTORED;
    });
}

void ExportFreeText(DrukkorText* text) { FreeText(text); }

}  // namespace drukkor
