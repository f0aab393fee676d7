// The about box: its texts, the version compiled in, and links opened as they stand.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "AboutBox.h"
#include "GetResources.h"
#include "LinkLabel.h"
#include "ProgramVersion.h"
#include "UrlOpener.h"

namespace about_box_test {

namespace {

// Stands in for the desktop: an address asked for is kept as text in call order, and the answer is
// success, so a test can compare what would have been opened.
struct RecordingOpener : IUrlOpener {
    bool OpenUrl(const QUrl& url) override {
        opened.push_back(url.toString());
        return true;
    }
    std::vector<QString> opened;
};

class AboutBox : public testing::Test {
  protected:
    void SetUp() override {
        // Both setters get pointers to members of this fixture, so TearDown has to take them back
        // before the fixture is destroyed.
        SetUrlOpener(&opener_);
        SetTextProvider(&british_);
    }
    void TearDown() override {
        SetTextProvider(nullptr);
        SetUrlOpener(nullptr);
    }
    TGetResources british_{lseng};
    RecordingOpener opener_;
};

TEST(ProgramVersion, ParsesUpToFourNumbers) {
    uint16_t a, b, c, d;
    EXPECT_TRUE(ParseVersionNumbers("2.1.0.15", a, b, c, d));
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{2, 1, 0, 15}));
    EXPECT_TRUE(ParseVersionNumbers("3.4", a, b, c, d));
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{3, 4, 0, 0}));
    // Each text breaks one rule: no number, an empty part, five parts, 70000 above the 65535 a
    // uint16_t holds, a letter, a trailing dot. Before the first one the variables still hold 3,
    // 4, 0, 0, so the zero sum shows that a failed parse clears its outputs.
    for (const char* bad : {"", "1..2", "1.2.3.4.5", "70000", "1.x", "1.2."}) {
        EXPECT_FALSE(ParseVersionNumbers(bad, a, b, c, d)) << bad;
        EXPECT_EQ(a + b + c + d, 0) << bad;
    }
}

TEST(ProgramVersion, IsTheBuildsProjectVersion) {
    const std::string version = GetFileVersionString();
    uint16_t a, b, c, d;
    ASSERT_TRUE(ParseVersionNumbers(version, a, b, c, d)) << version;
    // The parser also takes short forms such as 3.4, so three dots are what proves that all four
    // numbers are there.
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3);
}

TEST_F(AboutBox, ShowsTheTextsAndTheVersion) {
    TfrmZusatzInfo box;
    box.Init(nullptr, nullptr);
    EXPECT_EQ(box.windowTitle(), "Additional information");
    EXPECT_EQ(box.VersionLabel()->text(), QString::fromStdString("Version: " + GetFileVersionString() + " "));
    EXPECT_TRUE(box.ZorvLabel()->text().startsWith("Software development:\n"));
    // The box is never shown, so isVisible() would be false for any button; isVisibleTo tells
    // whether this one would stay hidden once the box appears.
    EXPECT_FALSE(box.ButtonCancel()->isVisibleTo(&box));
}

TEST_F(AboutBox, AmpersandShowsAsItIs) {
    TfrmZusatzInfo box;
    box.Init(nullptr, nullptr);
    box.SetFirma("Smith & Sons");
    EXPECT_EQ(box.FirmaLabel()->text(), "Smith & Sons\n\n");
    EXPECT_EQ(box.FirmaLabel()->textFormat(), Qt::PlainText);
}

TEST_F(AboutBox, LinksOpenTheirHttpsAddressUnchanged) {
    TfrmZusatzInfo box;
    box.Init(nullptr, nullptr);
    box.SetLinkFirma("https://www.Vandrek.example/Produkte/Ankerschiene");
    emit box.FirmaLink()->Clicked();
    emit box.ZorvLink()->Clicked();
    // Stops here on a wrong count, as the next lines index the list.
    ASSERT_EQ(opener_.opened.size(), 2u);
    // The host name is case-free; the path keeps its capitals.
    EXPECT_EQ(opener_.opened[0], "https://www.vandrek.example/Produkte/Ankerschiene");
    EXPECT_EQ(opener_.opened[1], kSoftwareHouseWebAddress);
}

TEST_F(AboutBox, OnlyHttpsAddressesAreOpened) {
    // In turn: another web scheme, a local file, no scheme at all, and https without a host.
    for (const char* bad :
         {"http://www.vandrek.example/", "file:///etc/passwd", "www.vandrek.example", "https://"})
        EXPECT_FALSE(OpenWebLink(QUrl(bad))) << bad;
    // Has to come before the valid address below, which does reach the opener.
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_TRUE(OpenWebLink(QUrl(kMakerWebAddress)));
}

}  // namespace

}  // namespace about_box_test
