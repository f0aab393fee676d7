#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MemoryStream.h"
#include "ScopedTempFolder.h"

TEST(MemoryStream, ReadExactConsumesNothingWhenShort) {
    TMemoryStream s(std::vector<uint8_t>{1, 2, 3});
    uint32_t v = 0;
    EXPECT_FALSE(s.ReadValue(v));
    EXPECT_EQ(s.Position(), 0u);
    uint16_t w = 0;
    EXPECT_TRUE(s.ReadValue(w));
    EXPECT_EQ(w, 0x0201);
}

TEST(MemoryStream, WriteInsideOverwritesAndPastEndGrows) {
    TMemoryStream s;
    s.WriteValue<uint32_t>(0x04030201);
    s.SetPosition(2);
    s.WriteValue<uint32_t>(0xAABBCCDD);
    ASSERT_EQ(s.Size(), 6u);
    EXPECT_EQ(s.Memory()[1], 2);
    EXPECT_EQ(s.Memory()[2], 0xDD);
}

TEST(MemoryStream, SaveReplacesFileAtomicallyAndFailureKeepsOldFile) {
    const TScopedTempFolder folder;
    const std::filesystem::path& dir = folder.Path();
    const auto file = dir / "a.bin";
    { std::ofstream(file) << "old"; }

    TMemoryStream s(std::vector<uint8_t>{'n', 'e', 'w', '!'});
    ASSERT_TRUE(s.SaveToFile(file));
    TMemoryStream back;
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(back.Bytes(), s.Bytes());

    // A target in a missing folder cannot be written: nothing is created and failure is reported.
    EXPECT_FALSE(s.SaveToFile(dir / "missing" / "b.bin"));
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}
