#pragma once
// Fixtures of the CAD export tests: a channel row built in a few lines, the British texts bound
// for a test's lifetime, a temporary folder, and positions of the sample catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "CommonFolders.h"
#include "GetResources.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "TextProvider.h"

// VC 38/17 of the sample catalogue: round anchors, overhang 25 mm.
inline constexpr const char* kSampleRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";

struct TOutlinePoint {
    double x, y, bulge = 0.0;
};

// One channel row in a list of its own.
struct TTestRail {
    TDBRailsList list;
    TDBRail* rail = nullptr;

    TTestRail(const std::vector<TOutlinePoint>& railOutline, const std::vector<TOutlinePoint>& anchorOutline,
              TAnkertyp type = atR, double overhang = 35, double anchorWidth = 6) {
        rail = list.NewItem();
        rail->SetBezeichnung("VC 40/22");
        rail->SetAnkertyp(type);
        rail->SetAnkerbreite(anchorWidth);
        rail->EU()->SetSchienenueberstand(overhang);
        for (const TOutlinePoint& p : railOutline) Add(rail->RailKonturlist(), p);
        for (const TOutlinePoint& p : anchorOutline) Add(rail->AnchorKonturlist(), p);
    }
    static void Add(TKonturlist* list, const TOutlinePoint& p) {
        TKonturpunkt* k = list->NewItem();
        k->Setx(p.x);
        k->Sety(p.y);
        k->SetBulge(p.bulge);
    }
};

// A C-shaped channel section with rounded lips (two bulges) and a round anchor's half profile.
inline const std::vector<TOutlinePoint> kChannelOutline = {
    {-20, 0}, {-9, 0, 0.4}, {-9, 4}, {-16, 4}, {-16, 22}, {16, 22}, {16, 4}, {9, 4, 0.4}, {9, 0}, {20, 0}};
inline const std::vector<TOutlinePoint> kAnchorOutline = {{0, 22}, {4, 22}, {4, 60},
                                                          {8, 60}, {8, 64}, {0, 64}};

// British texts while the test runs.
class TBritishTexts {
  public:
    TBritishTexts() : FTexts(lseng) { SetTextProvider(&FTexts); }
    ~TBritishTexts() { SetTextProvider(nullptr); }

  private:
    TGetResources FTexts;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TTempFolder {
  public:
    TTempFolder() {
        std::random_device rd;
        FPath = std::filesystem::temp_directory_path() / ("ankorade-dxf-" + std::to_string(rd()));
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return FPath / name; }
    const std::filesystem::path& Path() const { return FPath; }

  private:
    std::filesystem::path FPath;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The sample catalogue of the build.
struct TSampleCatalogue {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TSampleCatalogue() {
        EXPECT_TRUE(rails.Initialize(GetDataDir() + kRailsFileName));
        EXPECT_TRUE(lengths.Initialize(GetDataDir() + kRailsLengthFileName));
    }
};

// A project with one position on the sample channel, user length in the mode's unit.
struct TSampleProject {
    TProject project;
    TPosition* position = nullptr;
    TSampleProject(TProductMode mode, double length, const std::string& railGUID = kSampleRailGUID) {
        position = project.Positions().NewPosition();
        position->Einstellungen().SetBemessungsverfahren(mode);
        position->Channel().SetTyp(railGUID);
        position->Channel().SetChannelLength(clUser);
        position->Channel().SetLaenge(length);
    }
};
