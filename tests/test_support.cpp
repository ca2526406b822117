/*
 * Gives each GameTest a fresh temporary folder as its working folder and returns to the earlier
 * folder afterwards. SetUp records the old path before switching, so TearDown can go back to it
 * before deleting the folder. Two helpers read and write whole files in binary.
 */
#include "tests/test_support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

void GameTest::SetUp()
{
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "quilbery-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so pattern holds the created path
    // afterwards. A null result stops SetUp here.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    fake::Reset();
}

void GameTest::TearDown()
{
    std::filesystem::current_path(previous);
    std::error_code ignored;
    // Owner permissions are restored first so remove_all can delete a folder a test made
    // unreadable. Errors are ignored so cleanup never fails a test.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(folder, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
