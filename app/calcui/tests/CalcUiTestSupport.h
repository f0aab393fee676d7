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

// TS-XR M12 hdg 4.6 of 40 mm: the bolt the bolt choice offers for VC 38/17 (the 38 mm profile's
// default M12, the first of its stock grades, the shortest length).
inline constexpr const char* kOfferedForVC3817GUID = "{3F4AAA1D-DD4F-53A6-9D82-B3D86D997FA6}";
