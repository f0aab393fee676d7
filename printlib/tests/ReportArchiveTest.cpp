/*
 * Checks report archives in two ways: a sample document must come back from a round trip
 * unchanged, and an archive damaged in one place must be refused with the right error and no
 * pages. The damage is done on the archive loaded as a plain list, which is then saved again, so
 * the bytes still form a valid list and the refusal comes from the archive's own checks. The
 * damage table depends on the list's layout: item 0 is the head, item 1 the first page, and that
 * page's children are its items in the order in which Sample adds them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "MemoryStream.h"
#include "PropertyKindsCompound.h"
#include "PropertyLists.h"
#include "QtHost.h"
#include "ReportArchive.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace report_archive_test {

using namespace drukkor;

namespace {

report::Document Sample() {
    report::Document document;
    document.name = "Report";
    report::Page page;
    report::PageItem text;
    text.kind = report::PageItem::Kind::Text;
    text.rect = QRectF(22, 50, 168, 4);
    report::TextRun run;
    run.baseline = QPointF(22, 53.2);
    // Characters outside ASCII make a loss of encoding visible when the runs are compared.
    run.text = QString::fromUtf8("Durchstanznachweis ≤ 1 – ü");
    run.style.face = "Liberation Sans";
    run.style.sizePt = 10;
    run.style.bold = true;
    run.style.colour = QColor(10, 20, 30);
    text.runs = {run, run};
    // The second run moves from x = 22 to 62 and turns italic, so that runs swapped or merged on
    // the way would not compare equal.
    text.runs[1].baseline.rx() += 40;
    text.runs[1].style.italic = true;
    report::PageItem line;
    line.kind = report::PageItem::Kind::Line;
    // Width is 22 - 190 = -168 and height 40 - 60 = -20. A line keeps its direction this way, so
    // the reader must accept here the negative size it refuses for the text item in negativeWidth.
    line.rect = QRectF(QPointF(190, 60), QPointF(22, 40));  // runs leftwards and up
    line.penWidth = 0.265;
    report::PageItem box;
    box.kind = report::PageItem::Kind::Ellipse;
    box.rect = QRectF(30, 80, 20, 10);
    // An alpha of 128 shows whether transparency survives, not just the colour.
    box.brush = QColor(0, 0, 255, 128);
    report::PageItem image;
    image.kind = report::PageItem::Kind::Image;
    image.rect = QRectF(100, 100, 40, 20);
    image.image = QImage(8, 4, QImage::Format_RGB32);
    image.image.fill(QColor(200, 100, 50));
    // The order counts: FirstItem expects the text at 0, and unreadablePicture expects the image
    // at 3.
    page.items = {text, line, box, image};
    // The empty second page must survive as a page, and the page count of 2 is what the damage
    // cases depart from.
    document.pages = {page, report::Page()};
    return document;
}

TEST(ReportArchive, ReadsBackWhatWasWritten) {
    const report::Document written = Sample();
    TMemoryStream stream;
    WriteReportArchive(written, stream);
    report::Document read;
    // The stream passes from writer to reader without a rewind here, so the test also covers the
    // position being handled between the two.
    ASSERT_EQ(ReadReportArchive(stream, read), TArchiveError::None);
    ASSERT_EQ(read.pages.size(), 2u);
    EXPECT_EQ(read.name, "Report");
    const auto& a = written.pages[0].items;
    const auto& b = read.pages[0].items;
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].kind, a[i].kind);
        EXPECT_EQ(b[i].rect, a[i].rect);
        EXPECT_EQ(b[i].runs, a[i].runs);
        EXPECT_EQ(b[i].pen, a[i].pen);
        EXPECT_EQ(b[i].brush, a[i].brush);
        EXPECT_EQ(b[i].penWidth, a[i].penWidth);
    }
    // The picture may come back in another pixel format; converting it first leaves only the
    // pixels to compare.
    EXPECT_EQ(b[3].image.convertToFormat(QImage::Format_RGB32), a[3].image);
    EXPECT_TRUE(read.pages[1].items.empty());
}

// Damage done to a good archive, and what the reader answers.
struct DamageCase {
    // Also becomes part of the test's name through the generator at the end of the table, so it
    // must be unique and made of letters, digits or underscores.
    const char* name;
    std::function<void(TUniversalList&)> damage;
    TArchiveError error;
};

// Goes from the first page to its first child, the text item. Nothing is checked for null, so it
// fits only a list made from Sample.
TUniversalObject* FirstItem(TUniversalList& list) { return list.GetItem(1)->ChildList()->GetItem(0); }

class ArchiveDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ArchiveDamage, IsRefusedWithItsReason) {
    TMemoryStream good;
    WriteReportArchive(Sample(), good);
    TUniversalList list;
    good.SetPosition(0);
    // Must stop the test on failure, since the damage functions use the list's items without
    // checking them.
    ASSERT_TRUE(list.LoadFrom_ExternMemoryStream(good, u"", true));
    GetParam().damage(list);
    TMemoryStream damaged;
    ASSERT_TRUE(list.SaveTo_ExternMemoryStream(damaged, false, u"", 0));
    report::Document document;
    document.pages.resize(3);  // whatever the caller held is replaced
    EXPECT_EQ(ReadReportArchive(damaged, document), GetParam().error);
    EXPECT_TRUE(document.pages.empty());
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The setters take object, value and id: (head, 3, 2) puts 3 under id 2, one page more than the
// archive holds. Each case is meant to break one rule, so a new one should leave the rest of the
// list valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveDamage,
    ::testing::Values(
        DamageCase{"emptyList", [](TUniversalList& l) { l.Clear(); }, TArchiveError::NotAnArchive},
        DamageCase{"otherHead", [](TUniversalList& l) { l.GetItem(0)->SetName("Options"); },
                   TArchiveError::NotAnArchive},
        DamageCase{"laterVersion", [](TUniversalList& l) { l.GetItem(0)->SetID(2); },
                   TArchiveError::NewerVersion},
        DamageCase{"morePagesThanHeld", [](TUniversalList& l) { SetShortProp_LongInt(l.GetItem(0), 3, 2); },
                   TArchiveError::Damaged},
        DamageCase{"hugePageCount",
                   [](TUniversalList& l) { SetShortProp_LongInt(l.GetItem(0), 2000000000, 2); },
                   TArchiveError::Damaged},
        DamageCase{"negativePageCount", [](TUniversalList& l) { SetShortProp_LongInt(l.GetItem(0), -1, 2); },
                   TArchiveError::Damaged},
        DamageCase{"pagesOutOfOrder", [](TUniversalList& l) { l.GetItem(1)->SetID(2); },
                   TArchiveError::Damaged},
        DamageCase{"absurdPaper", [](TUniversalList& l) { SetShortProp_Double(l.GetItem(1), 1e9, 2); },
                   TArchiveError::Damaged},
        DamageCase{"notANumber", [](TUniversalList& l) { SetShortProp_Double(FirstItem(l), kNaN, 1); },
                   TArchiveError::Damaged},
        DamageCase{"negativeWidth", [](TUniversalList& l) { SetShortProp_Double(FirstItem(l), -5, 3); },
                   TArchiveError::Damaged},
        DamageCase{"unknownKind", [](TUniversalList& l) { FirstItem(l)->SetName("Hologram"); },
                   TArchiveError::Damaged},
        DamageCase{"missingPlace", [](TUniversalList& l) { FirstItem(l)->FreeAndNilShortPropertyList(); },
                   TArchiveError::Damaged},
        DamageCase{"textAsNumber",
                   [](TUniversalList& l) {
                       TUniversalObject* run = FirstItem(l)->ChildList()->GetItem(0);
                       // Dropping the old properties first leaves no number under id 1 beside the
                       // text.
                       run->FreeAndNilShortPropertyList();
                       SetShortProp_Text(run, "12", 1);
                   },
                   TArchiveError::Damaged},
        DamageCase{"unreadablePicture",
                   [](TUniversalList& l) {
                       TUniPicture garbage;
                       garbage.Bytes = {'B', 'M', 1, 2, 3};
                       TUniversalObject* image = l.GetItem(1)->ChildList()->GetItem(3);
                       image->FreeAndNilShortPropertyList();
                       // Ids 1 to 7 get plausible numbers again after the list was dropped, which
                       // leaves the five bytes under id 8 as the thing to refuse.
                       SetShortProp_Double(image, 1, 1);
                       SetShortProp_Double(image, 1, 2);
                       SetShortProp_Double(image, 1, 3);
                       SetShortProp_Double(image, 1, 4);
                       SetShortProp_Double(image, 0.2, 5);
                       SetShortProp_LongInt(image, 0, 6);
                       SetShortProp_LongInt(image, 0, 7);
                       SetShortProp_Image(image, &garbage, 8);
                   },
                   TArchiveError::Damaged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportArchive, BytesThatAreNoListAreRefused) {
    TMemoryStream stream(std::vector<uint8_t>{'%', 'P', 'D', 'F'});
    report::Document document;
    // NotAList means the bytes could not be loaded as a list; a list that loads but has no proper
    // head gives NotAnArchive, as in emptyList.
    EXPECT_EQ(ReadReportArchive(stream, document), TArchiveError::NotAList);
}

}  // namespace

}  // namespace report_archive_test
