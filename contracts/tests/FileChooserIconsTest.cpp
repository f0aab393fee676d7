// The file choosers name and draw their entries without reading them: some files of the kernel's
// folders never answer a read, and the chooser asks about every entry of a folder the user types.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "FileChooserIcons.h"
#include "UserDialogs.h"

namespace file_chooser_icons_test {

namespace {

QString Write(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The provider's answer for path, or nothing when it has not come within two seconds (the
// thread asking is left behind: it waits for a read that never ends).
std::optional<QString> TypeWithin2s(const QString& path) {
    auto answer = std::make_shared<QString>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([path, answer, done] {
        *answer = TContentBlindIconProvider().type(QFileInfo(path));
        *done = true;
    }).detach();
    for (int i = 0; i < 200 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!*done) return std::nullopt;
    return *answer;
}

}  // namespace

// A file's first bytes would name it a PDF document; by its name it is of no known type, and
// that is all the chooser says: it never looked inside. A .pdf is named by its extension.
TEST(FileChooserIcons, AFileIsNamedByItsNameNeverByItsBytes) {
    QTemporaryDir folder;
    const QString noExtension = Write(folder, "report", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    const QString pdf = Write(folder, "plan.pdf", "not a pdf at all");
    const QMimeDatabase mime;
    ASSERT_EQ(mime.mimeTypeForFile(noExtension).name(), "application/pdf") << "Qt's own lookup reads it";
    const TContentBlindIconProvider icons;
    EXPECT_EQ(icons.type(QFileInfo(noExtension)), mime.mimeTypeForName("application/octet-stream").comment());
    EXPECT_EQ(icons.type(QFileInfo(pdf)), mime.mimeTypeForName("application/pdf").comment());
    EXPECT_FALSE(icons.icon(QFileInfo(noExtension)).isNull());
    EXPECT_FALSE(icons.icon(QFileInfo(folder.path())).isNull());
    EXPECT_EQ(icons.type(QFileInfo(folder.path())), QFileIconProvider().type(QFileInfo(folder.path())));
}

// A pipe that nobody writes to answers no read: the chooser names it by its kind at once.
TEST(FileChooserIcons, APipeNobodyWritesToIsNamedAtOnce) {
    QTemporaryDir folder;
    const QString pipe = QDir(folder.path()).filePath("pipe");
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const std::optional<QString> type = TypeWithin2s(pipe);
    ASSERT_TRUE(type.has_value());
    EXPECT_FALSE(type->isEmpty());
}

// Both choosers of the program are its own dialogs with that provider, and a path typed into the
// kernel's process folder leaves the window answering; Cancel then ends the chooser.
TEST(FileChooserIcons, TheChoosersTakeAPathTypedIntoTheProcessFolder) {
    struct Case {
        const char* name;
        std::function<bool(TQtUserDialogs&)> choose;  // true when something was chosen
    };
    const std::vector<Case> cases = {
        {"typed save chooser (PDF, DXF)",
         [](TQtUserDialogs& d) {
             return d.ChooseSaveFileTyped("", "", {{"PDF", "*.pdf"}}, 1, "pdf").has_value();
         }},
        {"project save chooser", [](TQtUserDialogs& d) { return d.ChooseSaveFile("", "").has_value(); }},
    };
    for (const Case& c : cases) {
        bool blind = false, own = false, answering = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << c.name;
            blind = dynamic_cast<TContentBlindIconProvider*>(dialog->iconProvider()) != nullptr;
            own = dialog->testOption(QFileDialog::DontUseNativeDialog);
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr) << c.name;
            QTest::keyClicks(edit, "/proc/");
            QTest::qWait(150);  // the completer lists the folder meanwhile
            // A timer due meanwhile fires: the window thread is not stuck in a read.
            bool fired = false;
            QTimer due;
            due.setSingleShot(true);
            QObject::connect(&due, &QTimer::timeout, [&] { fired = true; });
            due.start(10);
            QTest::keyClicks(edit, "self/fd/");
            answering = QTest::qWaitFor([&] { return fired; }, 5000);
            dialog->reject();
        });
        TQtUserDialogs dialogs;
        EXPECT_FALSE(c.choose(dialogs)) << c.name;
        EXPECT_TRUE(blind) << c.name;
        EXPECT_TRUE(own) << c.name;
        EXPECT_TRUE(answering) << c.name;
    }
}

}  // namespace file_chooser_icons_test
