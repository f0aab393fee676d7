// A host that runs a Qt GUI application of its own: the library lays reports out with it and
// never starts a second one, and unloading the library leaves the host's application alone.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <cstring>
#include <vector>

#include "DrukkorHost.h"
#include "QtHost.h"

namespace drukkor_qt_host_test {

namespace {

struct Buffer {
    std::vector<uint8_t> bytes;
    int64_t pos = 0;
};
int64_t Position(void* c) { return static_cast<Buffer*>(c)->pos; }
int32_t SetPosition(void* c, int64_t p) { return static_cast<Buffer*>(c)->pos = p, 0; }
int64_t Size(void* c) { return static_cast<int64_t>(static_cast<Buffer*>(c)->bytes.size()); }
int64_t Read(void*, void*, int64_t) { return 0; }
int64_t Write(void* c, const void* buffer, int64_t count) {
    auto* b = static_cast<Buffer*>(c);
    if (b->bytes.size() < static_cast<size_t>(b->pos + count))
        b->bytes.resize(static_cast<size_t>(b->pos + count));
    std::memcpy(b->bytes.data() + b->pos, buffer, static_cast<size_t>(count));
    b->pos += count;
    return count;
}
int32_t Truncate(void* c, int64_t size) {
    return static_cast<Buffer*>(c)->bytes.resize(static_cast<size_t>(size)), 0;
}

TEST(DrukkorInAQtHost, UsesTheHostsApplicationAndLeavesItRunning) {
    // The host's application (this test binary's, started here unless another test did).
    ASSERT_TRUE(drukkor::EnsureGuiApplication());
    QCoreApplication* host = QCoreApplication::instance();
    ASSERT_NE(qobject_cast<QGuiApplication*>(host), nullptr);
    for (int round = 0; round < 2; ++round) {
        void* handle = dlopen(ANKORADE_TEST_DRUKKOR, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto getReport = reinterpret_cast<int32_t (*)(DrukkorStream*)>(dlsym(handle, "GetReport"));
        ASSERT_NE(getReport, nullptr);
        Buffer buffer;
        DrukkorStream stream{&buffer, Position, SetPosition, Size, Read, Write, Truncate};
        EXPECT_EQ(getReport(&stream), 0);
        EXPECT_FALSE(buffer.bytes.empty());
        EXPECT_EQ(QCoreApplication::instance(), host);
        dlclose(handle);
        EXPECT_EQ(QCoreApplication::instance(), host);
        EXPECT_FALSE(QGuiApplication::font().family().isEmpty());  // still a working application
    }
}

std::vector<QString> hostMessages;
void CollectHostMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
    hostMessages.push_back(text);
}

// The library drops Qt's messages of its own work, but a message of the host's own still reaches
// the host's handler, while the library is loaded and after the host has let go of it (a thread
// that used the library keeps it loaded until the thread ends).
TEST(DrukkorInAQtHost, TheHostsQtMessagesStillReachItsHandler) {
    ASSERT_TRUE(drukkor::EnsureGuiApplication());
    hostMessages.clear();
    const QtMessageHandler before = qInstallMessageHandler(CollectHostMessage);
    void* handle = dlopen(ANKORADE_TEST_DRUKKOR, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto getReport = reinterpret_cast<int32_t (*)(DrukkorStream*)>(dlsym(handle, "GetReport"));
    ASSERT_NE(getReport, nullptr);
    Buffer buffer;
    DrukkorStream stream{&buffer, Position, SetPosition, Size, Read, Write, Truncate};
    EXPECT_EQ(getReport(&stream), 0);
    qWarning("the host's own, library loaded");
    dlclose(handle);
    qWarning("the host's own, library let go of");
    EXPECT_EQ(hostMessages,
              (std::vector<QString>{"the host's own, library loaded", "the host's own, library let go of"}));
    qInstallMessageHandler(before);
}

}  // namespace

}  // namespace drukkor_qt_host_test
