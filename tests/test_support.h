// Shared set-up of the tests: each test runs in a temporary folder of its own (the save
// file lives in the working folder) on a freshly reset test platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fake/fake_platform.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder;

private:
    std::filesystem::path previous;
};

// The whole text of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& text);
