#pragma once
// What the calculation window tests share: the test program's one calculation lock (the program
// holds one too, app/CalculationLock.h) and the stand-ins of the channel calculation library.

#include <mutex>
#include <string>

inline std::mutex& CalculationTestLock() {
    static std::mutex lock;
    return lock;
}

// The stand-in library of a kind: "ok" answers with the code it is told, "noexport" lacks the
// export, "cut" is cut short, "edge" turns an edge distance into a utilisation.
inline std::string FakeLibrary(const char* kind = "ok") {
    return std::string(ANKORADE_TEST_FAKE_PROFILON_DIR) + kind + "/libProfilon.so";
}
