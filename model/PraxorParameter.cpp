#include "PraxorParameter.h"

#include <filesystem>

#include "InputDigest.h"
#include "MemoryStream.h"
#include "PositionDefaults.h"
#include "PraxorRegistryOptions.h"
#include "PrintedValuesDigest.h"
#include "TextProvider.h"
#include "UniErrors.h"
#include "UniversalList.h"

// ---------------------------------------------------------------- TPosition

TPosition::TPosition()
    : FBracket(std::make_unique<TBracket>()),
      FGeometry(std::make_unique<TGeometry>()),
      FMaterial(std::make_unique<TMaterial>()),
      FChannel(std::make_unique<TChannel>()),
      FLoads(std::make_unique<TChannelLoads>()),
      FReinforcement(std::make_unique<TReinforcement>()),
      FReinforcementShear(std::make_unique<TReinforcementShear>()),
      FReinforcementTension(std::make_unique<TReinforcementTension>()),
      FResultList(std::make_unique<TResultList>(this)),
      FEinstellungen(std::make_unique<TEinstellungen>()) {
    for (TCustomParameter* part : std::initializer_list<TCustomParameter*>{
             FBracket.get(), FGeometry.get(), FMaterial.get(), FChannel.get(), FLoads.get(),
             FReinforcement.get(), FReinforcementShear.get(), FReinforcementTension.get(),
             FEinstellungen.get()})
        part->SetParent(this);
}

TPosition::~TPosition() = default;

void TPosition::Initialize(TUniversalObject* UO) {
    TCustomParameter::Initialize(UO);
    if (!UO) return;
    UO->PrepareChildList();
    const auto bind = [this](TCustomParameter& part, const PositionPart::TPartNode& node) {
        part.Initialize(FindOrCreateChild(node.TypID, node.Name));
    };
    bind(*FEinstellungen, PositionPart::Einstellungen);
    bind(*FGeometry, PositionPart::Geometry);
    bind(*FMaterial, PositionPart::Material);
    bind(*FBracket, PositionPart::Brackets);
    bind(*FChannel, PositionPart::Channel);
    bind(*FLoads, PositionPart::Loads);
    bind(*FReinforcement, PositionPart::Flaechenbewehrung);
    bind(*FReinforcementShear, PositionPart::ZusatzbewehrungQuer);
    bind(*FReinforcementTension, PositionPart::ZusatzbewehrungZug);
    // Every results node carries a child list, possibly empty: the result list lives there.
    FResultList->Initialize(
        FindOrCreateChild(PositionPart::Results.TypID, PositionPart::Results.Name)->PrepareChildList());
}

TProductMode TPosition::ProductMode() const { return FEinstellungen->ProductMode(); }

void TPosition::InitPosition() {
    TPraxorRegistry options;
    options.Load();
    const TLanguageselect language = TextProvider().Languageselect();
    const bool languageFollowsOption =
        language == lseng || language == lsfra || language == lschn || language == lsusa;
    FEinstellungen->SetBemessungsverfahren(languageFollowsOption ? options.BemessungAsProductMode()
                                                                 : pmEurope);

    FChannel->SetMaterial(rmSt);
    FChannel->SetEinzelSchiene(false);
    FChannel->SetChannelLength(clStandard);
    FChannel->SetTyp(kDefaultChannelGUID);
    FChannel->SetUserAnkeranzahl(false);

    const TProductMode mode = ProductMode();
    SetModeDefaults(*this, mode);
    const int32_t yield = YieldStrengthOf(options, mode);
    FReinforcement->Setfyk(yield);
    FReinforcementShear->Setfyk(yield);
    FReinforcementTension->Setfyk(yield);

    FGeometry->SetChannelPosition(cpWand);
    FGeometry->SetAbstandsmontage(false);
    FGeometry->SetAbstand(0);
    FGeometry->SetAbstandsmontage_Alpham(1);
    FReinforcementShear->SetBemessungsvorschrift(bvETAG);
    FLoads->SetDynamischeBelastung(false);
    FLoads->SetCharaktSchwingbreiteN(0);
    FLoads->SetCharaktSchwingbreiteV(0);
    FLoads->SetVerschiebebereich(false);
    // The arrangement values live on the loads node, so they are set whatever the current list.
    TLoadRegular(FLoads.get()).SetNumberOfLoads(2);
}

namespace {

// A list that only borrows its objects: it must never free them.
class TBorrowingList {
  public:
    TBorrowingList() = default;
    ~TBorrowingList() { list.ClearListOnly(); }
    TUniversalList list;
};

}  // namespace

bool TPosition::SaveToStream(TMemoryStream& mstream, const TPackWork& packWork) const {
    if (!FUO) return false;
    TBorrowingList temporary;
    temporary.list.Add(FUO, false);  // the node keeps its own list as its parent
    return temporary.list.SaveTo_ExternMemoryStream(mstream, true, u"", 0, packWork);
}

bool TPosition::LoadFromStream(TMemoryStream& mstream) {
    if (!FUO) return false;
    TUniversalList temporary;
    if (!temporary.LoadFrom_ExternMemoryStream(mstream, u"", true) || temporary.Count() == 0) return false;
    // Only now is the position replaced: a damaged stream must not cost the user the position.
    FUO->FreeAndNilChildList();
    FUO->Assign(temporary.GetItem(0), true, true, 0);
    Initialize(FUO);
    return true;
}

bool TPosition::Assign(const TPosition& Pos) {
    TMemoryStream stream;
    return Pos.SaveToStream(stream) && LoadFromStream(stream);
}

// ---------------------------------------------------------------- TPositions

TPositions::TPositions(TCustomParameter* ParentParameter) : TCustomPositionList(ParentParameter) {}

void TPositions::Initialize(TUniversalList* UL) {
    TCustomPositionList::Initialize(UL);
    if (!UL) return;
    for (int i = 0; i < UL->Count(); ++i) BindView(UL->GetItem(i));
}

TPosition* TPositions::Position(int Index) const { return static_cast<TPosition*>(Items(Index)); }

TPosition* TPositions::BindView(TUniversalObject* node) {
    auto view = std::make_unique<TPosition>();
    view->SetParent(FParent);
    view->Initialize(node);
    return static_cast<TPosition*>(AddObject(std::move(view)));
}

TPosition* TPositions::NewPosition() {
    if (!FUL) return nullptr;
    TPosition* position = BindView(FUL->NewItem(nullptr, 0, "Position"));
    position->InitPosition();
    return position;
}

TPosition* TPositions::CopyPosition(const TPosition& source) {
    if (!FUL || !source.UO()) return nullptr;
    int32_t id = 0;
    uint8_t id2 = 0;
    FUL->FindNextFreeID(id, id2);
    TUniversalObject* copy = FUL->CopyItem(source.UO(), true, true, 0);
    copy->SetID(id);
    copy->SetID2(id2);
    copy->SetParentID(FUL->GetParentID());
    copy->SetParentID2(FUL->GetParentID2());
    return BindView(copy);
}

// ---------------------------------------------------------------- TProject

TProject::TProject() {
    FPositionList = std::make_unique<TPositions>(nullptr);
    FUnilist->UpdateNr = kProjectFileUpdateNr;
    BindRoot();
}

TPositions& TProject::Positions() const { return static_cast<TPositions&>(*FPositionList); }

void TProject::BindRoot() {
    if (FUnilist->Count() == 0) FUnilist->NewItem(nullptr, 0, "Project")->PrepareChildList();
    FUO = FUnilist->GetItem(0);
    FPositionList->Initialize(FUO->PrepareChildList());
}

bool TProject::SaveToFile(const std::string& Filename) {
    // The file names itself by its own name only: a folder of this machine does not belong in a
    // file that travels, and the same project saved twice to one file gives the same bytes. The
    // open project keeps whatever path it was given.
    const std::string kept = FileName();
    SetFileName(std::filesystem::path(Filename).filename().string());
    // Positions and their calculated results travel with the digest of the inputs (InputDigest.h),
    // the values the papers print beside them with theirs (PrintedValuesDigest.h), in the file
    // only: the open project changes on, and a digest left in it would describe what it was.
    for (int i = 0; i < Positions().Count(); ++i)
        if (TPosition* position = Positions().Position(i)) StampInputDigests(*position);
    StampPrintedValuesDigests(*this);
    const bool saved = FUnilist->SaveTo_File(Filename, true, u"", false, 0);
    DropPrintedValuesDigests(*this);
    for (int i = 0; i < Positions().Count(); ++i)
        if (TPosition* position = Positions().Position(i)) DropInputDigests(*position);
    SetFileName(kept);
    return saved;
}

namespace {

// The root node "Project" (type 0) with at least one node "Position" (type 0) below it. Any other
// list (a catalogue, a hand-over stream, an empty list) would replace the open project by none.
bool HoldsAProject(const TUniversalList& list) {
    if (list.Count() == 0) return false;
    const TUniversalObject* root = list.GetItem(0);
    if (root->TypID() != 0 || root->Name() != "Project" || !root->ChildList()) return false;
    const TUniversalList& children = *root->ChildList();
    for (int i = 0; i < children.Count(); ++i) {
        const TUniversalObject* node = children.GetItem(i);
        if (node->TypID() == 0 && node->Name() == "Position") return true;
    }
    return false;
}

}  // namespace

bool TProject::LoadFromFile(const std::string& Filename) {
    auto loaded = std::make_unique<TUniversalList>();
    if (!loaded->LoadFrom_File(Filename, u"", false)) return false;
    if (loaded->UpdateNr < 0 || loaded->UpdateNr > kProjectFileNewestPlausibleUpdateNr) {
        // Stays German like every message of the list layer (see below).
        ReportUniListError<EUniListReadError>(
            "Die Datei >" + Filename +
                "< tr\xC3\xA4gt keine g\xC3\xBCltige Formatnummer; sie ist besch\xC3\xA4"
                "digt.",
            TUniListFailureInfo{TUniListFailure::Damaged, Filename, false});
        return false;
    }
    if (loaded->UpdateNr > kProjectFileUpdateNr) {
        ShowUniListFailure({TUniListFailure::VersionTooNew, Filename, false}, GetRes(kTextProjectFileTooNew),
                           TMsgDlgType::mtError, mbOK);
        return false;
    }
    if (!HoldsAProject(*loaded)) {
        // Stays German like every message of the list layer: the user reads the NotAProject kind's
        // text from the language module (FileFailureText); this one only carries the exception.
        ReportUniListError<EUniListReadError>(
            "Die Datei >" + Filename + "< enth\xC3\xA4lt kein Projekt mit einer Position.",
            TUniListFailureInfo{TUniListFailure::NotAProject, Filename, false});
        return false;
    }
    // The views go before the nodes they look at.
    FPositionList->Initialize(nullptr);
    FUnilist = std::move(loaded);
    BindRoot();
    return true;
}

// ------------------------------------------------------------------------------------------------
// Property tables of the object-to-XML writer. The parts are walked through the position.

const TSerialClassInfo& TPosition::SerialClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TPosition>("TPosition")
            .Object("Einstellungen", "TEinstellungen",
                    [](TPosition& p) { return p.Einstellungen().SerialObject(); })
            .Object("Geometry", "TGeometry", [](TPosition& p) { return p.Geometry().SerialObject(); })
            .Object("Material", "TMaterial", [](TPosition& p) { return p.Material().SerialObject(); })
            .Object("Channel", "TChannel", [](TPosition& p) { return p.Channel().SerialObject(); })
            .Object("Loads", "TChannelLoads", [](TPosition& p) { return p.Loads().SerialObject(); })
            .Object("Bracket", "TBracket", [](TPosition& p) { return p.Bracket().SerialObject(); })
            .Object("Results", "TResultList", [](TPosition& p) { return p.Results().SerialObject(); })
            .Object("Reinforcement", "TReinforcement",
                    [](TPosition& p) { return p.Reinforcement().SerialObject(); })
            .Object("ReinforcementShear", "TReinforcementShear",
                    [](TPosition& p) { return p.ReinforcementShear().SerialObject(); })
            .Object("ReinforcementTension", "TReinforcementTension",
                    [](TPosition& p) { return p.ReinforcementTension().SerialObject(); })
            .Build();
    return info;
}

const TSerialClassInfo& TPositions::SerialClass() {
    static const TSerialClassInfo info = TSerialClassBuilder<TPositions>("TPositions")
                                             .Field("FObjects",
                                                    [](TPositions& list) {
                                                        std::vector<TSerialObject> items;
                                                        for (int i = 0; i < list.Count(); ++i)
                                                            items.push_back(list.Position(i)->SerialObject());
                                                        return items;
                                                    })
                                             .Build();
    return info;
}

const TSerialClassInfo& TProject::SerialClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TProject>("TProject")
            .Object("Positions", "TPositions", [](TProject& p) { return p.Positions().SerialObject(); })
            .Build();
    return info;
}
