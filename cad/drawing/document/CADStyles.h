#pragma once
// The text-style table. Texts name their style; "Standard", the current style and a style that
// a text still names can never be deleted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCAD_Document;
class TCAD_StyleList;

class TCAD_Style {
  public:
    // Takes the table's free ID; every other value 0 or empty.
    TCAD_Style(const std::string& StyleName, TCAD_StyleList* Stylelist_);
    // Everything except the owner.
    void assign(const TCAD_Style& source);

    std::string Name;
    std::string Handle;
    int32_t ID = 0;
    int16_t Styleflag = 0;
    double Height = 0.0;
    double WidthFactor = 0.0;
    double ObliqueAngle = 0.0;
    int16_t TextGenerationFlag = 0;
    double LastHeight = 0.0;
    std::string PrimaryFontFileName;
    std::string BigFontFileName;

    TCAD_StyleList* ParentStyleList() const { return FParentStyleList; }
    // Whether a text of the drawing (object tree or blocks) names this style; false for a style
    // outside a table of a document.
    bool IsStyleUsed() const;

  private:
    TCAD_StyleList* FParentStyleList;
};

class TCAD_StyleList {
  public:
    explicit TCAD_StyleList(TCAD_Document* Document);
    TCAD_StyleList(const TCAD_StyleList&) = delete;
    TCAD_StyleList& operator=(const TCAD_StyleList&) = delete;

    int Count() const { return static_cast<int>(FStyles.size()); }
    TCAD_Style* Item(int Index) const;
    int32_t UniObjectID() const { return FUniObjectID; }
    TCAD_Document* Document() const { return FDocument; }
    int16_t Stylelistflag = 0;

    TCAD_Style* NewStyle(const std::string& Style_Name);
    int Add(std::unique_ptr<TCAD_Style> Style);
    // The document's current style becomes "Standard" (True) or none (False).
    void Clear(bool CreateStandardStyle);
    // Refuses "Standard", the current style and a style in use with a warning through the
    // document: a text must never be left naming a style the drawing no longer has.
    bool Delete(int Index);
    // As the layer table's: the index found, also when the delete was refused (a caller asks
    // IsStyleUsed or IndexOfName whether the style is still there), -1 when there is none.
    int Remove(const std::string& Style_Name);

    // Case-sensitive; the last match wins; -1 or null when none.
    int IndexOfName(const std::string& Name) const;
    int IndexOfHandle(const std::string& Handle) const;
    int IndexOfID(int32_t ID) const;
    TCAD_Style* GetStyle_ByName(const std::string& Name) const;
    TCAD_Style* GetStyle_ByHandle(const std::string& Handle) const;
    int32_t GetLocalFree_StyleID() const;

  private:
    std::vector<std::unique_ptr<TCAD_Style>> FStyles;
    TCAD_Document* FDocument;
    int32_t FUniObjectID = -5;
};
