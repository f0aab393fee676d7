#pragma once
// The position with its ten parts, the project's position list and the project, and the two
// formats through which model data leaves the program: the hand-over stream of one position and
// the project file. Both are universal-list streams; the model only adds the shape of the tree.

#include "PackedStream.h"
#include "SerialClassInfo.h"
#include <memory>
#include <string>

#include "Bracket.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Einstellungen.h"
#include "Geometry.h"
#include "Material.h"
#include "PraxorCustomParameter.h"
#include "Reinforcement.h"
#include "Results.h"

class TMemoryStream;

// Type ids and names of the part nodes below a position node. The names are stored format
// ("Matreial" is spelled so on purpose: existing project files carry it).
namespace PositionPart {
struct TPartNode {
    int32_t TypID;
    const char* Name;
};
inline constexpr TPartNode Einstellungen{11, "Einstellungen"};
inline constexpr TPartNode Geometry{1, "Geometry"};
inline constexpr TPartNode Material{2, "Matreial"};  // stored name, keep
inline constexpr TPartNode Brackets{10, "Brackets"};
inline constexpr TPartNode Channel{3, "Channel"};
inline constexpr TPartNode Loads{4, "Loads"};
inline constexpr TPartNode Flaechenbewehrung{5, "Flaechenbewehrung"};
inline constexpr TPartNode ZusatzbewehrungQuer{6, "Zusatzbewehrung Quer"};
inline constexpr TPartNode ZusatzbewehrungZug{7, "Zusatzbewehrung Zug"};
inline constexpr TPartNode Results{8, "Results"};
}  // namespace PositionPart

// Format update number of project files written by this version.
inline constexpr int16_t kProjectFileUpdateNr = 3;
// The highest number a file of a newer version can plausibly carry: the format has moved three
// steps in all its life. A higher or a negative number is damage (no one-bit change of 3 lands
// in 4 to 6), and is reported as such rather than as a newer format.
inline constexpr int16_t kProjectFileNewestPlausibleUpdateNr = kProjectFileUpdateNr + 3;
// Text id of the message that refuses a project file of a newer format.
inline constexpr int kTextProjectFileTooNew = 1612;

class TPosition : public TCustomPosition {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    TPosition();
    ~TPosition() override;

    // Binds the position node and every part to its child node, creating missing part nodes.
    // The settings come first so that every later part already resolves the position's mode.
    void Initialize(TUniversalObject* UO) override;
    // The position's design method, from its settings.
    TProductMode ProductMode() const override;

    // Writes the defaults of a new position. Reads the user-interface language from the text
    // provider, so only the program calls it.
    void InitPosition();

    // Hand-over writer: the position node with its whole subtree as the only item of a packed
    // list stream (the stream's previous content is replaced). False when it cannot be written.
    // packWork: what the packing may use besides this thread (the bytes do not depend on it).
    bool SaveToStream(TMemoryStream& mstream, const TPackWork& packWork = {}) const;
    // Hand-over reader. The position takes the stream's position (fields including the node ID,
    // properties, all child levels) and rebinds every part. A stream that does not load, or that
    // holds no item, leaves the position untouched and answers false.
    bool LoadFromStream(TMemoryStream& mstream);
    // The position becomes a copy of Pos, including its node ID.
    bool Assign(const TPosition& Pos);

    TBracket& Bracket() const { return *FBracket; }
    TGeometry& Geometry() const { return *FGeometry; }
    TMaterial& Material() const { return *FMaterial; }
    TChannel& Channel() const { return *FChannel; }
    TChannelLoads& Loads() const { return *FLoads; }
    TReinforcement& Reinforcement() const { return *FReinforcement; }
    TReinforcementShear& ReinforcementShear() const { return *FReinforcementShear; }
    TReinforcementTension& ReinforcementTension() const { return *FReinforcementTension; }
    TResultList& Results() const { return *FResultList; }
    TEinstellungen& Einstellungen() const { return *FEinstellungen; }

  private:
    std::unique_ptr<TBracket> FBracket;
    std::unique_ptr<TGeometry> FGeometry;
    std::unique_ptr<TMaterial> FMaterial;
    std::unique_ptr<TChannel> FChannel;
    std::unique_ptr<TChannelLoads> FLoads;
    std::unique_ptr<TReinforcement> FReinforcement;
    std::unique_ptr<TReinforcementShear> FReinforcementShear;
    std::unique_ptr<TReinforcementTension> FReinforcementTension;
    std::unique_ptr<TResultList> FResultList;
    std::unique_ptr<TEinstellungen> FEinstellungen;
};

class TPositions : public TCustomPositionList {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    explicit TPositions(TCustomParameter* ParentParameter);

    // Binds the node list and builds one position view per node, in node order.
    void Initialize(TUniversalList* UL) override;

    TPosition* First() const { return Position(0); }
    TPosition* Last() const { return Position(Count() - 1); }
    // Null outside 0..Count-1.
    TPosition* Position(int Index) const;

    // Appends a node "Position" with all part nodes and the defaults of a new position.
    TPosition* NewPosition();
    // Appends a deep copy of the source's node (results included) under the next free ID of the
    // list's subtree; the copy keeps every value, InitPosition is not run.
    TPosition* CopyPosition(const TPosition& source);

  private:
    TPosition* BindView(TUniversalObject* node);
};

class TProject : public TCustomProject {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    TProject();

    TPositions& Positions() const;
    bool Saved() const { return FSaved; }
    void SetSaved(bool value) { FSaved = value; }
    int16_t FileUpdateNr() const { return FFileUpdateNr; }

    // Writes the project packed, without password, in the current format version. The file is
    // replaced only when the new one has been written completely. The file's stored FileName is
    // the name it is written under, without folder. Every position and every calculated result
    // are written with the digest of the position's inputs (InputDigest.h), which the project
    // itself does not keep.
    bool SaveToFile(const std::string& Filename) override;
    // Reads the file once into a separate list and takes it over only when it loaded and its
    // format is not newer than this version's; otherwise the open project stays as it was.
    // A newer file is refused with its message (text 1612) through the framework's sink; a file
    // whose root is not a project, or that holds no position, is refused like a damaged file.
    bool LoadFromFile(const std::string& Filename) override;

  private:
    void BindRoot();

    bool FSaved = false;
    int16_t FFileUpdateNr = kProjectFileUpdateNr;
};
