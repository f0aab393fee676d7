// unilist-dump FILE: prints a stored object tree (or a number-list file) as indented text.
// Packed and unpacked files are both accepted; nothing is written.

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "NumberLists.h"
#include "PackedStream.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "UniErrors.h"
#include "UniversalList.h"

namespace {

// Two spaces for each level. The depth must not be negative: the cast to size_t would turn it into
// a huge length.
std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

// A template, so that the rows of integer and of double tables share it. A row of 3 and 5 gives
// "[3 5]"; a null or empty row gives "[]".
template <typename Row>
std::string RowText(const Row* row) {
    std::ostringstream out;
    out << "[";
    for (int c = 0; row && c < row->Count(); ++c) out << (c ? " " : "") << row->GetItem(c);
    out << "]";
    return out.str();
}

// The table is optional: a property without one adds no line. Otherwise all its rows go on a
// single line, each in its own brackets.
void DumpSourceTable(const TCustomPropertyObject& p, int depth) {
    const TIntegerList2D* table = p.PropSourceTable();
    if (!table) return;
    std::cout << Indent(depth) << "source values (" << table->ColCount() << " columns):";
    for (int r = 0; r < table->RowCount(); ++r) std::cout << " " << RowText(table->GetItem(r));
    std::cout << "\n";
}

// An empty name leaves out the quoted part, which is how DumpShortList prints its entries. The
// source values follow one level deeper, under the property they belong to.
void DumpProperty(const TCustomPropertyObject& p, const char* form, int depth, const std::string& name) {
    std::cout << Indent(depth) << form << " " << p.ID() << " " << PropertyKindName(p.PropertyKind());
    if (!name.empty()) std::cout << " \"" << name << "\"";
    std::cout << " = " << p.GetValueAsString() << "\n";
    DumpSourceTable(p, depth + 1);
}

void DumpShortList(const TPropertyList_Short* list, const char* form, int depth) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) DumpProperty(*list->GetItem(i), form, depth, std::string());
}

// Prints an object's own line, then its references, long and short properties one level deeper,
// and its children last, by recursion. An object without a child list ends its branch. Lists that
// are null are skipped, here or in DumpShortList.
void DumpList(const TUniversalList& list, int depth) {
    for (int i = 0; i < list.Count(); ++i) {
        const TUniversalObject* o = list.GetItem(i);
        std::cout << Indent(depth) << "\"" << o->Name() << "\" id " << o->ID() << "/" << int(o->ID2())
                  << " typ " << o->TypID() << " parent " << o->ParentID() << " sort " << o->SortOrder()
                  << "\n";
        DumpShortList(o->Refs(), "ref", depth + 1);
        if (o->Props())
            for (int p = 0; p < o->Props()->Count(); ++p)
                DumpProperty(*o->Props()->GetItem(p), "long", depth + 1, o->Props()->GetItem(p)->Name());
        DumpShortList(o->ShortProps(), "short", depth + 1);
        if (o->ChildList()) DumpList(*o->ChildList(), depth + 1);
    }
}

// A number-list file: uint16 1, then the record starting with its tag.
bool DumpNumberListFile(TMemoryStream& stream) {
    // The size is tested first, so the three bytes read here and below exist. Bytes 1 and 0 are
    // the uint16 1, low byte first. These checks look at the memory directly and leave the stream
    // position alone, so a refused stream can still be read as an object tree.
    if (stream.Size() < 3 || stream.Memory()[0] != 1 || stream.Memory()[1] != 0) return false;
    const uint8_t tag = stream.Memory()[2];
    if (tag < tagIntegerList || tag > tagDoubleList2D) return false;
    // Skips the two header bytes and the tag: the lists load from what follows the tag.
    stream.SetPosition(3);
    // Without the cast the uint8_t would be printed as a character.
    std::cout << "number list, tag " << int(tag) << "\n";
    auto dump1D = [&](auto& list) {
        if (!list.LoadFrom_MemoryStream(stream)) return false;
        for (int i = 0; i < list.Count(); ++i) std::cout << "  " << list.GetItem(i) << "\n";
        return true;
    };
    auto dump2D = [&](auto& list) {
        if (!list.LoadFrom_MemoryStream(stream)) return false;
        for (int r = 0; r < list.RowCount(); ++r) std::cout << "  " << RowText(list.GetItem(r)) << "\n";
        return true;
    };
    switch (tag) {
        case tagIntegerList: {
            TIntegerList list;
            return dump1D(list);
        }
        case tagDoubleList: {
            TDoubleList list;
            return dump1D(list);
        }
        // Its items are pairs, which neither lambda can print, so it has its own loop.
        case tagIntegerDoubleList: {
            TIntegerDoubleList list;
            if (!list.LoadFrom_MemoryStream(stream)) return false;
            for (int i = 0; i < list.Count(); ++i)
                std::cout << "  " << list.GetItem(i).IntValue << " " << list.GetItem(i).DblValue << "\n";
            return true;
        }
        case tagIntegerList2D: {
            TIntegerList2D list(1);
            return dump2D(list);
        }
        // Takes whatever tag passed the range check and has no case above; a new tag within that
        // range needs its own case, or it is read as a TDoubleList2D.
        default: {
            TDoubleList2D list(1);
            return dump2D(list);
        }
    }
}

}  // namespace

// Returns 2 for a wrong call, 1 when the file cannot be read, unpacked or loaded, and 0 after a
// dump.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: unilist-dump FILE\n";
        return 2;
    }
    // Installed before anything is loaded, so that messages go to stderr and stay out of the dump
    // on stdout.
    SetUniListMessageSink([](const std::string& msg, TMsgDlgType, unsigned, int) {
        std::cerr << msg << "\n";
        return 0;
    });
    TMemoryStream stream;
    if (!stream.LoadFromFile(argv[1])) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        UnpackStream(stream, u"");
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // Both readers below start from the beginning of the unpacked data, wherever unpacking left
    // the position.
    stream.SetPosition(0);
    if (DumpNumberListFile(stream)) return 0;

    TUniversalList list;
    if (!list.LoadFrom_ExternMemoryStream(stream, u"", true)) {
        std::cerr << "load failed with code " << list.LastLoadResult() << "\n";
        return 1;
    }
    std::cout << "list: update " << list.UpdateNr << ", " << list.CountOfAllObjects() << " objects\n";
    DumpList(list, 0);
    return 0;
}
